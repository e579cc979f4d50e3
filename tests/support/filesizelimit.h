#pragma once
// A full disk without mounting anything: while this object lives, no file of the process may
// grow beyond `bytes`, and SIGXFSZ is ignored, so that a write past the limit fails with EFBIG
// as one on a full file system fails with ENOSPC (a write that crosses the limit is cut short
// first). Works for root too; the previous limit and signal action come back at the end.
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &oldAction_);
    getrlimit(RLIMIT_FSIZE, &oldLimit_);
    struct rlimit limit = oldLimit_;
    limit.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &oldLimit_);
    sigaction(SIGXFSZ, &oldAction_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  // False when the limit could not be set (the test then proves nothing and must say so).
  bool active() const { return active_; }

private:
  struct rlimit oldLimit_ = {};
  struct sigaction oldAction_ = {};
  bool active_ = false;
};
