/*
 * Checks how the printer component is saved to and loaded from a Delphi-style binary component
 * stream, as bytes, as a file and as text. A stream carries the printer name, the driver's
 * settings block with its declared size, and a design list that repeats the name, orientation,
 * paper and tray. Loading uses the block when the printer is installed and the sizes agree;
 * otherwise the design list supplies what it can on top of the driver's defaults. Expected streams
 * are put together by hand or with the stream writer, then compared with what the component writes
 * or fed to it, and damaged ones must leave the printer as it was.
 */
#include "support/fakeprinters.h"
#include "platform/componentstream.h"
#include "spooler/devmode.h"
#include "support/filesizelimit.h"
#include "support/tempdir.h"

#include <QDir>

#include <QtEndian>

#include <gtest/gtest.h>

using namespace devmode;

namespace {
const QString Konica = QStringLiteral("KONICA MINOLTA 658eSeriesPCL");

// A name in the stream is one length byte followed by its characters, without a terminator.
QByteArray name(const char *s) {
  return char(strlen(s)) + QByteArray(s);
}
QByteArray le16(int v) {
  char b[2];
  qToLittleEndian<quint16>(quint16(v), b);
  return QByteArray(b, 2);
}
QByteArray le32(int v) {
  char b[4];
  qToLittleEndian<quint32>(quint32(v), b);
  return QByteArray(b, 4);
}

FakePrinter konica() {
  FakePrinter p = fakePrinter(Konica);
  // Makes the whole block, public part plus driver part, exactly 9168 bytes, the size the worked
  // layout is built on.
  p.driverExtra = 9168 - PublicSize;
  return p;
}

// The stream as the Windows program writes it, from its values (Windows block of `blockSize`).
QByteArray windowsStream(const QString &printer, int orientation, int paper, int bin,
                         const QByteArray &block, int declaredSize) {
  compstream::Writer w;
  w.writeSignature();
  w.writeName("TplSetPrinter");
  w.writeName("plSetLabel");
  w.writeName("PrinterName");
  w.writeString(printer);
  w.writeName("Left");
  w.writeInteger(45);
  w.writeName("Top");
  w.writeInteger(36);
  w.writeName("DevDataSize");
  // The declared size is written apart from the block, whose own length goes into the binary
  // value, so the two can be made to disagree.
  w.writeInteger(declaredSize);
  w.writeName("ADevData");
  w.writeBinary(block);
  w.writeName("DesignValue");
  // The list is positional: printer, orientation, a string, paper, tray and a last integer. A
  // reader can tell the entries apart only by their order.
  w.writeListBegin();
  w.writeString(printer);
  w.writeInteger(orientation);
  w.writeString(QString());
  w.writeInteger(paper);
  w.writeInteger(bin);
  w.writeInteger(0);
  // Three ends in a row close the design list, then the property list, then the empty list of
  // child components.
  w.writeEnd();
  w.writeEnd();
  w.writeEnd();
  return w.bytes();
}

QByteArray windowsBlock(int size) {
  Block b = Block::make(Konica, size - PublicSize);
  b.setFields(DM_ORIENTATION | DM_PAPERSIZE | DM_DEFAULTSOURCE | DM_COPIES);
  // Portrait and tray 7 here let a test pass other values in the design list and see which of the
  // two sources was applied.
  b.setOrientation(DMORIENT_PORTRAIT);
  b.setPaperSize(9);
  b.setDefaultSource(7);
  b.setCopies(1);
  b.setPrintQuality(600);
  return b.bytes();
}
} // namespace

