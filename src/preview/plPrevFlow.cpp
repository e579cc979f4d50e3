// Text flow on the page: a text file or a list of paragraphs set line by line with the
// Japanese line-breaking rules, in the current font.
#include "csv/CsvFile.h"
#include "platform/messagebox.h"
#include "preview/plPrev.h"
#include "preview/plTextFlow.h"

namespace {

// Control characters do not occur in a text beyond the tab and the page and line breaks (and
// the end-of-file mark some old editors leave); a file holding others is a binary file read by
// mistake, which would draw as garbage.
bool isTextLine(const QString &line) {
  for (const QChar c : line) {
    const char16_t u = c.unicode();
    if (u < 0x20 && u != u'\t' && u != 0x0B && u != 0x0C && u != 0x1A)
      return false;
  }
  return true;
}

} // namespace

QString TCustomplPrev::PushOutLineEnd(const QString &S, int &Count, int Cnt) {
  return ::PushOutLineEnd(S, Count, Cnt);
}

QString TCustomplPrev::PullInLineStart(const QString &S, int &Count, int Cnt) {
  return ::PullInLineStart(S, Count, Cnt);
}

int TCustomplPrev::StringListOut(QStringList &SL, TFormatOptions Options, int Xl, int Xr, int Yt,
                                 int Yb, int RowH, int KinsokuCnt) {
  TFlowTarget target;
  target.Font = FCanvas->font();
  target.Width = [this](const QString &s) { return FCanvas->textExtent(s).width(); };
  target.Draw = [this](const TFlowLine &line) {
    FCanvas->setBkTransparent(true);
    FCanvas->extTextOut(line.X, line.Y, line.Text, line.DX);
  };
  return FlowStringList(SL, Options, Xl, Xr, Yt, Yb, RowH, KinsokuCnt, target);
}

int TCustomplPrev::TextOutFile(int Yt, int Xl, int Xr, int RowH, const QString &FileName) {
  TCsvLines lines;
  QString error;
  if (!ReadCsvLines(FileName, lines, error)) {
    msgbox::warning(QStringLiteral("テキストファイルを読み込めませんでした。\r\n") + FileName +
                    QStringLiteral("\r\n") + error);
    return Yt;
  }
  QStringList SL;
  SL.reserve(lines.count());
  for (qsizetype i = 0; i < lines.count(); ++i) {
    SL << lines.line(i);
    if (!isTextLine(SL.back())) {
      msgbox::warning(QStringLiteral("テキストファイルを読み込めませんでした。\r\n") + FileName +
                      QStringLiteral("\r\nテキストファイルではありません。"));
      return Yt;
    }
  }
  if (SL.isEmpty())
    return Yt;
  return StringListOut(SL, fo(foJustify), Xl, Xr, Yt, FPaperHeight - FBottomMargin, RowH, 2);
}
