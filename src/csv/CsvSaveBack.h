#pragma once
// Writing a corrected CSV file back over itself, in the file's own form.
//
// The file's bytes as read are kept (TCsvOriginal) and split into lines by the reading rule
// (CR LF, a lone CR or a lone LF; see CsvFile.h), each with its own line end. On saving, a line
// the user did not change is written as exactly those bytes, its line end included; a changed or
// new line is encoded in the file's encoding (the byte-order mark, if any, stays the file's first
// bytes) and ends as the file's lines mostly end. So the new file differs from the old one in
// the changed lines alone.
//
// Before anything is written, every changed line is encoded; a character the encoding cannot
// hold (an emoji in a Shift-JIS file) or a line break inside a value (a record is always one
// physical line) refuses the whole save, with the character named. The file is read again and
// compared with the bytes held: a file changed on disk since it was read is not overwritten
// unless the caller says so (after asking the user). The first save of a file in a session
// keeps the bytes as read beside it as `<file>.bak`; both writes go through safefile.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <set>
#include <vector>

enum class CsvEncoding { Utf8, Utf8Bom, Cp932, Utf16Le, Utf16Be };

// The bytes of a CSV file as read, and its lines as those bytes.
class TCsvOriginal {
public:
  // Reads `path` whole. False with the platform's reason in `error` when it cannot be read.
  bool read(const QString &path, QString &error);
  // Takes `bytes` as the content of the file `path` (the bytes just read or written).
  void setBytes(const QString &path, QByteArray bytes);

  const QString &path() const { return path_; }
  const QByteArray &bytes() const { return bytes_; }
  CsvEncoding encoding() const { return encoding_; }
  qsizetype count() const { return qsizetype(lines_.size()); }
  // Line `i` decoded, without its line end.
  QString line(qsizetype i) const;
  // Line `i`'s bytes, without and with its line end (empty for a last line without one).
  QByteArrayView rawLine(qsizetype i) const;
  QByteArrayView rawLineEnd(qsizetype i) const;
  // The line end most lines have, in the file's encoding; CR LF when no line has one.
  QByteArray lineEnd() const;
  // True when every field of the first line is in double quotes: new lines are then quoted so.
  bool quotesAll() const;

private:
  struct Span {
    qsizetype begin, length, endLength;
  };
  QString path_;
  QByteArray bytes_;
  CsvEncoding encoding_ = CsvEncoding::Utf8;
  qsizetype bodyStart_ = 0; // after the byte-order mark
  std::vector<Span> lines_;
};

// One line of the file to write: a line as read (`source`, unchanged when `text` is empty, or
// when `text` equals it), or a new line (`source` -1, `text` its text).
struct CsvLineEdit {
  qsizetype source = -1;
  std::optional<QString> text;
};

// The lines of `original` unchanged, in order: the start of an edit.
std::vector<CsvLineEdit> CsvUnchangedLines(const TCsvOriginal &original);

// `line` with field `column` (1-based) replaced by `value`. The other fields stay as they
// stand, character for character; the field keeps its quotes when it had them, and gets them
// when the value needs them (a comma, or a double quote at its start; quotes inside are
// doubled). Missing fields before `column` are added empty.
QString ReplaceCsvField(QStringView line, int column, QStringView value);
// A new line of `fields`, each quoted when it needs it or when `quoteAll`.
QString JoinCsvFields(const QStringList &fields, bool quoteAll = false);

// The encoded form of `text` in `encoding` (no byte-order mark). False when a character cannot
// be held: `bad` is then that character.
bool EncodeCsvText(QStringView text, CsvEncoding encoding, QByteArray &out, QString &bad);

// The file's bytes that `edits` give: the byte-order mark of `original`, then each line. False,
// with the reason in `error`, when a line holds a character the encoding cannot hold or a line
// break (`error` names the character and the line, 1-based in the new file).
bool ComposeCsvBytes(const TCsvOriginal &original, const std::vector<CsvLineEdit> &edits,
                     QByteArray &out, QString &error);

struct CsvSaveResult {
  bool ok = false;
  bool changedOnDisk = false; // refused only because the file changed since it was read
  QString message;            // the fixed text, then the file and the reason; empty when ok
};

// Saves within one session: remembers which files have had their `.bak` made.
class TCsvSaveBack {
public:
  // Writes `edits` over original.path(). Refused, nothing written, when a character cannot be
  // held, when the file cannot be read again, or when it changed on disk since it was read
  // (unless `overwriteChanged`). On success `original` holds the bytes written.
  CsvSaveResult save(TCsvOriginal &original, const std::vector<CsvLineEdit> &edits,
                     bool overwriteChanged = false);

private:
  std::set<QString> backedUp_;
};

// The warning's fixed first line for a save that was refused or failed.
QString CsvSaveFailedText();
// The question's fixed first line for a file changed on disk since it was read.
QString CsvChangedOnDiskText();
