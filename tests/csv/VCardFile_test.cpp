/*
 * Builds small vCard exports in memory, passes their bytes to ReadVCardBytes and compares the rows
 * that come back. The helpers encode the text (Shift-JIS, quoted-printable, UTF-16) and the sample
 * functions put whole cards together from it. The same two people appear in several versions and
 * encodings, so one expected row each, Yamada or Sato, serves many cases. A successful read gives
 * the column names as row 0 and the contacts after it in file order; a refused one gives a reason
 * and no rows.
 */
#include "csv/VCardFile.h"

#include "platform/codec.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. A failed
// conversion marks the test as failed and still returns what out holds.
QByteArray sjis(const QString &s) {
  QByteArray out;
  EXPECT_TRUE(codec::toCp932(s, out));
  return out;
}

// Quoted-printable as phones write it: every byte of a character as =XX, with a soft line break
// ("=" at the end of a line) every `width` characters of output.
QByteArray quotedPrintable(const QByteArray &bytes, int width = 24) {
  QByteArray out;
  int column = 0;
  for (const char c : bytes) {
    // Plain char may be signed; without the cast the bytes from 0x80 up could compare as negative
    // and escape the test below.
    const auto u = static_cast<unsigned char>(c);
    // ASCII other than "=" is copied as it is. In Shift-JIS 表 therefore becomes =95 followed by a
    // bare backslash, which the reader must take as the character's second byte.
    const QByteArray piece = (u >= 0x80 || c == '=') ? "=" + QByteArray::number(u, 16).toUpper().rightJustified(2, '0')
                                                      : QByteArray(1, c);
    // The break is placed before a piece that would not fit, so an =XX is not cut in two. At width
    // 10 three escapes take 9 columns; a fourth would make 12 and starts the next line.
    if (column + piece.size() > width) {
      out += "=\r\n";
      column = 0;
    }
    out += piece;
    column += int(piece.size());
  }
  return out;
}

// A feature phone's export: version 2.1, Shift-JIS with CHARSET, quoted-printable with soft
// breaks, the reading in SOUND;X-IRMC-N, a photo whose base64 lines have no colon. 表 is
// 0x95 0x5C in Shift-JIS: its second byte is a backslash, which is no escape.
QByteArray phone21() {
  return "BEGIN:VCARD\r\nVERSION:2.1\r\n"
         "N;CHARSET=SHIFT_JIS:" + sjis(QStringLiteral("山田;太郎;;;")) + "\r\n"
         "SOUND;X-IRMC-N;CHARSET=SHIFT_JIS:" + sjis(QStringLiteral("ﾔﾏﾀﾞ;ﾀﾛｳ;;;")) + "\r\n"
         "TEL;CELL:090-1111-2222\r\n"
         "PHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQSkZJRgABAQEASABIAAD\r\n"
         "AAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U\r\n\r\n"
         "ADR;HOME;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:" +
         quotedPrintable(sjis(QStringLiteral(";;表参道1-1;渋谷区;東京都;150-0001;"))) + "\r\n"
         "END:VCARD\r\n";
}

// A smartphone's export: version 3.0, UTF-8 without CHARSET, grouped properties, a work address
// with a second street line and a home address, a folded line cut inside a character.
QByteArray phone30(bool folded = true) {
  // first(5) is "N:" and the three UTF-8 bytes of 佐, so the fold falls before 藤. The reader has to
  // drop both the line end and the one blank after it to get 佐藤 back.
  const QByteArray n = QStringLiteral("N:佐藤;花子;;;").toUtf8();
  return "BEGIN:VCARD\nVERSION:3.0\n" + (folded ? n.first(5) + "\n " + n.sliced(5) : n) +
         "\n" + QStringLiteral("FN:佐藤 花子\nX-PHONETIC-FIRST-NAME:はなこ\nX-PHONETIC-LAST-NAME:さとう\n"
                               "ORG:山田商事;営業部;第一課\nTITLE:課長\n"
                               "item1.ADR;type=WORK;type=pref:;;西新宿2-8-1\\n都庁ビル 5F;新宿区;東京都;163-8001;日本\n"
                               "item1.X-ABLabel:_$!<Work>!$_\n"
                               "item2.ADR;type=HOME:;;丸の内1-1;千代田区;東京都;100-0005;日本\n"
                               "END:VCARD\n")
                    .toUtf8();
}

