#pragma once
// Vector pictures of pages: drawing recorded through QPainter into a display list kept in
// memory, and replayed onto a screen image, another picture or the printer.
//
// A picture has a frame: its size in its own device units (0, 0)–(width, height), and a
// physical size in hundredths of a millimetre. Replaying stretches the frame onto a target
// rectangle, so what was recorded at a point of the frame lands at the same proportion of the
// target, whatever the target's resolution.
//
// The list keeps what the painter handed to its engine: every state change (pen, brush, font,
// transform, clip, hints, ...) and every drawing (shapes, pixmaps, images, text by its
// characters), as Qt's own implicitly shared values: nothing is serialised, so recording costs
// little more than the copies. Shaped glyph runs reach no paint engine with their glyphs, so
// they are drawn through drawGlyphRun() below, which keeps them whole.
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <memory>

class QGlyphRun;
class QPaintDevice;
class QPainter;

namespace picture_detail {
struct DisplayList;
class RecordingDevice;
} // namespace picture_detail

class Picture {
public:
  Picture() = default;

  // The physical size, hundredths of a millimetre. The frame (device units) is the same number
  // of units: one device unit of a page picture is 0.01 mm.
  QSize sizeHundredthsMm() const { return size_; }
  void setSizeHundredthsMm(QSize s) { size_ = s; }
  int width() const { return size_.width(); }
  int height() const { return size_.height(); }

  // True when nothing has been recorded (never recorded, or nothing drawn).
  bool isEmpty() const;

  // Plays the picture onto `painter` with its frame stretched onto `target` (in the painter's
  // current coordinates); a negative width or height turns it over along that axis. What the
  // picture draws stays inside the clip `painter` has when play() begins, whatever clips the
  // picture sets or removes. The painter's state is as before when play() returns.
  void play(QPainter &painter, const QRectF &target) const;

  // True when `device` is a picture being recorded.
  static bool isRecording(const QPaintDevice *device);

private:
  friend class PictureRecorder;
  // Shared between copies: a recorded list is never changed, a new recording makes a new one.
  std::shared_ptr<const picture_detail::DisplayList> list_;
  QSize size_;
};

// An open recording: a painter on the picture. Opening a recorder on a picture starts it
// afresh (the picture is empty while recording); what is drawn becomes its content when the
// recorder ends (end() or destruction).
class PictureRecorder {
public:
  explicit PictureRecorder(Picture &picture);
  ~PictureRecorder();
  PictureRecorder(const PictureRecorder &) = delete;
  PictureRecorder &operator=(const PictureRecorder &) = delete;

  QPainter *painter() { return painter_.get(); }
  void end();

private:
  Picture &picture_;
  std::unique_ptr<picture_detail::RecordingDevice> device_;
  std::unique_ptr<QPainter> painter_;
};

// Draws `run` with its origin at `at` in the painter's present coordinates, as
// QPainter::drawGlyphRun does. On a picture being recorded the run is kept as glyphs with what
// the painter's state means for it at this moment (transform, clip, pen, hints, opacity,
// composition), and replayed the same way; every glyph run drawn on a canvas goes through here.
void drawGlyphRun(QPainter &painter, QPointF at, const QGlyphRun &run);

// True when `painter` draws a document that carries text (a PDF, a printer's job) or a picture
// that may be played onto one: where drawHiddenGlyphRun() draws anything.
bool takesHiddenText(const QPainter &painter);
// Draws `run` as text that shows nowhere: a document's reader finds its characters (to copy or
// search them) where the run lies, but no ink is made. On a document the run is drawn inside a
// clip outside the page (Qt's PDF writer offers no invisible text mode, and a transparent pen
// would make every printed page transparent, which PostScript printing turns into a bitmap);
// a picture keeps it and plays it the same way; any other device draws nothing.
void drawHiddenGlyphRun(QPainter &painter, QPointF at, const QGlyphRun &run);

// A page's text without ink gathered into one block: while a HiddenTextPage is open on a
// painter that draws a document, drawHiddenGlyphRun() keeps its runs, and close() draws them all
// in one clip and one saved state (a state and a clip for each run cost more than the glyphs
// themselves). Close it before the page ends. Runs kept in order stay in order, so a reader
// still joins a column's characters into one word.
class HiddenTextPage {
public:
  explicit HiddenTextPage(QPainter &painter);
  HiddenTextPage(const HiddenTextPage &) = delete;
  HiddenTextPage &operator=(const HiddenTextPage &) = delete;
  ~HiddenTextPage();
  void close();

private:
  QPainter *painter_;
};
// True when drawHiddenGlyphRun() on `painter` gathers its runs into an open HiddenTextPage.
bool gathersHiddenText(const QPainter &painter);
