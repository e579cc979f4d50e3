// Program entry: fixes the data folder and runs the main window until it closes.
#include "app/FrmMainU.h"
#include "csv/CsvCheck.h"
#include "app/FrmInpTriU.h"
#include "app/windowdefaults.h"
#include "designer/FrmCsvLabelSetU.h"
#include "gdi/fonts.h"
#include "spooler/printerobject.h"
#include "platform/tempfiles.h"
#include "platform/translations.h"
#include "settings/PostComonU.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  // A file-size limit or an interrupt must not end the program mid-write without a word or
  // with its temporary files left beside the user's files.
  tempfiles::ignoreFileSizeSignal();
  tempfiles::removeOnInterrupt();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zettora"));
  loadJapaneseTranslations(app);
  fonts::installFaceSubstitutions();
  // Message boxes, dialogs and the preview window of the layers below the widget line.
  installWindowDefaults();
  DataFolder = DataFolderFor(GetAppDataFolder());
  TPrinter::setPdfFolderFile(SettingsFilePath());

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

  TFrmMain main;
  main.show();
  return app.exec();
}
