// GoogleTest entry for every test binary: a QApplication on the offscreen platform, the IPA
// faces standing for the Windows ones, and settings kept away from the user's own files.
#include "platform/fonts.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  fonts::installFaceSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
