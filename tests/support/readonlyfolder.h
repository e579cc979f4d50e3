#pragma once
// A folder that may not be written, for the life of the object, refused by the system itself:
// its mode becomes r-x for everyone. Modes do not stop root, so a test running as root takes
// the user "nobody" as its effective user meanwhile (root is kept as the saved user and comes
// back at the end); folders above it that others cannot pass through are opened to them for as
// long. The modes and the user come back at the end.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

class ReadOnlyFolder {
public:
  explicit ReadOnlyFolder(const QString &folder) {
    const QString path = QFileInfo(folder).absoluteFilePath();
    if (!setMode(path, 0555))
      return;
    if (::geteuid() == 0) {
      for (QString up = QFileInfo(path).path(); up != QStringLiteral("/");
           up = QFileInfo(up).path()) {
        struct stat st;
        // Group too: the group stays root's, and a matching group's bits are the ones that count.
        const mode_t pass = S_IXGRP | S_IXOTH;
        if (::stat(QFile::encodeName(up).constData(), &st) == 0 && (st.st_mode & pass) != pass)
          setMode(up, (st.st_mode & 07777) | pass);
      }
      if (::seteuid(Nobody) != 0)
        return;
      switched_ = true;
    }
    // Asked as the effective user (access() would ask as the real one, root).
    active_ = ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) != 0;
  }
  ~ReadOnlyFolder() {
    if (switched_)
      (void)::seteuid(0);
    for (auto it = modes_.rbegin(); it != modes_.rend(); ++it)
      ::chmod(it->first.constData(), it->second);
  }
  ReadOnlyFolder(const ReadOnlyFolder &) = delete;
  ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

  // False when the folder could not be made read-only (the test then proves nothing).
  bool active() const { return active_; }

private:
  static constexpr uid_t Nobody = 65534;

  bool setMode(const QString &path, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0 || ::chmod(name.constData(), mode) != 0)
      return false;
    modes_.append({name, st.st_mode & 07777});
    return true;
  }

  QList<std::pair<QByteArray, mode_t>> modes_;
  bool switched_ = false;
  bool active_ = false;
};