// Three cards that give name and reading in different ways: N with a quoted SORT-AS, FN alone
// without N, and N with SORT-STRING. The \n inside the last street field is a backslash and an n
// in the data; what follows it is expected in 住所2.
QByteArray mail40() {
  return QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:鈴木 一郎\r\n"
                        "N;SORT-AS=\"すずき,いちろう\":鈴木;一郎;;;\r\n"
                        "ADR;TYPE=work;LABEL=\"大阪府大阪市北区梅田1-1\":;;梅田1-1;大阪市北区;大阪府;530-0001;\r\n"
                        "END:VCARD\r\n"
                        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:田中 次郎\r\nTEL:03-0000-0000\r\nEND:VCARD\r\n"
                        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:高橋;三郎\r\nSORT-STRING:タカハシ サブロウ\r\n"
                        "ADR;TYPE=WORK:;;西新宿2-8-1\\n都庁ビル 5F;新宿区;東京都;163-8001;\r\nEND:VCARD\r\n")
      .toUtf8();
}

// Android's export: 2.1, every Japanese value quoted-printable UTF-8 with its CHARSET, soft
// breaks inside a character's bytes, the reading in X-PHONETIC-*.
QByteArray android21() {
  // The decoded values equal those of phone21, half-width reading included, so both samples must
  // give the row Yamada.
  return "BEGIN:VCARD\r\nVERSION:2.1\r\n"
         "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + quotedPrintable(QStringLiteral("山田;太郎;;;").toUtf8(), 10) +
         "\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + quotedPrintable(QStringLiteral("山田 太郎").toUtf8()) +
         "\r\nX-PHONETIC-FIRST-NAME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" +
         quotedPrintable(QStringLiteral("ﾀﾛｳ").toUtf8()) +
         "\r\nX-PHONETIC-LAST-NAME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" +
         quotedPrintable(QStringLiteral("ﾔﾏﾀﾞ").toUtf8()) +
         "\r\nADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" +
         quotedPrintable(QStringLiteral(";;表参道1-1;渋谷区;東京都;150-0001;").toUtf8(), 30) +
         "\r\nEND:VCARD\r\n";
}

QByteArray utf16(const QByteArray &utf8) {
  const QString text = QString::fromUtf8(utf8);
  QByteArray out("\xFF\xFE");
  // size() counts 16-bit units while append takes bytes, hence the 2. utf16() yields units in the
  // host's byte order, which agrees with the FF FE mark on a little-endian machine.
  out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
  return out;
}

// Values in the order of VCardColumns(). ADR lists street, city, prefecture; the row wants them
// reversed and joined: 東京都 + 渋谷区 + 表参道1-1. Family and given name are joined by a full-width space.
const QStringList Yamada = {QStringLiteral("150-0001"), QStringLiteral("東京都渋谷区表参道1-1"), QString(),
                            QStringLiteral("山田　太郎"), QString(), QString(), QString(),
                            QStringLiteral("ﾔﾏﾀﾞ　ﾀﾛｳ")};
// phone30 has a work address marked pref and a home address; the home one is expected here. The
// company is the first part of ORG, and the remaining parts, joined by a full-width space, are the
// department.
const QStringList Sato = {QStringLiteral("100-0005"), QStringLiteral("東京都千代田区丸の内1-1"), QString(),
                          QStringLiteral("佐藤　花子"), QStringLiteral("山田商事"), QStringLiteral("営業部　第一課"),
                          QStringLiteral("課長"), QStringLiteral("さとう　はなこ")};

