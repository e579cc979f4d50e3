#include "platform/tempfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tempfiles {

namespace {

// Slots the signal handler reads: a path is copied in before its flag is set, so the handler
// never reads a half-written path.
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX] = {};
};
std::array<Slot, 8> trackedFiles;

extern "C" void onInterrupt(int sig) {
  for (Slot &s : trackedFiles)
    if (s.used.load(std::memory_order_acquire))
      ::unlink(s.path);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

} // namespace

void ignoreFileSizeSignal() {
  ::signal(SIGXFSZ, SIG_IGN);
}

void removeOnInterrupt() {
  struct sigaction action = {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old = {};
    // A signal the caller's shell made the program ignore (nohup, a background job) stays so.
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
      continue;
    ::sigaction(sig, &action, nullptr);
  }
}

void track(const QByteArray &path) {
  if (path.size() >= PATH_MAX)
    return;
  // Saves and jobs run on the user-interface thread only; the handler is what runs beside them.
  for (Slot &s : trackedFiles) {
    if (s.used.load(std::memory_order_acquire))
      continue;
    std::memcpy(s.path, path.constData(), size_t(path.size()) + 1);
    s.used.store(true, std::memory_order_release);
    return;
  }
}

void forget(const QByteArray &path) {
  for (Slot &s : trackedFiles)
    if (s.used.load(std::memory_order_acquire) && path == s.path) {
      s.used.store(false, std::memory_order_release);
      return;
    }
}

void removeTracked() {
  for (Slot &s : trackedFiles)
    if (s.used.load(std::memory_order_acquire)) {
      ::unlink(s.path);
      s.used.store(false, std::memory_order_release);
    }
}

QByteArray newName(const QByteArray &target) {
  return target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
}

int create(const QByteArray &target, QByteArray &name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = newName(target);
    track(name);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
      return fd;
    const int err = errno;
    forget(name);
    errno = err;
    if (err != EEXIST)
      return -1;
  }
  return -1;
}

namespace {
// A name newName gives beside `target`: its name, a dot, the random part (a 32-bit number in
// base 36: 1 to 7 of [0-9a-z]) and ".tmp". Compared by hand: a pattern would have the print
// job compile one (and load the matcher's code) for one look at a folder.
bool staleName(QStringView name, QStringView target) {
  const QStringView tail = u".tmp";
  if (name.size() < target.size() + 2 + tail.size() || !name.startsWith(target) ||
      !name.endsWith(tail) || name[target.size()] != u'.')
    return false;
  const QStringView random =
      name.sliced(target.size() + 1, name.size() - target.size() - 1 - tail.size());
  return random.size() <= 7 && std::all_of(random.begin(), random.end(), [](QChar c) {
           return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
         });
}
} // namespace

void removeStale(const QString &target) {
  const QFileInfo info(target);
  const QDir folder = info.absoluteDir();
  const QString own = info.fileName();
  QDirIterator entries(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                          QDir::System);
  while (entries.hasNext()) {
    entries.next();
    const QString name = entries.fileName();
    if (!staleName(name, own))
      continue;
    const QByteArray path = QFile::encodeName(folder.filePath(name));
    struct stat st;
    if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
      ::unlink(path.constData());
  }
}

} // namespace tempfiles
