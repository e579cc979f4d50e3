#pragma once
// The preview component's windows as it drives them, declared here so that the component needs
// no window library: the preview window (TplPrevForm) through TplPrevWindow, and the program's
// top-level windows (found by name, a preview window made, any window shown modally or closed)
// through TplPrevWindows. The window layer implements both (previewform/plPrevWindows.h) and
// the program installs it. Without it (a program without windows) the component finds and
// makes no window: ShowModal, Show, Display and Close do nothing, Print prints all the same.
#include <QObject>
#include <QString>

class TCustomplPrev;

class TplPrevWindow {
public:
  virtual ~TplPrevWindow() = default;
  // Links the component (ignored for null) and, while the window is hidden, applies its window
  // settings.
  virtual void setplPrev(TCustomplPrev *Value) = 0;
  virtual void Show() = 0;
  // Shows the window modally and returns its modal result.
  virtual int ShowModal() = 0;
  // Shows the component's current page.
  virtual void DrawMetaImage() = 0;
  // The window's print and close buttons, as a click on them.
  virtual void PrintBtnClick() = 0;
  virtual void CloseBtnClick() = 0;
  // Shows the page picture with its frame, and its shadow when `shade`; or hides all three.
  virtual void setPageImageVisible(bool visible, bool shade) = 0;
};

#define TplPrevWindow_iid "zettora.preview.TplPrevWindow"
Q_DECLARE_INTERFACE(TplPrevWindow, TplPrevWindow_iid)

// The preview window behind `window`, or null when it is a window of another class.
inline TplPrevWindow *prevWindowOf(QObject *window) {
  return qobject_cast<TplPrevWindow *>(window);
}

class TplPrevWindows {
public:
  virtual ~TplPrevWindows() = default;
  // The first top-level window whose object name is `name`, compared case-insensitively; null
  // when there is none.
  virtual QObject *findTopLevel(const QString &name) = 0;
  // A new preview window, hidden, without owner: the caller frees it.
  virtual QObject *createPreviewWindow() = 0;
  virtual bool isVisible(QObject *window) = 0;
  // Shows `window` application-modal; returns once it is hidden or gone.
  virtual void showModal(QObject *window) = 0;
  // Closes `window` as its close button does.
  virtual void close(QObject *window) = 0;
};

// The windows every preview component uses; null until the window layer installs them. Not
// owned: the installed object lives as long as the process. setPrevWindows returns the windows
// installed before.
TplPrevWindows *prevWindows();
TplPrevWindows *setPrevWindows(TplPrevWindows *windows);
