#pragma once
// One colour set of the decorated button: background (or gradient) and frame colours. Every
// write that changes a value calls the change handler, through which the button repaints.
#include <QColor>

#include <functional>

class TShineBtnColors {
public:
  // The defaults are the system colours of a button face and its frame, and a blue gradient end.
  TShineBtnColors();
  // The handler is cleared first, so that nothing is told about the set going away.
  ~TShineBtnColors() { OnChange = nullptr; }
  TShineBtnColors(const TShineBtnColors &) = delete;
  TShineBtnColors &operator=(const TShineBtnColors &) = delete;

  QColor Color() const { return FColor; }
  QColor Highlight() const { return FHighlight; }
  QColor Shadow() const { return FShadow; }
  QColor DarkShadow() const { return FDarkShadow; }
  QColor GradColor() const { return FGradColor; }
  bool GradVertical() const { return FGradVertical; }
  bool Gradation() const { return FGradation; }

  void setColor(const QColor &v) { change(FColor, v); }
  void setHighlight(const QColor &v) { change(FHighlight, v); }
  void setShadow(const QColor &v) { change(FShadow, v); }
  void setDarkShadow(const QColor &v) { change(FDarkShadow, v); }
  void setGradColor(const QColor &v) { change(FGradColor, v); }
  void setGradVertical(bool v) { change(FGradVertical, v); }
  void setGradation(bool v) { change(FGradation, v); }

  // Copies all seven values from `Source`, then calls this set's change handler (once, even
  // when nothing differed).
  void Assign(const TShineBtnColors &Source);
  // Copies all seven values into `Dest`, then calls that set's change handler.
  void AssignTo(TShineBtnColors &Dest) const;

  std::function<void()> OnChange;

private:
  template <typename T> void change(T &field, const T &value) {
    if (field == value)
      return;
    field = value;
    if (OnChange)
      OnChange();
  }
  void copyValuesTo(TShineBtnColors &Dest) const;

  QColor FColor;
  QColor FHighlight;
  QColor FShadow;
  QColor FDarkShadow;
  QColor FGradColor;
  bool FGradVertical = false;
  bool FGradation = false;
};
