// A host that fails on purpose: the real host's calls, except that an open
// can be made to fail, and writes can run into a full disk or an I/O error
// after a given number of bytes (see FillingDiskHostIo).
#pragma once

#include <cerrno>
#include <string>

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
    void Heal() {
        fail_open_.clear();
        opens_until_failure_ = 0;
        LiftWriteLimit();
    }
    int opens() const { return opens_; }  // opens asked for, failed ones included

    int Open(const std::string& path, int flags, mode_t mode) override;

private:
    std::string fail_open_;
    int open_error_ = EACCES;
    int opens_until_failure_ = 0;  // 0: none planned
    int nth_open_error_ = EACCES;
    int opens_ = 0;
};
