#pragma once
// A Windows-style profile (INI) file, read and written key by key.
//
// Sections and keys match without regard to case; values are read with the blanks around them
// dropped. Writing a key replaces its line where it stands, a new key goes after the last value
// line of its section, a new section at the end of the file; every other line is kept byte for
// byte. Text is CP932 with CR LF line ends, as the Windows program writes it. A value that has no
// CP932 form (a Linux path with, say, an accented letter) would be lost that way, so such a file
// is written as UTF-8 instead, and reading takes a file that is valid UTF-8 as UTF-8.
//
// Changes are kept in memory until save(), which replaces the file through safefile::write: a
// failed or interrupted save leaves the previous file whole.
#include <QByteArray>
#include <QList>
#include <QString>

class ProfileFile {
public:
  explicit ProfileFile(QString path);

  // Reads the file. A missing file reads as empty and returns true; a file that exists but
  // cannot be read (no rights, a directory, a pipe or device, more than a few megabytes)
  // returns false and sets errorString() ("path: reason").
  bool load();
  // Writes every line back; true only when the new file is complete on disk. False, with
  // errorString() ("path: reason"), when any step fails; the old file is then untouched.
  bool save();
  QString errorString() const { return error_; }

  // What the last load passed over: the NUL bytes in the file, and the lines (numbered from 1)
  // that are neither blank, a comment (";"), a section nor a "key=value" line. A damaged file
  // shows both; a file this class wrote has neither.
  qsizetype nulBytes() const { return nulBytes_; }
  QList<int> unreadableLines() const;
  const QString &path() const { return path_; }

  bool hasSection(const QString &section) const;
  bool hasKey(const QString &section, const QString &key) const;

  QString readString(const QString &section, const QString &key, const QString &def) const;
  // Decimal with an optional sign, or hexadecimal written "$1F" or "0x1F"; anything else,
  // and values beyond 32 bits, give `def`.
  int readInteger(const QString &section, const QString &key, int def) const;
  // Any non-zero integer is true.
  bool readBool(const QString &section, const QString &key, bool def) const;
  // The locale's decimal separator (a "." is taken as well); non-finite values give `def`.
  double readFloat(const QString &section, const QString &key, double def) const;

  void writeString(const QString &section, const QString &key, const QString &value);
  void writeInteger(const QString &section, const QString &key, int value);
  void writeBool(const QString &section, const QString &key, bool value);
  void writeFloat(const QString &section, const QString &key, double value);

  // The text a double is stored as: up to 15 significant digits, trailing zeros dropped, a
  // point as the decimal separator on every machine ("-2.5", "0.1", "1E20"); up to 17 where 15
  // would not read back as the same value ("0.3333333333333333"). Reading also takes a lone
  // comma for the point ("-2,5").
  static QString formatFloat(double value);
  static bool parseInteger(const QString &text, int &value);
  static bool parseFloat(const QString &text, double &value);

private:
  struct Line {
    QByteArray raw;   // bytes as in the file, without the line end
    QString section;  // for a section line: its name; else empty
    QString key;      // for a value line: the key with blanks dropped; else empty
    QString value;    // for a value line: the value with blanks dropped
    bool isSection = false;
    bool unreadable = false; // none of blank, comment, section or value line
  };

  Line parseLine(const QByteArray &raw) const;
  QString decode(const QByteArray &bytes) const;
  QByteArray encode(const QString &text);
  int findSection(const QString &section) const;
  int findKey(int sectionLine, const QString &key) const;

  QString path_;
  QString error_;
  QList<Line> lines_;
  bool utf8_ = false;
  qsizetype nulBytes_ = 0;
  // The section findSection found last and its line; -1: none (lines were added since).
  mutable QString lastSection_;
  mutable int lastSectionLine_ = -1;
};
