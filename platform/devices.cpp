// Printer ports and named devices on the host.
#include "platform/devices.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "platform/printer/page_destination.h"
#include "platform/printer/page_port_sink.h"
#include "platform/write_all.h"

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

// How long a plain Write or Close keeps trying before it reports the port
// as not ready, and the step of its waits.
constexpr int kWaitStepMs = 100;
constexpr long kWriteBoundMs = 30000;
constexpr int kCloseBoundMs = 10000;
// How long a print command that is being stopped gets to end after SIGTERM.
constexpr int kTerminateGraceMs = 500;

long MonotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SleepMs(int milliseconds) {
    if (milliseconds > 0)
        (void)::poll(nullptr, 0, milliseconds);
}

// One write with SIGPIPE held back, so that a reader that has gone away (a
// print command that ended, a FIFO whose reader closed it) makes the write
// fail with EPIPE instead of ending this program. A SIGPIPE raised by this
// write is taken off again before the old mask returns. The count written,
// or -errno.
long WriteHoldingSigpipe(HostIo& io, int fd, std::string_view bytes) {
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigset_t old_mask;
    ::pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask);
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
    const long n = io.Write(fd, bytes.data(), bytes.size());
    if (n == -EPIPE && !was_pending) {
        const timespec no_wait{};
        while (::sigtimedwait(&pipe_only, nullptr, &no_wait) == SIGPIPE) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    return n;
}

bool WouldBlock(long n) {
    return n == -EAGAIN || n == -EWOULDBLOCK;
}

// One non-blocking write; when the destination takes nothing now, waits up
// to `wait_ms` for it to become writable and tries once more.
Result<std::size_t> OfferToFd(HostIo& io, int fd, std::string_view bytes, int wait_ms) {
    if (bytes.empty())
        return std::size_t{0};
    long n = WriteHoldingSigpipe(io, fd, bytes);
    if (WouldBlock(n)) {
        pollfd writable{fd, POLLOUT, 0};
        (void)::poll(&writable, 1, wait_ms);
        n = WriteHoldingSigpipe(io, fd, bytes);
        if (WouldBlock(n))
            return std::size_t{0};
    }
    if (n < 0)
        return WriteError(static_cast<int>(-n), "printer");
    if (n == 0)
        return Error{Fault::IoError, "printer: nothing written"};
    return static_cast<std::size_t>(n);
}

// Everything, in steps; a destination that takes nothing for the whole
// bound is reported as not ready instead of being waited on for ever.
Status WriteWithinBound(ByteSink& sink, std::string_view bytes) {
    long stalled_since = -1;
    return WriteAll(
        bytes,
        [&](std::string_view rest) {
            auto taken = sink.WriteSome(rest, kWaitStepMs);
            if (taken.ok() && taken.value() > 0)
                stalled_since = -1;
            return taken;
        },
        [&]() -> Status {
            const long now = MonotonicMs();
            if (stalled_since < 0)
                stalled_since = now;
            else if (now - stalled_since >= kWriteBoundMs)
                return Error{Fault::IoError, "printer not ready"};
            return Status::Ok();
        });
}

constexpr int kPortOpenFlags = O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK;

