#pragma once
// The temporary files a save or a print job writes beside its target, and the signals that
// would otherwise leave them behind or kill the process without a word.
#include <QByteArray>
#include <QString>

namespace tempfiles {

// At program start: a write beyond the file-size limit fails with EFBIG ("File too large"),
// which the saving code reports, instead of killing the process with SIGXFSZ mid-write.
void ignoreFileSizeSignal();

// At program start: on SIGINT, SIGTERM or SIGHUP the temporary files being written are removed
// before the process ends by the same signal (so its exit status still tells the signal).
void removeOnInterrupt();

// A temporary file being written; removed by the interrupt handler until it is forgotten. A few
// are held at once; beyond that the file is simply not removed on an interrupt.
void track(const QByteArray &path);
void forget(const QByteArray &path);
// Removes every temporary file still tracked and forgets it: for a job that ends by an error no
// code below it could handle (memory ran out).
void removeTracked();

// The name a new temporary file beside `target` gets: "target.<random>.tmp".
QByteArray newName(const QByteArray &target);

// Creates a new temporary file beside `target` (its name in `name`) with the usual permissions
// (0666 less the umask) and returns its descriptor, or -1 with errno set. The file is tracked
// from before it exists, so that no interrupt can leave it behind; forget it once it is renamed
// or removed.
int create(const QByteArray &target, QByteArray &name);

// Removes the files of that pattern beside `target` that an interrupted or killed run left:
// regular files of this user only. Their names are what this program alone makes.
void removeStale(const QString &target);

} // namespace tempfiles
