// Pictures on the page: loading by extension (JPEG through libjpeg for ".JPG"), natural size,
// fitting into a box, the resource and picture-object forms, bitmaps straight to the printer,
// and files that cannot be drawn. Pages are rendered one pixel per page unit; the test pictures
// are dark all over, so their ink box is where they were drawn.
#include "spooler/spooler_forms.h"
#include "spooler/spooler_pdf.h"
#include "preview/plJpeg.h"

#include "prevfixture.h"
#include "support/ink.h"
#include "support/messagescript.h"
#include "support/spy.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

using Pict = PrevFixture;

const QString fixtureJpg = QStringLiteral(ZETTORA_TEST_DATA "/black500x250.jpg");

// The page drawn by `draw`, rendered one pixel per page unit.
QImage renderPage(TCustomplPrev &prev, const std::function<void()> &draw) {
  prev.setViewClip(false);
  prev.setProcName(draw);
  return renderPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
}

// First and last pixel of a rectangle given as left, top, width, height in page units.
QRect pixels(int x, int y, int w, int h) {
  return QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
}

// Every edge within one pixel: smoothing blurs the edge pixels of a scaled picture.
void expectInk(const QImage &page, const QRect &expected, const std::string &what) {
  const QRect ink = inkBox(page);
  EXPECT_NEAR(ink.left(), expected.left(), 1) << what;
  EXPECT_NEAR(ink.top(), expected.top(), 1) << what;
  EXPECT_NEAR(ink.right(), expected.right(), 1) << what;
  EXPECT_NEAR(ink.bottom(), expected.bottom(), 1) << what;
}

