// A host that fails on purpose: the real host's calls, except that an open
// can be made to fail, a directory can act as a read-only file system, and
// writes can run into a full disk or an I/O error after a given number of
// bytes (see FillingDiskHostIo). Every open is recorded with its flags, so
// that a test can tell which files were opened for writing.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "support/filling_disk_host_io.h"

class FaultyHostIo : public FillingDiskHostIo {
public:
    // Opens whose path contains `fragment` fail with `error`.
    void FailOpen(const std::string& fragment, int error = EACCES) {
        fail_open_ = fragment;
        open_error_ = error;
    }
    // The `n`th open from now on (1: the next one) fails with `error`; the
    // opens before and after it go through.
    void FailNthOpen(int n, int error) {
        opens_until_failure_ = n;
        nth_open_error_ = error;
    }
    // Paths that contain `fragment` (every path when it is empty) act as a
    // read-only file system: an open that would write, create or truncate
    // fails with `error`, and so do removals and renames there. Opens for
    // reading go through.
    void RefuseWrites(const std::string& fragment = "", int error = EROFS) {
        refuse_writes_ = true;
        read_only_fragment_ = fragment;
        read_only_error_ = error;
    }
    void Heal() {
        fail_open_.clear();
        opens_until_failure_ = 0;
        refuse_writes_ = false;
        LiftWriteLimit();
    }
    int opens() const { return opens_; }  // opens asked for, failed ones included

    // One open asked for, failed ones included.
    struct OpenCall {
        std::string path;
        int flags;
    };
    const std::vector<OpenCall>& open_calls() const { return open_calls_; }
    // The paths containing `fragment` that an open asked for with a flag that
    // writes, creates or truncates, in the order asked.
    std::vector<std::string> OpenedForWriting(const std::string& fragment) const;

    int Open(const std::string& path, int flags, mode_t mode) override;
    int Unlink(const std::string& path) override;
    int Rename(const std::string& from, const std::string& to) override;

private:
    bool ReadOnlyPath(const std::string& path) const {
        return refuse_writes_ && path.find(read_only_fragment_) != std::string::npos;
    }

    std::string fail_open_;
    int open_error_ = EACCES;
    int opens_until_failure_ = 0;  // 0: none planned
    int nth_open_error_ = EACCES;
    int opens_ = 0;
    std::vector<OpenCall> open_calls_;
    bool refuse_writes_ = false;
    std::string read_only_fragment_;
    int read_only_error_ = EROFS;
};

// True when open flags ask to write, create or truncate.
bool OpensForWriting(int flags);