TEST(TplSetPrinterStream, WorkedLayoutIsRebuiltByteForByte) {
  FakeRig rig({konica()});
  TplSetPrinter &c = rig.component;
  c.setObjectName("plSetLabel");
  c.Left = 45;
  c.Top = 36;
  c.setPrinterName(Konica);
  ASSERT_EQ(c.DevDataSize(), 9168);

  // The expected bytes are put together without the stream writer, so a mistake in the writer
  // cannot hide in both sides of the comparison.
  QByteArray expected = "TPF0" + name("TplSetPrinter") + name("plSetLabel");
  expected += name("PrinterName") + "\x06\x1c" + Konica.toLatin1();
  expected += name("Left") + QByteArray("\x02\x2d") + name("Top") + QByteArray("\x02\x24");
  // Code 3 is a 16-bit integer, low byte first: d0 23 is 0x23d0, or 9168. Values that fit in a
  // signed byte, such as 45 for Left, take code 2 and a single byte.
  expected += name("DevDataSize") + QByteArray("\x03\xd0\x23");
  expected += name("ADevData") + '\x0a' + le32(9168) + c.ADevData();
  expected += name("DesignValue") + '\x01' + "\x06\x1c" + Konica.toLatin1();
  // The lengths are given explicitly because these literals contain zero bytes, at which a plain
  // conversion from a C string would stop.
  expected += QByteArray("\x02\x00", 2) + QByteArray("\x12\x00\x00\x00\x00", 5);
  expected += QByteArray("\x02\x09\x02\x07\x02\x00\x00\x00\x00", 9);

  const QByteArray got = c.SaveToStream();
  EXPECT_EQ(got.size(), 9340);
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
  // Offsets of the worked layout.
  EXPECT_EQ(got.mid(29, 1), QByteArray("\x0b"));
  // The signature takes 4 bytes, the class name 14 and the object name 11, so the first property
  // starts at 29; its 12-byte name puts the value at 41.
  EXPECT_EQ(got.mid(41, 2), QByteArray("\x06\x1c"));
  EXPECT_EQ(got.mid(96, 3), QByteArray("\x03\xd0\x23"));
  EXPECT_EQ(got.mid(108, 5), QByteArray("\x0a\xd0\x23\x00\x00", 5));
  // The block starts at 113, after its code and 4-byte count, and 113 + 9168 = 9281.
  EXPECT_EQ(got.mid(9281, 12), name("DesignValue"));
  EXPECT_EQ(got.mid(9326, 5), QByteArray("\x12\x00\x00\x00\x00", 5));
  EXPECT_EQ(got.mid(9337, 3), QByteArray("\x00\x00\x00", 3));
}

TEST(TplSetPrinterStream, WithoutIconPositionTheStreamIs9324Bytes) {
  FakeRig rig({konica()});
  rig.component.setObjectName("Default");
  rig.component.setPrinterName(Konica);
  const QByteArray s = rig.component.SaveToStream();
  // Against the 9340 bytes of the worked layout, Left saves 7 bytes, Top 6, and the object name
  // Default is 3 shorter than plSetLabel: 9340 - 16 = 9324.
  EXPECT_EQ(s.size(), 9324);
  EXPECT_FALSE(s.contains(name("Left")));
  EXPECT_FALSE(s.contains(name("Top")));
}

// An ASCII name is written as a plain string (6). Of the others, the mixed name takes 19 bytes in
// UTF-8 (code 0x14) against 26 in UTF-16, and the all-Japanese one 14 in UTF-16 (code 0x12)
// against 21 in UTF-8, so each gets the shorter form.
TEST(TplSetPrinterStream, PrinterNamesTakeTheirStringForm) {
  const struct {
    QString printer;
    char code;
  } cases[] = {
      {"Office Laser", 0x06},
      {"Canon 事務所 LBP", 0x14},
      {"事務所プリンタ", 0x12},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.printer.toStdString());
    FakeRig rig({fakePrinter(k.printer)});
    rig.component.setObjectName("plSetLabel");
    rig.component.setPrinterName(k.printer);
    const QByteArray s = rig.component.SaveToStream();
    const QByteArray prop = name("PrinterName");
    const qsizetype at = s.indexOf(prop);
    ASSERT_EQ(at, 29);
    EXPECT_EQ(s.at(at + prop.size()), k.code);
    // Reading back finds the same printer.
    FakeRig other({fakePrinter("Elsewhere"), fakePrinter(k.printer)});
    ASSERT_TRUE(other.component.LoadFromStream(s));
    EXPECT_EQ(other.component.PrinterName(), k.printer);
  }
}

