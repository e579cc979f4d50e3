#pragma once
// The picture object of the picture drawing operations and the loading of picture files and
// the program's JPEG resources into it.
//
// A picture holds one of three kinds, which decide how it is drawn: a bitmap (BMP files),
// copied pixel by pixel; a vector picture (SVG files), played; or another raster picture (JPEG,
// PNG, GIF, icon), drawn stretched by the canvas. Sizes are pixels; a vector picture's size is
// its natural size at 96 pixels per inch.
#include "gdi/picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

// The largest picture decoded, in pixels: an A4 page scanned at 600 pixels per inch (4960 x
// 7016) fits; beyond it a file is refused from its header, before its pixels are allocated,
// so that a damaged or hostile file cannot make the process take gigabytes (30,000 x 30,000
// would be 3.6 GB of pixels).
inline constexpr qint64 MaxPictPixels = 40'000'000;
// The largest picture file read, bytes.
inline constexpr qint64 MaxPictFileBytes = qint64(256) << 20;

class TPicture {
public:
  enum TKind { pkNone, pkBitmap, pkMetafile, pkGraphic };

  TKind Kind() const { return kind_; }
  bool Empty() const { return kind_ == pkNone; }
  int Width() const;
  int Height() const;
  // The pixels of a bitmap or another raster picture; null for the other kinds.
  const QImage &Image() const { return image_; }
  // The vector picture; nullptr for the other kinds.
  const Picture *Metafile() const { return metafile_.get(); }

  void AssignBitmap(QImage image);
  void AssignGraphic(QImage image);
  // The vector picture's frame is its natural size in pixels.
  void AssignMetafile(std::shared_ptr<const Picture> picture);
  void Clear();

private:
  TKind kind_ = pkNone;
  QImage image_;
  std::shared_ptr<const Picture> metafile_;
};

// Loads a picture from `bytes` as a file with the extension `suffix` (without the dot) would be
// loaded: "JPG" in any case through the JPEG decoder, "SVG" as a vector picture, "BMP" as a
// bitmap, anything else through Qt's image readers. False with the reason in `error`.
bool LoadPictBytes(const QByteArray &bytes, const QString &suffix, TPicture &pict, QString &error,
                   qint64 maxPixels = MaxPictPixels);
// Loads the picture file `fileName` by its extension. False with the reason in `error` (the
// platform's text for a file that cannot be read).
bool LoadPictFile(const QString &fileName, TPicture &pict, QString &error,
                  qint64 maxPixels = MaxPictPixels);
// Loads the JPEG resource `name` of the program: the Qt resource ":/JPEG/<name>".
bool LoadJpegResource(const QString &name, TPicture &pict, QString &error);
