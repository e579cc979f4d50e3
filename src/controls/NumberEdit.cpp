#include "controls/NumberEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar Backspace = QLatin1Char('\b');
constexpr QChar Tab = QLatin1Char('\t');
constexpr QChar Enter = QLatin1Char('\r');
constexpr QChar Plus = QLatin1Char('+');
constexpr QChar Minus = QLatin1Char('-');

bool isSign(QChar c) {
  return c == Plus || c == Minus;
}
// ASCII digits only; QChar::isDigit would also take full-width and other scripts' digits.
bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isHexDigit(QChar c) {
  return isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
         (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}
bool holdsSign(const QString &text) {
  return text.contains(Plus) || text.contains(Minus);
}

// A full-width digit, sign or point as an input method types it, as its ASCII form; any other
// character as it is.
QChar foldedWidth(QChar c) {
  if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
    return QChar(u'0' + (c.unicode() - 0xFF10));
  switch (c.unicode()) {
  case 0xFF0E: // ．
    return QLatin1Char('.');
  case 0xFF0C: // ，
    return QLatin1Char(',');
  case 0xFF0D: // －
  case 0x2212: // −
    return QLatin1Char('-');
  case 0xFF0B: // ＋
    return QLatin1Char('+');
  default:
    return c;
  }
}

// The character a key types, as the edit's key filter sees it; null for keys that type nothing
// (arrows, Delete, function keys), which reach the edit unfiltered.
QChar typedCharacter(const QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Backspace:
    return Backspace;
  case Qt::Key_Tab:
    return Tab;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return Enter;
  case Qt::Key_Escape:
    return {}; // left to the window (closes a dialog)
  default:
    break;
  }
  const QString text = event->text();
  if (text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127)
    return {};
  return foldedWidth(text[0]);
}

} // namespace

TNumberEdit::TNumberEdit(QWidget *parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Text composed by an input method arrives without key presses and would miss the key filter.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // Dropped text would bypass the filter.
  setAcceptDrops(false);
  // Set before the signal is connected, so building the edit emits no OnChange.
  setText(QStringLiteral("0"));
  connect(this, &QLineEdit::textChanged, this, &TNumberEdit::Change);
}

NumberFormatSettings TNumberEdit::formatSettings() const {
  NumberFormatSettings s;
  s.numberType = FNumberType;
  s.validMinus = FValidMinus;
  s.comma = FComma;
  s.figure = FFigure;
  s.fixed = FFixed;
  s.roundMode = FRoundMode;
  s.limit = FLimit;
  s.limitOptions = FLimitOptions;
  s.min = FMin;
  s.max = FMax;
  s.zeroVisible = FZeroVisible;
  s.separators = separators();
  return s;
}

// The leading :: reaches the free function, which the member of the same name hides.
long double TNumberEdit::TextToValue(const QString &text) const {
  return ::TextToValue(text, FNumberType, FValidMinus, separators());
}

QString TNumberEdit::RoundToFigure(const QString &text, int figure) const {
  return ::RoundToFigure(text, figure, FRoundMode, separators());
}

// Not const: formatting can change the number, and FValue takes over the value that belongs to the
// returned text.
QString TNumberEdit::FormatValue() {
  const FormattedNumber formatted = FormatNumber(FValue, text(), formatSettings());
  FValue = formatted.value;
  return formatted.text;
}

// When the new text differs from the old, setText triggers Change, which parses it back into
// FValue and emits OnChange. When it is the same, neither happens.
void TNumberEdit::reformat() {
  writeText(FormatValue());
  update();
}

void TNumberEdit::writeText(const QString &text) {
  setText(text);
}

void TNumberEdit::writeTextQuietly(const QString &text) {
  // The old flag is put back rather than cleared, so a call made while Change is already silenced
  // does not switch it on again.
  const bool saved = FChangeSave;
  FChangeSave = true;
  setText(text);
  FChangeSave = saved;
}

long double TNumberEdit::heldWithinLimits(long double v) const {
  if (!FLimit)
    return v;
  if ((FLimitOptions & loMin) && v < FMin)
    v = FMin;
  if ((FLimitOptions & loMax) && v > FMax)
    v = FMax;
  return v;
}

void TNumberEdit::setValue(long double x) {
  FValue = heldWithinLimits(x);
  reformat();
}

