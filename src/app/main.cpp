// Program entry: fixes the data folder and runs the main window until it closes.
#include "app/FrmMainU.h"
#include "app/programstart.h"
#include "platform/tempfiles.h"

#include <QApplication>

int main(int argc, char *argv[]) {
  // A file-size limit or an interrupt must not end the program mid-write without a word or
  // with its temporary files left beside the user's files.
  tempfiles::ignoreFileSizeSignal();
  tempfiles::removeOnInterrupt();
  QApplication app(argc, argv);
  startProgram();
  TFrmMain main;
  main.show();
  return app.exec();
}
