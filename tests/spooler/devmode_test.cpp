/*
 * Builds printer settings blocks in memory and checks them byte by byte, so the layout is tested
 * apart from the getters. Each test makes its own block, and changes go through setters or
 * straight into the mutable bytes. The last test covers the lookups from paper and tray names to
 * numbers.
 */
#include "spooler/devmode.h"

#include <gtest/gtest.h>

using namespace devmode;

TEST(DevMode, PublicFieldsSitAtTheirPublishedOffsets) {
  Block b = Block::make(QStringLiteral("Office"), 4);
  // 220 public bytes plus the 4 driver bytes asked for.
  ASSERT_EQ(b.bytes().size(), 224);
  b.setFields(DM_ORIENTATION | DM_PAPERSIZE);
  b.setOrientation(DMORIENT_LANDSCAPE);
  b.setPaperSize(DMPAPER_A4);
  b.setPaperLength(2970);
  b.setPaperWidth(2100);
  b.setCopies(3);
  b.setDefaultSource(DMBIN_AUTO);
  b.setColor(DMCOLOR_COLOR);
  b.setDuplex(DMDUP_VERTICAL);
  b.setCollate(1);
  b.setFormName(QStringLiteral("A4"));
  const QByteArray &d = b.bytes();
  // Low byte first; uchar stops sign extension, as 2970 is 0x0B9A and 0x9A would turn negative in
  // a signed char.
  auto u16 = [&](int off) { return int(uchar(d[off])) | int(uchar(d[off + 1])) << 8; };
  EXPECT_EQ(u16(0), 'O');
  EXPECT_EQ(u16(64), 0x0401); // dmSpecVersion
  EXPECT_EQ(u16(68), 220);    // dmSize
  EXPECT_EQ(u16(70), 4);      // dmDriverExtra
  // 1 | 2 from setFields; the later setters leave the mask alone.
  EXPECT_EQ(u16(72), 3);      // dmFields
  EXPECT_EQ(u16(76), 2);      // dmOrientation
  EXPECT_EQ(u16(78), 9);      // dmPaperSize
  EXPECT_EQ(u16(80), 2970);   // dmPaperLength
  EXPECT_EQ(u16(82), 2100);   // dmPaperWidth
  EXPECT_EQ(u16(86), 3);      // dmCopies
  EXPECT_EQ(u16(88), 7);      // dmDefaultSource
  EXPECT_EQ(u16(92), 2);      // dmColor
  EXPECT_EQ(u16(94), 2);      // dmDuplex
  EXPECT_EQ(u16(100), 1);     // dmCollate
  EXPECT_EQ(u16(102), 'A');   // dmFormName
  EXPECT_TRUE(b.isWellFormed());
}

TEST(DevMode, FormNameKeepsItsTerminator) {
  Block b = Block::make(QString(), 0);
  b.setFormName(QString(40, QLatin1Char('z')));
  EXPECT_EQ(b.formName().size(), 31);
}

TEST(DevMode, ShortOrInconsistentBlocksAreNotWellFormedAndReadSafely) {
  EXPECT_FALSE(Block(QByteArray(100, '\0')).isWellFormed());
  Block b = Block::make(QStringLiteral("x"), 8);
  // The header still promises 220 + 8 bytes, but 227 remain.
  b.bytes().chop(1);
  EXPECT_FALSE(b.isWellFormed());
  Block tiny(QByteArray(3, '\x7f'));
  EXPECT_EQ(tiny.paperSize(), 0);
  tiny.setCopies(5); // dropped, not written past the end
  EXPECT_EQ(tiny.bytes().size(), 3);
}

TEST(DevMode, StandardPapersAndTrays) {
  ASSERT_NE(findStandardPaper(QStringLiteral("a4")), nullptr);
  EXPECT_EQ(findStandardPaper(QStringLiteral("a4"))->number, 9);
  EXPECT_EQ(findStandardPaper(QStringLiteral("iso_a4_210x297mm"), 2100, 2970)->number, 9);
  // An unknown name with an unmatched size gives null, so callers must check before reading
  // number.
  EXPECT_EQ(findStandardPaper(QStringLiteral("Label"), 1000, 500), nullptr);
  EXPECT_EQ(standardBinNumber(QStringLiteral("Auto")), DMBIN_AUTO);
  EXPECT_EQ(standardBinNumber(QStringLiteral("Tray2")), DMBIN_LOWER);
  EXPECT_EQ(standardBinNumber(QStringLiteral("Drawer9")), 0);
}