TEST(TplSetPrinterStream, SaveAndLoadRestoreThePrinterAndEveryDriverSetting) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/Zetrax.plv";
  FakeRig first({fakePrinter("Office"), fakePrinter("Label")});
  TplSetPrinter &c = first.component;
  c.setPrinterName("Label");
  c.setCopies(4);
  c.setCollate(1);
  c.SetOrientation(poLandscape);
  c.SetPaperNumber(13);
  c.SetBinName("トレイ 1");
  ASSERT_TRUE(c.SaveToFile(file));

  // A separate rig shares no state with the first, so the settings found in it can only have come
  // from the file.
  FakeRig second({fakePrinter("Office"), fakePrinter("Label")});
  TplSetPrinter &d = second.component;
  ASSERT_TRUE(d.LoadFromFile(file));
  EXPECT_EQ(d.PrinterName(), "Label");
  EXPECT_EQ(second.printer.currentDevice(), "Label");
  EXPECT_EQ(d.Copies(), 4);
  EXPECT_EQ(d.Collate(), 1);
  EXPECT_EQ(d.Orientation(), poLandscape);
  EXPECT_EQ(d.PaperNumber(), 13);
  EXPECT_EQ(d.BinNumber(), 1);
  EXPECT_EQ(d.ADevData(), c.ADevData());
  // Comparing the streams as well covers the properties that have no check of their own above.
  EXPECT_EQ(d.SaveToStream(), c.SaveToStream());
}

// The stream of a Windows-sized block (9168 bytes) is larger than any write buffer; the limits
// stop it before the first byte, inside the block and at its last byte.
TEST(TplSetPrinterStream, SaveOnAFullDiskFailsAndKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/Zetrax.plv";
  FakeRig rig({konica()});
  TplSetPrinter &c = rig.component;
  c.setPrinterName(Konica);
  const qsizetype size = c.SaveToStream().size();
  ASSERT_GT(size, 9168);
  ASSERT_TRUE(writeBytes(file, "old"));
  for (rlim_t limit : {rlim_t(0), rlim_t(4000), rlim_t(size - 1)}) {
    {
      // The limit lasts for this scope only, so the checks after it read the folder without it.
      FileSizeLimit full(limit);
      ASSERT_TRUE(full.active());
      EXPECT_FALSE(c.SaveToFile(file)) << "limit " << limit;
    }
    EXPECT_EQ(c.FileError, file + ": File too large");
    EXPECT_EQ(readBytes(file), QByteArray("old"));
    // The old file must be the sole entry: a failed save may leave no partial file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Zetrax.plv"});
  }
  {
    // A limit of exactly the stream's size is enough, which together with the size - 1 case pins
    // the boundary. The success must also clear the error left by the failed saves.
    FileSizeLimit room(size);
    ASSERT_TRUE(c.SaveToFile(file));
  }
  EXPECT_EQ(readBytes(file), c.SaveToStream());
  EXPECT_TRUE(c.FileError.isEmpty());
}

TEST(TplSetPrinterStream, AFileForAnUninstalledPrinterLoadsOntoTheDefaultPrinter) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/Zetrax.plv";
  for (bool trays : {true, false}) {
    SCOPED_TRACE(trays);
    FakePrinter office = fakePrinter("Office");
    // Without this field the driver does not support a tray choice, so the tray from the design
    // list is expected to have no effect and 7 remains.
    if (!trays)
      office.fields &= ~DM_DEFAULTSOURCE;
    FakeRig rig({fakePrinter("Label"), office}, 1);
    // The design list says landscape and tray 1 while the block says portrait and tray 7, so the
    // checks below show that the list was applied and the foreign block was not.
    ASSERT_TRUE(writeBytes(file, windowsStream(Konica, 1, 9, 1, windowsBlock(9168), 9168)));
    TplSetPrinter &c = rig.component;
    ASSERT_TRUE(c.LoadFromFile(file));
    EXPECT_EQ(c.objectName(), "plSetLabel");
    EXPECT_EQ(c.Left, 45);
    EXPECT_EQ(c.PrinterName(), "Office");
    EXPECT_EQ(c.dsPrinterName(), "Office");
    EXPECT_EQ(rig.printer.currentDevice(), "Office");
    EXPECT_EQ(c.Orientation(), poLandscape);
    EXPECT_EQ(c.PaperNumber(), 9);
    EXPECT_EQ(c.BinNumber(), trays ? 1 : 7);
    // The size is that of the default printer's own block, not the 9168 bytes from the file.
    EXPECT_EQ(c.DevDataSize(), PublicSize + 16);
    EXPECT_EQ(Block(c.ADevData()).deviceName(), "Office");
    // The next save stores the default printer.
    EXPECT_EQ(c.SaveToStream().mid(41, 8), QByteArray("\x06\x06Office"));
  }
}

