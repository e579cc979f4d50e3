// Start-up to the first paint (startup_bench.sh): `bench_startup program` starts as the program
// does (startProgram(), the main window) and ends when the main window has been painted once;
// `bench_startup bare` shows a bare QWidget of the same size instead, the floor. Prints the
// milliseconds from entering main() to the end of the first paint. A third argument names a PNG
// file that receives the window as painted (to compare the window's look before and after a
// change of the start).
#include "app/FrmMainU.h"
#include "app/programstart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Ends the application once `window`'s first paint event has been handled.
class FirstPaint : public QObject {
public:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }

private:
  bool painted_ = false;
};

} // namespace

int main(int argc, char **argv) {
  QElapsedTimer clock;
  clock.start();
  const bool program = argc >= 2 && std::strcmp(argv[1], "program") == 0;
  if (argc < 2 || argc > 3 || (!program && std::strcmp(argv[1], "bare") != 0)) {
    std::fprintf(stderr, "usage: bench_startup program|bare [PNG]\n");
    return 2;
  }
  QApplication app(argc, argv);
  std::unique_ptr<QWidget> window;
  if (program) {
    startProgram();
    window = std::make_unique<TFrmMain>();
  } else {
    window = std::make_unique<QWidget>();
    window->resize(304, 173);
  }
  FirstPaint first;
  window->installEventFilter(&first);
  window->show();
  app.exec();
  std::printf("%.2f\n", double(clock.nsecsElapsed()) / 1e6);
  if (argc == 3 && !window->grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
