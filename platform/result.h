// Results of operations that can fail for reasons outside the program: a file
// that is missing, a drive that is not ready, a full disk. The callers report
// these in their own words, so failures are values, never exceptions.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace platform {

enum class Fault {
    NotFound,       // no such file
    PathNotFound,   // a directory of the path does not exist
    DriveNotReady,  // the drive letter is not mapped to a host directory
    AccessDenied,   // permissions, read-only directory or file
    DiskFull,       // no space left on the device
    IoError,        // any other failure of the host
    BadName,        // a name the host cannot take (empty, a device name as a file)
};

struct Error {
    Fault fault = Fault::IoError;
    std::string detail;  // host wording, for diagnostics only
};

const char* FaultName(Fault fault);

// DOS error code of a fault as the programs' directory search reports it
// (2 not found, 3 path not found, 5 access denied ...).
int DosErrorCode(Fault fault);

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit by design
    Result(Error error) : state_(std::move(error)) {}  // NOLINT: implicit by design

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }

    const Error& error() const { return std::get<1>(state_); }
    Fault fault() const { return error().fault; }

private:
    std::variant<T, Error> state_;
};

class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : failed_(true), error_(std::move(error)) {}  // NOLINT: implicit by design

    static Status Ok() { return Status(); }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }
    Fault fault() const { return error_.fault; }

private:
    bool failed_ = false;
    Error error_;
};

}  // namespace platform
