// The printer settings component's stream: writing and reading the component with its stored
// values, and the file and text forms built on it.
#include "platform/componentstream.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"
#include "printer/plSetPrinter.h"

#include <QFile>

using compstream::Reader;
using compstream::ValueType;
using compstream::Writer;

namespace {
const QString ClassName = QStringLiteral("TplSetPrinter");
} // namespace

// Reads the component's properties; friend of TplSetPrinter for the loading flag.
class TplSetPrinterStream {
public:
  static bool read(TplSetPrinter &c, Reader &r);

private:
  static bool readProperty(TplSetPrinter &c, Reader &r, const QString &name);
  static void readDesignValue(TplSetPrinter &c, Reader &r);
};

QByteArray TplSetPrinter::SaveToStream() {
  Writer w;
  w.writeSignature();
  w.writeName(ClassName);
  w.writeName(objectName().toUtf8().size() <= 255 ? objectName() : QString());
  const QString name = PrinterName();
  if (!name.isEmpty()) {
    w.writeName(QStringLiteral("PrinterName"));
    w.writeString(name);
  }
  if (Left != 0) {
    w.writeName(QStringLiteral("Left"));
    w.writeInteger(Left);
  }
  if (Top != 0) {
    w.writeName(QStringLiteral("Top"));
    w.writeInteger(Top);
  }
  w.writeName(QStringLiteral("DevDataSize"));
  w.writeInteger(DevSize);
  w.writeName(QStringLiteral("ADevData"));
  w.writeBinary(ASettings);
  w.writeName(QStringLiteral("DesignValue"));
  w.writeListBegin();
  w.writeString(FPrinterName);
  w.writeInteger(FOrientation == poPortrait ? 0 : 1);
  w.writeString(FPaperName);
  w.writeInteger(FPaperNumber);
  w.writeInteger(FBinNumber);
  w.writeInteger(FDriverVersion);
  w.writeEnd();
  w.writeEnd(); // properties
  w.writeEnd(); // children
  return w.bytes();
}

bool TplSetPrinterStream::read(TplSetPrinter &c, Reader &r) {
  QString cls, name;
  if (!r.readSignature() || !r.readName(cls) || !r.readName(name))
    return false;
  c.setObjectName(name);
  c.loading_ = true;
  bool ok = true;
  while (ok && !r.endOfList()) {
    QString prop;
    ok = r.readName(prop) && readProperty(c, r, prop);
  }
  c.loading_ = false;
  // End of the properties, then of the children: the component has none.
  return ok && r.ok() && r.readEnd() && r.readEnd();
}

bool TplSetPrinterStream::readProperty(TplSetPrinter &c, Reader &r, const QString &name) {
  if (name == QLatin1String("PrinterName")) {
    QString v;
    if (!r.readString(v))
      return false;
    c.setPrinterName(v);
    return true;
  }
  if (name == QLatin1String("Left") || name == QLatin1String("Top")) {
    int32_t v = 0;
    if (!r.readInteger(v))
      return false;
    (name == QLatin1String("Left") ? c.Left : c.Top) = v;
    return true;
  }
  if (name == QLatin1String("DevDataSize")) {
    ValueType t;
    if (!r.peekValue(t))
      return false;
    int32_t v = 0;
    if (t == compstream::vaInt8 || t == compstream::vaInt16 || t == compstream::vaInt32) {
      if (!r.readInteger(v))
        return false;
      c.DevSize = v;
    } else {
      c.DevSize = 0; // unreadable: no size, and the value is passed over
      c.LoadProblems << QStringLiteral("DevDataSize: 読めない値");
      return r.skipValue();
    }
    return true;
  }
  if (name == QLatin1String("ADevData")) {
    c.ASettings.clear();
    const int declared = c.DevSize;
    QByteArray bytes;
    if (!r.readBinary(bytes))
      return false;
    c.DevSize = int(bytes.size());
    // A block whose declared size disagrees with its data is not trusted.
    if (c.DevSize == declared)
      c.ASettings = bytes;
    else
      c.LoadProblems << QStringLiteral("ADevData: 大きさ %1 が DevDataSize %2 と違います（プリンタの詳細設定）")
                            .arg(c.DevSize)
                            .arg(declared);
    return true;
  }
  if (name == QLatin1String("DesignValue")) {
    readDesignValue(c, r);
    return r.ok();
  }
  return false; // a property this component does not have
}

