#pragma once
// Paragraphs flowed over lines of a fixed height with the Japanese line-breaking rules
// (kinsoku): a line may not end in an opening bracket, nor may the next one begin with closing
// punctuation. The flow needs no window: the caller measures and draws through two functions,
// so the preview component and the tests use the same code.
#include "preview/TextUtils.h"

#include <QString>
#include <QStringList>

#include <functional>

// Characters that must not begin a line (closing punctuation), in table order.
extern const QString KinsokuLineStart;
// Characters that must not end a line (opening brackets), in table order.
extern const QString KinsokuLineEnd;

// The kinsoku step at the end of a line: the opening brackets that end the first Count
// characters of S, at most Cnt of them, in their order; Count shrinks by their number. Nothing
// when S is empty or Cnt is not positive.
QString PushOutLineEnd(const QString &S, int &Count, int Cnt);
// The kinsoku step at the start of the next line: the closing marks that begin S, at most Cnt
// of them; Count grows by their number. Nothing when S is empty or Cnt is not positive.
QString PullInLineStart(const QString &S, int &Count, int Cnt);

// One line as the flow sets it: Text drawn from (X, Y) with the advances DX (one per
// character, page units).
struct TFlowLine {
  int X = 0, Y = 0;
  QString Text;
  TDXArray DX;
};

struct TFlowTarget {
  gdi::LogFont Font;                         // the font lines are measured and drawn in
  std::function<int(const QString &)> Width; // the width of a text in that font, page units
  std::function<void(const TFlowLine &)> Draw;
};

// Flows the lines of SL, each a paragraph starting on a new line, between Xl and Xr from Yt
// down, RowH apart, with the kinsoku steps moving at most KinsokuCnt characters (0: no rules).
// A line is set while its top lies no more than |Yb - Yt| below Yt, so the last one may reach
// below Yb. Returns the y below the last line; the paragraphs set are removed from SL and the
// part of a paragraph that did not fit stays as its first line.
//
// Every line sets at least one character, so the flow always ends: an opening bracket alone on
// a line stays there rather than being pushed to the next line over and over. A RowH that is not
// positive would set every line at one height and never reach the bottom: nothing is set then.
int FlowStringList(QStringList &SL, TFormatOptions Options, int Xl, int Xr, int Yt, int Yb,
                   int RowH, int KinsokuCnt, const TFlowTarget &Target);
