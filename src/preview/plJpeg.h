#pragma once
// JPEG decoding with libjpeg(-turbo)'s decompression interface, for the ".JPG" picture files and
// the program's JPEG resources.
#include <QByteArrayView>
#include <QImage>
#include <QString>

// Decodes the JPEG data `bytes` into `image` (RGB32, or Grayscale8 for a grey picture). An
// image of more than `maxPixels` pixels is refused from its header, before anything is
// allocated for it. Data that ends early or holds damaged parts is refused too, rather than
// shown with a grey or smeared remainder. False with the reason in `error` (Japanese text);
// `image` is then null. The library's errors never end the process.
bool DecodeJpeg(QByteArrayView bytes, QImage &image, QString &error, qint64 maxPixels);
