// The text of printed columns, end to end: settings and a CSV on disk, zettora-print writing a
// PDF through the built-in PDF printer, and the PDF's text read back with pdftotext -bbox. A
// column's characters, whatever glyphs stand upright for them (the font's vertical forms of
// ー「」、。 and the small kana), must come out as one word along the column, in reading order;
// the same texts set horizontally must come out whole as well.
#include "settings/PostComonU.h"
#include "support/pdftext.h"
#include "support/tempdir.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

constexpr int Columns = 5; // items 1..5 vertical, 6..10 the same CSV columns horizontal

// Writes a layout of five vertical items (the "@" form of `face`, 8 points, 165 card pixels
// long) and five horizontal items fed from the same CSV columns, and `records` as the CSV (five
// fields each), in a data folder under `root`. The vertical items write digits in `numbers`, and
// their Latin letters upright when `uprightLetters`.
void writeJob(const QTemporaryDir &root, const QString &face, const QList<QStringList> &records,
              NumberStyle numbers = NumberStyle::Turned, bool uprightLetters = false) {
  DataFolder = root.filePath(QStringLiteral("data")) + u'/';
  ASSERT_TRUE(WriteDefaultSettingsFile());
  ASSERT_TRUE(ReadSettingsFile());
  for (int n = 1; n <= CardFldCount; ++n)
    CardFlds[n].Visible = false;
  for (int i = 0; i < Columns; ++i) {
    TCardFld &v = CardFlds[1 + i];
    v.FontName = u'@' + face;
    v.FontSize = 8;
    v.Tate = true;
    v.Fit = false;
    v.Top = 4;
    v.Left = 16 + 26 * i;
    v.Width = 165;
    v.Visible = true;
    v.Options.Numbers = numbers;
    v.Options.UprightLetters = uprightLetters;
    TCardFld &h = CardFlds[1 + Columns + i];
    h.FontName = face;
    h.FontSize = 8;
    h.Tate = false;
    h.Fit = false;
    h.Top = 8 + 30 * i;
    h.Left = 150;
    h.Width = 210;
    h.Visible = true;
  }
  ASSERT_TRUE(SaveLabelSettings());
  QString csv;
  for (const QStringList &r : records)
    csv += r.join(u',') + QStringLiteral("\r\n");
  CsvName = root.filePath(QStringLiteral("records.csv"));
  // UTF-8 with its byte-order mark: characters beyond code page 932 reach the labels as well.
  ASSERT_TRUE(writeBytes(CsvName, QByteArray("\xEF\xBB\xBF") + csv.toUtf8()));
  CsvFld.fill(-1);
  for (int i = 0; i < Columns; ++i)
    CsvFld[1 + i] = CsvFld[1 + Columns + i] = 1 + i;
  CsvHead = false;
  ASSERT_TRUE(SaveCsvSettings());
}

PdfText printed(const QTemporaryDir &root) {
  const QString pdf = root.filePath(QStringLiteral("labels.pdf"));
  QProcess print;
  print.start(QStringLiteral(ZETTORA_PRINT_PROGRAM),
              {QStringLiteral("--data-folder"), DataFolder, QStringLiteral("--pdf"), pdf});
  EXPECT_TRUE(print.waitForFinished(300000));
  EXPECT_EQ(print.exitCode(), 0) << print.readAllStandardError().toStdString();
  return readPdfText(pdf);
}

// Each text of `records` must be a word of the page twice: once standing as a column (a box
// taller than wide) and once lying (wider than tall). A lying text that Qt's own text layout
// sets (one with a character beyond the basic plane, outside the blocks the canvas sets glyph by
// glyph) reads as Qt's text map gives it: only its column is asked for.
void expectEveryTextTwice(const PdfText &text, const QList<QStringList> &records) {
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  QStringList words;
  for (const PdfWord &w : text.words)
    words << w.text;
  for (const QStringList &r : records)
    for (const QString &s : r) {
      int columns = 0, lines = 0;
      for (const PdfWord &w : text.words)
        if (w.text == s)
          ++(w.box.height() > w.box.width() ? columns : lines);
      EXPECT_EQ(columns, 1) << "column " << s.toStdString() << " in "
                            << words.join(u' ').toStdString();
      const bool setByQt =
          std::any_of(s.begin(), s.end(), [](QChar c) { return c.isSurrogate(); });
      if (!setByQt)
        EXPECT_EQ(lines, 1) << "line " << s.toStdString();
    }
}

} // namespace

// The characters a column draws with other glyphs than a line does, each on its own and among
// others, in both faces that stand for the Windows faces.
TEST(PrintColumnText, HardCharactersComeOutInReadingOrder) {
  const QList<QStringList> records = {
      {QStringLiteral("カフェ「ちょっとコーヒー」"), QStringLiteral("ヒーロー"),
       QStringLiteral("「」（）"), QStringLiteral("、。"), QStringLiteral("ゃゅょっィェヶ")},
      {QStringLiteral("（株）サンプル、東。"), QStringLiteral("１２３４５６７８９０"),
       QStringLiteral("港区1-2-3ABCビル"), QStringLiteral("三丁目二番地五号"),
       QStringLiteral("霞ヶ関ビルディング")},
      {QStringLiteral("【重要】『案内』〔第２版〕"), QStringLiteral("キャンペーン：ポイント"),
       QStringLiteral("ァィゥェォッャュョヮヵ"), QStringLiteral("ぁぃぅぇぉっゃゅょゎ"),
       QStringLiteral("山田太郎様")},
      // Characters whose glyph a PDF writer's text map gives as another character (～ and ―
      // share theirs with 〜 and —) or as none (𩸽, beyond the basic plane).
      {QStringLiteral("ラーメン～居酒屋"), QStringLiteral("𩸽定食"), QStringLiteral("――ダッシュ"),
       QStringLiteral("土田𩸽子"), QStringLiteral("ＡＢＣ～１２３")},
      // Full-width signs whose glyphs the face's map gives first to their half-width lookalikes
      // (¢ £ ¬ ‾ ¥), and marks of Japanese text.
      {QStringLiteral("￠￡￢"), QStringLiteral("￣￥"), QStringLiteral("※注意…"),
       QStringLiteral("価格￥１００"), QStringLiteral("‥と―と‐")},
  };
  for (const char *face : {"ＭＳ ゴシック", "ＭＳ 明朝"}) {
    SCOPED_TRACE(face);
    QTemporaryDir root;
    writeJob(root, QString::fromUtf8(face), records);
    expectEveryTextTwice(printed(root), records);
  }
}

