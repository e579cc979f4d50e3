#pragma once
// Splitting one record line into fields: comma separated, double-quote quoting.
//
// - An empty line has no fields. Blanks are ordinary characters: nothing is trimmed.
// - A field that starts with a double quote runs to the next double quote that is not doubled
//   ("" inside stands for one "), or to the end of the line when none closes it; scanning goes on
//   right after the closing quote. Any other field runs to the next comma or the end of the line,
//   and a quote inside it is an ordinary character.
// - After a field a comma is skipped, and a comma that ends the line adds one more empty field;
//   characters after a closing quote begin the next field.
//
// So `a,"b,c",d` has the fields a / b,c / d, and `"ab"cd,e` has ab / cd / e.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Walks the fields of one line in order. `View` is QStringView for a line as text, or
// QByteArrayView for a line as the UTF-8 bytes the record list holds: the quote and the comma
// are single bytes that never occur inside a multi-byte character, so fields are found without
// decoding the line, and only the field asked for is decoded.
template <typename View> class BasicCsvFieldScanner {
public:
  explicit BasicCsvFieldScanner(View line) : line_(line), done_(line.isEmpty()) {}

  // Moves to the next field; false when the line has no more. After true, raw() is the field's
  // text as it stands in the line (without its quotes) and text() its value.
  bool next();
  // True when the field's value differs from raw() (a quoted field with doubled quotes).
  bool hasDoubledQuotes() const { return doubled_; }
  View raw() const { return raw_; }
  // The field's extent in the line, [begin(), end()), its quotes included, and whether it starts
  // with a quote: what a writer replaces to change the field alone.
  qsizetype begin() const { return begin_; }
  qsizetype end() const { return end_; }
  bool quoted() const { return quoted_; }
  // raw() as text: its doubled quotes left doubled.
  QString rawText() const;
  QString text() const;

private:
  View line_;
  qsizetype pos_ = 0;
  bool done_;
  bool pendingEmpty_ = false; // a comma ended the line: one empty field is still to come
  View raw_;
  bool doubled_ = false;
  qsizetype begin_ = 0, end_ = 0;
  bool quoted_ = false;
};

using CsvFieldScanner = BasicCsvFieldScanner<QStringView>;
using CsvUtf8FieldScanner = BasicCsvFieldScanner<QByteArrayView>;

// UTF-8 bytes of a record as text. Unlike QString::fromUtf8 a U+FEFF at the start is kept: it is
// a character of the record there, not a mark.
QString CsvUtf8Text(QByteArrayView utf8);

// The text of field `Column` (1-based) of `Line`. A single blank " " when `Column` is 0 or
// negative or the line has fewer fields; an existing empty field gives "".
QString GetCsvField(int Column, QStringView Line);
// The same from a line held as UTF-8; only the field is decoded.
QString GetCsvFieldUtf8(int Column, QByteArrayView Utf8Line);

// The number of fields of `Line`; 0 for an empty line.
int CountCsvFields(QStringView Line);
int CountCsvFieldsUtf8(QByteArrayView Utf8Line);
