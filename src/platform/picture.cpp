#include "platform/picture.h"

#include <QPainter>

void Picture::play(QPainter &painter, const QRectF &target) const {
  if (pic_.isNull() || size_.width() <= 0 || size_.height() <= 0)
    return;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / size_.width(), target.height() / size_.height());
  // QPicture replays in the target device's logical inches: it scales by the target's logical
  // resolution over its own. Undo that, so that one frame unit is one unit of `target`.
  if (const QPaintDevice *dev = painter.device()) {
    if (dev->logicalDpiX() > 0 && dev->logicalDpiY() > 0)
      painter.scale(double(pic_.logicalDpiX()) / dev->logicalDpiX(),
                    double(pic_.logicalDpiY()) / dev->logicalDpiY());
  }
  painter.drawPicture(0, 0, pic_);
  painter.restore();
}

PictureRecorder::PictureRecorder(Picture &picture) : picture_(picture) {
  picture_.pic_ = QPicture();
  painter_ = std::make_unique<QPainter>(&picture_.pic_);
}

PictureRecorder::~PictureRecorder() {
  end();
}

void PictureRecorder::end() {
  if (!painter_)
    return;
  painter_->end();
  painter_.reset();
  // The frame, not the drawn content, is the picture's extent: replay maps it onto a target.
  picture_.pic_.setBoundingRect(QRect(QPoint(0, 0), picture_.size_));
}