// A page of addresses set as they are on envelopes: every field of every label comes out whole.
TEST(PrintColumnText, PageOfVerticalAddresses) {
  const QList<QStringList> records = {
      {QStringLiteral("東京都千代田区丸の内一丁目"), QStringLiteral("二番三号丸の内ビル十二階"),
       QStringLiteral("株式会社サンプル"), QStringLiteral("営業部御中"),
       QStringLiteral("〒１００－０００５")},
      {QStringLiteral("大阪府大阪市北区梅田三丁目"), QStringLiteral("一番地グランフロント（北館）"),
       QStringLiteral("田中一郎様"), QStringLiteral("ご担当者様"),
       QStringLiteral("〒５３０－００１１")},
      {QStringLiteral("北海道札幌市中央区北一条西"), QStringLiteral("二丁目ヴィラ・ノース２０３"),
       QStringLiteral("佐々木ゆうこ様"), QStringLiteral("「親展」"),
       QStringLiteral("〒０６０－０００１")},
      {QStringLiteral("東京都千代田区霞が関一丁目"), QStringLiteral("三番一号霞ヶ関コモンゲート"),
       QStringLiteral("五十嵐ちょうじ様"), QStringLiteral("総務課御中"),
       QStringLiteral("〒１００－００１３")},
      {QStringLiteral("京都府京都市東山区清水一丁目"), QStringLiteral("二九四番地キョウト・ハイツ"),
       QStringLiteral("株式会社ジャパンメディア"), QStringLiteral("広報部長様"),
       QStringLiteral("〒６０５－０８６２")},
      {QStringLiteral("神奈川県横浜市西区みなとみらい"), QStringLiteral("二丁目三番五号クイーンズ"),
       QStringLiteral("ウェルフェア・ジャパン"), QStringLiteral("キャリア支援室"),
       QStringLiteral("〒２２０－６０９０")},
  };
  QTemporaryDir root;
  writeJob(root, QString::fromUtf8("ＭＳ 明朝"), records);
  expectEveryTextTwice(printed(root), records);
}

// Numbers of one or two digits standing upright side by side in a column still read in order,
// within the column's word.
TEST(PrintColumnText, UprightDigitsReadInOrder) {
  const QList<QStringList> records = {
      {QStringLiteral("緑町3丁目30-8"), QStringLiteral("霞が関1丁目3番2号"),
       QStringLiteral("郵便ビル12F"), QStringLiteral("第1234号室"), QStringLiteral("A1B23")},
  };
  QTemporaryDir root;
  writeJob(root, QString::fromUtf8("ＭＳ ゴシック"), records, NumberStyle::TateChuYoko);
  expectEveryTextTwice(printed(root), records);
}

// 英字を立てる: down a column, Latin letters stand upright as full-width letters and a number of
// one or two digits before a letter stands in one cell (郵便ビル12F is six cells, 4 + 1 + 1);
// without the option the same texts print as ever, the letters and digits turned (five cells
// and a half). The lines across are never changed.
TEST(PrintColumnText, UprightLettersInAColumn) {
  const QStringList fields = {QStringLiteral("郵便ビル12F"), QStringLiteral("B604号"),
                              QStringLiteral("ＡＢＣビル"), QStringLiteral("倉庫3F"),
                              QStringLiteral("霞が関1-3-2")};
  const double em = 8 / 72.0 * 254; // tenth-millimetres
  struct Case {
    bool on;
    QStringList columns;
    double firstLength; // of 郵便ビル12F, in ems
  } cases[] = {
      {false, fields, 5.5},
      {true,
       {QStringLiteral("郵便ビル12Ｆ"), QStringLiteral("Ｂ604号"), QStringLiteral("ＡＢＣビル"),
        QStringLiteral("倉庫3Ｆ"), QStringLiteral("霞が関1-3-2")},
       6},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.on ? "on" : "off");
    QTemporaryDir root;
    writeJob(root, QString::fromUtf8("ＭＳ ゴシック"), {fields}, NumberStyle::Turned, c.on);
    const PdfText text = printed(root);
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    QStringList words;
    for (const PdfWord &w : text.words)
      words << w.text;
    for (int i = 0; i < fields.size(); ++i) {
      const PdfWord *column = nullptr, *line = nullptr;
      for (const PdfWord &w : text.words) {
        if (w.text == c.columns[i] && w.box.height() > w.box.width())
          column = &w;
        if (w.text == fields[i] && w.box.width() > w.box.height())
          line = &w;
      }
      ASSERT_NE(column, nullptr) << c.columns[i].toStdString() << " in "
                                 << words.join(u' ').toStdString();
      EXPECT_NE(line, nullptr) << fields[i].toStdString();
      if (i == 0)
        EXPECT_NEAR(column->box.height(), c.firstLength * em, 3);
    }
  }
}
