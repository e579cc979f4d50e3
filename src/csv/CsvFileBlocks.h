#pragma once
// The lines of a CSV file read from the file as they are asked for, for a job that goes through
// the records from the first to the last (printing, the check): the file is not held, only a
// few bytes for each block of about CsvBlockBytes of it, so that a job of 100,000 records takes
// no more memory than one of 1,000.
//
// The lines are those ReadCsvLines gives (csv/CsvFile.h). The file is taken this way only when
// the reading is plainly the same piece by piece: a regular file, UTF-8 (with or without its
// mark) or CP932, no NUL byte, and no byte that decodes to nothing (no U+FFFD). Every other file
// (UTF-16, a pipe, a workbook, one that the reading would refuse or mend, one with a line of
// more than CsvLongestBlock bytes, which would be held whole anyway) is read whole as before,
// with the same messages.
//
// A line is decoded from its block when asked for; the block asked for last and the one before
// it are kept decoded, so that a view of a line (utf8Line) stays valid until lines of two other
// blocks have been asked for: take one line at a time. Not for use from two threads at once.
#include "csv/CsvFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

class QObject;

// The size of the blocks the file is cut into (each ends with a line), and the largest block a
// file may need (a line longer than that makes the file read whole).
inline constexpr qsizetype CsvBlockBytes = qsizetype(64) << 10;
inline constexpr qsizetype CsvLongestBlock = qsizetype(8) << 20;

// The file went away or changed under a job that reads it as it goes: the job must stop, since
// what it would print is no longer what was checked.
class CsvFileChanged : public std::runtime_error {
public:
  CsvFileChanged(QString path, QString reason)
      : std::runtime_error("CSV file changed while read"), path_(std::move(path)),
        reason_(std::move(reason)) {}
  const QString &path() const { return path_; }
  const QString &reason() const { return reason_; }
  // "CSVファイルを読み込めませんでした。", then the file and the reason.
  QString message() const;

private:
  QString path_, reason_;
};

class CsvFileBlocks {
public:
  enum class Encoding { Utf8, Cp932 };

  // Indexes the file `path`; null when it is not a file taken this way (see above) or cannot be
  // read: the caller then reads it whole, which says why where there is a reason.
  static std::shared_ptr<CsvFileBlocks> open(const QString &path,
                                             qsizetype blockBytes = CsvBlockBytes);

  qsizetype count() const { return lines_; }
  Encoding encoding() const { return encoding_; }
  qsizetype blockCount() const { return qsizetype(blocks_.size()); }
  // Line `i` as UTF-8 bytes (0 <= i < count()), valid as said above. Throws CsvFileChanged when
  // the block cannot be read again as it was indexed.
  QByteArrayView utf8Line(qsizetype i) const;
  // Bytes held: the index and the blocks kept decoded.
  qsizetype memoryUsed() const;

private:
  struct Block {
    qint64 offset = 0;   // in the file
    qsizetype bytes = 0; // of the file
    qsizetype firstLine = 0;
    size_t hash = 0; // of the file's bytes, to tell a changed file
  };
  struct Decoded {
    qsizetype block = -1;
    TCsvLines lines;
  };

  CsvFileBlocks(const QString &path) : file_(path) {}
  bool index(qsizetype blockBytes);
  const TCsvLines &decoded(qsizetype block) const;

  mutable QFile file_;
  Encoding encoding_ = Encoding::Utf8;
  std::vector<Block> blocks_;
  qsizetype lines_ = 0;
  mutable Decoded kept_[2];
  mutable int newest_ = 0;
};

// LoadCsvLines (csv/CsvFile.h) that takes the file CsvFileBlocks' way where it can: the lines are
// then read from the file as they are asked for. The same answer and messages otherwise.
bool LoadCsvLinesAsNeeded(const QString &path, TCsvLines &lines, QObject *parent = nullptr,
                          bool *notText = nullptr);
