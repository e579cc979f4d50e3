// A sheet of 100,000 address rows (.xlsx: shared strings, inline strings, postal codes as
// numbers under a 000-0000 format) and a vCard file of as many contacts, read into the lines the
// record list takes, beside two floors: the CSV file of the same records read by the CSV path, and
// the sheet's XML tokenised by Qt's stream reader with nothing kept.
// Run a release build:
//   bench_record_sources --benchmark_counters_tabular=true
#include "csv/CsvFile.h"
#include "csv/RecordSource.h"
#include "support/workbookfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>


namespace {

// Builds one set of synthetic contacts in three formats and times reading each. The first call of
// files() writes the CSV, workbook and vCard files from the same index-driven values, and the
// later benchmarks share them. BM_Csv reads through ReadCsvLines, while BM_Xlsx and BM_VCard go
// through BM_Source to ReadRecordSource. These three end in report(), which turns the lines left
// after the loop into counters. BM_XlsxXmlFloor bypasses the record code and only counts XML
// tokens.
constexpr int Rows = 100'000;

QString name(int i) { return QStringLiteral("山田　太郎%1").arg(i); }
QString address(int i) { return QStringLiteral("東京都千代田区千代田一丁目%1番地").arg(i % 100); }
// Stays within 1000000 to 1008999, so it has seven digits and repeats every 9000 records.
int code(int i) { return 1000000 + i % 9000; }
// Splits the seven digits after the third: record 123 has code 1000123 and becomes 100-0123, the
// text the sheet's number format also describes.
QString codeText(int i) {
  const QString d = QStringLiteral("%1").arg(code(i), 7, 10, QLatin1Char('0'));
  return d.left(3) + u'-' + d.mid(3);
}

struct Files {
  QTemporaryDir dir;
  QString csv, xlsx, vcf;
  // Sheet, CSV and cards are filled in one loop from the same helpers, so record i holds the same
  // contact in each. Everything is built in memory before anything is written.
  Files() {
    csv = dir.filePath(QStringLiteral("big.csv"));
    xlsx = dir.filePath(QStringLiteral("big.xlsx"));
    vcf = dir.filePath(QStringLiteral("big.vcf"));
    QByteArray text = "郵便番号,住所1,住所2,氏名,会社名,部署,役職,ヨミ\r\n";
    QByteArray cards;
    TestWorkbook wb;
    wb.numFmts = "<numFmt numFmtId=\"164\" formatCode=\"000-0000\"/>";
    // A cell's s attribute indexes this list: s="1" on the postal codes selects format 164,
    // defined just above.
    wb.xfFormats = {0, 164};
    // Cells with t="s" refer to these by position: 0 to 7 are the header row, 8 to 10 the
    // department, title and reading repeated in every record. Reordering the list changes what the
    // cells say.
    wb.shared = {QStringLiteral("郵便番号"), QStringLiteral("住所1"), QStringLiteral("住所2"),
                 QStringLiteral("氏名"), QStringLiteral("会社名"), QStringLiteral("部署"),
                 QStringLiteral("役職"), QStringLiteral("ヨミ"), QStringLiteral("営業部"),
                 QStringLiteral("課長"), QStringLiteral("ヤマダ　タロウ")};
    QByteArray data = "<row r=\"1\">";
    for (int c = 0; c < 8; ++c)
      data += "<c r=\"" + QByteArray(1, char('A' + c)) + "1\" t=\"s\"><v>" + QByteArray::number(c) + "</v></c>";
    data += "</row>";
    for (int i = 0; i < Rows; ++i) {
      // Sheet rows count from 1 and the header takes row 1, so record 0 is row 2.
      const QByteArray r = QByteArray::number(i + 2);
      const QByteArray company = QStringLiteral("株式会社%1").arg(i % 1000).toUtf8();
      data += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"1\"><v>" + QByteArray::number(code(i)) +
              "</v></c><c r=\"B" + r + "\" t=\"inlineStr\"><is><t>" + address(i).toUtf8() +
              "</t></is></c><c r=\"C" + r + "\" t=\"inlineStr\"><is><t>ビル" + QByteArray::number(i % 50) +
              "F</t></is></c><c r=\"D" + r + "\" t=\"inlineStr\"><is><t>" + name(i).toUtf8() +
              "</t></is></c><c r=\"E" + r + "\" t=\"inlineStr\"><is><t>" + company +
              "</t></is></c><c r=\"F" + r + "\" t=\"s\"><v>8</v></c><c r=\"G" + r +
              "\" t=\"s\"><v>9</v></c><c r=\"H" + r + "\" t=\"s\"><v>10</v></c></row>";
      // Joining with bare commas is enough because no generated value holds a comma, quote or line
      // break.
      text += (QStringList{codeText(i), address(i), QStringLiteral("ビル%1F").arg(i % 50), name(i),
                           QString::fromUtf8(company), QStringLiteral("営業部"), QStringLiteral("課長"),
                           QStringLiteral("ヤマダ　タロウ")}
                   .join(u',') + QStringLiteral("\r\n"))
                  .toUtf8();
      const QString n = name(i);
      // mid(3) drops the family name and the full-width space, leaving the given name with its
      // number. The two-argument arg() fills %1 and %2 together; each later call fills the lowest
      // marker left, so the calls must stay in the order %3, %4, %5.
      cards += (QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:山田;%1;;;\r\n"
                               "X-PHONETIC-LAST-NAME:ヤマダ\r\nX-PHONETIC-FIRST-NAME:タロウ\r\n"
                               "ORG:%2;営業部\r\nTITLE:課長\r\nTEL;TYPE=CELL:090-0000-0000\r\n"
                               "ADR;TYPE=HOME:;ビル%3F;千代田一丁目%4番地;千代田区;東京都;%5;\r\nEND:VCARD\r\n")
                    .arg(n.mid(3), QString::fromUtf8(company))
                    .arg(i % 50)
                    .arg(i % 100)
                    .arg(codeText(i)))
                   .toUtf8();
    }
    // The workbook's single sheet, which BM_XlsxXmlFloor opens by its part name.
    wb.sheets.push_back({QStringLiteral("住所録"), data, {}, {}});
    QFile f(csv), g(vcf);
    // A short write aborts the run, so no benchmark measures a truncated file. Both files are
    // closed when the constructor returns, before a reader opens them.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !g.open(QIODevice::WriteOnly) ||
        g.write(cards) != cards.size() || !writeWorkbook(xlsx, wb))
      std::abort();
  }
};

