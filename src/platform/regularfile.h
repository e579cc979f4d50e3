#pragma once
// Reading a small file of settings whole, safely: without waiting (a pipe with no writer would
// hold the program forever), only from a regular file (a link to /dev/zero would fill memory
// without end), and never more than a cap, whatever size the file reports (files under /proc
// report 0).
#include <QByteArray>
#include <QString>

namespace regularfile {

enum class Result { Read, Missing, Failed };

// Reads `path` into `data`. Missing: there is no such file (a dangling link included); `data`
// is empty. Failed: `error` holds "path: reason" (a directory, a device or pipe, no rights, a
// link loop, more than `maxBytes`).
Result read(const QString &path, qint64 maxBytes, QByteArray &data, QString *error = nullptr);

// Opens `path` for reading by the same rules, for a file too large to copy (it is mapped): the
// descriptor (the caller closes it) and the file's size in `size`; -1 with "path: reason" in
// `error` when it is missing, no regular file or larger than `maxBytes`.
int open(const QString &path, qint64 maxBytes, qint64 &size, QString *error = nullptr);

} // namespace regularfile
