/*
 * Ties each sheet paper to the printer's table of standard papers and to a stored keyword. Size
 * and shown name are looked up in that table by the number paperNumber gives, so a changed number
 * changes both. Reading a keyword back compares it with what paperKeyword writes, which keeps the
 * two directions in step.
 */
#include "label/SheetPaper.h"

#include "spooler/devmode.h"

namespace labelsheets {

namespace {
// The printer's standard paper of the sheet's paper number: its size and its Japanese name.
const devmode::StandardPaper &standard(Paper paper) {
  // The result is dereferenced untested, so each number paperNumber returns must have an entry in
  // the table.
  return *devmode::standardPaperByNumber(paperNumber(paper));
}
} // namespace

QSize paperSize(Paper paper) {
  const devmode::StandardPaper &p = standard(paper);
  return {p.width, p.height};
}

QString paperName(Paper paper) {
  return QString::fromUtf8(standard(paper).name);
}

QString paperKeyword(Paper paper) {
  switch (paper) {
  case Paper::Postcard:
    return QStringLiteral("postcard");
  case Paper::DoublePostcard:
    return QStringLiteral("double_postcard");
  case Paper::EnvChou3:
    return QStringLiteral("chou3");
  case Paper::EnvChou4:
    return QStringLiteral("chou4");
  case Paper::EnvKaku2:
    return QStringLiteral("kaku2");
  case Paper::DoublePostcardAddress:
    return QStringLiteral("double_postcard_address");
  // With no default case, a compiler that checks enum switches can report a paper added without a
  // keyword.
  case Paper::A4:
    break;
  }
  return QStringLiteral("A4");
}

bool paperFromKeyword(const QString &keyword, Paper &paper) {
  const QString k = keyword.trimmed();
  for (const Paper p : AllPapers)
    if (k.compare(paperKeyword(p), Qt::CaseInsensitive) == 0) {
      paper = p;
      return true;
    }
  // Unknown text leaves `paper` untouched; empty or blank text counts as A4.
  if (!k.isEmpty())
    return false;
  paper = Paper::A4;
  return true;
}

int paperNumber(Paper paper) {
  switch (paper) {
  case Paper::Postcard:
    return 43;
  case Paper::DoublePostcard:
    return 82;
  case Paper::EnvChou3:
    return 73;
  case Paper::EnvChou4:
    return 74;
  case Paper::EnvKaku2:
    return 71;
  case Paper::DoublePostcardAddress:
    return 69;
  case Paper::A4:
    break;
  }
  return 9;
}

bool hasPostalBoxes(Paper paper) {
  return paper == Paper::Postcard || paper == Paper::EnvChou3 || paper == Paper::EnvChou4 ||
         paper == Paper::EnvKaku2 || paper == Paper::DoublePostcardAddress;
}

bool isEnvelope(Paper paper) {
  return paper == Paper::EnvChou3 || paper == Paper::EnvChou4 || paper == Paper::EnvKaku2;
}

} // namespace labelsheets
