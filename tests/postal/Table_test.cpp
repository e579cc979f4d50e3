/*
 * Checks the postal code table in three ways: against a sample file, against places written out by
 * hand, and with damaged copies of its binary file. The look-up tests share one table through
 * `table()`, while the damage test opens each copy by path with `Table::open`. `readSample` turns
 * the sample's rows into a map that is compared code by code with `find`. `FileBytes` works out
 * where each section starts from the counts in the header, so a case can spoil one value and leave
 * the rest as it was.
 */
#include "postal/PostalCode.h"
#include "support/tempdir.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace postal {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// `Place`. Empty fields keep their bars: a place with neither number nor business prints as
// "東京都|千代田区|丸の内||".
void PrintTo(const Place &p, std::ostream *os) {
  *os << (p.prefecture + u'|' + p.city + u'|' + p.town + u'|' + p.number + u'|' + p.business)
             .toStdString();
}
} // namespace postal

namespace {

// The macro must expand to a string literal, because the compiler joins it with the file name.
const QString SampleFile = QStringLiteral(ZETTORA_TEST_DATA "/sample.tsv");

const postal::Table &table() {
  QString error;
  const postal::Table *t = postal::Table::shared(&error);
  if (!t)
    ADD_FAILURE() << error.toStdString();
  static const postal::Table *const shared = t;
  return *shared;
}

// The sample the table script took from the packages: its source line and, by code, the places
// the package's own look-up gives (none for a code in no table), with the 丁目 the older
// package's note gives them.
struct Sample {
  // Taken from a "#" line of the sample and compared with the table's own `source()`.
  QString source;
  std::map<QString, std::vector<postal::Place>> places;
};

// Rows of one code are appended in file order, and that order counts when the vector is compared
// with the result of `find`. A file that cannot be opened records a failure and gives an empty
// sample.
Sample readSample() {
  Sample sample;
  QFile file(SampleFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    ADD_FAILURE() << "cannot read " << SampleFile.toStdString();
    return sample;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString &line : lines) {
    if (line.startsWith(u'#')) {
      // Drops the first two characters and keeps what stands before the first colon: "# abc: def"
      // gives "abc".
      sample.source = line.mid(2).section(u':', 0, 0);
      continue;
    }
    const QStringList f = line.split(u'\t');
    // The look-up itself creates the entry, so a line holding a code alone leaves an empty list,
    // meaning that `find` must give nothing for it. Six fields are a place without 丁目, for which
    // `f.value(6)` gives an empty string; seven include it.
    auto &places = sample.places[f[0]];
    if (f.size() == 6 || f.size() == 7)
      places.push_back({f[1], f[2], f[3], f[4], f[5], f.value(6)});
    else
      EXPECT_EQ(f.size(), 1) << line.toStdString();
  }
  return sample;
}

// The second call must return the very same pointer, not just an equal table. It passes no error
// string, which `shared` has to accept.
TEST(PostalTable, SharedIsLoadedOnce) {
  QString error;
  const postal::Table *first = postal::Table::shared(&error);
  ASSERT_NE(first, nullptr) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(postal::Table::shared(), first);
}

TEST(PostalTable, SameAsThePackageForTheSample) {
  const Sample sample = readSample();
  EXPECT_EQ(table().source(), sample.source);
  // Counts by kind, checked at the end so that the comparison cannot pass on a sample that has
  // lost the codes it is meant to cover.
  int several = 0;
  int absent = 0;
  int businesses = 0;
  int floors = 0;
  int ranged = 0;
  int every = 0;
  int unread = 0;
  for (const auto &[code, places] : sample.places) {
    EXPECT_EQ(table().find(code), places) << code.toStdString();
    several += places.size() > 1;
    absent += places.empty();
    // The first place decides for the whole code; a code without places must not count as a
    // business's.
    const bool business = !places.empty() && !places.front().business.isEmpty();
    businesses += business;
    floors += !places.empty() && places.front().town.endsWith(u'階');
    EXPECT_EQ(table().isBusinessCode(code), business) << code.toStdString();
    for (const postal::Place &p : places) {
      // "*" and "?" are marks, not numbers, and are counted apart. A single 丁目 such as "1" counts
      // here as well as "8-20".
      ranged += !p.chome.isEmpty() && p.chome != u'*' && p.chome != u'?';
      every += p.chome == u'*';
      unread += p.chome == u'?';
    }
  }
  // The sample holds each kind of code the comparison is about.
  EXPECT_GT(several, 50);
  EXPECT_GT(absent, 100);
  EXPECT_GT(businesses, 400);
  EXPECT_GT(floors, 100);
  EXPECT_GT(ranged, 150);
  EXPECT_GT(every, 40);
  EXPECT_GT(unread, 10);
}

TEST(PostalTable, PlacesOfKnownCodes) {
  using P = std::vector<postal::Place>;
  // Trailing fields left out of a place are empty strings. `P{}` expects no place at all, while a
  // place with an empty town stands for a whole city.
  struct Case {
    const char *code;
    P places;
  };
  const Case cases[] = {
      {"1000005", P{{"東京都", "千代田区", "丸の内"}}},
      {"2630023", P{{"千葉県", "千葉市稲毛区", "緑町"}}},
      {"0040000", P{{"北海道", "札幌市厚別区", ""}, {"北海道", "札幌市清田区", ""}}},
      {"4980000", P{{"愛知県", "弥富市", ""}, {"三重県", "桑名郡木曽岬町", ""}}},
      // A high-rise's floors, and its code for the basement or an unknown floor; a floor it
      // does not have.
      {"1006001", P{{"東京都", "千代田区", "霞が関霞が関ビル１階"}}},
      {"1006036", P{{"東京都", "千代田区", "霞が関霞が関ビル３６階"}}},
      {"1006090", P{{"東京都", "千代田区", "霞が関霞が関ビル"}}},
      {"1006037", P{}},
      // Japan Post's "the whole town" and "the village, then a house number": the whole city.
      {"5220317", P{{"滋賀県", "犬上郡多賀町", ""}}},
      {"4090211", P{{"山梨県", "北都留郡小菅村", ""}}},
      {"1000099", P{}},
      // A business's and a PO box's own codes, with the address number and name.
      {"1008111", P{{"東京都", "千代田区", "千代田", "１－１", "宮内庁"}}},
      {"0018521", P{{"北海道", "札幌市北区", "北十条西", "１丁目１２－３創生ビル１Ｆ１０１",
                     "札幌私書箱センター"}}},
      // The 丁目 a code covers, where Japan Post's note says: one, a range, two rows of one code
      // (芝４丁目, 芝５丁目; ３５〜３８丁目, ４１丁目, ４２丁目), the 丁目 as a whole (豊田's, its
      // 大字 without), a note not read.
      {"1000003", P{{"東京都", "千代田区", "一ツ橋", "", "", "1"}}},
      {"0650006", P{{"北海道", "札幌市東区", "北六条東", "", "", "8-20"}}},
      {"1080014", P{{"東京都", "港区", "芝", "", "", "4-5"}}},
      {"0800029", P{{"北海道", "帯広市", "西十九条南", "", "", "35-38,41-42"}}},
      {"1910053", P{{"東京都", "日野市", "豊田", "", "", "*"}}},
      {"1910051", P{{"東京都", "日野市", "豊田"}}},
      {"1320013", P{{"東京都", "江戸川区", "江戸川", "", "", "?"}}},
      {"0000000", P{}},
      {"9999999", P{}},
      {"100-0005", P{}}, // find takes the 7 digits only
      {"１０００００５", P{}},
      {"100000", P{}},
      {"", P{}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(table().find(QString::fromUtf8(c.code)), c.places) << c.code;
}

// The shipped file's bytes and the offsets of its sections, to damage a copy of it.
struct FileBytes {
  QByteArray bytes;
  // Fields are little-endian 32-bit numbers from byte 8 on, so field 1 is at byte 12 and field 12
  // at byte 56, just before the string offsets at 60. The bare positions 8, 12, 44 and 48 in the
  // cases are fields 0, 1, 9 and 10.
  quint32 header(int field) const {
    return qFromLittleEndian<quint32>(bytes.constData() + 8 + 4 * field);
  }
  // Each offset builds on the one before, so a change to a section's size must be made in order
  // here. There is one more string offset than strings: with 10 strings and `header(3)` at 25, the
  // cities start at 60 + 44 + 100 = 204.
  qsizetype cities() const { return 60 + 4 * (header(1) + 1) + 4 * header(3); }
  qsizetype codes() const { return cities() + 8 * header(4); }
  qsizetype places() const { return codes() + 4 * header(5); }
  qsizetype specials() const { return places() + 4 * header(5); }
  qsizetype kinds() const { return specials() + 4 * header(6); }
  qsizetype buildings() const { return kinds() + 4 * header(6); }
  qsizetype businesses() const { return buildings() + 12 * header(7); }
  qsizetype chomeEntries() const { return businesses() + 8 * header(8); }
  qsizetype chomeStarts() const { return chomeEntries() + 4 * header(11); }
  // The starts also have one entry more than the codes they serve, so that the ranges of entry i
  // run from start i up to start i + 1, the last entry included.
  qsizetype chomeRanges() const { return chomeStarts() + 4 * (header(11) + 1); }
  // `data()` detaches the implicitly shared bytes, so writing to a case's copy leaves `shipped` as
  // it was read.
  void put(qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }
  quint32 get(qsizetype at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
};

TEST(PostalTable, DamagedFileGivesPathAndReason) {
  QString error;
  ASSERT_NE(postal::Table::shared(&error), nullptr) << error.toStdString();
  FileBytes shipped;
  {
    QFile f(QStringLiteral(ZETTORA_SOURCE_DATA "/postalcodes.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    shipped.bytes = f.readAll();
  }
  struct Case {
    const char *what;
    std::function<void(FileBytes &)> damage;
    bool opens;
  };
  // Most bad indexes are the first one past the end, such as `header(1)` for a string. A place
  // packs its city above bit 20 and its town below; a kind has its type in the top two bits; a 丁目
  // range has its first number in the upper 16 bits and its last in the lower, so `5u << 16 | 3`
  // runs backwards.
  const Case cases[] = {
      {"intact", [](FileBytes &) {}, true},
      {"empty", [](FileBytes &f) { f.bytes.clear(); }, false},
      {"header only", [](FileBytes &f) { f.bytes.truncate(60); }, false},
      {"magic", [](FileBytes &f) { f.bytes[0] = 'X'; }, false},
      {"version", [](FileBytes &f) { f.put(8, 1); }, false},
      {"one byte short", [](FileBytes &f) { f.bytes.chop(1); }, false},
      {"one byte more", [](FileBytes &f) { f.bytes.append('\0'); }, false},
      {"short, size field agreeing",
       [](FileBytes &f) {
         // Shorten first, then store the new size: the size field then agrees with the file, and
         // the loss has to be noticed from the sections themselves.
         f.bytes.chop(4);
         f.put(48, quint32(f.bytes.size()));
       },
       false},
      {"string count", [](FileBytes &f) { f.put(12, f.header(1) + 1); }, false},
      {"string offset", [](FileBytes &f) { f.put(60 + 4 * 5, f.header(2) + 1); }, false},
      {"city's prefecture", [](FileBytes &f) { f.put(f.cities() + 4, 47); }, false},
      {"city's district longer than its name", [](FileBytes &f) { f.put(f.cities() + 4, 0xff00); },
       false},
      {"codes out of order", [](FileBytes &f) { f.put(f.codes() + 4, 9'999'999); }, false},
      {"code of 8 digits",
       [](FileBytes &f) { f.put(f.codes() + 4 * (f.header(5) - 1), 10'000'000); }, false},
      {"place's city", [](FileBytes &f) { f.put(f.places(), f.header(4) << 20); }, false},
      {"place's town", [](FileBytes &f) { f.put(f.places(), f.header(1)); }, false},
      {"source string", [](FileBytes &f) { f.put(44, f.header(1)); }, false},
      {"special entry beyond the codes", [](FileBytes &f) { f.put(f.specials(), f.header(5)); },
       false},
      {"special entries out of order", [](FileBytes &f) { f.put(f.specials() + 4, 0); }, false},
      {"kind of no meaning", [](FileBytes &f) { f.put(f.kinds(), 3u << 30); }, false},
      {"floor of a building beyond the buildings",
       [](FileBytes &f) {
         // Looks for the first entry of type 1 and points it past the last building. If there were
         // none, the file would stay intact, open, and fail the case.
         for (quint32 i = 0; i < f.header(6); ++i)
           if (f.get(f.kinds() + 4 * i) >> 30 == 1)
             return f.put(f.kinds() + 4 * i, 1u << 30 | f.header(7));
       },
       false},
      {"business beyond the businesses",
       [](FileBytes &f) { f.put(f.kinds(), 2u << 30 | f.header(8)); }, false},
      {"building's name", [](FileBytes &f) { f.put(f.buildings(), f.header(1)); }, false},
      {"chome entry beyond the codes", [](FileBytes &f) { f.put(f.chomeEntries(), f.header(5)); },
       false},
      {"chome entries out of order", [](FileBytes &f) { f.put(f.chomeEntries() + 4, 0); }, false},
      {"chome of a business's code",
       [](FileBytes &f) { f.put(f.chomeEntries(), f.get(f.specials())); }, false},
      {"chome ranges' start beyond them",
       [](FileBytes &f) { f.put(f.chomeStarts() + 4, f.header(12) + 1); }, false},
      {"chome range from 0", [](FileBytes &f) { f.put(f.chomeRanges(), 0u << 16 | 3); }, false},
      {"chome range backwards", [](FileBytes &f) { f.put(f.chomeRanges(), 5u << 16 | 3); }, false},
      {"chome ranges overlapping",
       [](FileBytes &f) {
         // Needs an entry with at least two ranges, such as "35-38,41-42". Copying its first range
         // over its second makes the two overlap while each is still valid alone.
         for (quint32 i = 0; i < f.header(11); ++i) {
           const quint32 first = f.get(f.chomeStarts() + 4 * i);
           if (f.get(f.chomeStarts() + 4 * (i + 1)) - first >= 2)
             return f.put(f.chomeRanges() + 4 * (first + 1), f.get(f.chomeRanges() + 4 * first));
         }
       },
       false},
  };
  QTemporaryDir dir;
  for (const Case &c : cases) {
    FileBytes f = shipped;
    c.damage(f);
    const QString path = dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".bin"));
    ASSERT_TRUE(writeBytes(path, f.bytes));
    QString error;
    const auto t = postal::Table::open(path, &error);
    EXPECT_EQ(t != nullptr, c.opens) << c.what << ": " << error.toStdString();
    if (t) {
      // Opening is not enough: the intact copy must also answer a look-up.
      EXPECT_EQ(t->find(u"1000005").size(), 1u) << c.what;
    } else {
      // The message must be the path, a colon and a space, and then at least one character of
      // reason.
      EXPECT_TRUE(error.startsWith(path + QStringLiteral(": "))) << error.toStdString();
      EXPECT_GT(error.size(), path.size() + 2) << c.what;
    }
  }
  // This file is never written, so it tests the failure to open, which must name the path in the
  // same form as damaged contents do.
  const QString missing = dir.filePath(QStringLiteral("missing.bin"));
  QString missingError;
  EXPECT_EQ(postal::Table::open(missing, &missingError), nullptr);
  EXPECT_TRUE(missingError.startsWith(missing + QStringLiteral(": ")))
      << missingError.toStdString();
}

} // namespace
