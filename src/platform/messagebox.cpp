/*
 * Routes each message box to whoever can answer it. The handler and the window live in
 * function-local statics, and show() tries them in that order, falling back to stderr and an
 * answer worked out from the buttons alone. The caption is settled before the routing, so each
 * route sees the final title.
 */
#include "platform/messagebox.h"

#include <QCoreApplication>

#include <cstdio>
#include <utility>

namespace msgbox {

namespace {
Handler &handler() {
  static Handler h;
  return h;
}

Window &window() {
  static Window w;
  return w;
}

// No window to show the box in: the error stream is where a program without one says things.
void toErrorStream(const Shown &shown) {
  QString text = shown.text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QByteArray line = (shown.caption + QStringLiteral(": ") + text + u'\n').toUtf8();
  std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
  std::fflush(stderr);
}
} // namespace

void setHandler(Handler h) {
  handler() = std::move(h);
}

Window setWindow(Window w) {
  // The previous window is handed back so that a caller can install its own for a while and then
  // restore it.
  return std::exchange(window(), std::move(w));
}

QString defaultCaption(Icon icon) {
  switch (icon) {
  case Icon::Warning:
    return QStringLiteral("警告");
  case Icon::Information:
    return QStringLiteral("情報");
  case Icon::Confirmation:
    return QStringLiteral("確認");
  case Icon::Error:
    return QStringLiteral("エラー");
  case Icon::None:
    break;
  }
  return QCoreApplication::applicationName();
}

Result safeAnswer(Buttons buttons) {
  switch (buttons) {
  case Buttons::OkCancel:
  case Buttons::YesNoCancel:
    return Result::Cancel;
  case Buttons::YesNo:
    return Result::No;
  case Buttons::Ok:
    break;
  }
  return Result::Ok;
}

Result show(const QString &text, const QString &caption, Icon icon, Buttons buttons,
            QObject *parent) {
  const Shown shown{text, caption.isEmpty() ? defaultCaption(icon) : caption, icon, buttons};
  // An empty std::function tests false, which is how an unset handler lets the box through to the
  // window.
  if (handler())
    return handler()(shown);
  if (window())
    return window()(shown, parent);
  toErrorStream(shown);
  return safeAnswer(buttons);
}

} // namespace msgbox
