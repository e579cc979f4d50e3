/*
 * Runs pdftotext as a child process and turns its -bbox output into page sizes and placed words,
 * scaled from points to tenth-millimetres. readPdfText builds one result: an early return leaves
 * ok false with an error text, and ok turns true only after the whole output has been parsed. The
 * output is read line by line in document order, because a word takes its page from the page tags
 * met before it. find then searches the words collected this way.
 */
#include "pdftext.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// A point is 1/72 inch and an inch is 254 tenth-millimetres, so 595 points become about 2099.
constexpr double TenthMmPerPoint = 254.0 / 72.0;

// The ampersand must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
// first would turn it into "<".
QString unescaped(QString s) {
  s.replace(QLatin1String("&lt;"), QLatin1String("<"));
  s.replace(QLatin1String("&gt;"), QLatin1String(">"));
  s.replace(QLatin1String("&quot;"), QLatin1String("\""));
  s.replace(QLatin1String("&apos;"), QLatin1String("'"));
  s.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return s;
}

} // namespace

// The result points into words, so it holds only while this PdfText lives and its list is
// unchanged.
const PdfWord *PdfText::find(const QString &text) const {
  for (const PdfWord &w : words)
    if (w.text == text)
      return &w;
  return nullptr;
}

PdfText readPdfText(const QString &pdf, int first, int last) {
  PdfText result;
  QStringList args{QStringLiteral("-bbox")};
  if (first > 0)
    args << QStringLiteral("-f") << QString::number(first);
  if (last > 0)
    args << QStringLiteral("-l") << QString::number(last);
  // The dash sends the text to standard output instead of a file beside the PDF.
  args << pdf << QStringLiteral("-");
  QProcess p;
  p.start(QStringLiteral("pdftotext"), args);
  if (!p.waitForStarted(30000)) {
    result.error = QStringLiteral("pdftotext did not start: ") + p.errorString();
    return result;
  }
  if (!p.waitForFinished(60000)) {
    p.kill();
    // Waits for the killed child to end before the QProcess is destroyed.
    p.waitForFinished();
    result.error = QStringLiteral("pdftotext did not finish");
    return result;
  }
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    result.error = QStringLiteral("pdftotext ended with status %1: %2")
                       .arg(p.exitCode())
                       .arg(QString::fromUtf8(p.readAllStandardError()).trimmed());
    return result;
  }
  static const QRegularExpression page(
      QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  for (const QString &line : html.split(u'\n')) {
    if (const auto m = page.match(line); m.hasMatch()) {
      result.pages.append(QSizeF(m.captured(1).toDouble() * TenthMmPerPoint,
                                 m.captured(2).toDouble() * TenthMmPerPoint));
    } else if (const auto w = word.match(line); w.hasMatch()) {
      const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
      const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
      // The page is the number of page tags seen so far, so it counts from the first page read:
      // with first = 3, words on the PDF's page 3 get page 1.
      result.words.append({int(result.pages.size()), unescaped(w.captured(5)),
                           QRectF(topLeft * TenthMmPerPoint, bottomRight * TenthMmPerPoint)});
    }
  }
  result.ok = true;
  return result;
}