// A file of the worked layout, written outside this program: KONICA MINOLTA 658eSeriesPCL,
// a 9168-byte block (portrait, A4, automatic tray, private bytes of the scripted driver).
TEST(TplSetPrinterStream, TheWorkedLayoutFileLoadsOnBothKindsOfMachine) {
  const QString file = QStringLiteral(ZETTORA_TEST_DATA "/Zetrax.plv");
  const QByteArray bytes = readBytes(file);
  ASSERT_EQ(bytes.size(), 9340);
  {
    FakeRig rig({fakePrinter("Office"), konica()}, 0);
    ASSERT_TRUE(rig.component.LoadFromFile(file));
    EXPECT_EQ(rig.component.PrinterName(), Konica);
    // The file's whole block, as the driver merged it, not the driver's defaults.
    QByteArray expected = bytes.mid(113, 9168);
    // Loading passes the stored block through the driver's merge, so the expected block has to go
    // through it too before the two can be compared.
    ASSERT_TRUE(rig.spooler->mergeDevMode(Konica, expected));
    EXPECT_EQ(rig.component.ADevData(), expected);
    EXPECT_NE(rig.component.ADevData(), rig.spooler->defaultDevMode(Konica));
    EXPECT_EQ(rig.component.Left, 45);
    EXPECT_EQ(rig.component.Top, 36);
    EXPECT_EQ(rig.component.SaveToStream().size(), 9340);
  }
  {
    // On a machine without the stored printer, portrait, A4 and tray 7 are expected on the default
    // printer.
    FakeRig rig({fakePrinter("Office")}, 0);
    ASSERT_TRUE(rig.component.LoadFromFile(file));
    EXPECT_EQ(rig.component.PrinterName(), "Office");
    EXPECT_EQ(rig.component.Orientation(), poPortrait);
    EXPECT_EQ(rig.component.PaperNumber(), 9);
    EXPECT_EQ(rig.component.BinNumber(), 7);
    EXPECT_EQ(rig.component.Copies(), 1);
  }
}

TEST(TplSetPrinterStream, ADeclaredSizeThatDisagreesWithTheBlockAppliesOnlyOrientationPaperTray) {
  FakeRig first({fakePrinter("Office")});
  first.component.setPrinterName("Office");
  first.component.setCopies(4);
  first.component.SetOrientation(poLandscape);
  first.component.SetPaperNumber(13);
  QByteArray s = first.component.SaveToStream();
  // The property name takes 12 bytes with its length byte, so this points at the value code, and
  // the two size bytes follow it.
  const qsizetype at = s.indexOf(name("DevDataSize")) + 12;
  ASSERT_EQ(s.mid(at, 3), QByteArray("\x03") + le16(PublicSize + 16));
  // One byte less than the real block is enough to have it rejected. Copies, which only the block
  // carries, then stays at 1 instead of 4, while orientation and paper still arrive through the
  // design list.
  s.replace(at + 1, 2, le16(PublicSize + 15));

  FakeRig second({fakePrinter("Office")});
  TplSetPrinter &c = second.component;
  ASSERT_TRUE(c.LoadFromStream(s));
  EXPECT_EQ(c.Copies(), 1);
  EXPECT_EQ(c.Orientation(), poLandscape);
  EXPECT_EQ(c.PaperNumber(), 13);
  EXPECT_EQ(c.DevDataSize(), PublicSize + 16);
}

TEST(TplSetPrinterStream, ErrorsInsideTheDesignListArePassedOver) {
  compstream::Writer w;
  w.writeSignature();
  w.writeName("TplSetPrinter");
  w.writeName("plSetLabel");
  w.writeName("DevDataSize");
  // A zero size with an empty block leaves the design list as the only source of settings.
  w.writeInteger(0);
  w.writeName("ADevData");
  w.writeBinary({});
  w.writeName("DesignValue");
  w.writeListBegin();
  w.writeString("Label");
  // A string stands where the orientation integer belongs. Reading of the list stops here, so
  // paper 13 after it is not applied and A4 remains, yet the load as a whole succeeds.
  w.writeString("not an orientation");
  w.writeInteger(13);
  w.writeEnd();
  w.writeEnd();
  w.writeEnd();
  FakeRig rig({fakePrinter("Office"), fakePrinter("Label")});
  TplSetPrinter &c = rig.component;
  ASSERT_TRUE(c.LoadFromStream(w.bytes()));
  // The name before the error counts; the rest of the list does not.
  EXPECT_EQ(c.PrinterName(), "Label");
  EXPECT_EQ(c.Orientation(), poPortrait);
  EXPECT_EQ(c.PaperNumber(), 9);
}

