/*
 * Reads and writes whole files in one call, and lets gtest failure messages show QString text.
 */
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline QByteArray readBytes(const QString &path) {
  QFile f(path);
  // An unopenable file gives the same empty result as an empty one.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  // WriteOnly truncates on opening, so the old contents are replaced, not appended to.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// gtest prints QStrings as their text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
