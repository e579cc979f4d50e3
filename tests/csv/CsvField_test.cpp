/*
 * Checks that a CSV line is split into the same fields whether it is held as a QString or as UTF-8
 * bytes. The helpers first count the fields and then fetch them by number from 1, so the count and
 * the lookup must agree on where each field ends. A separate table covers column numbers outside
 * the line.
 */
#include "csv/CsvField.h"
#include "support/tempdir.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList split(const QString &line) {
  QStringList fields;
  for (int i = 1, n = CountCsvFields(line); i <= n; ++i)
    fields << GetCsvField(i, line);
  return fields;
}

// The same fields found in the line's UTF-8 bytes, as the record list holds them.
QStringList splitUtf8(const QByteArray &line) {
  QStringList fields;
  for (int i = 1, n = CountCsvFieldsUtf8(line); i <= n; ++i)
    fields << GetCsvFieldUtf8(i, line);
  return fields;
}

struct SplitCase {
  const char16_t *line;
  QStringList fields;
};

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, FieldsOfLine) {
  const SplitCase &c = GetParam();
  // fromUtf16 takes a U+FEFF at the very start as a byte order mark, so the case for that
  // character places it after a comma.
  const QString line = QString::fromUtf16(c.line);
  EXPECT_EQ(CountCsvFields(line), c.fields.size()) << line.toStdString();
  EXPECT_EQ(split(line), c.fields) << line.toStdString();
  EXPECT_EQ(CountCsvFieldsUtf8(line.toUtf8()), c.fields.size()) << line.toStdString();
  EXPECT_EQ(splitUtf8(line.toUtf8()), c.fields) << line.toStdString();
}

// A quote opens a quoted field only at the field's start, and its closing quote ends the field
// even without a comma: "ab"cd,e gives ab, cd and e, while a"b",c keeps its quotes.
INSTANTIATE_TEST_SUITE_P(
    Lines, CsvSplit,
    ::testing::Values(
        SplitCase{u"", {}}, SplitCase{u"a", {"a"}}, SplitCase{u"a,\"b,c\",d", {"a", "b,c", "d"}},
        SplitCase{u"a,", {"a", ""}}, SplitCase{u",", {"", ""}}, SplitCase{u",,", {"", "", ""}},
        SplitCase{u"\"\"", {""}}, SplitCase{u"\"\",x", {"", "x"}},
        SplitCase{u"\"x\"\"y\"", {"x\"y"}}, SplitCase{u"\"ab\"cd,e", {"ab", "cd", "e"}},
        SplitCase{u"\"abc", {"abc"}}, SplitCase{u"\"a\"\"b", {"a\"b"}},
        SplitCase{u" a , b", {" a ", " b"}}, SplitCase{u" ", {" "}},
        SplitCase{u"a\"b\",c", {"a\"b\"", "c"}}, SplitCase{u"\"a\" ,b", {"a", " ", "b"}},
        SplitCase{u"\"a,b\",", {"a,b", ""}}, SplitCase{u"\"a\"\"\"", {"a\""}},
        SplitCase{u"氏名,〒,住所", {"氏名", "〒", "住所"}},
        SplitCase{u"\"氏\"\"名\",”,”", {"氏\"名", "”", "”"}},
        SplitCase{u"x,\uFEFFa,\uFEFF", // a field that begins with U+FEFF keeps it
                  {"x", QStringView(u"\uFEFFa").toString(), QStringView(u"\uFEFF").toString()}}));

TEST(GetCsvField, MissingColumnsGiveOneBlank) {
  struct Case {
    int column;
    QString line;
    QString expected;
  };
  // A missing column gives one blank, but an existing empty one gives an empty string: column 2 of
  // "a," is "", column 3 of "a,b" is " ".
  const Case cases[] = {
      {3, "a,b", " "},       {2, "a,", ""},        {0, "a,b", " "},     {-1, "a,b", " "},
      {0, "", " "},          {1, "", " "},         {1, ",", ""},        {2, "a,b", "b"},
      {2, "\"ab\"cd", "cd"}, {3, "\"ab\"cd", " "}, {INT_MAX, "a", " "}, {INT_MIN, "a", " "},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(GetCsvField(c.column, c.line), c.expected)
        << c.column << " of " << c.line.toStdString();
    EXPECT_EQ(GetCsvFieldUtf8(c.column, c.line.toUtf8()), c.expected)
        << c.column << " of " << c.line.toStdString();
  }
}

} // namespace