TEST(TplSetPrinterStream, CorruptStreamsFailWithoutTouchingThePrinter) {
  FakeRig source({fakePrinter("Office"), fakePrinter("Label")});
  source.component.setPrinterName("Office");
  const QByteArray good = source.component.SaveToStream();
  // Skips the 9 bytes of the property name, so adev is the binary value's code and adev + 1 its
  // 4-byte count.
  const qsizetype adev = good.indexOf(name("ADevData")) + 9;

  QList<std::pair<const char *, QByteArray>> cases;
  // Cuts the stream at every length from zero to one byte short, so even a missing final end
  // marker has to make the load fail.
  for (qsizetype n = 0; n < good.size(); ++n)
    cases.append({"truncated", good.left(n)});
  QByteArray sig = good;
  sig[3] = '1';
  cases.append({"signature", sig});
  QByteArray count = good;
  // The count claims about 2 GB where only the rest of the stream follows, so it has to be checked
  // against the bytes that remain.
  count.replace(adev + 1, 4, le32(0x7ffffff0));
  cases.append({"binary count beyond the end", count});
  QByteArray unknown = good;
  // The replacement name has the same length, so the rest of the stream stays in place and the
  // name alone is wrong.
  unknown.replace(good.indexOf(name("DevDataSize")), 12, name("DevDataSizX"));
  cases.append({"unknown property", unknown});
  QByteArray code = good;
  code[good.indexOf(name("DevDataSize")) + 12] = '\x05';
  cases.append({"unknown value code", code});
  // The last byte closes the list of children; a nonzero byte there reads as the start of a child
  // component, which is refused.
  cases.append({"trailing child", good.left(good.size() - 1) + "\x01"});

  for (const auto &[what, bytes] : cases) {
    SCOPED_TRACE(std::string(what) + " " + std::to_string(bytes.size()));
    // A fresh rig for each case keeps the effect of one bad stream from reaching the next. Label
    // and 3 copies differ from the Office stream, so a partial load would show.
    FakeRig rig({fakePrinter("Office"), fakePrinter("Label")});
    rig.component.setPrinterName("Label");
    rig.component.setCopies(3);
    EXPECT_FALSE(rig.component.LoadFromStream(bytes));
    // Loaded never ran: the printer object keeps its printer and settings.
    EXPECT_EQ(rig.printer.currentDevice(), "Label");
    EXPECT_EQ(rig.component.Copies(), 3);
  }
}

TEST(TplSetPrinterStream, MissingFileOrNoPrinterLeavesEverythingAlone) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/Zetrax.plv";
  FakeRig rig({fakePrinter("Office")});
  rig.component.setPrinterName("Office");
  EXPECT_FALSE(rig.component.LoadFromFile(file));
  EXPECT_EQ(rig.component.PrinterName(), "Office");

  ASSERT_TRUE(writeBytes(file, "keep"));
  // With no printer installed, a save has to be refused before the existing file is touched.
  FakeRig none({});
  EXPECT_FALSE(none.component.SaveToFile(file));
  EXPECT_FALSE(none.component.LoadFromFile(file));
  EXPECT_EQ(readBytes(file), QByteArray("keep"));
}

TEST(TplSetPrinterStream, TextFormIsReversible) {
  FakeRig a({fakePrinter("Office"), fakePrinter("Label")});
  a.component.setPrinterName("Label");
  a.component.setCopies(2);
  const QString text = a.component.SaveToText();
  // Moves to the other printer first, so that finding Label again proves the text was applied.
  a.component.setPrinterName("Office");
  ASSERT_TRUE(a.component.LoadFromText(text));
  EXPECT_EQ(a.component.PrinterName(), "Label");
  EXPECT_EQ(a.component.Copies(), 2);
  EXPECT_FALSE(a.component.LoadFromText("not *base64*"));
  EXPECT_FALSE(a.component.LoadFromText(QString()));
}
