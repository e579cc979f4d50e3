// Line fitting and character advances. The widths are worked out by hand in IPAGothic, whose
// Latin letters are half an em wide and its kana a whole em: measured at 4096 units to the em,
// a letter is 2048 units and a kana 4096. With FontHeight 100 and Resolution 1440 the results
// come back in units of 1/100 em: a letter 50, a kana 100.
#include "preview/TextUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
gdi::LogFont face(const char *name) {
  gdi::LogFont lf;
  lf.faceName = QString::fromUtf8(name);
  lf.height = -100;
  return lf;
}
} // namespace

TEST(TextUtils, CharacterClasses) {
  struct Case {
    char16_t c;
    bool space, brk;
  };
  const std::vector<Case> cases = {
      {u' ', true, true},    {u'\u3000', true, true},   {u'a', false, false},
      {u'\t', false, false}, {u'\u00FF', false, false}, {u'\u0100', false, true},
      {u'あ', false, true},  {u'-', false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(IsSpaceChar(QChar(c.c)), c.space) << int(c.c);
    EXPECT_EQ(IsBreakChar(QChar(c.c)), c.brk) << int(c.c);
  }
}

TEST(TextUtils, RunReadsEveryAdvanceFromOneLayout) {
  const gdi::RealizedFont rf(face("IPAGothic"));
  const TTextRun run(rf, QStringLiteral("aあ b"));
  ASSERT_EQ(run.size(), 4);
  EXPECT_NEAR(run.advance(0), 50, 0.01);
  EXPECT_NEAR(run.advance(1), 100, 0.01);
  EXPECT_NEAR(run.advance(2), 50, 0.01);
  EXPECT_NEAR(run.advance(3), 50, 0.01);
  EXPECT_NEAR(run.width(), 250, 0.01);

  // A column of the vertical-writing face: the letter lies turned with its advance, the kana
  // stands upright and advances one em down the column.
  const gdi::RealizedFont column(face("@IPAGothic"));
  const TTextRun down(column, QStringLiteral("aあ"));
  ASSERT_EQ(down.size(), 2);
  EXPECT_NEAR(down.advance(0), 50, 0.01);
  EXPECT_NEAR(down.advance(1), 100, 0.01);
  EXPECT_NEAR(down.width(), 150, 0.01);

  // A character beyond the basic plane: its two units, the advance on the first.
  const TTextRun pair(rf, QString::fromUtf16(u"a\U0002000Bb"));
  ASSERT_EQ(pair.size(), 4);
  EXPECT_GT(pair.advance(1), 0);
  EXPECT_EQ(pair.advance(2), 0);
  EXPECT_NEAR(pair.advance(0) + pair.advance(1) + pair.advance(3), pair.width(), 0.01);
}

TEST(TextUtils, MakeDXArrayFitsTheStartOfTheText) {
  struct Case {
    const char *name;
    QString text;
    TFormatOptions options;
    int maxWidth, fontHeight, resolution;
    int count;
    std::vector<int> dx;
    int offset;
    QString rest;
  };
  const int res = 1440;
  const std::vector<Case> cases = {
      // Limit 350 x 4096 / 100 = 14336: the fourth kana would make 16384.
      {"cjk overflow", "あいうえお", 0, 350, 100, res, 3, {100, 100, 100}, 0, "えお"},
      // Limit 17203.2: "g" would make 18432. The last break is the space at 6, consumed with
      // the line; the line is drawn without it.
      {"latin words", "ab cd efg", 0, 420, 100, res, 5, {50, 50, 50, 50, 50}, 0, "efg"},
      // Both spaces at the break are dropped from the line and the rest.
      {"two spaces", "ab  cd", 0, 150, 100, res, 2, {50, 50}, 0, "cd"},
      // Spaces never overflow: they hang beyond the width.
      {"hanging spaces", "ab   ", 0, 100, 100, res, 5, {50, 50, 50, 50, 50}, 0, ""},
      // Even: the free 4096 over the two gaps, the last line too.
      {"even", "あいう", fo(foEven), 400, 100, res, 3, {150, 150, 100}, 0, ""},
      // Justify leaves the last line as it is...
      {"justify last line", "あいう", fo(foJustify), 400, 100, res, 3, {100, 100, 100}, 0, ""},
      // ...and widens the break points of a line that does not end the text: positions 2 and
      // 3, each by (14336 - 12288) / 2 = 1024.
      {"justify cjk", "あいうえお", fo(foJustify), 350, 100, res, 3, {125, 125, 100}, 0, "えお"},
      // One break point (the space at 3): "b" takes the free 6963.2 units, 170 more.
      {"justify latin",
       "ab cd efg",
       fo(foJustify),
       420,
       100,
       res,
       5,
       {50, 220, 50, 50, 50},
       0,
       "efg"},
      // Free width (14376.96 - 4096) x 100 / 4096 = 251; centred: 251 div 2 = 125.
      {"right", "あ", fo(foRight), 351, 100, res, 1, {100}, 251, ""},
      {"center", "あ", fo(foCenter), 351, 100, res, 1, {100}, 125, ""},
      // Half the resolution halves the advances and the offset (free 4096 units = 100 / 2).
      {"resolution", "あいう", fo(foRight), 400, 100, 720, 3, {50, 50, 50}, 50, ""},
      // Letters of 3.5 units: each advance is the running total less what is given so far,
      // rounded halves to even: 3.5 -> 4, 7 - 4 = 3, 10.5 - 7 = 3.5 -> 4, 14 - 11 = 3; they
      // add up to the exact 14 (rounding each width would give 16).
      {"running total", "abcd", 0, 100, 7, res, 4, {4, 3, 4, 3}, 0, ""},
      // The first character alone is too wide: set anyway, without an advance.
      {"too narrow", "あい", 0, 50, 100, res, 1, {0}, 0, "い"},
      {"empty", "", fo(foEven) | fo(foRight), 100, 100, res, 0, {}, 0, ""},
  };
  for (const Case &c : cases) {
    QString rest = "stale";
    TDXArray dx = {9, 9};
    int count = -1, offset = -1;
    MakeDXArray(c.text, face("IPAGothic"), c.resolution, rest, dx, count, offset, c.options,
                c.maxWidth, c.fontHeight);
    EXPECT_EQ(count, c.count) << c.name;
    EXPECT_EQ(std::vector<int>(dx.begin(), dx.end()), c.dx) << c.name;
    EXPECT_EQ(offset, c.offset) << c.name;
    EXPECT_EQ(rest, c.rest) << c.name;
  }
}

TEST(TextUtils, LinesOfAParagraphTakeEveryCharacterOnce) {
  // Called until the rest is empty, as a text flow does: no character lost or repeated, and a
  // width narrower than any character still ends.
  const QString text = QStringLiteral("ab cd あいう efgh  ij");
  for (int maxWidth : {0, 60, 120, 250}) {
    QString rest = text, joined;
    int lines = 0;
    while (!rest.isEmpty() && lines < 100) {
      TDXArray dx;
      int count = 0, offset = 0;
      const QString line = rest;
      MakeDXArray(line, face("IPAGothic"), 1440, rest, dx, count, offset, 0, maxWidth, 100);
      ASSERT_GT(count, 0);
      ASSERT_LT(rest.size(), line.size());
      joined += line.left(line.size() - rest.size());
      ++lines;
    }
    EXPECT_EQ(joined, text) << maxWidth;
    EXPECT_LT(lines, 100) << maxWidth;
  }
}

TEST(TextUtils, KerningBetweenAsciiPairsOnly) {
  // DejaVu Sans kerns "AV"; its kerned "A" is narrower than the plain one. A pair with a
  // character beyond ASCII is not kerned.
  const gdi::LogFont dejavu = face("DejaVu Sans");
  auto firstAdvance = [&](const QString &text, TFormatOptions options) {
    QString rest;
    TDXArray dx;
    int count = 0, offset = 0;
    MakeDXArray(text, dejavu, 1440, rest, dx, count, offset, options, 100000, 1000);
    return dx.isEmpty() ? 0 : dx[0];
  };
  EXPECT_LT(firstAdvance("AV", fo(foKerning)), firstAdvance("AV", 0));
  EXPECT_EQ(firstAdvance("AV ", fo(foKerning)) - firstAdvance("AV ", 0),
            firstAdvance("AV", fo(foKerning)) - firstAdvance("AV", 0));
  EXPECT_EQ(firstAdvance(QString::fromUtf16(u"\u00C0V"), fo(foKerning)),
            firstAdvance(QString::fromUtf16(u"\u00C0V"), 0));
}

TEST(TextUtils, JustifiedStartsEndExactlyAtTheSpan) {
  // Each character steps by its own advance plus (Span - sum) div (n - 1); the remainder of
  // that division goes one unit each to the first gaps, towards zero. The last start plus the
  // last advance is Span in every row.
  struct Case {
    std::vector<int> advances;
    int span;
    std::vector<int> starts;
  } cases[] = {
      {{50, 50, 50, 50}, 333, {0, 95, 189, 283}},    // 133 over 3 gaps: 45, 44, 44
      {{50, 50, 50, 50}, 180, {0, 43, 86, 130}},     // -20 over 3 gaps: -7, -7, -6
      {{23, 24, 23, 24, 23}, 200, {0, 44, 89, 133, 177}}, // 83 over 4: 20, one more to the first 3
      {{30, 70}, 100, {0, 30}},                      // an exact fit: no gap
      {{30, 70}, 90, {0, 20}},                       // one gap of -10
      {{40, 10, 40}, 90, {0, 40, 50}},               // proportional, already exact
  };
  for (const Case &c : cases) {
    const QVector<int> starts = JustifiedStarts(QVector<int>(c.advances.begin(), c.advances.end()), c.span);
    ASSERT_EQ(starts.size(), qsizetype(c.starts.size()));
    for (size_t i = 0; i < c.starts.size(); ++i)
      EXPECT_EQ(starts[qsizetype(i)], c.starts[i]) << c.span << " #" << i;
    EXPECT_EQ(starts.back() + c.advances.back(), c.span);
  }
}

TEST(TextUtils, CharacterStartsKeepSurrogatePairsWhole) {
  const QString text = QStringLiteral("a𠮷b𩸽");
  EXPECT_EQ(CharacterStarts(text), (QVector<int>{0, 1, 3, 4}));
  EXPECT_TRUE(CharacterStarts(QString()).isEmpty());
}