// Keeps FMin <= FMax by pulling the minimum along: with limits 5 and 10, a new maximum of 3 makes
// both 3. NaN is refused, as no comparison with it would hold.
void TNumberEdit::setMax(long double x) {
  if (std::isnan(x))
    return;
  FMax = x;
  if (!(FMin <= x))
    FMin = x;
  // Only a value above the new maximum moves; one below Min is no business of Max.
  if (FLimit && (FLimitOptions & loMax) && !(FValue <= FMax)) {
    FValue = FMax;
    reformat();
  }
}

void TNumberEdit::setMin(long double x) {
  if (std::isnan(x))
    return;
  FMin = x;
  if (!(x <= FMax))
    FMax = x;
  // Written as a negation so that a NaN in FValue, which fails every comparison, is replaced by
  // the minimum too.
  if (FLimit && (FLimitOptions & loMin) && !(FValue >= FMin)) {
    FValue = FMin;
    reformat();
  }
}

void TNumberEdit::setFigure(int n) {
  FFigure = n;
  reformat();
}

void TNumberEdit::setFixed(bool on) {
  FFixed = on;
  reformat();
}

void TNumberEdit::setComma(bool on) {
  FComma = on;
  // Grouping changes how the number looks and not what it is, so no OnChange is emitted.
  writeTextQuietly(FormatValue());
  update();
}

void TNumberEdit::setLimit(bool on) {
  FLimit = on;
  if (on)
    reformat(); // FormatValue applies the limits first
}

void TNumberEdit::setLimitOptions(TLimitOptions options) {
  FLimitOptions = options;
  if (FLimit)
    reformat();
}

void TNumberEdit::setNumberType(TNumberType type) {
  if (type == FNumberType)
    return;
  // Must be set before the text is written, because Change parses that text by the current type:
  // the hexadecimal digits "10" mean 16, but would be read as ten under the decimal type.
  FNumberType = type;
  if (type == ntDecimal) {
    writeText(FloatToPlainText(FValue, separators()));
  } else if (FValidMinus) {
    // Signed magnitude, as the hexadecimal display with ValidMinus reads it back.
    const std::int64_t v = AsInt64();
    // Subtracting in unsigned arithmetic also works for the smallest 64-bit integer, whose
    // negation would overflow as a signed value.
    const std::uint64_t magnitude = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    writeText((v < 0 ? QStringLiteral("-") : QString()) + HexDigits(magnitude, FFigure));
  } else {
    // Without a minus sign, a negative number shows as its 32-bit two's complement: -1 becomes
    // eight F digits.
    writeText(HexDigits(std::uint32_t(IntValue()), FFigure));
  }
  update();
}

void TNumberEdit::setValidMinus(bool on) {
  FValidMinus = on;
  if (FNumberType == ntHex)
    reformat();
}

void TNumberEdit::setZeroVisible(bool on) {
  if (on == FZeroVisible)
    return;
  FZeroVisible = on;
  if (TextToValue(text()) == 0)
    reformat();
}

std::int64_t TNumberEdit::AsInt64() const {
  return HoldInt64(RoundToInteger(FValue, FRoundMode));
}

std::int32_t TNumberEdit::IntValue() const {
  return HoldInt32(RoundToInteger(FValue, FRoundMode));
}

// Built from FValue and not from the shown text, so neither FComma nor FFigure has a part in it.
QString TNumberEdit::AsText() const {
  if (FNumberType == ntDecimal)
    return FloatToGeneralText(FValue, separators());
  if (!FValidMinus)
    return HexDigits(std::uint32_t(AsInteger()), 1);
  const std::int64_t v = AsInt64();
  const std::uint64_t magnitude = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
  return (v < 0 ? QStringLiteral("-") : QString()) + HexDigits(magnitude, 1);
}

void TNumberEdit::Change() {
  if (FChangeSave)
    return;
  const QString t = text();
  // An emptied edit or a lone sign is an entry just begun; it counts as 0 and the text is left as
  // it is.
  if (t.isEmpty() || t == QStringLiteral("-") || t == QStringLiteral("+")) {
    FValue = 0;
  } else {
    FValue = TextToValue(t);
    if (FNumberType == ntDecimal) {
      QString shown = t;
      if (FComma) {
        shown = GroupThousands(t, separators());
        if (shown != t) {
          // Read before the text is replaced, since setText moves the cursor to the end. With ","
          // as separator, typing the 4 of "1234" gives "1,234" and the cursor goes from 4 to 5,
          // staying behind the 4.
          const int at = cursorPosition();
          writeTextQuietly(shown);
          const int moved = shown.size() > t.size() ? 1 : shown.size() < t.size() ? -1 : 0;
          setCursorPosition(std::clamp(at + moved, 0, int(shown.size())));
        }
      }
      // Only the value is rounded here; the digits typed stay in the text, so that rounding does
      // not disturb the typing.
      FValue = TextToValue(RoundToFigure(shown, FFigure));
    }
  }
  // Also an emptied text keeps the value within the limits.
  FValue = heldWithinLimits(FValue);
  // The text is not corrected here: with an upper limit of 100, typing 250 holds FValue at 100
  // while the edit still shows 250.
  emit OnChange();
}

