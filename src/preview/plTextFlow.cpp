#include "preview/plTextFlow.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

const QString KinsokuLineStart = QStringLiteral(")]}.,｣）］｝．，」。、");
const QString KinsokuLineEnd = QStringLiteral("([{｢（［｛「");

QString PushOutLineEnd(const QString &S, int &Count, int Cnt) {
  QString result;
  if (S.isEmpty() || Cnt <= 0)
    return result;
  int pos = std::min<qsizetype>(Count, S.size());
  int taken = 0;
  while (pos >= 1 && KinsokuLineEnd.contains(S[pos - 1]) && taken < Cnt) {
    ++taken;
    --pos;
  }
  result = S.mid(pos, taken);
  Count -= taken;
  return result;
}

QString PullInLineStart(const QString &S, int &Count, int Cnt) {
  QString result;
  if (S.isEmpty() || Cnt <= 0)
    return result;
  int pos = 0;
  while (pos < S.size() && KinsokuLineStart.contains(S[pos]) && pos < Cnt)
    ++pos;
  result = S.left(pos);
  Count += pos;
  return result;
}

namespace {

int clampInt(qint64 v) {
  return int(
      std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Spreads Shift over the first G advances: each takes Shift div G, and the remainder goes one
// unit at a time to the first of them, so the line keeps its length.
void spread(TDXArray &DX, int G, int Shift) {
  const int Q = Shift / G;
  int R = Shift % G;
  for (int i = 0; i < G; ++i)
    DX[i] += Q;
  for (int i = 0; R != 0; ++i) {
    if (R > 0) {
      ++DX[i];
      --R;
    } else {
      --DX[i];
      ++R;
    }
  }
}

} // namespace

int FlowStringList(QStringList &SL, TFormatOptions Options, int Xl, int Xr, int Yt, int Yb,
                   int RowH, int KinsokuCnt, const TFlowTarget &Target) {
  if (SL.isEmpty() || RowH <= 0)
    return Yt;
  // MakeDXArray gives its results in units of u x Resolution / 1440 when the width and the
  // font height are both in u: with page units for u and 1440 for the resolution they come back
  // in page units, without the rounding a conversion through the printer's resolution adds.
  const int FontH = Target.Font.height;
  const int MaxW =
      int(std::min<qint64>(std::llabs(qint64(Xr) - Xl), std::numeric_limits<int>::max()));
  const qint64 Avail = std::llabs(qint64(Yb) - Yt);
  qint64 L = 0;
  const auto top = [&] { return clampInt(Yt + qint64(RowH) * L); };
  const qsizetype lines = SL.size();
  for (qsizetype n = 0; n < lines; ++n) {
    QString s = SL.first();
    if (s.isEmpty()) {
      if (qint64(RowH) * L > Avail)
        return top();
      ++L;
    }
    while (!s.isEmpty()) {
      if (qint64(RowH) * L > Avail) {
        SL.first() = s;
        return top();
      }
      QString Rest;
      TDXArray DX;
      int Count = 0, Offset = 0;
      MakeDXArray(s, Target.Font, 1440, Rest, DX, Count, Offset, Options, MaxW, FontH);
      int Shift = 0, Pulled = 0;
      QString drawn = s.left(Count);
      const int before = Count;
      QString Moved = PushOutLineEnd(s, Count, KinsokuCnt);
      if (!Moved.isEmpty() && Count == 0) {
        // The bracket is all the line holds: pushed on, it would come back on every line.
        Count = before;
        Moved.clear();
      }
      if (!Moved.isEmpty()) {
        Rest = Moved + Rest;
        Shift = Target.Width(Moved);
        drawn = s.left(Count);
      } else {
        Moved = PullInLineStart(Rest, Count, KinsokuCnt);
        if (!Moved.isEmpty()) {
          Pulled = int(Moved.size());
          Rest = Rest.mid(Pulled);
          Shift = -Target.Width(Moved);
          // The marks come from the next line's text, which may begin after the spaces the
          // break dropped: they are drawn right after the set part.
          drawn += Moved;
          DX.resize(Count);
          for (int i = before; i < Count; ++i)
            DX[i] = i + 1 < Count ? std::abs(Shift / Pulled) : 0;
        }
      }
      DX.resize(Count);
      const int G = Count - 1 - Pulled;
      if (Count > 1 && Shift != 0 && G >= 1)
        spread(DX, G, Shift);
      if (Count > 0)
        Target.Draw(TFlowLine{clampInt(qint64(Xl) + Offset), top(), drawn, DX});
      ++L;
      s = Rest;
    }
    SL.removeFirst();
  }
  return top();
}
