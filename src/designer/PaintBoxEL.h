#pragma once
// A field box of the label designer: a windowless-looking area on the card that shows one
// item's text in the item's font, horizontally or vertically, inside a 1-pixel frame.
//
// Its position and size are card pixels (96 per inch). For a horizontal box the width is the
// item's length and the height its thickness; a vertical box is the other way round, and turning
// a box vertical or back swaps its width and height so that it keeps its length.
//
// The box is a view of one item of the label job (a TCardFld): its flags, font, role and options
// are the item's own fields, and every move, resize, show and hide of the box writes the item's
// position, length and visibility. What the box shows of a record (Moji, the bars) is its own.
#include "gdi/logfont.h"
#include "postal/CustomerBarcode.h"
#include "settings/ItemRole.h"
#include "settings/PostComonU.h"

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

  // A box of `item`, which must outlive it.
  TPaintBoxEL(TCardFld &item, QWidget *parent);

  // The item the box shows.
  TCardFld &item() { return item_; }
  const TCardFld &item() const { return item_; }

  // QWidget's geometry, written through to the item (card pixels; its length along the line).
  void move(int x, int y);
  void move(const QPoint &p) { move(p.x(), p.y()); }
  void resize(int w, int h);
  void resize(const QSize &s) { resize(s.width(), s.height()); }
  void setGeometry(int x, int y, int w, int h);
  void setGeometry(const QRect &r) { setGeometry(r.x(), r.y(), r.width(), r.height()); }
  // Shown or hidden with its item.
  void setVisible(bool visible) override;

  // Writes that change the value raise Change; Tate also swaps width and height first.
  bool Tate() const { return item_.Tate; }
  void setTate(bool value);
  bool Fit() const { return item_.Fit; }
  // The point size the card shows the text at: a Fit item's text shrunk as printing shrinks it
  // until it is no longer than the box, else the item's own size.
  int shownPoints(gdi::Canvas &canvas) const;
  void setFit(bool value);
  bool Bold() const { return item_.Bold; }
  void setBold(bool value);
  bool Ita() const { return item_.Italic; }
  void setIta(bool value);
  bool Turn() const { return FTurn; }
  void setTurn(bool value);
  // The item's stored alignment (0 left, 1 centre, 2 right); another number reads as left.
  TAlignment Alignment() const;
  void setAlignment(TAlignment value);

  // Plain values: writing them neither repaints nor raises anything.
  QString Moji;
  // A 氏名 item's 連名 for the record on the card: the second line (empty: none) and the start
  // of Moji whose length it is moved along by, so that it starts where Moji's given name does.
  QString JointMoji;
  QString JointLead;
  // The honorific of both lines of a 連名, drawn level after the longer name (empty: none, or in
  // the names themselves).
  QString JointHonorific;
  // The second line's own honorific (連名1敬称) when it differs (empty: JointHonorific).
  QString JointSecondHonorific;
  bool Post = false;
  QColor LineColor = plainFrame();
  // The item's own fields: its size in points, its role, its 必須 tick and the CSV column they
  // were chosen for, the role's options.
  int &FontSize;
  ItemRole &Role;
  bool &Required;
  int &RoleColumn;
  RoleOptions &Options;
  // A バーコード item's bars for the record on the card, drawn in place of Moji at its points;
  // none: Moji is drawn (what says there is no barcode).
  std::vector<postal::Bar> Bars;

  // Frame colours: grey for every box, blue for the selected one.
  static QColor plainFrame() { return {128, 128, 128}; }
  static QColor selectedFrame() { return {0, 0, 255}; }

  // Lines of text the box is thick: two for a 氏名 item with 連名 and for 折り返し.
  int lineCount() const { return itemLineCount(Role, Options); }

  // The box's font as the canvas draws it (height in card pixels, escapement for vertical), made
  // from the item's font when the designer builds it.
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
  // The item's position and length from the box's geometry.
  void writeGeometry();

  TCardFld &item_;
  gdi::LogFont shownFont(gdi::Canvas &canvas) const;
  int blockLength(gdi::Canvas &canvas) const;
  bool FTurn = false;
  gdi::Canvas *canvas_ = nullptr;
};
