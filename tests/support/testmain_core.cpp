// GoogleTest entry for the tests of the folders below the widget line: a QGuiApplication, so a
// widget made by the code under test ends the binary at once. A message box that no script
// answers has no window to show in: it fails the test, as an unexpected modal window fails a
// test of windows, and is answered as nobody's answer (msgbox::safeAnswer).
#include "platform/messagebox.h"
#include "support/testenv.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QTemporaryDir home;
  prepareTestProcess(home);
  QGuiApplication app(argc, argv);
  prepareTestApplication();
  msgbox::setWindow([](const msgbox::Shown &box, QObject *) {
    ADD_FAILURE() << "unexpected message box: " << box.text.toStdString();
    return msgbox::safeAnswer(box.buttons);
  });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
