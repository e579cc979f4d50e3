// The ".JPG" picture path on arbitrary bytes: decoding must end with an image within the pixel
// cap or with a reason, never crash, hang or allocate beyond the cap; whatever the decoder
// accepts, Qt's own JPEG reader must read with the same size.
//
// Input: the file's bytes.
#include "preview/plJpeg.h"
#include "preview/plPictFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>

#include "fuzz_check.h" // last: its check() macro must not reach the headers

namespace {

// A small cap keeps each run fast; the path is the same as with the program's cap.
constexpr qint64 cap = 1'000'000;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  QImage image;
  QString error;
  const bool ok = DecodeJpeg(bytes, image, error, cap);
  check(ok == !image.isNull());
  check(ok == error.isEmpty());
  if (ok) {
    check(qint64(image.width()) * image.height() <= cap);
    check(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_Grayscale8);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    check(reader.size() == image.size());
  }

  // The file path: the same decision through the picture object.
  TPicture pict;
  QString pictError;
  const bool loaded = LoadPictBytes(bytes, QStringLiteral("jpg"), pict, pictError, cap);
  check(loaded == ok);
  check(loaded ? pict.Kind() == TPicture::pkGraphic && pict.Width() == image.width() &&
                     pict.Height() == image.height()
               : pict.Empty() && !pictError.isEmpty());
  return 0;
}
