#pragma once
// Vector pictures of pages: drawing recorded through QPainter into a QPicture and replayed onto
// a screen image, another picture or the printer.
//
// A picture has a frame: its size in its own device units (0, 0)–(width, height), and a
// physical size in hundredths of a millimetre. Replaying stretches the frame onto a target
// rectangle, so what was recorded at a point of the frame lands at the same proportion of the
// target, whatever the target's resolution.
#include <QPicture>
#include <QSize>

#include <memory>

class QPainter;

class Picture {
public:
  Picture() = default;

  // The physical size, hundredths of a millimetre. The frame (device units) is the same number
  // of units: one device unit of a page picture is 0.01 mm.
  QSize sizeHundredthsMm() const { return size_; }
  void setSizeHundredthsMm(QSize s) { size_ = s; }
  int width() const { return size_.width(); }
  int height() const { return size_.height(); }

  bool isEmpty() const { return pic_.isNull(); }
  const QPicture &data() const { return pic_; }

  // Plays the picture onto `painter` with its frame stretched onto `target` (in the painter's
  // current coordinates); a negative width or height turns it over along that axis.
  void play(QPainter &painter, const QRectF &target) const;

private:
  friend class PictureRecorder;
  QPicture pic_;
  QSize size_;
};

// An open recording: a painter on the picture. Opening a recorder on a picture starts it
// afresh; what is drawn becomes its content when the recorder ends (end() or destruction).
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
  std::unique_ptr<QPainter> painter_;
};
