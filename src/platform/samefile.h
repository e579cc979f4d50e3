#pragma once
// Whether two paths name one file: the same device and inode, whatever the names, links or
// relative parts on the way, so that a job never writes over a file it reads.
#include <QString>
#include <QStringList>

namespace samefile {

// True when `a` and `b` both exist and are the same file (links followed).
bool same(const QString &a, const QString &b);

// The first of `files` that is the same file as `target`; empty when none is (or when `target`
// does not exist yet, since a new file cannot be one that is read).
QString firstSame(const QString &target, const QStringList &files);

} // namespace samefile
