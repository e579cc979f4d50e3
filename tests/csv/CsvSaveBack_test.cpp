#include "csv/CsvField.h"
#include "csv/CsvFile.h"
#include "csv/CsvSaveBack.h"
#include "platform/codec.h"
#include "support/readonlyfolder.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// The bytes of `text` in `encoding`, made here without the code under test.
QByteArray encodeAs(const QString &text, CsvEncoding encoding) {
  switch (encoding) {
  case CsvEncoding::Cp932: {
    QByteArray out;
    EXPECT_TRUE(codec::toCp932(text, out)) << text.toStdString();
    return out;
  }
  case CsvEncoding::Utf16Le:
    return QStringEncoder(QStringConverter::Utf16LE)(text);
  case CsvEncoding::Utf16Be:
    return QStringEncoder(QStringConverter::Utf16BE)(text);
  default:
    return text.toUtf8();
  }
}

QByteArray markOf(CsvEncoding encoding) {
  switch (encoding) {
  case CsvEncoding::Utf8Bom:
    return "\xEF\xBB\xBF";
  case CsvEncoding::Utf16Le:
    return "\xFF\xFE";
  case CsvEncoding::Utf16Be:
    return "\xFE\xFF";
  default:
    return {};
  }
}

// A file of `lines`, each followed by `end` except the last when `finalEnd` is false.
QByteArray fileOf(const QStringList &lines, CsvEncoding encoding, const QString &end,
                  bool finalEnd) {
  QByteArray out = markOf(encoding);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    out += encodeAs(lines[i], encoding);
    if (i + 1 < lines.size() || finalEnd)
      out += encodeAs(end, encoding);
  }
  return out;
}

const char *nameOf(CsvEncoding e) {
  switch (e) {
  case CsvEncoding::Utf8:
    return "UTF-8";
  case CsvEncoding::Utf8Bom:
    return "UTF-8 with BOM";
  case CsvEncoding::Cp932:
    return "CP932";
  case CsvEncoding::Utf16Le:
    return "UTF-16LE";
  default:
    return "UTF-16BE";
  }
}

// A file in a folder of its own, and the save-back's reading of it.
struct ReadFile {
  QTemporaryDir dir;
  QString path;
  TCsvOriginal original;
  QString error;
};

// Writes `bytes` as `name` in `f`'s folder and reads it into `f.original`.
void writeAndRead(ReadFile &f, const QByteArray &bytes,
                  const QString &name = QStringLiteral("a.csv")) {
  f.path = f.dir.filePath(name);
  ASSERT_TRUE(writeBytes(f.path, bytes));
  ASSERT_TRUE(f.original.read(f.path, f.error)) << f.error.toStdString();
}

const QStringList Lines = {
    QStringLiteral("郵便番号,住所,氏名"),
    QStringLiteral("100-0001,東京都千代田区千代田1-1,\"山田, 太郎\""),
    QStringLiteral("060-0000,\"北海道札幌市\",\"佐藤 \"\"花子\"\"\""),
    QStringLiteral("530-0001,大阪府大阪市北区梅田,髙橋 一郎"),
};

// Every encoding and line-end form: one corrected cell changes that cell's bytes alone, the
// original is kept as .bak, and the file reads back with the new value.
TEST(CsvSaveBack, OneCorrectedCellChangesThatCellAlone) {
  const CsvEncoding encodings[] = {CsvEncoding::Utf8, CsvEncoding::Utf8Bom, CsvEncoding::Cp932,
                                   CsvEncoding::Utf16Le, CsvEncoding::Utf16Be};
  const QString ends[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
  for (CsvEncoding encoding : encodings)
    for (const QString &end : ends)
      for (bool finalEnd : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << nameOf(encoding) << " end " << end.toUtf8().toHex().toStdString()
                     << (finalEnd ? " with" : " without") << " final end");
        const QByteArray before = fileOf(Lines, encoding, end, finalEnd);
        ReadFile f;
        ASSERT_NO_FATAL_FAILURE(writeAndRead(f, before, QStringLiteral("住所録.csv")));
        auto &[dir, path, original, error] = f;
        EXPECT_EQ(original.encoding(), encoding);
        ASSERT_EQ(original.count(), Lines.size());

        auto edits = CsvUnchangedLines(original);
        edits[2].text = ReplaceCsvField(original.line(2), 1, u"064-0941");
        TCsvSaveBack saver;
        const CsvSaveResult r = saver.save(original, edits);
        ASSERT_TRUE(r.ok) << r.message.toStdString();

        QStringList want = Lines;
        want[2] = QStringLiteral("064-0941,\"北海道札幌市\",\"佐藤 \"\"花子\"\"\"");
        EXPECT_EQ(readBytes(path), fileOf(want, encoding, end, finalEnd));
        EXPECT_EQ(readBytes(path + QStringLiteral(".bak")), before);
        EXPECT_EQ(original.bytes(), readBytes(path)); // the next save compares with this

        TCsvLines back;
        ASSERT_TRUE(ReadCsvLines(path, back, error));
        ASSERT_EQ(back.count(), want.size());
        for (qsizetype i = 0; i < want.size(); ++i)
          EXPECT_EQ(back.line(i), want[i]) << i;
      }
}

