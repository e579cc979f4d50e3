// The text maps of the text copies of faces, written anew into a PDF as Qt writes it: the maps'
// forms Qt uses (single codes, ranges stepping a code, ranges listing codes), the characters
// noted for codes put in, and the update appended with its own cross-reference section.
#include "gdi/pdftextmap.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A file laid out as Qt lays it out: a Type 0 font named `name` whose text map is `cmap`, its
// descendant font, and a cross-reference section with every object's offset; `before` and
// `after` bytes of comment before the first object and after the last.
QByteArray qtLikePdf(const QByteArray &name, const QByteArray &cmap, qsizetype before = 0,
                     qsizetype after = 0) {
  QByteArray pdf = "%PDF-1.4\n";
  if (before > 0)
    pdf += '%' + QByteArray(before, 'x') + '\n';
  QList<qint64> offsets;
  const auto object = [&](const QByteArray &body) {
    offsets.append(pdf.size());
    pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<<\n/Type /Catalog\n/Pages 2 0 R\n>>");
  object("<<\n/Type /Pages\n/Kids [ ]\n/Count 0\n>>");
  object("<< /Type /Font\n/Subtype /CIDFontType2\n/BaseFont /" + name +
         "\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>\n/DW "
         "1000 >>");
  object("<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream");
  object("<< /Type /Font\n/Subtype /Type0\n/BaseFont /" + name +
         "\n/Encoding /Identity-H\n/DescendantFonts [3 0 R]\n/ToUnicode 4 0 R>>");
  if (after > 0)
    pdf += '%' + QByteArray(after, 'y') + '\n';
  const qint64 xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const qint64 o : offsets)
    pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<<\n/Size " + QByteArray::number(offsets.size() + 1) +
         " \n/Root 1 0 R\n>>\nstartxref\n" + QByteArray::number(xref) + " \n%%EOF\n";
  return pdf;
}

QByteArray qtLikeMap(const QByteArray &entries) {
  return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
         "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
         entries + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The glyph codes and texts the rewritten map gives, as "code:text" in code order.
QStringList entriesOf(const QByteArray &update) {
  QStringList out;
  static const QRegularExpression entry(QStringLiteral("<([0-9A-F]{4})> <([0-9A-F]+)>"));
  const QString map = QString::fromLatin1(update.mid(update.indexOf("endcodespacerange")));
  for (auto it = entry.globalMatch(map); it.hasNext();) {
    const auto m = it.next();
    const QByteArray utf16 = QByteArray::fromHex(m.captured(2).toLatin1());
    QString text;
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
      text.append(QChar(char16_t(quint8(utf16[i]) << 8 | quint8(utf16[i + 1]))));
    out << m.captured(1) + u':' + text;
  }
  return out;
}

} // namespace

