// Text flow with the line-breaking rules. Widths are worked out by hand in IPAGothic at a font
// height of -100 page units: a kana, a kanji and the full-width brackets and marks are one em
// (100 units) wide, a Latin letter or space half an em (50).
#include "preview/plTextFlow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Flow {
  std::vector<TFlowLine> lines;
  int y = 0;
};

// Flows SL between x 0 and `width` from y 0 down to `bottom`, 100 units a row.
Flow flow(QStringList &SL, int width, int kinsoku, int bottom = 10000, int rowH = 100,
          TFormatOptions options = 0) {
  TFlowTarget target;
  target.Font.faceName = QStringLiteral("IPAGothic");
  target.Font.height = -100;
  const gdi::RealizedFont font(target.Font);
  target.Width = [&](const QString &s) { return int(std::lround(TTextRun(font, s).width())); };
  Flow f;
  target.Draw = [&](const TFlowLine &line) { f.lines.push_back(line); };
  f.y = FlowStringList(SL, options, 0, width, 0, bottom, rowH, kinsoku, target);
  return f;
}

std::vector<int> dx(const TFlowLine &line) {
  return std::vector<int>(line.DX.begin(), line.DX.end());
}

} // namespace

TEST(TextFlow, TablesHoldTheCharactersInOrder) {
  EXPECT_EQ(KinsokuLineStart, QString::fromUtf16(u")]}.,｣）］｝．，」。、"));
  EXPECT_EQ(KinsokuLineStart.size(), 14);
  EXPECT_EQ(KinsokuLineEnd, QString::fromUtf16(u"([{｢（［｛「"));
  EXPECT_EQ(KinsokuLineEnd.size(), 8);
}

TEST(TextFlow, KinsokuSteps) {
  struct Case {
    const char16_t *s;
    int count, cnt;
    const char16_t *moved;
    int countAfter;
  };
  // Pushed: the opening brackets that end the first Count characters, at most Cnt.
  const std::vector<Case> push = {
      {u"ああ「い", 3, 2, u"「", 2}, {u"あ（「い", 3, 2, u"（「", 1},
      {u"あ（「い", 3, 1, u"「", 2}, {u"あ（「い", 3, 0, u"", 3},
      {u"あ（「い", 4, 2, u"", 4},   {u"「「「", 3, 5, u"「「「", 0},
      {u"", 0, 2, u"", 0},           {u"ab(", 3, 1, u"(", 2},
      {u"あ「", 2, -1, u"", 2},
  };
  for (const Case &c : push) {
    int count = c.count;
    EXPECT_EQ(PushOutLineEnd(QString::fromUtf16(c.s), count, c.cnt), QString::fromUtf16(c.moved))
        << QString::fromUtf16(c.s).toStdString() << " " << c.cnt;
    EXPECT_EQ(count, c.countAfter) << QString::fromUtf16(c.s).toStdString();
  }
  // Pulled: the closing marks that begin S, at most Cnt; Count grows by their number.
  const std::vector<Case> pull = {
      {u"。」あ", 4, 2, u"。」", 6}, {u"。」あ", 4, 1, u"。", 5}, {u"。」あ", 4, 0, u"", 4},
      {u"あ。", 4, 2, u"", 4},       {u"、", 1, 3, u"、", 2},     {u"), x", 0, 5, u"),", 2},
      {u"", 3, 2, u"", 3},
  };
  for (const Case &c : pull) {
    int count = c.count;
    EXPECT_EQ(PullInLineStart(QString::fromUtf16(c.s), count, c.cnt), QString::fromUtf16(c.moved))
        << QString::fromUtf16(c.s).toStdString() << " " << c.cnt;
    EXPECT_EQ(count, c.countAfter) << QString::fromUtf16(c.s).toStdString();
  }
}

