// The check before printing over a file of real addresses with mistyped postal codes, end to
// end: settings and a CSV on disk, `zettora-print --check` writing one line per finding. Every
// code that is not its address's town's (or its 丁目's, where Japan Post splits the town by 丁目)
// is found on its line with the code the table gives the address; correct lines, business codes
// and high-rise floors among them, give none.
#include "settings/PostComonU.h"
#include "support/tempdir.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TCardFld item(int top, ItemRole role) {
  TCardFld f;
  f.FontName = QStringLiteral("IPAGothic");
  f.FontSize = 9;
  f.Left = 10;
  f.Top = top;
  f.Width = 700;
  f.Visible = true;
  f.RoleSet = true;
  f.Role = role;
  return f;
}

// Columns 郵便番号, 住所1, 住所2, 氏名; line 1 the header.
const QByteArray Records =
    "郵便番号,住所1,住所2,氏名\r\n"
    "100-0014,東京都千代田区永田町1-7-1,,山田太郎\r\n"             // 2 right
    "100-0005,東京都千代田区永田町1-7-1,,佐藤一郎\r\n"             // 3 丸の内's code
    "220-0012,神奈川県横浜市西区みなとみらい2-3-5,,鈴木花子\r\n"   // 4 right
    "220-0021,神奈川県横浜市西区みなとみらい2-3-5,,鈴木次郎\r\n"   // 5 digits transposed
    "100-8111,東京都千代田区千代田1-1,宮内庁,高橋\r\n"             // 6 a business's code
    "157-9240,東京都世田谷区成城1-1-1,,田中\r\n"                   // 7 no such code
    "100-6023,東京都千代田区霞が関3-2-5,霞が関ビル23階,伊藤\r\n"   // 8 the floor's code
    "100-6032,東京都千代田区霞が関3-2-5,霞が関ビル23階,渡辺\r\n"   // 9 another floor's
    "065-0006,北海道札幌市東区北六条東8丁目,,中村\r\n"             // 10 right
    "060-0905,北海道札幌市東区北6条東3丁目,,小林\r\n"              // 11 the next town's
    "100-8792,東京都千代田区大手町2-3-1,日本郵便株式会社,加藤\r\n" // 12 a business's code
    "100-8792,東京都千代田区大手町1-1-1,,吉田\r\n"                 // 13 not its address
    "530-0001,大阪府大阪市北区梅田1-1-3,,山本\r\n"                 // 14 right
    "〒００１－００１０,札幌市北区北10条西3丁目,,井上\r\n"         // 15 right
    "100-0005,,,木村\r\n"                                          // 16 no address
    "100-0003,東京都千代田区一ツ橋2-1-2,,松本\r\n"                 // 17 the 1丁目's code
    "108-0014,東京都港区芝5-1-1,,森\r\n"                           // 18 right (4, 5丁目)
    "105-0014,東京都港区芝,,池田\r\n";                             // 19 no 丁目: either

TEST(CheckPostal, MistypedCodesAreFoundWithTheRightCodeProposed) {
  QTemporaryDir root;
  DataFolder = root.filePath(QStringLiteral("data")) + u'/';
  ASSERT_TRUE(WriteDefaultSettingsFile());
  ASSERT_TRUE(ReadSettingsFile());
  for (int n = 1; n <= CardFldCount; ++n)
    CardFlds[n].Visible = false;
  CardFlds[1] = item(10, ItemRole::PostalCode);
  CardFlds[2] = item(30, ItemRole::Address);
  CardFlds[3] = item(50, ItemRole::Address);
  CardFlds[4] = item(70, ItemRole::Name);
  CsvFld.fill(-1);
  for (int n = 1; n <= 4; ++n) {
    CsvFld[n] = n;
    CardFlds[n].RoleColumn = n;
  }
  ASSERT_TRUE(SaveLabelSettings());
  CsvName = root.filePath(QStringLiteral("addresses.csv"));
  ASSERT_TRUE(writeBytes(CsvName, Records));
  CsvHead = true;
  ASSERT_TRUE(SaveCsvSettings());

  QProcess run;
  run.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
            {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--check")});
  ASSERT_TRUE(run.waitForFinished(300000));
  EXPECT_EQ(run.exitCode(), 3);
  // The table was read (its failure would be said on standard error, with status 1).
  EXPECT_FALSE(
      QString::fromUtf8(run.readAllStandardError()).contains(QStringLiteral("郵便番号簿")));
  const QString mismatch = QStringLiteral("\t郵便番号\t郵便番号と住所が一致しません\t");
  const QString proposal = QStringLiteral("\t正しい郵便番号の候補: ");
  const QStringList expected = {
      u'3' + mismatch +
          QStringLiteral("100-0005　東京都千代田区永田町1-7-1\t"
                         "100-0005 東京都千代田区丸の内") +
          proposal + QStringLiteral("100-0014"),
      u'5' + mismatch +
          QStringLiteral("220-0021　神奈川県横浜市西区みなとみらい2-3-5\t"
                         "220-0021 神奈川県横浜市西区桜木町") +
          proposal + QStringLiteral("220-0012"),
      QStringLiteral("7\t郵便番号\t郵便番号が存在しません\t157-9240\t") + proposal +
          QStringLiteral("157-0066"),
      u'9' + mismatch +
          QStringLiteral("100-6032　東京都千代田区霞が関3-2-5霞が関ビル23階\t"
                         "100-6032 東京都千代田区霞が関霞が関ビル３２階") +
          proposal + QStringLiteral("100-6023"),
      QStringLiteral("11") + mismatch +
          QStringLiteral("060-0905　北海道札幌市東区北6条東3丁目\t"
                         "060-0905 北海道札幌市東区北五条東") +
          proposal + QStringLiteral("060-0906"),
      QStringLiteral("13") + mismatch +
          QStringLiteral("100-8792　東京都千代田区大手町1-1-1\t"
                         "100-8792 東京都千代田区大手町２－３－１ 日本郵便　株式会社") +
          proposal + QStringLiteral("100-0004"),
      QStringLiteral("16\t\t住所がありません\t100-0005,,,木村"),
      QStringLiteral("17") + mismatch +
          QStringLiteral("100-0003　東京都千代田区一ツ橋2-1-2\t100-0003 東京都千代田区一ツ橋") +
          proposal + QStringLiteral("101-0003"),
  };
  EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            expected);
}

} // namespace