// Files whose lines would not survive being decoded and encoded again are written back as
// they were read when nothing changed, and the lines found are the reader's lines.
TEST(CsvSaveBack, UnchangedLinesStayByteForByte) {
  struct Case {
    const char *name;
    QByteArray bytes;
  };
  const Case cases[] = {
      // 0xED40 (NEC's selection of IBM's characters) encodes again as 0xFA5C.
      {"CP932 NEC-selected IBM extension", QByteArray("a,\x88\x9F\r\nb,\xED\x40\r\n")},
      {"CP932 with bytes that form no character", QByteArray("\x82\xA0,\x80\xFF\r\nx\r\n")},
      {"mixed line ends", QByteArray("a\r\nb\nc\rd")},
      {"empty lines and a lone final CR", QByteArray("\r\n\r\na,b\r")},
      {"U+FEFF after the mark", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                           "a\nb\n")},
      {"UTF-16LE with CR LF", QByteArray("\xFF\xFE"
                                         "a\0,\0\r\0\n\0b\0",
                                         12)},
      {"UTF-16LE odd last byte", QByteArray("\xFF\xFE"
                                            "a\0\n\0b",
                                            7)},
      {"no line end at all", QByteArray("only one line")},
      {"empty file", QByteArray()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ReadFile f;
    ASSERT_NO_FATAL_FAILURE(writeAndRead(f, c.bytes));
    auto &[dir, path, original, error] = f;
    TCsvLines lines;
    ASSERT_TRUE(ReadCsvLines(path, lines, error)) << error.toStdString();
    ASSERT_EQ(original.count(), lines.count());
    for (qsizetype i = 0; i < lines.count(); ++i)
      EXPECT_EQ(original.line(i), lines.line(i)) << i;
    // Every line given its own text again: still the same bytes.
    auto edits = CsvUnchangedLines(original);
    for (qsizetype i = 0; i < original.count(); ++i)
      edits[size_t(i)].text = original.line(i);
    QByteArray out;
    ASSERT_TRUE(ComposeCsvBytes(original, edits, out, error)) << error.toStdString();
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(ReplaceCsvField, KeepsTheOtherFieldsAndTheQuoting) {
  struct Case {
    QString line;
    int column;
    QString value;
    QString want;
  };
  const Case cases[] = {
      {"a,b,c", 2, "X", "a,X,c"},
      {"a,\"b\",c", 2, "X", "a,\"X\",c"},         // quoted stays quoted
      {"a,b,c", 2, "X,Y", "a,\"X,Y\",c"},         // a comma needs quotes
      {"a,b,c", 2, "\"X", "a,\"\"\"X\",c"},       // so does a quote at the start
      {"a,b,c", 2, "X\"Y", "a,X\"Y,c"},           // inside an unquoted field a quote is a quote
      {"a,\"b\",c", 2, "X\"Y", "a,\"X\"\"Y\",c"}, // inside a quoted one it is doubled
      {"a,\"b,\"\"c\",d", 3, "X", "a,\"b,\"\"c\",X"},
      {"\"ab\"cd,e", 2, "X", "\"ab\"X,e"}, // text after a closing quote is the next field
      {"a,b", 4, "X", "a,b,,X"},           // missing fields added empty
      {"", 1, "X", "X"},
      {"", 2, "X", ",X"},
      {"a,", 2, "X", "a,X"},
      {"a,,c", 2, "", "a,,c"},
      {"a,\"b", 2, "X", "a,\"X\""}, // an unclosed quote is closed
      {" a , b ", 2, "X", " a ,X"}, // blanks are characters
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    const QString got = ReplaceCsvField(c.line, c.column, c.value);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(GetCsvField(c.column, got), c.value);
  }
}

TEST(JoinCsvFields, QuotesWhatNeedsIt) {
  EXPECT_EQ(JoinCsvFields({"a", "b,c", "\"d", "e\"f", ""}), "a,\"b,c\",\"\"\"d\",e\"f,");
  EXPECT_EQ(JoinCsvFields({"a", "b"}, true), "\"a\",\"b\"");
}

// A character the file cannot hold refuses the save before anything is written, and names it.
TEST(CsvSaveBack, RefusesACharacterTheEncodingCannotHold) {
  struct Case {
    const char *name;
    QByteArray bytes;
    QString value;
    QString named; // in the message
  };
  const Case cases[] = {
      {"emoji in Shift-JIS", QByteArray("a,\x88\x9F\r\nb,c\r\n"), QStringLiteral("山😀"),
       QStringLiteral("「😀」(U+1F600)")},
      {"a line break in UTF-8", QByteArray("a,b\nc,d\n"), QStringLiteral("x\ny"),
       QStringLiteral("改行 (U+000A)")},
      {"a lone surrogate in UTF-16",
       QByteArray("\xFF\xFE"
                  "a\0\n\0",
                  6),
       QString(QChar(0xD800)), QStringLiteral("U+D800")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ReadFile f;
    ASSERT_NO_FATAL_FAILURE(writeAndRead(f, c.bytes));
    auto &[dir, path, original, error] = f;
    auto edits = CsvUnchangedLines(original);
    edits[0].text = ReplaceCsvField(original.line(0), 1, c.value);
    TCsvSaveBack saver;
    const CsvSaveResult r = saver.save(original, edits);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.changedOnDisk);
    EXPECT_TRUE(r.message.startsWith(CsvSaveFailedText())) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(c.named)) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(path));
    EXPECT_EQ(readBytes(path), c.bytes);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left
  }
}

