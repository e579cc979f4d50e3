#pragma once
// Replacing a file's whole content so that it is never lost: the new bytes go into a new file
// beside the old one, and only when every write, the flush to disk and the close have succeeded
// is it renamed over the old file; the folder is then synced so that the new name survives a
// power cut as well. Any failure (a full disk, a file-size limit, no rights) leaves the old file
// as it was, removes the new one and reports the system's reason.
#include <QByteArrayView>
#include <QString>

namespace safefile {

// Writes `data` as the content of `path`. A file that is replaced keeps its permissions; a new
// one gets the usual ones (0666 less the umask). When `path` is a symbolic link its target is
// replaced and the link stays. False, with the reason in `error` ("path: reason"), on failure.
bool write(const QString &path, QByteArrayView data, QString *error = nullptr);

// The same, except that a symbolic link at `path` is itself replaced by the new file and its
// target left alone: for a file of our own (a backup) whose name another may have pointed
// elsewhere. Anything at `path` that is no regular file or link (a folder, a pipe, a device)
// is refused.
bool writeReplacingLink(const QString &path, QByteArrayView data, QString *error = nullptr);

} // namespace safefile
