/*
 * Maps a paper to its size, display name, keyword and number through switches that leave A4 to the
 * final return, so a value without a case also comes out as A4.
 */
#include "designer/SheetPaper.h"

namespace labelsheets {

// Width by height in tenths of a millimetre, upright: A4's 210 x 297 mm gives 2100 x 2970.
QSize paperSize(Paper paper) {
  switch (paper) {
  case Paper::Postcard:
    return {1000, 1480};
  case Paper::DoublePostcard:
    return {1480, 2000};
  case Paper::A4:
    break;
  }
  return {2100, 2970};
}

QString paperName(Paper paper) {
  switch (paper) {
  case Paper::Postcard:
    return QStringLiteral("はがき");
  case Paper::DoublePostcard:
    return QStringLiteral("往復はがき");
  case Paper::A4:
    break;
  }
  return QStringLiteral("A4");
}

QString paperKeyword(Paper paper) {
  switch (paper) {
  case Paper::Postcard:
    return QStringLiteral("postcard");
  case Paper::DoublePostcard:
    return QStringLiteral("double_postcard");
  case Paper::A4:
    break;
  }
  return QStringLiteral("A4");
}

// Case and outer spaces are ignored. An empty or blank keyword counts as A4; an unknown one
// returns false and leaves `paper` untouched.
bool paperFromKeyword(const QString &keyword, Paper &paper) {
  const QString k = keyword.trimmed();
  for (const Paper p : {Paper::A4, Paper::Postcard, Paper::DoublePostcard})
    if (k.compare(paperKeyword(p), Qt::CaseInsensitive) == 0) {
      paper = p;
      return true;
    }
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
  case Paper::A4:
    break;
  }
  return 9;
}

bool hasPostalBoxes(Paper paper) {
  return paper == Paper::Postcard;
}

} // namespace labelsheets
