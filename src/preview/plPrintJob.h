#pragma once
// The start of a print job, the same for the preview component's pages and the preview window's
// hard copy: the printer object prepares the job (a PDF asks for its file), a painter begins on
// its device, and a failure is said as 「印刷に失敗しました。」 with the device and the reason.
#include <QString>

class QObject;
class QPainter;
class QPrinter;
class TPrinter;

namespace printjob {

// Says that printing failed, `where` (the file or queue and the reason) on the line below.
void sayFailed(const QString &where, QObject *parent);

// 「メモリが足りません。」, then `where` (the file or queue) and the system's reason.
QString outOfMemoryText(const QString &where);
// Says it in a message.
void sayOutOfMemory(const QString &where, QObject *parent);

// Prepares the job titled `title` on `printer` and begins `painter` on its device, which it
// returns: the job's one device until it ends (asking the printer object for its device again
// would configure it anew). None when the job cannot start: after the message, or silently when
// the user cancelled choosing the file.
QPrinter *begin(TPrinter &printer, QPainter &painter, const QString &title, QObject *parent);

} // namespace printjob