// Where the next character will land: typing replaces a selection, so its start counts and not the
// cursor, which may stand at either end.
int TNumberEdit::caret() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TNumberEdit::integerPartFull() const {
  const QString t = text();
  qsizetype point = t.indexOf(separators().decimal);
  if (point < 0)
    point = t.size();
  // Signs and thousands separators are not counted: "-1,234" has four digits.
  const auto digits = std::count_if(t.begin(), t.begin() + point, isDigit);
  return digits >= FMaxIntLength;
}

bool TNumberEdit::IsValidKey(QChar key) const {
  const bool control = key == Backspace || key == Tab || key == Enter;
  if (FNumberType == ntHex) {
    if (control || isHexDigit(key))
      return true;
    if (key == Minus)
      return FValidMinus;
    // A hexadecimal text never shows a plus; the key is let through only so that setSign can take
    // a minus away.
    if (key == Plus)
      return text().startsWith(Minus);
    return false;
  }
  const NumberSeparators sep = separators();
  if (!(control || isSign(key) || isDigit(key) || key == sep.decimal))
    return false;
  // A limit of zero or less means none. With a limit of 3 and the text "123.4", a digit is refused
  // with the caret at 3, before the point, and accepted at 4, behind it.
  if (FMaxIntLength <= 0 || control || isSign(key) || key == sep.decimal || !integerPartFull())
    return true;
  const QString t = text();
  const qsizetype point = t.indexOf(sep.decimal);
  if (point >= 0 && caret() > point)
    return true; // typing into the decimals
  if (!hasSelectedText())
    return false;
  const QString selected = selectedText();
  // Replacing a single sign or separator frees no digit, so a new digit there would still make the
  // integer part longer.
  const bool lone = selected.size() == 1 && (isSign(selected[0]) || selected[0] == sep.decimal ||
                                             selected[0] == sep.thousands);
  // Typing over selected digits of the integer part does not lengthen it.
  return !lone && (point < 0 || selectionStart() < point);
}

