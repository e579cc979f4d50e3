#pragma once
// The label sheets people buy, by maker and product number, and the user's own sheets.
//
// The program's list is the data file sheets.csv (found through datafiles::path); a user's own
// sheets are a file of the same form in the data folder, saved through safefile. Both are read
// whole: the list is a few dozen lines. Lengths are as the file states them: margins and gaps in
// tenth-millimetres (a margin may be slightly negative where the labels' stated size, rounded to
// a tenth, would overrun the sheet), label sizes and the corner radius in millimetres.
#include "label/LabelGeometry.h"
#include "label/SheetPaper.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace labelsheets {

enum class Shape { Rect, Round, Ellipse };
// Checked: two sources agree; Unverified: one source only; User: the user's own sheet.
enum class Status { Checked, Unverified, User };

// One sheet: a plain value, so that paper sizes and other additions can extend it.
struct SheetSpec {
  QString maker;   // the maker's name in Latin letters ("A-one"), UserMaker for the user's own
  QString makerJa; // the name shown ("エーワン")
  QString product; // the product number, or the name the user gave
  QStringList sameLayout; // other product numbers with this layout
  Shape shape = Shape::Rect;
  int cols = 0, rows = 0;
  double labelWidthMm = 0, labelHeightMm = 0; // as stated; the geometry gives the used size
  int top = 0, bottom = 0, left = 0, right = 0;
  int hgap = 0, vgap = 0;
  double cornerRadiusMm = 0;
  Status status = Status::Checked;
  Paper paper = Paper::A4;

  // The sheet as the geometry arithmetic takes it, with the margins as stated, on its paper.
  labelgeo::Sheet geometry() const;
  // The name it is stored under: maker, "/", product.
  QString key() const { return maker + QLatin1Char('/') + product; }
  bool operator==(const SheetSpec &) const = default;
};

inline constexpr char UserMaker[] = "user";
// The maker's name shown for the user's own sheets.
QString userMakerName();

// Reads a sheet file: a header line naming the columns (maker, maker_ja, product, same_layout,
// shape, cols, rows, label_w_mm, label_h_mm, top, bottom, left, right, hgap, vgap,
// corner_radius_mm, status, and optionally paper (A4 when it is left out or empty); in any order),
// then one sheet a line; blank lines and lines that
// begin with "#" are notes. Fields may be quoted with double quotes. False, with the line and
// the reason in `error`, when a column is missing or a value is not what its column holds.
bool parseSheets(const QByteArray &text, QList<SheetSpec> &sheets, QString *error = nullptr);
// The file text of `sheets`, which parseSheets reads back as they are.
QByteArray formatSheets(const QList<SheetSpec> &sheets);

// The program's sheets, read once; empty with the reason in `error` when the data file cannot be
// read.
const QList<SheetSpec> &programSheets(QString *error = nullptr);

// The user's sheets file in `dataFolder` (which ends in "/").
QString userSheetsPath(const QString &dataFolder);
// Reads the user's sheets; a missing file is an empty list. False, with "file: reason" in
// `error`, when the file cannot be read or parsed.
bool loadUserSheets(const QString &path, QList<SheetSpec> &sheets, QString *error = nullptr);
// Takes out of `sheets` (the user's, read from `path`) every sheet the designer would refuse:
// counts, margins or gaps outside its ranges, or labels below the smallest size. Returns one
// line for each, "path: 「name」 reason"; the file itself is left as it is.
QStringList leaveOutUnusable(QList<SheetSpec> &sheets, const QString &path);
// The message for those lines: the fixed text, then the lines. Empty when there are none.
QString unusableSheetsText(const QStringList &refused);
// Saves the user's sheets; the old file stays on any failure. False, with the reason.
bool saveUserSheets(const QString &path, const QList<SheetSpec> &sheets, QString *error = nullptr);

// The sheet sold under `number`, its own or one that shares its layout. Letters of either width
// and case, and blanks and hyphens, do not matter ("kpc e1121 20n" finds KPC-E1121-20N); a sheet
// of `preferMaker` wins over another maker's with the same number. nullptr when none has it.
const SheetSpec *findByNumber(const QList<SheetSpec> &sheets, const QString &number,
                              const QString &preferMaker = QString());
// The sheet stored under `key` (SheetSpec::key), nullptr when none.
const SheetSpec *findByKey(const QList<SheetSpec> &sheets, const QString &key);

// "2 x 6, 86.4 x 42.3 mm" (the stated label size), with the paper after it when it is not A4
// ("1 x 1, 100.0 x 148.0 mm, はがき").
QString layoutText(const SheetSpec &sheet);
QString statusText(Status status); // "checked", "unverified", "user"

} // namespace labelsheets