Files &files() {
  // Built once on first use and destroyed at exit, when the temporary directory is removed with
  // its files.
  static Files f;
  return f;
}

// The lines held afterwards are what the record list keeps; the reading's own scratch (the rows
// of cells) is freed when it ends.
void report(benchmark::State &state, const QString &path, const TCsvLines &lines) {
  // The header line is not a record.
  state.counters["records"] = double(lines.count() - 1);
  // File size is in decimal megabytes, line memory in binary mebibytes, so the two are not
  // directly comparable.
  state.counters["file_MB"] = double(QFile(path).size()) / 1e6;
  state.counters["lines_MiB"] = double(lines.memoryUsed()) / (1024.0 * 1024.0);
}

void BM_Csv(benchmark::State &state) {
  // Fetched before the loop, so generating the files is not timed.
  const QString &path = files().csv;
  TCsvLines lines;
  for (auto _ : state) {
    QString error;
    if (!ReadCsvLines(path, lines, error))
      state.SkipWithError("read");
  }
  report(state, path, lines);
}

void BM_Source(benchmark::State &state, RecordSourceKind kind, const QString &path) {
  TCsvLines lines;
  for (auto _ : state) {
    QString error;
    if (!ReadRecordSource(kind, path, QString(), lines, error))
      state.SkipWithError(error.toStdString().c_str());
  }
  report(state, path, lines);
}

// The floor of the sheet: its XML part inflated and tokenised by Qt's stream reader, nothing kept.
void BM_XlsxXmlFloor(benchmark::State &state) {
  qint64 tokens = 0;
  for (auto _ : state) {
    QuaZip zip(files().xlsx);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml")))
      state.SkipWithError("zip");
    // Reads the entry setCurrentFile selected, so the zip must be open and positioned first. Data
    // is inflated as the XML reader asks for it.
    QuaZipFile part(&zip);
    if (!part.open(QIODevice::ReadOnly))
      state.SkipWithError("part");
    QXmlStreamReader xml(&part);
    // Restarted each iteration, so the counter reports one pass over the sheet.
    tokens = 0;
    // atEnd() also turns true on an XML error, so malformed input ends the loop too.
    while (!xml.atEnd()) {
      xml.readNext();
      ++tokens;
    }
  }
  state.counters["tokens"] = double(tokens);
}

void BM_Xlsx(benchmark::State &state) { BM_Source(state, RecordSourceKind::Xlsx, files().xlsx); }
void BM_VCard(benchmark::State &state) { BM_Source(state, RecordSourceKind::VCard, files().vcf); }

BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxXmlFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VCard)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
