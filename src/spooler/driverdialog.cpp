/*
 * Passes the dialog model to an installed callback, looking at the runner slot before the window
 * slot on every call, so changes to either take effect at the next dialog.
 */
#include "spooler/driverdialog.h"

#include <cstdio>
#include <utility>

namespace {
// Built on first use, so it can be set even during static initialisation.
DriverDialogRunner &runnerSlot() {
  static DriverDialogRunner runner;
  return runner;
}

DriverDialogRunner &windowSlot() {
  static DriverDialogRunner window;
  return window;
}
} // namespace

void setDriverDialogRunner(DriverDialogRunner runner) {
  runnerSlot() = std::move(runner);
}

DriverDialogRunner setDriverDialogWindow(DriverDialogRunner window) {
  return std::exchange(windowSlot(), std::move(window));
}

int runDriverDialog(DriverDialogModel &m) {
  if (runnerSlot())
    return runnerSlot()(m);
  if (windowSlot())
    return windowSlot()(m);
  const QByteArray line =
      (m.printer + QStringLiteral(": プロパティのダイアログを表示できません。\n")).toUtf8();
  std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
  return 2;
}