void TNumberEdit::keyPressEvent(QKeyEvent *event) {
  // Comes before the Ctrl branch, which would hand the key to QLineEdit and its unfiltered paste.
  if (event->matches(QKeySequence::Paste)) {
    pasteFiltered(QClipboard::Clipboard);
    event->accept();
    return;
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const QChar key = typedCharacter(event);
  if (ctrl || key.isNull() || isReadOnly()) {
    // Ctrl combinations are always let through (copy, cut, undo); a read-only edit changes
    // nothing, not even its sign.
    QLineEdit::keyPressEvent(event);
    if (ctrl && !isReadOnly() && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
      FKeyin = true;
    return;
  }
  if (!IsValidKey(key)) {
    // An event left unaccepted would travel on to the parent widget.
    event->accept();
    return;
  }
  KeyPress(key, event);
}

void TNumberEdit::KeyPress(QChar key, QKeyEvent *event) {
  if (isSign(key)) {
    setSign(key);
    event->accept();
    return;
  }
  const QChar decimal = separators().decimal;
  if (key == decimal && text().contains(decimal)) {
    event->accept();
    return;
  }
  if (event->text() != QString(key)) {
    // A full-width character goes in as its ASCII form.
    QKeyEvent folded(event->type(), event->key(), event->modifiers(), QString(key),
                     event->isAutoRepeat(), ushort(event->count()));
    QLineEdit::keyPressEvent(&folded);
  } else {
    QLineEdit::keyPressEvent(event);
  }
  FKeyin = true;
}

void TNumberEdit::inputMethodEvent(QInputMethodEvent *event) {
  // What an input method commits is typed key by key through the same filter; its preedit text
  // (the characters still being composed) is not shown in a number.
  const QString commit = event->commitString();
  if (commit.isEmpty() || isReadOnly()) {
    event->accept();
    return;
  }
  for (const QChar c : commit) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    keyPressEvent(&key);
  }
  event->accept();
}

// "+" and "-" never enter the text where typed: they set, swap or remove the sign in front.
void TNumberEdit::setSign(QChar key) {
  QString t = text();
  int at = caret();
  // A selection that starts at the front is replaced by the sign; one that starts further in
  // stays, as the sign does not go there.
  if (at == 0 && hasSelectedText())
    t.remove(0, selectedText().size());
  if (key == Plus && FNumberType == ntHex && t.contains(Minus)) {
    t.remove(0, 1);
  } else if (holdsSign(t)) {
    // The same sign again removes it, the other one swaps it: "-5" becomes "5" on minus and "+5"
    // on plus.
    if (t.startsWith(key)) {
      t.remove(0, 1);
      --at;
    } else if (t.startsWith(key == Plus ? Minus : Plus)) {
      t[0] = key;
    }
  } else {
    t.prepend(key);
    ++at;
  }
  writeText(t);
  // Removing a sign with the caret at 0 leaves at on -1, hence the clamp.
  setCursorPosition(std::clamp(at, 0, int(t.size())));
}

void TNumberEdit::pasteFiltered(QClipboard::Mode mode) {
  if (isReadOnly())
    return;
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  if (pasted.isEmpty())
    return;
  // The paste is put together in a copy and written once, so Change sees only the finished text.
  // The widget's selection stays untouched meanwhile, so caret() and selectionStart() still agree.
  QString t = text();
  int at = caret();
  if (hasSelectedText())
    t.remove(selectionStart(), selectedText().size());
  // Nothing may land in front of a sign.
  for (qsizetype i = at; i < t.size(); ++i)
    if (isSign(t[i]))
      return;
  const QChar decimal = separators().decimal;
  // Taken after the selection is gone from the copy, so a selected sign can be replaced by a
  // pasted one. Once a sign is inserted, at is 1 and no second sign gets in.
  const bool signless = !holdsSign(t);
  for (QChar c : pasted) {
    bool accepted;
    if (FNumberType == ntHex)
      accepted = isHexDigit(c);
    else
      accepted = isDigit(c) || (c == decimal && !t.contains(decimal)) ||
                 (isSign(c) && at == 0 && signless);
    // Refused characters are skipped and the rest is kept: "1a2" pasted into an empty decimal edit
    // gives "12".
    if (accepted)
      t.insert(at++, c);
  }
  writeText(t);
  setCursorPosition(std::clamp(at, 0, int(t.size())));
}

void TNumberEdit::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  // Focus coming back from a popup or another window is no new entry into the edit.
  if (FEntered)
    return;
  FEntered = true;
  if (FAutoSelect)
    selectAll();
  else
    end(false);
  emit OnEnter();
  // Cleared after OnEnter, so that only input from here on marks the edit as modified.
  FKeyin = false;
}

void TNumberEdit::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  // A popup (the context menu) or another window taking the focus leaves the edit entered.
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
    return;
  FEntered = false;
  // Stays set until OnExit has returned, so neither the reformatting nor a text written by a
  // handler emits OnChange.
  FChangeSave = true;
  FValue = TextToValue(text());
  setText(FormatValue());
  // Must follow setText, which clears the modified flag.
  setModified(FKeyin);
  emit OnExit();
  FChangeSave = false;
}

void TNumberEdit::contextMenuEvent(QContextMenuEvent *event) {
  QMenu *menu = createStandardContextMenu();
  // The menu's paste would insert the clipboard unfiltered. Older Qt names none of the menu's
  // actions, so the paste entry is also known by its (translated) caption.
  const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction *action : menu->actions()) {
    // The caption may carry its shortcut after a tab, so only the part before the tab is compared.
    if (action->objectName() != QLatin1String("edit-paste") &&
        action->text().section(QLatin1Char('\t'), 0, 0) != pasteCaption)
      continue;
    // Cuts the action's connection to QLineEdit's own paste; otherwise both pastes would run.
    action->disconnect(this);
    connect(action, &QAction::triggered, this, [this] { pasteFiltered(QClipboard::Clipboard); });
  }
  // popup returns at once while the menu is still open, so the menu has to delete itself when it
  // closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TNumberEdit::mouseReleaseEvent(QMouseEvent *event) {
  // A middle click pastes the X11 selection; it goes through the same filter.
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    pasteFiltered(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TNumberEdit::changeEvent(QEvent *event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::LocaleChange)
    reformat(); // the text still carries the old separators; Value does not
}
