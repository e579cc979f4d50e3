#pragma once
// The settings store: the in-memory image of POSTCSV.INI as process-wide globals, the routines
// that read and write it, and two small services (installed font families, the data folder).
//
// Everything here runs on the user-interface thread; the globals are not locked.
#include "settings/ItemRole.h"

#include <QString>
#include <QStringList>

#include <array>

// The settings of one label item (field box).
struct TCardFld {
  QString FontName;
  int FontSize = 0;  // points
  bool Tate = false; // vertical writing
  bool Bold = false;
  bool Italic = false;
  bool Fit = false;  // shrink the font when printing until the text fits
  int Alignment = 0; // 0 left, 1 centre, 2 right
  int Top = 0;       // card pixels
  int Left = 0;      // card pixels
  int Width = 0;     // card pixels along the writing direction
  bool Visible = false;
  // Added beside the original keys (ROLE, REQUIRED, ROLECOLUMN), which older readers ignore; a
  // file without them loads with these defaults and the roles are guessed (resolveItemRole).
  bool RoleSet = false; // Role and Required hold a choice: read from the file or resolved
  ItemRole Role = ItemRole::Text;
  bool Required = false; // an empty field of this item is a finding of the check
  int RoleColumn = 0;    // the CSV column (0: none) the role was chosen for
  // Role options, each a key of its own written only once it differs from its default (HONORIFIC,
  // HONORIFICCOLUMN, JOINTCOLUMN, FIXEDTEXT, NUMBERSTYLE, BARCODESIZE, POSTBOX, UPRIGHTLETTERS,
  // WRAP, JOINCOLUMN, JOINTHONORIFICCOLUMN, COLOR, FRAME).
  RoleOptions Options;

  bool operator==(const TCardFld &) const = default;
};

inline constexpr int CardFldCount = 15;
inline constexpr int CsvFldCount = 10;

// The per-user data folder, always ending in "/"; holds POSTCSV.INI and Zetrax.plv.
extern QString DataFolder;
// Items 1..15; entry 0 is unused so that item n is CardFlds[n].
extern std::array<TCardFld, CardFldCount + 1> CardFlds;
extern double PaperLeft; // print position adjustment across, millimetres
extern double PaperTop;  // print position adjustment down, millimetres
extern double LabelLeft; // kept and written back unchanged
extern double LabelTop;  // kept and written back unchanged
extern int LabelCol;     // labels across the sheet
extern int LabelRow;     // labels down the sheet
extern int LabelTopSp;   // sheet margins and gaps, tenth-millimetres
extern int LabelBotSp;
extern int LabelLefSp;
extern int LabelRigSp;
extern int LabelTateSp; // gap between label rows
extern int LabelYokoSp; // gap between label columns
// The sheet chosen from the sheet list ("maker/product"), empty for values set by hand. Stored
// as LABEL SHEET, a key the original program never reads.
extern QString LabelSheet;
// The sheet's paper by its keyword ("A4", "postcard", "double_postcard"), empty for A4. Stored
// as LABEL PAPER, written once it was anything but A4.
extern QString LabelPaper;
// 郵便番号枠なし: on an envelope without printed boxes the postal code prints as text at the top
// right (label/PostalCodeText.h) instead of into the boxes. Stored as LABEL NOPOSTBOX, written
// once it was set.
extern bool LabelNoPostBox;
extern int LblHeight; // one label, tenth-millimetres; computed by the designer, never stored
extern int LblWidth;
extern QString CsvName;
// Items 1..10: the 1-based CSV column feeding item i; 0 or -1 = none. Entry 0 unused.
extern std::array<int, CsvFldCount + 1> CsvFld;
extern int CsvFsu;   // 1-based column with the copies of each record; 0 or -1 = none
extern bool CsvHead; // the first line is a header
// The sheet of a workbook CsvName that holds the records, stored as POSTCSV CSVSHEET (older
// readers ignore it); empty for the workbook's first visible sheet.
extern QString CsvSheet;

// DataFolder + "POSTCSV.INI", or SettingsFileOverride while it is set.
QString SettingsFilePath();
// A layout file is a file of the settings format: while this names one, the routines below read
// and write it instead of POSTCSV.INI (label::namedlayouts sets it for one read or write).
extern QString SettingsFileOverride;

// Fills every stored global from the settings file, writing the default file first when there
// is none. False (globals untouched) when the default file cannot be written or the file cannot
// be read.
bool ReadSettingsFile();
// What the last successful ReadSettingsFile found damaged and read as the default instead, one
// line each ("[LABEL] にないキー: COL, ROW", "読めない行: 3", ...); empty for a sound file.
QStringList SettingsFileDamage();
// Creates DataFolder when missing and (over)writes the default settings file.
bool WriteDefaultSettingsFile();
// Writes the item, PAPER and LABEL keys; nothing else in the file changes.
bool SaveLabelSettings();
// Writes the POSTCSV keys; nothing else in the file changes.
bool SaveCsvSettings();
// The writes above are true only when the new file is complete on disk; on false the old file
// is untouched and this gives the file and the system's reason ("path: reason").
QString SettingsFileError();

// Replaces `Strings` with the installed outline font families: with `Sorted`, sorted without
// regard to case in the locale's collation and de-duplicated; "@" vertical forms only with
// `WithVertical`.
void GetFontList(QStringList &Strings, bool Sorted, bool WithVertical);

// The user's configuration folder (~/.config), the counterpart of the roaming application data.
QString GetAppDataFolder();
// The data folder for an application-data path: the path, a "/" when it has none, "ZETRAX/".
QString DataFolderFor(const QString &appData);
