#include "preview/plJpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// The library reports a fatal error by calling error_exit, which must not return: it jumps
// back to the decoding function instead of ending the process.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int warning = 0; // the first warning that makes the data unusable, 0 when none
};

void errorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

// Warnings (level -1) mark damaged or missing data; trace messages (level >= 0) are ignored.
// Stray bytes between markers are only padding and leave the picture whole.
void emitMessage(j_common_ptr cinfo, int level) {
  auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
  if (level < 0 && err->pub.msg_code != JWRN_EXTRANEOUS_DATA && err->warning == 0)
    err->warning = err->pub.msg_code;
}

void noOutput(j_common_ptr) {}

enum class Failure { None, Library, TooLarge, Damaged, Unsupported };

// Only trivially destructible locals live here: a jump back from the library skips no
// destructor. `image` belongs to the caller.
Failure decode(jpeg_decompress_struct *cinfo, ErrorManager *err, const unsigned char *data,
               unsigned long size, QImage *image, qint64 maxPixels) {
  if (setjmp(err->jump))
    return Failure::Library;
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, data, size);
  jpeg_read_header(cinfo, TRUE);
  if (cinfo->image_width == 0 || cinfo->image_height == 0)
    return Failure::Damaged;
  if (qint64(cinfo->image_width) * qint64(cinfo->image_height) > maxPixels)
    return Failure::TooLarge;
  // Coefficient buffers of progressive pictures are held whole: the library's memory is kept
  // within a bound of the same order as the picture itself.
  cinfo->mem->max_memory_to_use = long(std::min<qint64>(maxPixels * 16, qint64(1) << 31));
  const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  const bool grey = cinfo->jpeg_color_space == JCS_GRAYSCALE;
  if (cmyk)
    cinfo->out_color_space = JCS_CMYK;
  else if (grey)
    cinfo->out_color_space = JCS_GRAYSCALE;
  else
    cinfo->out_color_space = JCS_EXT_BGRX; // the byte order of QImage::Format_RGB32 here
  jpeg_start_decompress(cinfo);
  const int w = int(cinfo->output_width), h = int(cinfo->output_height);
  if (qint64(w) * h > maxPixels)
    return Failure::TooLarge;
  if ((cmyk && cinfo->output_components != 4) || (grey && cinfo->output_components != 1) ||
      (!cmyk && !grey && cinfo->output_components != 4))
    return Failure::Unsupported;
  *image = QImage(w, h, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (image->isNull())
    return Failure::TooLarge;
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = image->scanLine(int(cinfo->output_scanline));
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
      return Failure::Damaged;
    if (cmyk) {
      // Converted in place, from the right, since each CMYK pixel is as wide as an RGB32 one.
      // Adobe's files (the usual CMYK JPEGs) hold the inks inverted.
      uchar *p = row;
      QRgb *out = reinterpret_cast<QRgb *>(row);
      for (int x = 0; x < w; ++x) {
        const int c = p[4 * x], m = p[4 * x + 1], y = p[4 * x + 2], k = p[4 * x + 3];
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
      }
    }
    if (err->warning != 0)
      return Failure::Damaged;
  }
  jpeg_finish_decompress(cinfo);
  return err->warning != 0 ? Failure::Damaged : Failure::None;
}

} // namespace

bool DecodeJpeg(QByteArrayView bytes, QImage &image, QString &error, qint64 maxPixels) {
  image = QImage();
  error.clear();
  if (bytes.isEmpty()) {
    error = QStringLiteral("データがありません。");
    return false;
  }
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = errorExit;
  err.pub.emit_message = emitMessage;
  err.pub.output_message = noOutput;
  const Failure f = decode(&cinfo, &err, reinterpret_cast<const unsigned char *>(bytes.data()),
                           static_cast<unsigned long>(bytes.size()), &image, maxPixels);
  char text[JMSG_LENGTH_MAX] = {};
  if (f == Failure::Library)
    err.pub.format_message(reinterpret_cast<j_common_ptr>(&cinfo), text);
  jpeg_destroy_decompress(&cinfo);
  switch (f) {
  case Failure::None:
    return true;
  case Failure::Library:
    error = QStringLiteral("JPEG データを解読できません（%1）。").arg(QString::fromLatin1(text));
    break;
  case Failure::TooLarge:
    error = QStringLiteral("画像が大きすぎます（%1 画素を超えています）。").arg(maxPixels);
    break;
  case Failure::Damaged:
    error = QStringLiteral("JPEG データが途中で終わっているか壊れています。");
    break;
  case Failure::Unsupported:
    error = QStringLiteral("この色形式の JPEG には対応していません。");
    break;
  }
  image = QImage();
  return false;
}
