#pragma once
// Writes to files fail beyond `bytes` for the life of the object, as on a full disk, whoever
// runs the test (root too): the process's file-size limit, with SIGXFSZ ignored so that a write
// past the limit fails with EFBIG instead of ending the process. Pipes and terminals are not
// files: test output still flows.
#include <csignal>
#include <sys/resource.h>

class WriteLimit {
public:
  explicit WriteLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    active_ = getrlimit(RLIMIT_FSIZE, &old_) == 0;
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    active_ = active_ && setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~WriteLimit() {
    if (active_)
      setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  WriteLimit(const WriteLimit &) = delete;
  WriteLimit &operator=(const WriteLimit &) = delete;

  bool active() const { return active_; }

private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool active_ = false;
};
