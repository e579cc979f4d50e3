#pragma once
// A field box of the label designer: a windowless-looking area on the card that shows one
// item's text in the item's font, horizontally or vertically, inside a 1-pixel frame.
//
// Its position and size are card pixels (96 per inch). For a horizontal box the width is the
// item's length and the height its thickness; a vertical box is the other way round, and turning
// a box vertical or back swaps its width and height so that it keeps its length.
#include "gdi/logfont.h"
#include "postal/CustomerBarcode.h"
#include "settings/ItemRole.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace gdi {
class Canvas;
}

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TPaintBoxEL : public QWidget {
  Q_OBJECT
public:
  using NotifyEvent = std::function<void(TPaintBoxEL *)>;
  using MouseEvent =
      std::function<void(TPaintBoxEL *, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)>;
  using MouseMoveEvent =
      std::function<void(TPaintBoxEL *, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y)>;

  explicit TPaintBoxEL(QWidget *parent = nullptr);

  // Writes that change the value raise Change; Tate also swaps width and height first.
  bool Tate() const { return FTate; }
  void setTate(bool value);
  bool Fit() const { return FFit; }
  void setFit(bool value);
  bool Bold() const { return FBold; }
  void setBold(bool value);
  bool Ita() const { return FIta; }
  void setIta(bool value);
  bool Turn() const { return FTurn; }
  void setTurn(bool value);
  TAlignment Alignment() const { return FAlignment; }
  void setAlignment(TAlignment value);

  // Plain values: writing them neither repaints nor raises anything.
  QString Moji;
  // A 氏名 item's 連名 for the record on the card: the second line (empty: none) and the start
  // of Moji whose length it is moved along by, so that it starts where Moji's given name does.
  QString JointMoji;
  QString JointLead;
  bool Post = false;
  int FontSize = 0;
  QColor LineColor = plainFrame();
  // The item's role, its 必須 tick and the CSV column they were chosen for (TCardFld).
  ItemRole Role = ItemRole::Text;
  bool Required = false;
  int RoleColumn = 0;
  // The role's options (TCardFld).
  RoleOptions Options;
  // A バーコード item's bars for the record on the card, drawn in place of Moji at its points;
  // none: Moji is drawn (what says there is no barcode).
  std::vector<postal::Bar> Bars;

  // Frame colours: grey for every box, blue for the selected one.
  static QColor plainFrame() { return {128, 128, 128}; }
  static QColor selectedFrame() { return {0, 0, 255}; }

  // Lines of text the box is thick: two for a 氏名 item with 連名.
  int lineCount() const { return Role == ItemRole::Name && Options.JointColumn > 0 ? 2 : 1; }

  // The box's font as the canvas draws it (height in card pixels, escapement for vertical).
  gdi::LogFont Font;

  NotifyEvent Change;
  NotifyEvent OnMouseEnter;
  NotifyEvent OnMouseLeave;
  NotifyEvent OnPaint;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseMoveEvent OnMouseMove;

  // The canvas of the paint in progress, or null outside a paint.
  gdi::Canvas *Canvas() const { return canvas_; }

  // Paints frame and text on `canvas` (the box's own pixels): the frame in LineColor over the
  // whole box, the text in black at its place for the alignment, cut at the box's edges.
  void drawContent(gdi::Canvas &canvas) const;
  // The length and height of the bars in card pixels, at the options' point size.
  QSizeF barcodeSize() const;
  // Where drawContent puts the top-left of the text cell, for a text of `tw` x `th` pixels.
  QPoint textOrigin(int tw, int th) const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void changed();
  void setFlag(bool &field, bool value);

  bool FTate = false;
  bool FFit = false;
  bool FBold = false;
  bool FIta = false;
  bool FTurn = false;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  gdi::Canvas *canvas_ = nullptr;
};
