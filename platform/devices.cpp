// Printer ports and named devices on the host.
#include "platform/devices.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

extern char** environ;

namespace platform {
namespace {

bool IsCommand(const std::string& destination) {
    return !destination.empty() && destination[0] == '|';
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

Error WriteError(int code, const char* what) {
    Fault fault = Fault::IoError;
    if (code == ENOSPC || code == EDQUOT || code == EFBIG)
        fault = Fault::DiskFull;
    if (code == EACCES || code == EPERM || code == EROFS)
        fault = Fault::AccessDenied;
    return Error{fault, std::string(what) + ": " + std::strerror(code)};
}

Status WriteFully(HostIo& io, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const long n = io.Write(fd, bytes.data(), bytes.size());
        if (n < 0)
            return WriteError(static_cast<int>(-n), "printer");
        if (n == 0)
            return Error{Fault::IoError, "printer: nothing written"};
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return Status::Ok();
}

// A port whose bytes are appended to a file or device.
class FileSink : public ByteSink {
public:
    FileSink(HostIo& io, int fd) : io_(io), fd_(fd) {}
    ~FileSink() override { (void)Close(); }
    Status Write(std::string_view bytes) override {
        if (fd_ < 0)
            return Error{Fault::IoError, "printer closed"};
        return WriteFully(io_, fd_, bytes);
    }
    Status Close() override {
        if (fd_ < 0)
            return Status::Ok();
        const int result = io_.Close(fd_);
        fd_ = -1;
        if (result < 0)
            return WriteError(-result, "printer");
        return Status::Ok();
    }

private:
    HostIo& io_;
    int fd_;
};

// Writes into a pipe with SIGPIPE held back, so that a command that has ended
// makes the write fail with EPIPE instead of ending this program. A SIGPIPE
// raised by this write is taken off again before the old mask returns.
Status WriteToPipe(HostIo& io, int fd, std::string_view bytes) {
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigset_t old_mask;
    ::pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask);
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
    Status written = WriteFully(io, fd, bytes);
    if (!written.ok() && !was_pending) {
        const timespec no_wait{};
        while (::sigtimedwait(&pipe_only, nullptr, &no_wait) == SIGPIPE) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    return written;
}

// A port whose bytes go to a command's standard input.
class CommandSink : public ByteSink {
public:
    CommandSink(HostIo& io, int fd, pid_t child) : io_(io), fd_(fd), child_(child) {}
    ~CommandSink() override { (void)Close(); }
    Status Write(std::string_view bytes) override {
        if (fd_ < 0)
            return Error{Fault::IoError, "printer closed"};
        return WriteToPipe(io_, fd_, bytes);
    }
    // Closes the pipe, so that the command sees the end of its input, and
    // waits for the command to end.
    Status Close() override {
        if (fd_ < 0)
            return Status::Ok();
        io_.Close(fd_);
        fd_ = -1;
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0) {
            if (errno != EINTR)
                return WriteError(errno, "printer command");
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            return Error{Fault::IoError, "printer command ended with status " +
                                             std::to_string(WEXITSTATUS(status))};
        }
        if (WIFSIGNALED(status)) {
            return Error{Fault::IoError,
                         "printer command ended by signal " + std::to_string(WTERMSIG(status))};
        }
        return Status::Ok();
    }

private:
    HostIo& io_;
    int fd_;
    pid_t child_;
};

class StringSink : public ByteSink {
public:
    explicit StringSink(std::shared_ptr<std::string> target) : target_(std::move(target)) {}
    Status Write(std::string_view bytes) override {
        target_->append(bytes);
        return Status::Ok();
    }
    Status Close() override { return Status::Ok(); }

private:
    std::shared_ptr<std::string> target_;
};

class NullSink : public ByteSink {
public:
    Status Write(std::string_view) override { return Status::Ok(); }
    Status Close() override { return Status::Ok(); }
};

Result<std::unique_ptr<ByteSink>> StartCommand(HostIo& io, const std::string& command) {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        return WriteError(errno, "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
    // The command gets the ordinary SIGPIPE behaviour and no blocked signals.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, "/bin/sh", &actions, &attributes,
                                      const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipe_fds[0]);
    if (spawned != 0) {
        ::close(pipe_fds[1]);
        return WriteError(spawned, "printer command");
    }
    return std::unique_ptr<ByteSink>(std::make_unique<CommandSink>(io, pipe_fds[1], child));
}

}  // namespace

DeviceName ParseDeviceName(std::string_view name) {
    std::string upper = Upper(name);
    while (!upper.empty() && upper.back() == ' ')
        upper.pop_back();
    if (!upper.empty() && upper.back() == ':')
        upper.pop_back();
    if (upper == "LPT1" || upper == "PRN")
        return DeviceName::Lpt1;
    if (upper == "LPT2")
        return DeviceName::Lpt2;
    if (upper == "SCRN")
        return DeviceName::Scrn;
    if (upper == "NUL")
        return DeviceName::Nul;
    return DeviceName::None;
}

Devices::Devices(const HostSettings& settings, HostIo& io) : io_(io) {
    ports_[0].destination = settings.printers[0];
    ports_[1].destination = settings.printers[1];
}

bool Devices::PortPresent(int port) const {
    if (port < 1 || port > 2)
        return false;
    const Port& p = ports_[static_cast<std::size_t>(port - 1)];
    return p.capture || !p.destination.empty();
}

Result<std::unique_ptr<ByteSink>> Devices::OpenPort(int port) {
    if (!PortPresent(port))
        return Error{Fault::NotFound, "no printer port LPT" + std::to_string(port)};
    Port& p = ports_[static_cast<std::size_t>(port - 1)];
    if (p.capture)
        return MakeStringSink(p.captured);
    if (IsCommand(p.destination))
        return StartCommand(io_, p.destination.substr(1));
    const int fd = io_.Open(p.destination, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return WriteError(-fd, ("printer " + p.destination).c_str());
    return std::unique_ptr<ByteSink>(std::make_unique<FileSink>(io_, fd));
}

int Devices::PortStatus(int port) const {
    if (!PortPresent(port))
        return kPortAbsent;
    const Port& p = ports_[static_cast<std::size_t>(port - 1)];
    if (p.capture)
        return kPortReady;
    if (IsCommand(p.destination))
        return ::access("/bin/sh", X_OK) == 0 ? kPortReady : kPortNotReady;
    // Ready when the destination can be opened for appending. Nothing is
    // written, a file that had to be made for the test is removed again, and
    // a pipe or device that would make the open wait counts as not ready.
    int fd = io_.Open(p.destination, O_WRONLY | O_APPEND | O_NONBLOCK, 0);
    if (fd == -ENOENT) {
        fd = io_.Open(p.destination, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK, 0644);
        if (fd < 0)
            return kPortNotReady;
        io_.Close(fd);
        io_.Unlink(p.destination);
        return kPortReady;
    }
    if (fd < 0)
        return kPortNotReady;
    io_.Close(fd);
    return kPortReady;
}

const std::string& Devices::CapturePort(int port) {
    Port& p = ports_[static_cast<std::size_t>(port - 1)];
    p.capture = true;
    p.captured->clear();
    return *p.captured;
}

const std::string& Devices::Captured(int port) const {
    return *ports_[static_cast<std::size_t>(port - 1)].captured;
}

std::unique_ptr<ByteSink> MakeNullSink() {
    return std::make_unique<NullSink>();
}

std::unique_ptr<ByteSink> MakeStringSink(std::shared_ptr<std::string> target) {
    return std::make_unique<StringSink>(std::move(target));
}

}  // namespace platform