// Each case: one paragraph on lines 400 wide (four kana). A pushed bracket leaves its width to
// the gaps before it; pulled marks take theirs from the gaps, so the line keeps its length.
TEST(TextFlow, LinesMoveBracketsAndKeepTheirLength) {
  struct Case {
    const char16_t *text;
    int kinsoku;
    std::vector<const char16_t *> lines;
    std::vector<int> firstDX; // the first line's advances
  };
  const std::vector<Case> cases = {
      // "「" would end the line: pushed on; its 100 spread over the two gaps, 50 each (an even
      // share and nothing more).
      {u"あああ「あ」", 2, {u"あああ", u"「あ」"}, {150, 150, 100}},
      // "。」" would begin the next line: both pulled in with Cnt 2, taking 200 from the three
      // gaps: -66 each and the remainder -2 one unit each to the first two; the first mark gets
      // the average width 100, the last 0.
      {u"ああああ。」あ", 2, {u"ああああ。」", u"あ"}, {33, 33, 34, 100, 100, 0}},
      // With Cnt 1 only "。": -100 over three gaps is -33 each and -1 to the first.
      {u"ああああ。」あ", 1, {u"ああああ。", u"」あ"}, {66, 67, 67, 100, 0}},
      // "（「" both pushed, in their order; the one gap takes 200.
      {u"ああ（「あ", 2, {u"ああ", u"（「あ"}, {300, 100}},
      {u"ああ（「あ", 1, {u"ああ（", u"「あ"}, {150, 150, 100}},
      // No rules: the line ends in the bracket.
      {u"あああ「あ", 0, {u"あああ「", u"あ"}, {100, 100, 100, 100}},
      // Brackets pushed on as far as the line keeps a character; a line of nothing but
      // brackets keeps them rather than repeating itself forever.
      {u"「「「「「「", 2, {u"「「", u"「「", u"「「"}, {300, 100}},
      {u"「「「", 5, {u"「「「"}, {100, 100, 100}},
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    QStringList SL{text};
    const Flow f = flow(SL, 400, c.kinsoku);
    ASSERT_EQ(f.lines.size(), c.lines.size()) << text.toStdString() << " " << c.kinsoku;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(f.lines[i].Text, QString::fromUtf16(c.lines[i])) << text.toStdString() << i;
      EXPECT_EQ(f.lines[i].Y, 100 * int(i));
      EXPECT_EQ(f.lines[i].X, 0);
    }
    EXPECT_EQ(dx(f.lines[0]), c.firstDX) << text.toStdString() << " " << c.kinsoku;
    EXPECT_TRUE(SL.isEmpty());
    EXPECT_EQ(f.y, 100 * int(c.lines.size()));
  }
}

// A closing mark after the spaces a Latin break dropped is drawn right after the set part:
// "abcd )ef" on 250 breaks after the space, the space is dropped, ")" is pulled in.
TEST(TextFlow, PulledMarkFollowsTheSetPartAcrossDroppedSpaces) {
  QStringList SL{QStringLiteral("abcd )ef")};
  const Flow f = flow(SL, 250, 2);
  ASSERT_EQ(f.lines.size(), 2u);
  EXPECT_EQ(f.lines[0].Text, QStringLiteral("abcd)"));
  // -50 over three gaps: -16 each, and the remainder -2 to the first two.
  EXPECT_EQ(dx(f.lines[0]), (std::vector<int>{33, 33, 34, 50, 0}));
  EXPECT_EQ(f.lines[1].Text, QStringLiteral("ef"));
}

TEST(TextFlow, ParagraphsEmptyLinesAndTheBottomLimit) {
  struct Case {
    QStringList in;
    int width, bottom, rowH;
    std::vector<const char16_t *> lines;
    int y;
    QStringList left;
  };
  const std::vector<Case> cases = {
      // Every paragraph starts a line; an empty one counts as a line.
      {{"あ", "", "いう"}, 400, 1000, 100, {u"あ", u"いう"}, 300, {}},
      // Lines are set while their top is at most 150 below the start: y 0 and 100; the rest
      // of the paragraph stays, then the untouched paragraph.
      {{"ああいいうう", "え"}, 200, 150, 100, {u"ああ", u"いい"}, 200, {"うう", "え"}},
      // The top of a line may reach exactly the bottom limit; the line then reaches below it.
      {{"ああいいうう"}, 200, 200, 100, {u"ああ", u"いい", u"うう"}, 300, {}},
      // An empty paragraph that does not fit stays in the list.
      {{"あ", "", "い"}, 400, 50, 100, {u"あ"}, 100, {"", "い"}},
      // A row height that is not positive sets nothing.
      {{"あ"}, 400, 1000, 0, {}, 0, {"あ"}},
      {{}, 400, 1000, 100, {}, 0, {}},
  };
  for (const Case &c : cases) {
    QStringList SL = c.in;
    const Flow f = flow(SL, c.width, 2, c.bottom, c.rowH);
    ASSERT_EQ(f.lines.size(), c.lines.size()) << c.in.join('|').toStdString();
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(f.lines[i].Text, QString::fromUtf16(c.lines[i])) << c.in.join('|').toStdString();
    EXPECT_EQ(f.y, c.y) << c.in.join('|').toStdString();
    EXPECT_EQ(SL, c.left) << c.in.join('|').toStdString();
  }
}

TEST(TextFlow, RowsAreRowHeightApartAndAlignmentShiftsTheLine) {
  QStringList SL{QStringLiteral("ああああああ")};
  TFlowTarget target;
  target.Font.faceName = QStringLiteral("IPAGothic");
  target.Font.height = -100;
  target.Width = [](const QString &s) { return 100 * int(s.size()); };
  std::vector<TFlowLine> lines;
  target.Draw = [&](const TFlowLine &l) { lines.push_back(l); };
  // From (1000, 500) to x 1450, rows 120 apart, centred: four kana fill 400 of 450 and stand
  // 25 in; the last two stand (450 - 200) / 2 = 125 in.
  const int y = FlowStringList(SL, fo(foCenter), 1000, 1450, 500, 2000, 120, 2, target);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].X, 1025);
  EXPECT_EQ(lines[0].Y, 500);
  EXPECT_EQ(lines[1].X, 1125);
  EXPECT_EQ(lines[1].Y, 620);
  EXPECT_EQ(y, 740);
}