// A port whose bytes are appended to a file or device. A FIFO that nobody
// reads cannot be opened for writing yet (ENXIO): the port then stays
// unopened and every write tries again, so that the print starts when a
// reader comes. FIFOs and devices are written without blocking.
class FileSink final : public ByteSink {
public:
    FileSink(HostIo& io, std::string path, int fd) : io_(io), path_(std::move(path)), fd_(fd) {}
    ~FileSink() override { (void)Close(); }
    Status Write(std::string_view bytes) override { return WriteWithinBound(*this, bytes); }
    Result<std::size_t> WriteSome(std::string_view bytes, int wait_ms) override {
        if (closed_)
            return Error{Fault::IoError, "printer closed"};
        if (fd_ < 0) {
            const int fd = io_.Open(path_, kPortOpenFlags, 0644);
            if (fd == -ENXIO) {
                SleepMs(wait_ms);
                return std::size_t{0};
            }
            if (fd < 0)
                return WriteError(-fd, ("printer " + path_).c_str());
            fd_ = fd;
        }
        return OfferToFd(io_, fd_, bytes, wait_ms);
    }
    Status Close() override {
        closed_ = true;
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
    std::string path_;
    int fd_;
    bool closed_ = false;
};

// A port whose bytes go to a command's standard input, through a pipe whose
// writing end does not block. The command runs in a process group of its
// own, so that stopping it also stops whatever it started.
class CommandSink final : public ByteSink {
public:
    CommandSink(HostIo& io, int fd, pid_t child) : io_(io), fd_(fd), child_(child) {}
    ~CommandSink() override {
        auto finished = FinishWithin(kCloseBoundMs / 5);
        if (!finished.ok() || !finished.value())
            Abandon();
    }
    Status Write(std::string_view bytes) override { return WriteWithinBound(*this, bytes); }
    Result<std::size_t> WriteSome(std::string_view bytes, int wait_ms) override {
        if (fd_ < 0)
            return Error{Fault::IoError, "printer closed"};
        return OfferToFd(io_, fd_, bytes, wait_ms);
    }
    // Closes the pipe, so that the command sees the end of its input, and
    // waits for the command to end; a command that does not end within the
    // bound is stopped and reported.
    Status Close() override {
        auto finished = FinishWithin(kCloseBoundMs);
        if (!finished.ok())
            return finished.error();
        if (finished.value())
            return Status::Ok();
        Abandon();
        return Error{Fault::IoError, "printer command did not end"};
    }
    Result<bool> FinishWithin(int wait_ms) override {
        ClosePipe();
        if (child_ < 0)
            return true;
        const long deadline = MonotonicMs() + wait_ms;
        for (;;) {
            int status = 0;
            const pid_t ended = ::waitpid(child_, &status, WNOHANG);
            if (ended == child_) {
                child_ = -1;
                return EndStatus(status);
            }
            if (ended < 0 && errno != EINTR) {
                child_ = -1;
                return WriteError(errno, "printer command");
            }
            const long left = deadline - MonotonicMs();
            if (left <= 0)
                return false;
            SleepMs(static_cast<int>(left < 10 ? left : 10));
        }
    }
    void Abandon() override {
        ClosePipe();
        if (child_ < 0)
            return;
        (void)::kill(-child_, SIGTERM);
        auto ended = FinishWithin(kTerminateGraceMs);
        if (ended.ok() && ended.value())
            return;
        if (child_ < 0)
            return;
        (void)::kill(-child_, SIGKILL);
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
    }

private:
    void ClosePipe() {
        if (fd_ >= 0)
            io_.Close(fd_);
        fd_ = -1;
    }
    static Result<bool> EndStatus(int status) {
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            return Error{Fault::IoError, "printer command ended with status " +
                                             std::to_string(WEXITSTATUS(status))};
        }
        if (WIFSIGNALED(status)) {
            return Error{Fault::IoError,
                         "printer command ended by signal " + std::to_string(WTERMSIG(status))};
        }
        return true;
    }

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

}  // namespace

Result<std::unique_ptr<ByteSink>> StartPrintCommand(HostIo& io, const std::string& command) {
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
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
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
    // Only this program's end of the pipe is non-blocking; the command reads
    // its input as usual.
    const int flags = ::fcntl(pipe_fds[1], F_GETFL);
    (void)::fcntl(pipe_fds[1], F_SETFL, flags | O_NONBLOCK);
    return std::unique_ptr<ByteSink>(std::make_unique<CommandSink>(io, pipe_fds[1], child));
}

Result<std::size_t> ByteSink::WriteSome(std::string_view bytes, int /*wait_ms*/) {
    const Status written = Write(bytes);
    if (!written.ok())
        return written.error();
    return bytes.size();
}

Result<bool> ByteSink::FinishWithin(int /*wait_ms*/) {
    const Status closed = Close();
    if (!closed.ok())
        return closed.error();
    return true;
}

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

Devices::Devices(const HostSettings& settings, HostIo& io)
    : io_(io), paper_(ChoosePaper(settings.paper)) {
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
    if (auto pages = ParsePageDestination(p.destination))
        return MakePagePortSink(io_, std::move(*pages), paper_, *p.glyphs);
    if (IsCommand(p.destination))
        return StartPrintCommand(io_, p.destination.substr(1));
    // Opening never waits: a FIFO without a reader answers ENXIO at once and
    // is opened later, when the first bytes are written.
    const int fd = io_.Open(p.destination, kPortOpenFlags, 0644);
    if (fd == -ENXIO)
        return std::unique_ptr<ByteSink>(std::make_unique<FileSink>(io_, p.destination, -1));
    if (fd < 0)
        return WriteError(-fd, ("printer " + p.destination).c_str());
    // A regular file is written as before, with ordinary blocking writes.
    struct stat info {};
    if (io_.FStat(fd, &info) == 0 && S_ISREG(info.st_mode))
        (void)io_.ClearNonBlocking(fd, kPortOpenFlags);
    return std::unique_ptr<ByteSink>(std::make_unique<FileSink>(io_, p.destination, fd));
}

int Devices::PortStatus(int port) const {
    if (!PortPresent(port))
        return kPortAbsent;
    const Port& p = ports_[static_cast<std::size_t>(port - 1)];
    if (p.capture)
        return kPortReady;
    if (auto pages = ParsePageDestination(p.destination)) {
        // A PDF for a command can always be made; files need a directory
        // this program can write in.
        if (pages->kind == PageDestination::Kind::PdfCommand)
            return kPortReady;
        const std::string directory = DestinationDirectory(pages->target);
        return ::access(directory.c_str(), W_OK | X_OK) == 0 ? kPortReady : kPortNotReady;
    }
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