QByteArray readAll(const QString &path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// A dark 200 x 100 picture in the format `format` (a Qt image writer's name).
void writeDark(const QString &path, const char *format) {
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(QColor(30, 30, 30));
  QImageWriter w(path, format);
  ASSERT_TRUE(w.write(img)) << path.toStdString() << " " << w.errorString().toStdString();
}

const char darkSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                       R"(<rect x="0" y="0" width="200" height="100" fill="#1e1e1e"/></svg>)";

// A GIF of 2 x 1 dark pixels.
QByteArray darkGif() {
  const char gif[] = "GIF89a\x02\x00\x01\x00\x80\x00\x00\x1e\x1e\x1e\xff\xff\xff,\x00\x00\x00"
                     "\x00\x02\x00\x01\x00\x00\x02\x02\x84\x51\x00;";
  return QByteArray(gif, sizeof gif - 1);
}

quint32 crc32(const QByteArray &bytes) {
  quint32 c = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    c ^= quint8(ch);
    for (int k = 0; k < 8; ++k)
      c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

QByteArray bigEndian32(quint32 v) {
  const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  return QByteArray(b, 4);
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data) {
  const QByteArray body = type + data;
  return bigEndian32(quint32(data.size())) + body + bigEndian32(crc32(body));
}

// A PNG whose header announces 30,000 x 30,000 pixels (3.6 GB decoded), with a few bytes of
// pixel data.
QByteArray hugePng() {
  const QByteArray ihdr =
      bigEndian32(30000) + bigEndian32(30000) + QByteArray("\x08\x02\x00\x00\x00", 5);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) +
         pngChunk("IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9)) +
         pngChunk("IEND", QByteArray());
}

// The JPEG fixture with its frame header saying 30,000 x 30,000 pixels.
QByteArray hugeJpeg() {
  QByteArray bytes = readAll(fixtureJpg);
  const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
  EXPECT_GT(sof, 0);
  bytes.replace(sof + 5, 4, QByteArray("\x75\x30\x75\x30", 4));
  return bytes;
}

// Page 1 of `pdf` in grey, one pixel per page unit.
QImage pdfPage(const QString &pdf) {
  QTemporaryDir out;
  QProcess p;
  p.start("pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", "-f", "1", "-l", "1", pdf,
                       out.filePath("page")});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QImage(out.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

// `img` with `area` painted white.
QImage whiteOut(QImage img, const QRect &area) {
  QPainter(&img).fillRect(area, Qt::white);
  return img;
}

} // namespace

TEST_F(Pict, FitRectangles) {
  struct Case {
    int x1, x2, y1, y2;
    bool fit;
    int w, h;
    QRect r; // left, top, width, height
  };
  const std::vector<Case> cases = {
      // Wider than the box's proportion: the full width, centred vertically.
      {0, 1000, 0, 1000, false, 200, 100, QRect(0, 250, 1000, 500)},
      // Taller: the full height, centred horizontally.
      {0, 1000, 0, 1000, false, 100, 200, QRect(250, 0, 500, 1000)},
      {0, 1000, 0, 1000, true, 100, 200, QRect(0, 0, 1000, 1000)},
      // A wide box: the height decides, 200 / 0.5 = 400, Left = Ceil(600 - 200).
      {100, 1100, 100, 300, false, 500, 250, QRect(400, 100, 400, 200)},
      // A tall box: the width decides, 200 x 0.5 = 100, Top = Ceil(600 - 50).
      {100, 300, 100, 1100, false, 500, 250, QRect(100, 550, 200, 100)},
      // Odd halves: NewH = Roundoff(33.3) = 33, Top = Ceil(50.5 - 16.5) = 34.
      {0, 100, 0, 101, false, 3, 1, QRect(0, 34, 100, 33)},
      // Taller: NewW = Roundoff(100 / 3) = 33, Left = Ceil(50 - 16.5) = 34.
      {0, 100, 0, 100, false, 1, 3, QRect(34, 0, 33, 100)},
      // A box of no width leaves the picture no height.
      {500, 500, 0, 100, false, 10, 10, QRect(500, 50, 0, 0)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TCustomplPrev::FitPictRect(c.x1, c.x2, c.y1, c.y2, c.fit, c.w, c.h), c.r)
        << c.x1 << "," << c.x2 << "," << c.y1 << "," << c.y2 << " " << c.w << "x" << c.h;
}

// A picture 500 pixels wide is drawn 500 units, 50 mm, wide.
TEST_F(Pict, DrawPictAtNaturalSize) {
  TplPrev prev;
  bool ok = false;
  const QImage page = renderPage(prev, [&] { ok = prev.DrawPict(300, 400, fixtureJpg); });
  EXPECT_TRUE(ok);
  expectInk(page, pixels(300, 400, 500, 250), "jpg");
}

// Every format by its extension into the same box, keeping the proportions: the 2:1 pictures
// take the box's full width and half its height, centred.
TEST_F(Pict, FormatsByExtensionFitTheSameRectangle) {
  writeDark(dir.filePath("p.png"), "png");
  writeDark(dir.filePath("p.bmp"), "bmp");
  writeFile(dir.filePath("p.gif"), darkGif()); // Qt writes no GIF
  writeDark(dir.filePath("p.ico"), "ico");
  writeDark(dir.filePath("p.jpeg"), "jpeg"); // JPEG under another name: Qt's reader
  writeFile(dir.filePath("p.svg"), darkSvg);
  writeFile(dir.filePath("p.JPG"), readAll(fixtureJpg));
  writeFile(dir.filePath("lower.jpg"), readAll(fixtureJpg)); // upper-cased, also ".JPG"
  struct Case {
    QString file;
    TPicture::TKind kind;
  };
  const std::vector<Case> cases = {
      {"p.png", TPicture::pkGraphic},  {"p.bmp", TPicture::pkBitmap},
      {"p.gif", TPicture::pkGraphic},  {"p.ico", TPicture::pkGraphic},
      {"p.jpeg", TPicture::pkGraphic}, {"p.svg", TPicture::pkMetafile},
      {"p.JPG", TPicture::pkGraphic},  {"lower.jpg", TPicture::pkGraphic},
  };
  for (const Case &c : cases) {
    const QString path = dir.filePath(c.file);
    TPicture pict;
    QString error;
    ASSERT_TRUE(LoadPictFile(path, pict, error)) << c.file.toStdString() << error.toStdString();
    EXPECT_EQ(pict.Kind(), c.kind) << c.file.toStdString();
    EXPECT_EQ(pict.Height() * 2, pict.Width()) << c.file.toStdString();
    TplPrev prev;
    MessageScript none;
    const QImage page =
        renderPage(prev, [&] { prev.StretchDrawPict(100, 1100, 100, 1100, false, path); });
    expectInk(page, pixels(100, 350, 1000, 500), c.file.toStdString());
    EXPECT_TRUE(none.shown().isEmpty()) << c.file.toStdString();
  }
}

TEST_F(Pict, IsFitFalseInAWideAndATallBox) {
  struct Case {
    int x1, x2, y1, y2;
    bool fit;
    QRect ink;
  };
  const std::vector<Case> cases = {
      {100, 1100, 100, 300, false, pixels(400, 100, 400, 200)},
      {100, 300, 100, 1100, false, pixels(100, 550, 200, 100)},
      {100, 300, 100, 1100, true, pixels(100, 100, 200, 1000)},
  };
  for (const Case &c : cases) {
    TplPrev prev;
    const QImage page =
        renderPage(prev, [&] { prev.StretchDrawPict(c.x1, c.x2, c.y1, c.y2, c.fit, fixtureJpg); });
    expectInk(page, c.ink, std::to_string(c.x2 - c.x1) + "x" + std::to_string(c.y2 - c.y1));
  }
}

// The resource and picture-object forms give the rectangles of the file form; a vector picture
// gets the same rectangle as a raster one.
TEST_F(Pict, ResourceAndPictureObjectFitLikeTheFile) {
  writeFile(dir.filePath("p.svg"), darkSvg);
  TPicture jpg, svg;
  QString error;
  ASSERT_TRUE(LoadPictFile(fixtureJpg, jpg, error));
  ASSERT_TRUE(LoadPictFile(dir.filePath("p.svg"), svg, error));
  const std::vector<std::pair<std::string, std::function<void(TCustomplPrev &)>>> cases = {
      {"resource",
       [](TCustomplPrev &p) { p.StretchRDrawPict(100, 300, 100, 1100, false, "BLACK"); }},
      {"object jpg",
       [&](TCustomplPrev &p) { p.StretchDrawPict2(100, 300, 100, 1100, false, &jpg); }},
      {"object svg",
       [&](TCustomplPrev &p) { p.StretchDrawPict2(100, 300, 100, 1100, false, &svg); }},
  };
  for (const auto &[name, draw] : cases) {
    TplPrev prev;
    MessageScript none;
    const QImage page = renderPage(prev, [&] { draw(prev); });
    expectInk(page, pixels(100, 550, 200, 100), name);
    EXPECT_TRUE(none.shown().isEmpty()) << name;
  }
  // The caller keeps its picture; none draws nothing.
  EXPECT_EQ(jpg.Width(), 500);
  TplPrev prev;
  const QImage page =
      renderPage(prev, [&] { prev.StretchDrawPict2(0, 500, 0, 500, true, nullptr); });
  EXPECT_TRUE(inkBox(page).isNull());
}

// A bitmap is copied pixel by pixel: a 2 x 1 bitmap, black and white, stretched over 200 units
// keeps a sharp edge in the middle. A vector picture is played into its rectangle.
TEST_F(Pict, BitmapsAreCopiedAndVectorPicturesPlayed) {
  QImage bits(2, 1, QImage::Format_RGB32);
  bits.setPixel(0, 0, qRgb(0, 0, 0));
  bits.setPixel(1, 0, qRgb(255, 255, 255));
  Picture vector;
  vector.setSizeHundredthsMm(QSize(10, 10));
  {
    PictureRecorder rec(vector);
    rec.painter()->fillRect(QRect(0, 0, 10, 10), Qt::black);
  }
  TplPrev prev;
  const QImage page = renderPage(prev, [&] {
    prev.StretchDrawBitmap(QRect(100, 100, 200, 50), &bits);
    prev.StretchDrawMetaFile(QRect(500, 100, 80, 40), &vector);
    prev.StretchDrawBitmap(QRect(0, 0, 50, 50), nullptr);
    prev.StretchDrawMetaFile(QRect(0, 0, 50, 50), nullptr);
  });
  EXPECT_EQ(inkBox(page, QRect(0, 0, 400, 400)), pixels(100, 100, 100, 50));
  EXPECT_EQ(qGray(page.pixel(199, 120)), 0);
  EXPECT_EQ(qGray(page.pixel(200, 120)), 255);
  EXPECT_EQ(inkBox(page, QRect(400, 0, 400, 400)), pixels(500, 100, 80, 40));
}

// While printing a bitmap goes straight to the printer's page: the PDF shows it at its place,
// also turned with its page by an inverse print. On the preview the page picture records it.
TEST_F(Pict, BitmapGoesStraightToThePrinterWhilePrinting) {
  auto spooler = std::make_shared<PdfSpooler>(std::make_shared<FormStore>(dir.filePath("f.json")));
  Printer()->setSpooler(spooler);
  TplPrev prev;
  ASSERT_EQ(prev.plSetPrinter()->PrinterName(), "PDF");
  QImage bits(4, 2, QImage::Format_RGB32);
  bits.fill(Qt::black);
  prev.setProcName([&] {
    prev.StretchDrawBitmap(QRect(300, 500, 400, 200), &bits);
    prev.DrawPict(1000, 500, fixtureJpg);
  });
  const SpyLog preview = spyPicture(*prev.GetMetaImage(1), prev.ViewWidth(), prev.ViewHeight());
  ASSERT_EQ(preview.images.size(), 2u);
  EXPECT_EQ(preview.images[0].toRect(), QRect(300, 500, 400, 200));

  prev.Print();
  ASSERT_TRUE(prev.LastPrintSucceeded());
  ASSERT_EQ(prev.PaperWidth(), 2100);
  ASSERT_EQ(prev.PaperHeight(), 2970);
  const QImage pdf = pdfPage(pdfPath());
  ASSERT_FALSE(pdf.isNull());
  expectInk(pdf.copy(0, 0, 900, 900), pixels(300, 500, 400, 200), "pdf bitmap");
  expectInk(whiteOut(pdf, QRect(0, 0, 900, 900)), pixels(1000, 500, 500, 250), "pdf jpg");

  // Printed inverse, the bitmap turns with its page: a point (x, y) of the page lands at
  // (2100 - x, 2970 - y).
  prev.setInversePrint(true);
  prev.Print();
  ASSERT_TRUE(prev.LastPrintSucceeded());
  const QImage turned = pdfPage(pdfPath());
  expectInk(whiteOut(turned, QRect(0, 0, 1200, 2970)), pixels(1400, 2270, 400, 200),
            "turned bitmap");
  expectInk(whiteOut(turned, QRect(1200, 0, 900, 2970)), pixels(600, 2220, 500, 250), "turned jpg");
}

// Files that cannot be drawn: the warning names the file and the reason, nothing is drawn, and
// a picture too large is refused from its header (no pixels allocated for it).
TEST_F(Pict, BadFilesAreSaidAndDrawNothing) {
  const QByteArray jpg = readAll(fixtureJpg);
  writeFile(dir.filePath("half.JPG"), jpg.left(jpg.size() / 2));
  writeFile(dir.filePath("empty.JPG"), QByteArray());
  writeFile(dir.filePath("empty.png"), QByteArray());
  writeDark(dir.filePath("bad.png"), "png");
  QByteArray png = readAll(dir.filePath("bad.png"));
  png[1] = 'X'; // "\x89PNG" becomes "\x89XNG"
  writeFile(dir.filePath("bad.png"), png);
  writeFile(dir.filePath("huge.png"), hugePng());
  writeFile(dir.filePath("huge.JPG"), hugeJpeg());
  writeFile(dir.filePath("text.JPG"), "not a picture");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  const QString tooLarge = QStringLiteral("画像が大きすぎます（40000000 画素を超えています）。");
  struct Case {
    QString file;
    QString reason; // empty: the platform's own text, not checked word for word
  };
  const std::vector<Case> cases = {
      {"missing.JPG", ""},
      {"folder.png", ""},
      {"half.JPG", QStringLiteral("JPEG データが途中で終わっているか壊れています。")},
      {"empty.JPG", QStringLiteral("ファイルが空です。")},
      {"empty.png", QStringLiteral("ファイルが空です。")},
      {"bad.png", ""},
      {"huge.png", tooLarge},
      {"huge.JPG", tooLarge},
      {"text.JPG", ""},
  };
  for (const Case &c : cases) {
    const QString path = dir.filePath(c.file);
    for (int form = 0; form < 2; ++form) {
      TplPrev prev;
      MessageScript script;
      bool ok = true;
      const QImage page = renderPage(prev, [&] {
        ok = form == 0 ? prev.DrawPict(100, 100, path)
                       : prev.StretchDrawPict(100, 1100, 100, 1100, true, path);
      });
      EXPECT_FALSE(ok) << c.file.toStdString();
      EXPECT_TRUE(inkBox(page).isNull()) << c.file.toStdString();
      ASSERT_EQ(script.shown().size(), 1) << c.file.toStdString();
      const QStringList lines = script.shown()[0].text.split(QStringLiteral("\r\n"));
      ASSERT_EQ(lines.size(), 3) << script.shown()[0].text.toStdString();
      EXPECT_EQ(lines[0], QStringLiteral("画像ファイルを読み込めませんでした。"));
      EXPECT_EQ(lines[1], path);
      if (c.reason.isEmpty())
        EXPECT_FALSE(lines[2].isEmpty()) << c.file.toStdString();
      else
        EXPECT_EQ(lines[2], c.reason) << c.file.toStdString();
      EXPECT_EQ(script.shown()[0].icon, msgbox::Icon::Warning);
    }
  }

  TplPrev prev;
  MessageScript script;
  bool ok = true;
  renderPage(prev, [&] { ok = prev.StretchRDrawPict(0, 100, 0, 100, true, "NONE"); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(script.texts(),
            QStringList{QStringLiteral(
                "画像リソースを読み込めませんでした。\r\nNONE\r\nリソースがありません。")});
}

// The decoder alone: a grey JPEG decodes to grey pixels, and the cap is checked against the
// header's size, so a picture one pixel over the cap is refused.
TEST_F(Pict, JpegDecoderCapAndGrey) {
  QImage grey(40, 30, QImage::Format_Grayscale8);
  grey.fill(100);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(grey.save(&buffer, "jpeg", 95));
  }
  QImage image;
  QString error;
  ASSERT_TRUE(DecodeJpeg(bytes, image, error, 1200));
  EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(image.size(), QSize(40, 30));
  EXPECT_NEAR(qGray(image.pixel(20, 15)), 100, 2);
  EXPECT_FALSE(DecodeJpeg(bytes, image, error, 1199));
  EXPECT_TRUE(image.isNull());
  EXPECT_EQ(error, QStringLiteral("画像が大きすぎます（1199 画素を超えています）。"));
}

// An SVG drawing is recorded as a vector picture: its gradients, paths, text and embedded image
// replayed onto an image give the pixels that the SVG renderer draws straight onto one.
TEST(SvgPicture, ReplaysThePixelsTheRendererDraws) {
  QImage embedded(8, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      embedded.setPixel(x, y, qRgb(x * 30, 255 - y * 60, (x + y) % 2 ? 40 : 220));
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(embedded.save(&buffer, "png"));
  }
  const QByteArray svg = QByteArray(R"svg(<svg xmlns="http://www.w3.org/2000/svg"
        xmlns:xlink="http://www.w3.org/1999/xlink" width="400" height="200">
      <defs>
        <linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
          <stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>
        </linearGradient>
        <radialGradient id="r" cx="0.5" cy="0.5" r="0.5">
          <stop offset="0" stop-color="#ffff00"/><stop offset="1" stop-color="#008000"/>
        </radialGradient>
      </defs>
      <rect x="10" y="10" width="180" height="60" fill="url(#g)"/>
      <ellipse cx="300" cy="50" rx="80" ry="40" fill="url(#r)" stroke="black" stroke-width="3"/>
      <path d="M 10 190 C 60 90 140 290 190 140 Z" fill="none" stroke="#800080"
        stroke-width="5" stroke-dasharray="10,4"/>
      <text x="210" y="190" font-family="IPAGothic" font-size="32" fill="#202020">文字 Text</text>
      <image x="210" y="100" width="160" height="40"
        xlink:href="data:image/png;base64,)svg") +
                         png.toBase64() + QByteArray(R"svg("/></svg>)svg");
  TPicture pict;
  QString error;
  ASSERT_TRUE(LoadPictBytes(svg, "SVG", pict, error)) << error.toStdString();
  ASSERT_EQ(pict.Kind(), TPicture::pkMetafile);
  const Picture *recorded = pict.Metafile();
  ASSERT_NE(recorded, nullptr);
  ASSERT_EQ(recorded->sizeHundredthsMm(), QSize(400, 200));

  QImage direct(400, 200, QImage::Format_RGB32);
  direct.fill(Qt::white);
  {
    QPainter p(&direct);
    QSvgRenderer(svg).render(&p, QRectF(0, 0, 400, 200));
  }
  const QImage replayed = renderPicture(*recorded, 400, 200);
  // Each part is there: the gradient's ends, the radial centre, the text, the image.
  EXPECT_GT(qRed(direct.pixel(15, 40)), 200);
  EXPECT_GT(qBlue(direct.pixel(185, 40)), 200);
  EXPECT_GT(qRed(direct.pixel(300, 50)), 200);
  EXPECT_FALSE(inkBox(direct, QRect(210, 155, 190, 45)).isNull());
  EXPECT_GT(qBlue(direct.pixel(212, 102)), 200); // the image's first pixel
  EXPECT_EQ(differingPixels(direct, replayed), 0);
}