TEST(TextMapUpdate, NotedCodesAreReplacedInEveryFormOfTheMap) {
  const fonts::TextMapCorrections noted = {{"FaceColumnText-Regular",
                                            {{0x301C, QStringLiteral("～")},
                                             {0xE000, QStringLiteral("𩸽")},
                                             {0x4E01, QStringLiteral("丁")}}}};
  struct Case {
    const char *name;
    QByteArray entries;
    QStringList expected;
  } cases[] = {
      {"single codes",
       "2 beginbfchar\n<0001> <301C>\n<0002> <6771>\nendbfchar\n",
       {"0001:～", "0002:東"}},
      {"a range stepping its code",
       "1 beginbfrange\n<0003> <0005> <301B>\nendbfrange\n1 beginbfchar\n<0006> <E000>\n"
       "endbfchar\n",
       {"0003:〛", "0004:～", "0005:〝", "0006:𩸽"}},
      {"a range listing its codes",
       "2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<6771> <301C> <4E01>]\n"
       "endbfrange\n",
       {"0001:東", "0002:～", "0003:丁"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray pdf = qtLikePdf("FaceColumnText-Regular", qtLikeMap(c.entries));
    const QByteArray update = pdftext::textMapUpdate(pdf, noted);
    ASSERT_FALSE(update.isEmpty());
    EXPECT_EQ(entriesOf(update), c.expected);
  }
}

TEST(TextMapUpdate, UpdateIsAppendedWithItsOwnCrossReference) {
  const fonts::TextMapCorrections noted = {
      {"FaceColumnText-Regular", {{0x301C, QStringLiteral("～")}}}};
  const QByteArray pdf =
      qtLikePdf("FaceColumnText-Regular", qtLikeMap("1 beginbfchar\n<0001> <301C>\nendbfchar\n"));
  const QByteArray update = pdftext::textMapUpdate(pdf, noted);
  const QByteArray whole = pdf + update;
  // The map object anew, found where its cross-reference entry says.
  const QRegularExpression entry(QStringLiteral("xref\\n4 1\\n(\\d{10}) 00000 n \\n"));
  const auto m = entry.match(QString::fromLatin1(update));
  ASSERT_TRUE(m.hasMatch()) << update.toStdString();
  EXPECT_TRUE(whole.mid(m.captured(1).toLongLong()).startsWith("4 0 obj\n<< /Length "));
  // The trailer keeps the size and the catalogue and points back at the first section.
  const qint64 firstXref = pdf.indexOf("xref\n0 ");
  EXPECT_TRUE(update.contains("trailer\n<< /Size 6 /Root 1 0 R /Prev " +
                              QByteArray::number(firstXref) + " >>"))
      << update.toStdString();
  const qint64 lastXref = whole.lastIndexOf("xref\n4 1");
  EXPECT_TRUE(whole.endsWith("startxref\n" + QByteArray::number(lastXref) + "\n%%EOF\n"));
}

TEST(TextMapUpdate, NothingToChangeLeavesTheFileAsItIs) {
  const QByteArray map = qtLikeMap("1 beginbfchar\n<0001> <6771>\nendbfchar\n");
  const fonts::TextMapCorrections noted = {
      {"FaceColumnText-Regular", {{0x301C, QStringLiteral("～")}}}};
  // No code of the map was noted; another font's name; a file that is not laid out as Qt's.
  EXPECT_TRUE(pdftext::textMapUpdate(qtLikePdf("FaceColumnText-Regular", map), noted).isEmpty());
  EXPECT_TRUE(
      pdftext::textMapUpdate(
          qtLikePdf("Other-Regular", qtLikeMap("1 beginbfchar\n<0001> <301C>\nendbfchar\n")), noted)
          .isEmpty());
  EXPECT_TRUE(pdftext::textMapUpdate("%PDF-1.4\nnot a file Qt wrote\n", noted).isEmpty());
  EXPECT_TRUE(pdftext::textMapUpdate(qtLikePdf("FaceColumnText-Regular", map), {}).isEmpty());
}

// A PDF text map holds at most 100 entries between beginbfchar and endbfchar; a map of a few
// hundred glyphs is written in several sections, each counted right, every entry kept.
TEST(TextMapUpdate, NoSectionHoldsMoreThanAHundredEntries) {
  for (const int glyphs : {99, 100, 101, 250}) {
    SCOPED_TRACE(glyphs);
    QByteArray entries = QByteArray::number(glyphs) + " beginbfchar\n";
    QStringList expected;
    for (int g = 1; g <= glyphs; ++g) {
      const char16_t c = char16_t(0x4E00 + g);
      entries += '<' + QByteArray::number(g, 16).toUpper().rightJustified(4, '0') + "> <" +
                 QByteArray::number(c, 16).toUpper() + ">\n";
      expected << QString::number(g, 16).toUpper().rightJustified(4, u'0') + u':' +
                      (g == 1 ? QStringLiteral("～") : QString(QChar(c)));
    }
    entries += "endbfchar\n";
    const fonts::TextMapCorrections noted = {
        {"FaceColumnText-Regular", {{0x4E01, QStringLiteral("～")}}}};
    const QByteArray update =
        pdftext::textMapUpdate(qtLikePdf("FaceColumnText-Regular", qtLikeMap(entries)), noted);
    ASSERT_FALSE(update.isEmpty());
    EXPECT_EQ(entriesOf(update), expected);
    static const QRegularExpression section(
        QStringLiteral("(\\d+) beginbfchar\\n((?:<[0-9A-F]+> <[0-9A-F]+>\\n)*)endbfchar"));
    int sections = 0, total = 0;
    for (auto it = section.globalMatch(QString::fromLatin1(update)); it.hasNext();) {
      const auto m = it.next();
      const int count = m.captured(1).toInt();
      EXPECT_LE(count, 100);
      EXPECT_EQ(m.captured(2).count(u'\n'), count);
      ++sections;
      total += count;
    }
    EXPECT_EQ(total, glyphs);
    EXPECT_EQ(sections, (glyphs + 99) / 100);
  }
}

// The file is searched from its end a window of a mebibyte at a time: the font is found however
// far from the end it lies, also with its name across two windows.
TEST(TextMapUpdate, TheFontIsFoundWhereverItLiesInTheFile) {
  const fonts::TextMapCorrections noted = {
      {"FaceColumnText-Regular", {{0x301C, QStringLiteral("～")}}}};
  const QByteArray map = qtLikeMap("1 beginbfchar\n<0001> <301C>\nendbfchar\n");
  const QByteArray key = "/BaseFont /FaceColumnText-Regular\n/Encoding";
  const QByteArray plain = qtLikePdf("FaceColumnText-Regular", map);
  const qsizetype fromEnd = plain.size() - plain.lastIndexOf(key); // with no comment after
  constexpr qsizetype Window = 1 << 20;
  for (const qsizetype shift : {-40, -20, -10, -2, 0, 2, 10, 20, 40}) {
    // The key then starts `shift` bytes from a window's edge (the comment's length corrected
    // by the longer offsets it makes in the trailer).
    for (const qsizetype windows : {1, 3}) {
      const qsizetype target = windows * Window + shift;
      SCOPED_TRACE(testing::Message() << windows << " windows, " << shift);
      qsizetype after = target - fromEnd - 2;
      QByteArray pdf = qtLikePdf("FaceColumnText-Regular", map, 0, after);
      after += target - (pdf.size() - pdf.lastIndexOf(key));
      pdf = qtLikePdf("FaceColumnText-Regular", map, 0, after);
      ASSERT_EQ(pdf.size() - pdf.lastIndexOf(key), target);
      EXPECT_EQ(entriesOf(pdftext::textMapUpdate(pdf, noted)), QStringList{"0001:～"});
    }
  }
  // Far from the file's start as well.
  const QByteArray late = qtLikePdf("FaceColumnText-Regular", map, 5 * Window, Window / 2);
  EXPECT_EQ(entriesOf(pdftext::textMapUpdate(late, noted)), QStringList{"0001:～"});
}

// The cross-reference section may come in several subsections (each its first object and its
// count): the map's object is found in whichever holds it, and not at all when its entry is
// free.
TEST(TextMapUpdate, TheMapIsFoundInAnySubsectionAndOnlyInUse) {
  const fonts::TextMapCorrections noted = {
      {"FaceColumnText-Regular", {{0x301C, QStringLiteral("～")}}}};
  const QByteArray plain =
      qtLikePdf("FaceColumnText-Regular", qtLikeMap("1 beginbfchar\n<0001> <301C>\nendbfchar\n"));
  const QByteArray head = "xref\n0 6\n";
  const qsizetype xref = plain.indexOf(head);
  ASSERT_GT(xref, 0);
  const QByteArray table = plain.mid(xref + head.size(), 6 * 20);
  for (const int split : {1, 4, 5}) {
    for (const bool freeMap : {false, true}) {
      SCOPED_TRACE(testing::Message() << "split after " << split << (freeMap ? ", free" : ""));
      QByteArray entries = table;
      if (freeMap)
        entries[4 * 20 + 17] = 'f'; // object 4, the map
      QByteArray pdf = plain;
      pdf.replace(xref, head.size() + table.size(),
                  "xref\n0 " + QByteArray::number(split) + '\n' + entries.first(split * 20) +
                      QByteArray::number(split) + ' ' + QByteArray::number(6 - split) + '\n' +
                      entries.mid(split * 20));
      const QByteArray update = pdftext::textMapUpdate(pdf, noted);
      if (freeMap)
        EXPECT_TRUE(update.isEmpty());
      else
        EXPECT_EQ(entriesOf(update), QStringList{"0001:～"});
    }
  }
}
