#include "platform/picture.h"

#include <QPainter>

void Picture::play(QPainter &painter, const QRectF &target) const {
  if (pic_.isNull() || size_.width() <= 0 || size_.height() <= 0)
    return;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / size_.width(), target.height() / size_.height());
  painter.drawPicture(0, 0, pic_);
  painter.restore();
}

PictureRecorder::PictureRecorder(Picture &picture) : picture_(picture) {
  picture_.pic_ = QPicture();
  painter_ = std::make_unique<QPainter>(&picture_.pic_);
}

PictureRecorder::~PictureRecorder() { end(); }

void PictureRecorder::end() {
  if (!painter_)
    return;
  painter_->end();
  painter_.reset();
  // The frame, not the drawn content, is the picture's extent: replay maps it onto a target.
  picture_.pic_.setBoundingRect(QRect(QPoint(0, 0), picture_.size_));
}
