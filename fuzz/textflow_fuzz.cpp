// Text flow with the line-breaking rules on random text, widths, row heights and limits: the
// flow must end, set lines only inside the space given, one row height apart, each with one
// advance per character, and lose no character other than the spaces at its breaks.
//
// Input: bytes 0-1 the line width (0 .. 2047), byte 2 the row height (1 .. 256), byte 3 the
// kinsoku limit (0 .. 3) and the font height, byte 4 the format options, bytes 5-6 the height
// of the space (0 .. 4095); every further byte picks one character from a small alphabet that
// holds every character of both line-breaking tables.
#include "preview/plTextFlow.h"

#include <QGuiApplication>

#include <cmath>

#include "fuzz_check.h" // last: its check() macro must not reach the headers

namespace {

QString alphabet() {
  return QStringLiteral("ab W.-\u3000あ漢\n") + KinsokuLineStart + KinsokuLineEnd;
}

QString withoutSpaces(QString s) {
  s.remove(u' ');
  s.remove(QChar(0x3000));
  return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 7)
    return 0;
  const int width = (data[0] | data[1] << 8) & 2047;
  const int rowH = 1 + data[2];
  const int kinsoku = data[3] & 3;
  const int fontH = -(10 + (data[3] >> 2) * 3);
  const TFormatOptions options = data[4] & 31;
  const int avail = (data[5] | data[6] << 8) & 4095;
  const QString chars = alphabet();
  QString text;
  for (size_t i = 7; i < size; ++i) {
    const int pick = data[i] % (chars.size() + 1);
    if (pick == chars.size())
      text += QString::fromUtf16(u"\U0002000B"); // a character of two units
    else
      text += chars[pick];
  }
  const QStringList original = text.split(u'\n');
  QStringList SL = original;

  const int Xl = 100, Yt = 50;
  TFlowTarget target;
  target.Font.faceName = QStringLiteral("IPAGothic");
  target.Font.height = fontH;
  const gdi::RealizedFont font(target.Font);
  target.Width = [&](const QString &s) { return int(std::lround(TTextRun(font, s).width())); };
  QString drawn;
  int lastY = Yt - 1;
  target.Draw = [&](const TFlowLine &line) {
    check(!line.Text.isEmpty());
    check(line.DX.size() == line.Text.size());
    check(line.Y > lastY);
    check((line.Y - Yt) % rowH == 0);
    check(line.Y - Yt <= avail);
    if (!(options & (fo(foRight) | fo(foCenter))))
      check(line.X == Xl);
    lastY = line.Y;
    drawn += line.Text;
  };
  const int y = FlowStringList(SL, options, Xl, Xl + width, Yt, Yt + avail, rowH, kinsoku, target);
  check(y >= Yt && (y - Yt) % rowH == 0);
  check(y > lastY);
  check(y - Yt <= avail + rowH);
  check(SL.size() <= original.size());
  if (!SL.isEmpty()) {
    // What is left is the tail of the paragraphs, its first one perhaps begun.
    const qsizetype first = original.size() - SL.size();
    for (qsizetype i = 1; i < SL.size(); ++i)
      check(SL[i] == original[first + i]);
    // (the brackets a break pushed on may have stood before the spaces it dropped)
    check(withoutSpaces(original[first]).endsWith(withoutSpaces(SL[0])));
  }
  check(withoutSpaces(drawn + SL.join(QString())) == withoutSpaces(original.join(QString())));
  return 0;
}
