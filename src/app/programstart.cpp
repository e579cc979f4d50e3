#include "app/programstart.h"

#include "app/FrmInpTriU.h"
#include "app/FrmMainU.h"
#include "app/windowdefaults.h"
#include "csv/CsvCheck.h"
#include "designer/FrmCsvLabelSetU.h"
#include "gdi/fonts.h"
#include "platform/translations.h"
#include "settings/PostComonU.h"
#include "spooler/printerobject.h"

#include <QApplication>

void startProgram() {
  QApplication::setApplicationName(QStringLiteral("Zettora"));
  loadJapaneseTranslations(*qApp);
  fonts::installFaceSubstitutions();
  // Message boxes, dialogs and the preview window of the layers below the widget line.
  installWindowDefaults();
  DataFolder = DataFolderFor(GetAppDataFolder());
  TPrinter::setPdfFolderFile(SettingsFilePath());
  installWindowOpeners();
}

void installWindowOpeners() {
  TFrmMain::setMappingDialogOpener([](QWidget *owner) {
    TFrmInpTri dialog(owner);
    dialog.exec();
  });
  // The designer opens the mapping dialog too, and reads the file again when it was updated.
  TFrmCsvLabelSet::setMappingOpener([](QWidget *owner) {
    TFrmInpTri dialog(owner);
    return dialog.exec() == QDialog::Accepted;
  });
  TFrmMain::setDesignerOpener([](QWidget *owner) {
    TCsvLines lines;
    if (!CheckCsvSettings(owner, &lines))
      return; // the check has told the user why
    TFrmCsvLabelSet designer(owner);
    designer.useCheckedLines(std::move(lines));
    designer.exec();
  });
}
