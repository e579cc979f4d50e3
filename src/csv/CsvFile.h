#pragma once
// Reading a CSV file into lines, the one rule used wherever the file is read (the check before
// the designer opens, the designer's record list, the mapping dialog).
//
// The file is read whole. A byte-order mark chooses the encoding (EF BB BF UTF-8, FF FE UTF-16
// little-endian, FE FF UTF-16 big-endian) and is not part of the text; only the file's first
// bytes can be its mark, and a U+FEFF anywhere after it is a character of the text. Without a
// mark the bytes are taken as UTF-8 when they are valid UTF-8, else as code page 932, the
// encoding of files written on Japanese Windows. Bytes that form no character become U+FFFD.
//
// Lines end at CR LF, a lone CR or a lone LF; a break at the very end of the file starts no
// further line. Nothing is trimmed, empty lines stay, and a break inside double quotes still
// ends the line: a record is always one physical line.
//
// A file that is no text is refused rather than shown as records of garbage: one whose decoded
// text holds a NUL character (a program, a picture, a UTF-16 file without its byte-order mark),
// or whose characters are mostly U+FFFD (bytes that decode to nothing).
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class CsvFileBlocks;
class QIODevice;
class QObject;

// The decoded text, held once as UTF-8 (about the file's own size for the usual files), and the
// start of each line in it: 4 bytes a line, whatever the file's size.
class TCsvLines {
public:
  qsizetype count() const { return lines_; }
  bool isEmpty() const { return lines_ == 0; }
  // Line `i` (0 <= i < count()).
  QString line(qsizetype i) const;
  // The same line as the UTF-8 bytes held; valid while this object is alive and unchanged.
  QByteArrayView utf8Line(qsizetype i) const;
  void clear();
  // Replaces the content with `text` split into lines.
  void setText(QStringView text);
  // Replaces the content with `utf8` (which must be valid UTF-8) split into lines.
  void setUtf8(QByteArray utf8);
  // The lines `bytes` splits into by the same rule: a CR LF pair, a lone CR and a lone LF each
  // end one, and a last line without an end counts.
  static qsizetype lineCount(QByteArrayView bytes);
  // Replaces the content with the lines of a file read as they are asked for (see
  // csv/CsvFileBlocks.h: a line's view is then valid only for a while, and a line that cannot be
  // read again as it was throws CsvFileChanged).
  void setFileBlocks(std::shared_ptr<const CsvFileBlocks> blocks);
  // Bytes held for the text and the line starts, and for the line starts alone (measurements).
  qsizetype memoryUsed() const { return text_.capacity() + indexBytes(); }
  qsizetype indexBytes() const;

private:
  qsizetype start(qsizetype i) const;
  void index();

  QByteArray text_;
  // The low 32 bits of each line's start; wraps_[k] is the first line whose start lies at or
  // beyond (k + 1) x 4 GiB, so that texts of any size keep 4 bytes a line.
  std::vector<quint32> starts_;
  std::vector<qsizetype> wraps_;
  qsizetype lines_ = 0;
  qsizetype lastEnd_ = 0; // end of the last line, before a final line break
  std::shared_ptr<const CsvFileBlocks> blocks_; // the lines when read from their file
};

// Decodes the bytes of a whole file by the rule above.
QString DecodeCsvBytes(QByteArrayView bytes);

// Decodes UTF-16 bytes without their mark as the rule above does: a lone surrogate and an odd
// last byte become U+FFFD, a U+FEFF is kept.
QString DecodeCsvUtf16(bool littleEndian, QByteArrayView bytes);

// Decodes CP932 bytes piece by piece (each about `piece` bytes, cut before a line feed); the
// result equals codec::fromCp932 of the whole.
QString DecodeCp932InPieces(QByteArrayView bytes, qsizetype piece = qsizetype(1) << 20);

// The size of the pieces in which a file is read and decoded.
inline constexpr qsizetype CsvReadPiece = qsizetype(1) << 20;

// The first bytes of a file that tell a UTF-16 file without its mark from other files with NULs.
inline constexpr qsizetype CsvSniffBytes = 256;

// Why a decoded file is no text, or empty when it is text. `utf8` is the decoded text as UTF-8,
// `head` the file's first bytes (up to CsvSniffBytes of them).
QString CsvNotTextReason(QByteArrayView utf8, QByteArrayView head);

// Reads the file `path` into `lines`. False when it cannot be opened or read, with the
// platform's own description of the failure in `error`, or when it is no text (`notText` set,
// the reason in `error`); `lines` is then empty. The file is read and decoded in pieces of about
// `piece` bytes, so that its raw bytes are never held whole; the lines are the same for every
// piece size.
bool ReadCsvLines(const QString &path, TCsvLines &lines, QString &error,
                  qsizetype piece = CsvReadPiece, bool *notText = nullptr);
// The same from an open device (read from its current position to its end).
bool ReadCsvDevice(QIODevice &device, TCsvLines &lines, QString &error,
                   qsizetype piece = CsvReadPiece, bool *notText = nullptr);

// The warning for a file that is no text: the fixed text, then the file and the reason.
QString CsvNotTextMessage(const QString &path, const QString &reason);

// The warning for a file that cannot be opened or read: the fixed text, then the file and the
// platform's reason.
QString CsvUnreadableMessage(const QString &path, const QString &reason);

// ReadCsvLines that reports a failure to the user in a warning box: CsvUnreadableMessage for a
// file that cannot be read, CsvNotTextMessage for one that is no text (`notText` then set).
// A workbook or a vCard (csv/RecordSource.h) gives the lines of its records instead (the sheet
// CsvSheet when `path` is CsvName); one that cannot be read is refused with
// RecordSourceMessage, `notText` set.
bool LoadCsvLines(const QString &path, TCsvLines &lines, QObject *parent = nullptr,
                  bool *notText = nullptr);
// The same with the sheet of a workbook named (empty: its first visible sheet), as the mapping
// dialog reads the sheet chosen in it.
bool LoadRecordLines(const QString &path, const QString &sheet, TCsvLines &lines,
                     QObject *parent = nullptr, bool *notText = nullptr);

// True when `path` names an existing file (not a folder).
bool CsvFileExists(const QString &path);

// Why `path` is not a file CsvFileExists accepts: the system's reason (nothing by that name, a
// link loop, a folder without rights on the way), or that it is a folder, a device or a pipe.
// Empty when `path` is empty or a file.
QString CsvNotFileReason(const QString &path);
