#pragma once
// Reading a CSV file into lines, the one rule used wherever the file is read (the check before
// the designer opens, the designer's record list, the mapping dialog).
//
// The file is read whole. A byte-order mark chooses the encoding (EF BB BF UTF-8, FF FE UTF-16
// little-endian, FE FF UTF-16 big-endian) and is not part of the text. Without a mark the bytes
// are taken as UTF-8 when they are valid UTF-8, else as code page 932, the encoding of files
// written on Japanese Windows. Bytes that form no character become U+FFFD.
//
// Lines end at CR LF, a lone CR or a lone LF; a break at the very end of the file starts no
// further line. Nothing is trimmed, empty lines stay, and a break inside double quotes still
// ends the line: a record is always one physical line.
#include <QString>
#include <QStringView>

#include <vector>

class QWidget;

// The decoded text, held once, and each line as a span of it.
class TCsvLines {
public:
  qsizetype count() const { return static_cast<qsizetype>(spans_.size()); }
  bool isEmpty() const { return spans_.empty(); }
  // Line `i` (0 <= i < count()); valid while this object is alive and unchanged.
  QStringView line(qsizetype i) const {
    const Span &s = spans_[static_cast<size_t>(i)];
    return QStringView(text_).mid(s.start, s.length);
  }
  void clear();
  // Replaces the content with `text` split into lines.
  void setText(QString text);

private:
  struct Span {
    qsizetype start;
    qsizetype length;
  };
  QString text_;
  std::vector<Span> spans_;
};

// Decodes the bytes of a whole file by the rule above.
QString DecodeCsvBytes(QByteArrayView bytes);

// Decodes CP932 bytes piece by piece (each about `piece` bytes, cut before a line feed); the
// result equals codec::fromCp932 of the whole.
QString DecodeCp932InPieces(QByteArrayView bytes, qsizetype piece = qsizetype(1) << 20);

// Reads the file `path` into `lines`. False when it cannot be opened or read, with the
// platform's own description of the failure in `error`; `lines` is then empty.
bool ReadCsvLines(const QString &path, TCsvLines &lines, QString &error);

// ReadCsvLines that reports a failure to the user in a warning box holding the platform's text.
bool LoadCsvLines(const QString &path, TCsvLines &lines, QWidget *parent = nullptr);

// True when `path` names an existing file (not a folder).
bool CsvFileExists(const QString &path);
