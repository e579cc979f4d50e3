/*
 * Turns the bytes of a file or Qt resource into a TPicture, the file extension choosing the
 * decoder. The load functions empty the target first and assign to it after a successful decode,
 * so a failure leaves an empty picture and a reason in the error text. Limits are applied in
 * stages: the file's size before it is read, then a raster picture's pixel count.
 */
#include "preview/plPictFile.h"

#include "preview/plJpeg.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

int TPicture::Width() const {
  switch (kind_) {
  case pkBitmap:
  case pkGraphic:
    return image_.width();
  case pkMetafile:
    // AssignMetafile sets this kind for a non-null pointer alone, so no null test is needed.
    return metafile_->width();
  case pkNone:
    break;
  }
  return 0;
}

int TPicture::Height() const {
  switch (kind_) {
  case pkBitmap:
  case pkGraphic:
    return image_.height();
  case pkMetafile:
    return metafile_->height();
  case pkNone:
    break;
  }
  return 0;
}

void TPicture::AssignBitmap(QImage image) {
  // Clear drops the data of the previous kind. The argument is the function's own QImage, so
  // passing in this picture's Image() works too.
  Clear();
  image_ = std::move(image);
  // Tests the member because the argument has been moved from; a null image leaves the picture
  // empty.
  kind_ = image_.isNull() ? pkNone : pkBitmap;
}

void TPicture::AssignGraphic(QImage image) {
  Clear();
  image_ = std::move(image);
  kind_ = image_.isNull() ? pkNone : pkGraphic;
}

void TPicture::AssignMetafile(std::shared_ptr<const Picture> picture) {
  Clear();
  metafile_ = std::move(picture);
  kind_ = metafile_ ? pkMetafile : pkNone;
}

void TPicture::Clear() {
  kind_ = pkNone;
  image_ = QImage();
  metafile_.reset();
}

namespace {

QString tooLarge(qint64 maxPixels) {
  return QStringLiteral("画像が大きすぎます（%1 画素を超えています）。").arg(maxPixels);
}

bool loadSvg(const QByteArray &bytes, TPicture &pict, QString &error) {
  QSvgRenderer renderer(bytes);
  const QSize size = renderer.defaultSize();
  if (!renderer.isValid() || size.isEmpty()) {
    error = QStringLiteral("SVG データを解読できません。");
    return false;
  }
  auto picture = std::make_shared<Picture>();
  // The SVG's default size goes in unscaled and is also the target rectangle below, so frame and
  // drawing agree.
  picture->setSizeHundredthsMm(size);
  {
    // The inner block destroys the recorder before the picture is handed on.
    PictureRecorder recorder(*picture);
    renderer.render(recorder.painter(), QRectF(QPointF(0, 0), QSizeF(size)));
  }
  pict.AssignMetafile(std::move(picture));
  return true;
}

bool loadRaster(const QByteArray &bytes, const QString &suffix, TPicture &pict, QString &error,
                qint64 maxPixels) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, suffix.toLower().toLatin1());
  const QSize size = reader.size();
  // The size is invalid when the format cannot tell it in advance, and the check is then left to
  // the one after decoding. The product is 64-bit because 50,000 x 50,000 exceeds an int.
  if (size.isValid() && qint64(size.width()) * size.height() > maxPixels) {
    error = tooLarge(maxPixels);
    return false;
  }
  QImage image;
  if (!reader.read(&image)) {
    error = QStringLiteral("画像データを解読できません（%1）。").arg(reader.errorString());
    return false;
  }
  if (qint64(image.width()) * image.height() > maxPixels) {
    error = tooLarge(maxPixels);
    return false;
  }
  // The reader was given the suffix in lower case, so "BMP" and "bmp" both match here.
  if (reader.format() == "bmp")
    pict.AssignBitmap(std::move(image));
  else
    pict.AssignGraphic(std::move(image));
  return true;
}

bool readWhole(QFile &file, QByteArray &bytes, QString &error) {
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return false;
  }
  // Tested before readAll, so an oversized file is not brought into memory.
  if (file.size() > MaxPictFileBytes) {
    error =
        QStringLiteral("ファイルが大きすぎます（%1 バイトを超えています）。").arg(MaxPictFileBytes);
    return false;
  }
  bytes = file.readAll();
  // readAll has no failure result of its own; a read that broke off shows up in the file's error
  // state.
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString();
    return false;
  }
  return true;
}

} // namespace

bool LoadPictBytes(const QByteArray &bytes, const QString &suffix, TPicture &pict, QString &error,
                   qint64 maxPixels) {
  pict.Clear();
  error.clear();
  if (bytes.isEmpty()) {
    error = QStringLiteral("ファイルが空です。");
    return false;
  }
  // Upper case makes the match independent of case. "JPEG" is not "JPG" and goes to Qt's readers.
  const QString ext = suffix.toUpper();
  if (ext == QLatin1String("JPG")) {
    QImage image;
    if (!DecodeJpeg(bytes, image, error, maxPixels))
      return false;
    pict.AssignGraphic(std::move(image));
    return true;
  }
  if (ext == QLatin1String("SVG"))
    return loadSvg(bytes, pict, error);
  return loadRaster(bytes, suffix, pict, error, maxPixels);
}

bool LoadPictFile(const QString &fileName, TPicture &pict, QString &error, qint64 maxPixels) {
  pict.Clear();
  QFile file(fileName);
  QByteArray bytes;
  if (!readWhole(file, bytes, error))
    return false;
  // suffix() is the part after the last dot, so "a.b.jpg" loads as "jpg".
  return LoadPictBytes(bytes, QFileInfo(fileName).suffix(), pict, error, maxPixels);
}

bool LoadJpegResource(const QString &name, TPicture &pict, QString &error) {
  pict.Clear();
  QFile file(QStringLiteral(":/JPEG/") + name);
  if (!file.exists()) {
    error = QStringLiteral("リソースがありません。");
    return false;
  }
  QByteArray bytes;
  if (!readWhole(file, bytes, error))
    return false;
  // A resource is decoded as JPEG whatever its name ends in.
  QImage image;
  if (!DecodeJpeg(bytes, image, error, MaxPictPixels))
    return false;
  pict.AssignGraphic(std::move(image));
  return true;
}