TEST(VCardFile, ContactsOfEveryVersionAndEncoding) {
  const struct {
    const char *what;
    QByteArray bytes;
    // The contacts alone; the row of column names is checked separately.
    TRecordRows records;
  } cases[] = {
      {"2.1 Shift-JIS quoted-printable", phone21(), {Yamada}},
      {"3.0 UTF-8 folded", phone30(), {Sato}},
      {"3.0 Shift-JIS without CHARSET", sjis(QString::fromUtf8(phone30(false))), {Sato}},
      {"3.0 UTF-8 with a mark", "\xEF\xBB\xBF" + phone30(), {Sato}},
      {"two files in one", phone21() + phone30(), {Yamada, Sato}},
      {"2.1 UTF-8 quoted-printable with CHARSET, as Android writes it", android21(), {Yamada}},
      {"3.0 UTF-16 with a mark", utf16(phone30()), {Sato}},
      {"4.0 and 3.0 mail program",
       mail40(),
       {{QStringLiteral("530-0001"), QStringLiteral("大阪府大阪市北区梅田1-1"), QString(), QStringLiteral("鈴木　一郎"),
         QString(), QString(), QString(), QStringLiteral("すずき　いちろう")},
        {QString(), QString(), QString(), QStringLiteral("田中 次郎"), QString(), QString(), QString(), QString()},
        {QStringLiteral("163-8001"), QStringLiteral("東京都新宿区西新宿2-8-1"), QStringLiteral("都庁ビル 5F"),
         QStringLiteral("高橋　三郎"), QString(), QString(), QString(), QStringLiteral("タカハシ サブロウ")}}},
  };
  // The joined case holds Shift-JIS and UTF-8 in one input, so choosing a single encoding for all
  // the bytes would garble one of the contacts. A name taken from FN keeps its own space, as in 田中
  // 次郎, unlike one joined from N.
  for (const auto &c : cases) {
    TRecordRows rows;
    QString error;
    ASSERT_TRUE(ReadVCardBytes(c.bytes, rows, error)) << c.what << ": " << error.toStdString();
    // One more than the contacts, for the column names. It has to be fatal, since the loop below
    // indexes rows by the expected count.
    ASSERT_EQ(rows.size(), c.records.size() + 1) << c.what;
    EXPECT_EQ(rows[0], VCardColumns());
    for (size_t r = 0; r < c.records.size(); ++r)
      EXPECT_EQ(rows[r + 1], c.records[r]) << c.what << ", contact " << r + 1;
  }
}

// Spells the names out, because the test above compares row 0 with VCardColumns() itself and would
// not notice a renamed or moved column.
TEST(VCardFile, ColumnsAreTheNamesTheMappingKnows) {
  EXPECT_EQ(VCardColumns(), (QStringList{QStringLiteral("郵便番号"), QStringLiteral("住所1"),
                                         QStringLiteral("住所2"), QStringLiteral("氏名"),
                                         QStringLiteral("会社名"), QStringLiteral("部署"),
                                         QStringLiteral("役職"), QStringLiteral("ヨミ")}));
}

TEST(VCardFile, NoContactOrACutOffOneIsRefused) {
  const struct {
    QByteArray bytes;
    const char16_t *reason;
  } cases[] = {
      {"", u"vCardではありません（BEGIN:VCARD がありません）"},
      {"name,address\r\n", u"vCardではありません（BEGIN:VCARD がありません）"},
      {phone30() + "BEGIN:VCARD\nVERSION:3.0\nN:途中;", u"2 件目の連絡先が END:VCARD で終わっていません"},
  };
  // The last input has a complete contact before the one cut off. The whole input is refused: the
  // reason counts the broken contact as the second, and the complete one is not handed over
  // either.
  for (const auto &c : cases) {
    TRecordRows rows;
    QString error;
    EXPECT_FALSE(ReadVCardBytes(c.bytes, rows, error));
    EXPECT_TRUE(error.startsWith(QString::fromUtf16(c.reason))) << error.toStdString();
    EXPECT_TRUE(rows.empty());
  }
}

} // namespace
