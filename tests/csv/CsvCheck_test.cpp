#include "csv/CsvCheck.h"
#include "settings/PostComonU.h"
#include "support/badcsvfiles.h"
#include "support/messagescript.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

class CsvCheck : public ::testing::Test {
protected:
  void SetUp() override {
    CsvHead = false;
    CsvFsu = 0;
    CsvFld.fill(0);
  }
  void writeCsv(const QByteArray &text) {
    CsvName = dir.filePath("data.csv");
    ASSERT_TRUE(writeBytes(CsvName, text));
  }
  // Runs the check; returns its answer and the one warning it showed (empty when none).
  std::pair<bool, QString> check() {
    MessageScript boxes;
    const bool ok = CheckCsvSettings();
    EXPECT_LE(boxes.shown().size(), 1);
    if (boxes.shown().isEmpty())
      return {ok, QString()};
    EXPECT_EQ(boxes.shown()[0].icon, msgbox::Icon::Warning);
    EXPECT_EQ(boxes.shown()[0].buttons, msgbox::Buttons::Ok);
    return {ok, boxes.shown()[0].text};
  }
  QTemporaryDir dir;
};

const QString Missing = QStringLiteral(
    "CSVファイルが指定されていないか存在しません。\r\n再設定してから実行して下さい。");
const QString Empty = QStringLiteral("CSVファイルデータが空です。\r\nファイルを確認して下さい。");

TEST_F(CsvCheck, MissingFile) {
  // No name: nothing was looked for, and the two lines say so.
  CsvName.clear();
  EXPECT_EQ(check(), std::make_pair(false, Missing));
  // The path looked for is named, with the system's reason, after the same text; so is
  // something by that name that is no file.
  CsvName = dir.filePath("none.csv");
  EXPECT_EQ(check(), std::make_pair(false, Missing + QStringLiteral("\r\n") + CsvName +
                                               QStringLiteral(": No such file or directory")));
  CsvName = dir.path();
  EXPECT_EQ(check(), std::make_pair(false, Missing + QStringLiteral("\r\n") + dir.path() +
                                               QStringLiteral(": Is a directory")));
}

TEST_F(CsvCheck, HeaderOnlyFile) {
  writeCsv("name,zip\r\n");
  CsvFld[2] = 2;
  CsvHead = true;
  EXPECT_EQ(check(), std::make_pair(false, Empty));
  // Without a header the same line is the only record, and it has the two columns.
  CsvHead = false;
  EXPECT_EQ(check(), std::make_pair(true, QString()));
}

TEST_F(CsvCheck, EmptyFile) {
  for (bool head : {false, true}) {
    CsvHead = head;
    writeCsv("");
    EXPECT_EQ(check(), std::make_pair(false, Empty));
  }
}

TEST_F(CsvCheck, EachItemNamesItselfWhenItsColumnIsMissing) {
  writeCsv("H1,H2\r\na,b,c\r\nshort\r\n");
  CsvHead = true;
  const QString items[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "10"};
  for (int i = 1; i <= CsvFldCount; ++i) {
    CsvFld.fill(3); // the first record has three fields: every item passes
    CsvFld[i] = 4;
    EXPECT_EQ(check(),
              std::make_pair(
                  false, QStringLiteral("設定された項目") + items[i - 1] +
                             QStringLiteral("位置が不正です。\r\n再設定してから実行して下さい。")));
  }
  // The first failing item is reported; "no column" always passes; copies are not checked.
  CsvFld.fill(-1);
  CsvFld[3] = 0;
  CsvFsu = 9;
  EXPECT_EQ(check(), std::make_pair(true, QString()));
  CsvFld[7] = 5;
  CsvFld[8] = 5;
  EXPECT_EQ(check().second.left(8), QStringLiteral("設定された項目７"));
}

TEST_F(CsvCheck, UnreadableFileShowsTheFileAndThePlatformReason) {
  // A file that opens but cannot be read, whoever runs the test.
  CsvName = QStringLiteral("/proc/self/mem");
  // The reading's own reason, in the test's pinned C locale.
  EXPECT_EQ(
      check(),
      std::make_pair(
          false,
          QStringLiteral("CSVファイルを読み込めませんでした。\r\nファイルを確認して下さい。\r\n") +
              CsvName + QStringLiteral(": Input/output error")));
}

// Files that are no text never reach the designer, whatever the mapping asks of them.
TEST_F(CsvCheck, BadFilesAreRefusedWithTheirReason) {
  for (const BadCsvFile &f : badCsvFiles()) {
    writeCsv(f.bytes);
    EXPECT_EQ(check(), std::make_pair(false, badCsvCheckMessage(f, CsvName))) << f.name;
  }
}

} // namespace
