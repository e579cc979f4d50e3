// Text flow on the page: text files read as the CSV files are (Shift-JIS, UTF-8, UTF-16 with
// its mark), files that cannot be read or are no text, and the lines drawn with their advances.
// Drawn in "ＭＳ ゴシック" (IPAGothic) at a height of -100 page units: a kana is 100 wide, and
// a character's baseline lies 88 below the top of its line (ascent 1802 of an em of 2048).
#include "platform/codec.h"
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"

#include "pdftext.h"
#include "prevfixture.h"
#include "support/messagescript.h"
#include "support/spy.h"

#include <QFile>

#include <cmath>
#include <map>
#include <vector>

namespace {

using Flow = PrevFixture;

const QString gothic = QStringLiteral("ＭＳ ゴシック");

struct Drawn {
  std::map<int, QString> lines; // the characters drawn on each line, by the line's top
  std::vector<std::pair<QString, double>> chars; // each character and where it starts across
};

// What one page drawn by `draw` shows, read from its picture.
template <typename F> Drawn drawPage(TCustomplPrev &prev, F draw) {
  prev.setViewClip(false);
  prev.setProcName([&] {
    prev.FontName(gothic);
    prev.FontHeight(-100);
    draw();
  });
  const SpyLog log = spyPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
  Drawn d;
  for (const SpyText &t : log.texts) {
    d.lines[int(std::lround(t.baseline.y() - 100.0 * 1802 / 2048))] += t.text;
    d.chars.push_back({t.text, t.baseline.x()});
  }
  return d;
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray utf16le(const QString &s, bool mark) {
  QByteArray b = mark ? QByteArray("\xFF\xFE", 2) : QByteArray();
  for (const QChar c : s) {
    b += char(c.unicode() & 0xFF);
    b += char(c.unicode() >> 8);
  }
  return b;
}

} // namespace

// Two lines from y 200, 120 apart: "あああ" fills the 300 between x 100 and 400, "いい" starts
// the next paragraph; the y below the last line is 200 + 2 x 120.
TEST_F(Flow, TextOutFileReadsEveryEncodingAndReturnsTheYBelow) {
  const QString text = QString::fromUtf16(u"あああ\r\nいい\r\n");
  QByteArray sjis;
  ASSERT_TRUE(codec::toCp932(text, sjis));
  const std::vector<std::pair<const char *, QByteArray>> files = {
      {"utf8.txt", text.toUtf8()},
      {"bom.txt", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
      {"sjis.txt", sjis},
      {"utf16.txt", utf16le(text, true)},
  };
  for (const auto &[name, bytes] : files) {
    writeFile(dir.filePath(name), bytes);
    TplPrev prev;
    MessageScript none;
    int y = 0;
    const Drawn d =
        drawPage(prev, [&] { y = prev.TextOutFile(200, 100, 400, 120, dir.filePath(name)); });
    EXPECT_EQ(y, 440) << name;
    const std::map<int, QString> lines = {{200, QString::fromUtf16(u"あああ")},
                                          {320, QString::fromUtf16(u"いい")}};
    EXPECT_EQ(d.lines, lines) << name;
    EXPECT_TRUE(none.shown().isEmpty()) << name;
  }
}

// Lines are set down to the bottom margin: from 150 above the paper's bottom, rows 100 apart,
// lines start at 0 and 100 below Yt; the third would start 200 below, past the 150 left.
TEST_F(Flow, TextOutFileStopsAtTheBottomMargin) {
  writeFile(dir.filePath("five.txt"), QString::fromUtf16(u"一\n二\n三\n四\n五\n").toUtf8());
  TplPrev prev;
  int y = 0, yt = 0;
  const Drawn d = drawPage(prev, [&] {
    yt = prev.PaperHeight() - prev.BottomMargin() - 150;
    y = prev.TextOutFile(yt, 100, 1000, 100, dir.filePath("five.txt"));
  });
  EXPECT_EQ(y, yt + 200);
  const std::map<int, QString> lines = {{yt, QString::fromUtf16(u"一")},
                                        {yt + 100, QString::fromUtf16(u"二")}};
  EXPECT_EQ(d.lines, lines);
}

// Failures say the file and the reason and draw nothing; an empty file returns Yt and draws
// nothing without a word.
TEST_F(Flow, TextOutFileFailuresAndEmptyFiles) {
  writeFile(dir.filePath("empty.txt"), QByteArray());
  writeFile(dir.filePath("binary.txt"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  writeFile(dir.filePath("control.txt"), QByteArray("abc\x01\x02def\r\n"));
  const QString head = QStringLiteral("テキストファイルを読み込めませんでした。");
  struct Case {
    QString file;
    QString reason; // empty: the platform's text, not checked word for word
    bool said;
  };
  const std::vector<Case> cases = {
      {"empty.txt", "", false},
      {"binary.txt", QStringLiteral("3 行目にNUL文字があります"), true}, // the CSV reader's rule
      {"control.txt", QStringLiteral("テキストファイルではありません。"), true},
      {"missing.txt", "", true},
  };
  for (const Case &c : cases) {
    TplPrev prev;
    MessageScript script;
    int y = 0;
    const Drawn d =
        drawPage(prev, [&] { y = prev.TextOutFile(300, 100, 1000, 100, dir.filePath(c.file)); });
    EXPECT_EQ(y, 300) << c.file.toStdString();
    EXPECT_TRUE(d.lines.empty()) << c.file.toStdString();
    ASSERT_EQ(script.shown().size(), c.said ? 1 : 0) << c.file.toStdString();
    if (!c.said)
      continue;
    const QStringList lines = script.shown()[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << c.file.toStdString();
    EXPECT_EQ(lines[0], head);
    EXPECT_EQ(lines[1], dir.filePath(c.file));
    if (c.reason.isEmpty())
      EXPECT_FALSE(lines[2].isEmpty());
    else
      EXPECT_EQ(lines[2], c.reason);
  }
}

// Through the component: "「" pushed to the next line leaves its 100 to the two gaps, so the
// characters stand at 100, 250 and 400; the list keeps the paragraph that did not fit.
TEST_F(Flow, StringListOutDrawsWithTheSpreadAdvances) {
  TplPrev prev;
  QStringList SL{QString::fromUtf16(u"あああ「あ"), QString::fromUtf16(u"いい")};
  int y = 0;
  const Drawn d =
      drawPage(prev, [&] { y = prev.StringListOut(SL, 0, 100, 500, 1000, 1150, 100, 2); });
  EXPECT_EQ(y, 1200);
  const std::map<int, QString> lines = {{1000, QString::fromUtf16(u"あああ")},
                                        {1100, QString::fromUtf16(u"「あ")}};
  EXPECT_EQ(d.lines, lines);
  ASSERT_GE(d.chars.size(), 3u);
  EXPECT_NEAR(d.chars[0].second, 100, 0.5);
  EXPECT_NEAR(d.chars[1].second, 250, 0.5);
  EXPECT_NEAR(d.chars[2].second, 400, 0.5);
  EXPECT_EQ(SL, QStringList{QString::fromUtf16(u"いい")});

  int count = 3;
  EXPECT_EQ(TCustomplPrev::PushOutLineEnd(QString::fromUtf16(u"ああ「"), count, 2),
            QString::fromUtf16(u"「"));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(TCustomplPrev::PullInLineStart(QString::fromUtf16(u"」。あ"), count, 1),
            QString::fromUtf16(u"」"));
  EXPECT_EQ(count, 3);
}

// On paper the lines land where the preview puts them: pdftotext reports each line's em box,
// from its top to 100 below, within 0.2 mm.
TEST_F(Flow, FlowedLinesLandOnThePdfPrinter) {
  auto spooler = std::make_shared<PdfSpooler>(std::make_shared<FormStore>(dir.filePath("f.json")));
  Printer()->setSpooler(spooler);
  writeFile(dir.filePath("two.txt"), QString::fromUtf16(u"あああ\nいい\n").toUtf8());
  TplPrev prev;
  ASSERT_EQ(prev.plSetPrinter()->PrinterName(), "PDF");
  int y = 0;
  prev.setProcName([&] {
    prev.FontName(gothic);
    prev.FontHeight(-100);
    y = prev.TextOutFile(200, 100, 400, 120, dir.filePath("two.txt"));
  });
  prev.Print();
  ASSERT_TRUE(prev.LastPrintSucceeded());
  EXPECT_EQ(y, 440);
  const PdfText text = readPdfText(pdfPath(), 1, 1);
  ASSERT_TRUE(text.ok) << text.error.toStdString();
  const struct {
    const char16_t *word;
    double x, y, w;
  } expected[] = {{u"あああ", 100, 200, 300}, {u"いい", 100, 320, 200}};
  for (const auto &e : expected) {
    const PdfWord *w = text.find(QString::fromUtf16(e.word));
    ASSERT_TRUE(w) << QString::fromUtf16(e.word).toStdString();
    EXPECT_NEAR(w->box.left(), e.x, 2.0);
    EXPECT_NEAR(w->box.top(), e.y, 2.0);
    EXPECT_NEAR(w->box.width(), e.w, 2.0);
    EXPECT_NEAR(w->box.height(), 100, 2.0);
  }
}