TEST(CsvSaveBack, AFileChangedOnDiskIsNotOverwrittenUnlessAsked) {
  ReadFile f;
  ASSERT_NO_FATAL_FAILURE(writeAndRead(f, "a,b\r\nc,d\r\n"));
  auto &[dir, path, original, error] = f;
  ASSERT_TRUE(writeBytes(path, "a,b\r\nc,e\r\n")); // another program saved meanwhile
  auto edits = CsvUnchangedLines(original);
  edits[0].text = QStringLiteral("a,X");
  TCsvSaveBack saver;
  CsvSaveResult r = saver.save(original, edits);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.changedOnDisk);
  EXPECT_TRUE(r.message.startsWith(CsvChangedOnDiskText()));
  EXPECT_EQ(readBytes(path), QByteArray("a,b\r\nc,e\r\n"));
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));

  r = saver.save(original, edits, /*overwriteChanged=*/true);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(readBytes(path), QByteArray("a,X\r\nc,d\r\n"));
  EXPECT_EQ(readBytes(path + QStringLiteral(".bak")), QByteArray("a,b\r\nc,d\r\n"));
}

// The .bak is made at the first save of a session only: it keeps the file as first read.
TEST(CsvSaveBack, BackupOnceASession) {
  ReadFile f;
  ASSERT_NO_FATAL_FAILURE(writeAndRead(f, "a\nb\n"));
  auto &[dir, path, original, error] = f;
  TCsvSaveBack session;
  auto edits = CsvUnchangedLines(original);
  edits[0].text = QStringLiteral("1");
  ASSERT_TRUE(session.save(original, edits).ok);
  edits = CsvUnchangedLines(original);
  edits[1].text = QStringLiteral("2");
  ASSERT_TRUE(session.save(original, edits).ok);
  EXPECT_EQ(readBytes(path), QByteArray("1\n2\n"));
  EXPECT_EQ(readBytes(path + QStringLiteral(".bak")), QByteArray("a\nb\n"));

  TCsvSaveBack nextSession;
  edits = CsvUnchangedLines(original);
  edits[0].text = QStringLiteral("3");
  ASSERT_TRUE(nextSession.save(original, edits).ok);
  EXPECT_EQ(readBytes(path + QStringLiteral(".bak")), QByteArray("1\n2\n"));
}

// Rows added, duplicated and deleted: the others keep their bytes, new ones end as the file's
// lines do, and the file's last line keeps its form.
TEST(CsvSaveBack, RowsAddedAndDeleted) {
  struct Case {
    const char *name;
    QByteArray before;
    QByteArray want;
  };
  // Edits: delete line 1, duplicate line 2 after it, add "新,行" at the end.
  const Case cases[] = {
      {"CR LF with final end", "h\r\nx,1\r\ny,\"2\"\r\n", "h\r\ny,\"2\"\r\ny,\"2\"\r\n新,行\r\n"},
      {"LF without final end", "h\nx,1\ny,\"2\"", "h\ny,\"2\"\ny,\"2\"\n新,行"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ReadFile f;
    ASSERT_NO_FATAL_FAILURE(writeAndRead(f, c.before));
    auto &[dir, path, original, error] = f;
    std::vector<CsvLineEdit> edits = {{0, {}}, {2, {}}, {2, {}}, {-1, QStringLiteral("新,行")}};
    TCsvSaveBack saver;
    const CsvSaveResult r = saver.save(original, edits);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(readBytes(path), c.want);
  }
}

TEST(CsvSaveBack, AFailedWriteLeavesTheFileAndSaysWhy) {
  ReadFile f;
  ASSERT_NO_FATAL_FAILURE(writeAndRead(f, "a\n"));
  auto &[dir, path, original, error] = f;
  auto edits = CsvUnchangedLines(original);
  edits[0].text = QStringLiteral("b");
  CsvSaveResult r;
  {
    ReadOnlyFolder locked(dir.path());
    TCsvSaveBack saver;
    r = saver.save(original, edits);
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.startsWith(CsvSaveFailedText()));
  EXPECT_TRUE(r.message.contains(path)) << r.message.toStdString();
  EXPECT_EQ(readBytes(path), QByteArray("a\n"));
  EXPECT_EQ(original.bytes(), QByteArray("a\n"));
}

} // namespace
