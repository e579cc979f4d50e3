#pragma once
// A one-line edit for numbers. It holds `Value` and shows it formatted (decimals and their
// rounding, thousands separators, or hexadecimal), filters typed keys and pasted text, keeps the
// value within optional limits and reads it back whenever the text changes. The separators are
// those of the widget's locale (QWidget::setLocale; by default the process's).
//
// Writes from code reformat the text; a text write raises OnChange unless it only regroups what
// the user typed or reformats at focus loss.
#include "controls/NumberFormat.h"

#include <QClipboard>
#include <QLineEdit>

#include <cstdint>

class TNumberEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TNumberEdit(QWidget *parent = nullptr);

  long double Value() const { return FValue; }
  void setValue(long double x);
  long double Min() const { return FMin; }
  // Raises Max when it would lie below; with limits on, a value below is raised to it.
  void setMin(long double x);
  long double Max() const { return FMax; }
  // Lowers Min when it would lie above; with limits on, a value above is lowered to it.
  void setMax(long double x);

  int Figure() const { return FFigure; }
  void setFigure(int n);
  bool Fixed() const { return FFixed; }
  void setFixed(bool on);
  bool Comma() const { return FComma; }
  void setComma(bool on);
  bool Limit() const { return FLimit; }
  void setLimit(bool on);
  TLimitOptions LimitOptions() const { return FLimitOptions; }
  void setLimitOptions(TLimitOptions options);
  TNumberType NumberType() const { return FNumberType; }
  void setNumberType(TNumberType type);
  int MaxIntLength() const { return FMaxIntLength; }
  void setMaxIntLength(int digits) { FMaxIntLength = digits; }
  TRoundMode RoundMode() const { return FRoundMode; }
  void setRoundMode(TRoundMode mode) { FRoundMode = mode; }
  bool ValidMinus() const { return FValidMinus; }
  void setValidMinus(bool on);
  bool ZeroVisible() const { return FZeroVisible; }
  void setZeroVisible(bool on);
  // Select the whole text when the edit gets the focus (else the caret goes to the end).
  bool AutoSelect() const { return FAutoSelect; }
  void setAutoSelect(bool on) { FAutoSelect = on; }

  // Value as a whole number: rounded by RoundMode, held within the 64-bit range.
  std::int64_t AsInt64() const;
  void setAsInt64(std::int64_t v) { setValue(v); }
  // AsInt64 held within the 32-bit range.
  std::int32_t AsInteger() const { return IntValue(); }
  void setAsInteger(std::int32_t v) { setValue(v); }
  std::int32_t IntValue() const;
  // Decimal: Value in the general form (an exponent below 1E-5 and from 1E15 on).
  // Hexadecimal: the whole value's digits, with "-" when the text shows one.
  QString AsText() const;
  // The display text for Value; applies the limits and rounding to Value itself.
  QString FormattedText() { return FormatValue(); }

signals:
  // The text changed and Value was read back from it.
  void OnChange();
  void OnEnter();
  void OnExit();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  // Full-width digits, signs and 「．」 (from the keyboard or an input method) count as ASCII.
  void inputMethodEvent(QInputMethodEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  NumberSeparators separators() const { return NumberSeparators::of(locale()); }
  NumberFormatSettings formatSettings() const;
  long double TextToValue(const QString &text) const;
  QString RoundToFigure(const QString &text, int figure) const;
  QString FormatValue();
  void reformat();
  void writeText(const QString &text);
  void writeTextQuietly(const QString &text);
  long double heldWithinLimits(long double v) const;
  void Change();
  // The start of the selection, or the caret when nothing is selected.
  int caret() const;
  bool IsValidKey(QChar key) const;
  bool integerPartFull() const;
  void KeyPress(QChar key, QKeyEvent *event);
  void setSign(QChar key);
  void pasteFiltered(QClipboard::Mode mode);

  bool FChangeSave = false;
  bool FValidMinus = false;
  bool FComma = false;
  int FFigure = -1;
  bool FFixed = false;
  bool FKeyin = false;
  bool FLimit = false;
  TLimitOptions FLimitOptions = TLimitOptions(loMax) | loMin;
  long double FMax = 0;
  int FMaxIntLength = 0;
  long double FMin = 0;
  TRoundMode FRoundMode = rmDown;
  long double FValue = 0;
  TNumberType FNumberType = ntDecimal;
  bool FZeroVisible = true;
  bool FAutoSelect = true;
  bool FEntered = false; // between the enter and the exit handling
};