// Errors inside the list are passed over: the items read before keep their new values and the
// rest of the list is skipped up to its end code. Only a stream that cannot be followed (cut
// short, unknown value code) fails the reader.
void TplSetPrinterStream::readDesignValue(TplSetPrinter &c, Reader &r) {
  ValueType t;
  if (!r.peekValue(t))
    return;
  if (t != compstream::vaList) {
    c.LoadProblems << QStringLiteral("DesignValue: 一覧ではありません");
    r.skipValue();
    return;
  }
  r.readListBegin();
  auto isInt = [&] {
    ValueType v;
    return r.peekValue(v) &&
           (v == compstream::vaInt8 || v == compstream::vaInt16 || v == compstream::vaInt32);
  };
  auto isString = [&] {
    ValueType v;
    return r.peekValue(v) && (v == compstream::vaString || v == compstream::vaLString ||
                              v == compstream::vaWString || v == compstream::vaUTF8String);
  };
  bool good = true;
  TPrinterOrientation orientation = c.FOrientation;
  QString s;
  int32_t n = 0;
  if ((good = isString() && r.readString(s)))
    c.FPrinterName = s;
  if (good && (good = isInt() && r.readInteger(n) && (n == 0 || n == 1)))
    orientation = n == 0 ? poPortrait : poLandscape;
  if (good && (good = isString() && r.readString(s)))
    c.FPaperName = s;
  if (good && (good = isInt() && r.readInteger(n)))
    c.FPaperNumber = n;
  if (good && (good = isInt() && r.readInteger(n)))
    c.FBinNumber = n;
  if (good && (good = isInt() && r.readInteger(n)))
    c.FDriverVersion = n;
  if (good && r.endOfList()) {
    r.readEnd();
    c.FOrientation = orientation;
    c.FdsPrinterName = c.FPrinterName;
    return;
  }
  c.LoadProblems << QStringLiteral("DesignValue: 読めない値（用紙・向き・トレイ）");
  while (r.ok() && !r.endOfList())
    r.skipValue();
  if (r.ok())
    r.readEnd();
}

bool TplSetPrinter::LoadFromStream(const QByteArray &Stream) {
  LoadProblems.clear();
  Reader r(Stream);
  if (!TplSetPrinterStream::read(*this, r)) {
    LoadProblems << QStringLiteral("ファイルの形を読めません（途中で切れているか、知らない値があります）");
    return false;
  }
  Loaded();
  return true;
}

bool TplSetPrinter::SaveToFile(const QString &AFile) {
  FileError.clear();
  if (!hasPrinters())
    return false;
  // Never cut short: true only when the whole stream is on disk, else the old file stays.
  return safefile::write(AFile, SaveToStream(), &FileError);
}

bool TplSetPrinter::LoadFromFile(const QString &AFile) {
  LoadProblems.clear();
  if (!hasPrinters() || !QFile::exists(AFile))
    return false;
  // A file that cannot be read at all (a folder, no rights) is passed over as before; what is
  // damaged inside one that reads is noted by the stream reader.
  QByteArray bytes;
  if (regularfile::read(AFile, FileSizeLimit, bytes) != regularfile::Result::Read)
    return false;
  return LoadFromStream(bytes);
}

QString TplSetPrinter::SaveToText() {
  return QString::fromLatin1(SaveToStream().toBase64());
}

bool TplSetPrinter::LoadFromText(const QString &Text) {
  const auto decoded =
      QByteArray::fromBase64Encoding(Text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  return decoded && LoadFromStream(*decoded);
}
