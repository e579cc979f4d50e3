/*
 * Turns the bytes of a vCard file into one row of text per contact. ReadVCardFile loads the file
 * and ReadVCardBytes does the rest: logicalLines joins the physical lines, parseProperty cuts each
 * into name, parameters and bytes, and the properties are collected card by card. Decoding into
 * text waits until all cards are read, because the encoding of values without a CHARSET depends on
 * all of them. Only then does contactRow choose among the properties and fill the columns that
 * VCardColumns names.
 */
#include "csv/VCardFile.h"

#include "platform/codec.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace {

const QString Wide = QStringLiteral("　");

struct Property {
  QByteArray name;                  // upper case, without a group prefix
  QList<QByteArray> types;          // TYPE values and 2.1's bare parameters, upper case
  QByteArray charset;               // upper case, empty when not given
  QByteArray sortAs;                // 4.0's SORT-AS, raw
  bool irmcN = false;               // SOUND;X-IRMC-N
  QByteArray value;                 // after quoted-printable decoding
  // Stays empty until ReadVCardBytes has settled the file's encoding; contactRow reads this, so it
  // must run after that step.
  QString text;                     // decoded
};

// Turns each =XX into its byte, so =E5=B1=B1 gives the three UTF-8 bytes of 山. A = without two hex
// digits after it is kept as it stands. The result is still undecoded, as one character may span
// several escapes.
QByteArray decodeQuotedPrintable(QByteArrayView in) {
  QByteArray out;
  out.reserve(in.size());
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    return -1;
  };
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == '=' && i + 2 < in.size() + 0 && hex(in[i + 1]) >= 0 && hex(in[i + 2]) >= 0) {
      out += char(hex(in[i + 1]) * 16 + hex(in[i + 2]));
      i += 2;
    } else {
      out += in[i];
    }
  }
  return out;
}

// Splits at `sep` outside double quotes.
QList<QByteArray> splitOutsideQuotes(QByteArrayView s, char sep) {
  // The quotes stay in the pieces, for unquote to take off later. Even an empty input gives one
  // piece, which parseProperty's head[0] relies on.
  QList<QByteArray> out;
  QByteArray cur;
  bool quoted = false;
  for (const char c : s) {
    if (c == '"')
      quoted = !quoted;
    if (c == sep && !quoted) {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  out << cur;
  return out;
}

QByteArray unquote(QByteArray v) {
  if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
    return v.mid(1, v.size() - 2);
  return v;
}

bool isQuotedPrintable(QByteArrayView head) {
  return head.toByteArray().toUpper().contains("QUOTED-PRINTABLE");
}
bool isBase64(QByteArrayView head) {
  const QByteArray h = head.toByteArray().toUpper();
  return h.contains("ENCODING=BASE64") || h.contains("ENCODING=B;") || h.endsWith("ENCODING=B") ||
         h.contains(";BASE64");
}

// The logical lines of the file: folded lines joined (a line starting with a blank or a tab
// continues the one before), quoted-printable soft breaks joined, and the data lines of a 2.1
// base64 value (lines without a colon) dropped.
QList<QByteArray> logicalLines(QByteArrayView bytes) {
  QList<QByteArray> out;
  qsizetype i = 0;
  bool base64 = false;
  while (i < bytes.size()) {
    qsizetype e = i;
    while (e < bytes.size() && bytes[e] != '\r' && bytes[e] != '\n')
      ++e;
    const QByteArrayView line = bytes.sliced(i, e - i);
    i = e;
    if (i < bytes.size() && bytes[i] == '\r') {
      ++i;
      if (i < bytes.size() && bytes[i] == '\n')
        ++i;
    } else if (i < bytes.size() && bytes[i] == '\n') {
      ++i;
    }
    if (!out.isEmpty()) {
      QByteArray &last = out.last();
      const qsizetype colon = last.indexOf(':');
      const QByteArrayView head = colon < 0 ? QByteArrayView(last) : QByteArrayView(last).first(colon);
      // The soft-break test comes before the fold test, so a quoted-printable continuation that
      // starts with a blank keeps that blank as part of the value. The = counts only under a
      // quoted-printable head, since other values may end in one.
      if (colon >= 0 && last.endsWith('=') && isQuotedPrintable(head)) {
        last.chop(1);
        last += line;
        continue;
      }
      if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
        // Folded base64 data is dropped as well, so a picture leaves only its first line in the
        // list.
        if (!base64)
          last += line.sliced(1);
        continue;
      }
      if (base64 && !line.isEmpty() && !line.contains(':'))
        continue;
    }
    if (line.isEmpty()) {
      base64 = false;
      continue;
    }
    out << line.toByteArray();
    const qsizetype colon = out.last().indexOf(':');
    base64 = colon >= 0 && isBase64(QByteArrayView(out.last()).first(colon));
  }
  return out;
}

std::optional<Property> parseProperty(const QByteArray &line) {
  // The name and parameters end at the first colon outside double quotes.
  qsizetype colon = -1;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line[i] == '"')
      quoted = !quoted;
    else if (line[i] == ':' && !quoted) {
      colon = i;
      break;
    }
  }
  if (colon < 0)
    return std::nullopt;
  Property p;
  const QList<QByteArray> head = splitOutsideQuotes(QByteArrayView(line).first(colon), ';');
  p.name = head[0].toUpper();
  if (const qsizetype dot = p.name.lastIndexOf('.'); dot >= 0)
    p.name = p.name.mid(dot + 1);
  bool qp = false;
  for (qsizetype k = 1; k < head.size(); ++k) {
    const QByteArray &param = head[k];
    const qsizetype eq = param.indexOf('=');
    const QByteArray key = (eq < 0 ? param : param.left(eq)).trimmed().toUpper();
    const QByteArray val = eq < 0 ? QByteArray() : unquote(param.mid(eq + 1).trimmed());
    if (eq < 0) {
      if (key == "QUOTED-PRINTABLE")
        qp = true;
      else if (key == "X-IRMC-N")
        p.irmcN = true;
      else
        p.types << key;
    } else if (key == "TYPE") {
      // The value has lost its outer quotes by now, so TYPE="home,work" splits at the comma and
      // gives HOME and WORK.
      for (const QByteArray &t : splitOutsideQuotes(val, ','))
        p.types << unquote(t).toUpper();
    } else if (key == "CHARSET") {
      p.charset = val.toUpper();
    } else if (key == "ENCODING") {
      qp = qp || val.toUpper() == "QUOTED-PRINTABLE";
    } else if (key == "SORT-AS") {
      p.sortAs = val;
    }
  }
  const QByteArray raw = line.mid(colon + 1);
  p.value = qp ? decodeQuotedPrintable(raw) : raw;
  return p;
}

// `defaultUtf8` counts only when `charset` is empty. The Shift-JIS names are matched first so that
// they all go through the same CP932 conversion; other names are left to Qt, and one that Qt does
// not know ends in fromUtf8OrCp932.
QString decodeCharset(const QByteArray &bytes, const QByteArray &charset, bool defaultUtf8) {
  if (charset.isEmpty())
    return defaultUtf8 ? QString::fromUtf8(bytes) : codec::fromCp932(bytes);
  if (charset == "SHIFT_JIS" || charset == "SHIFT-JIS" || charset == "SJIS" || charset == "CP932" ||
      charset == "WINDOWS-31J" || charset == "MS_KANJI")
    return codec::fromCp932(bytes);
  if (charset == "UTF-8" || charset == "UTF8")
    return QString::fromUtf8(bytes);
  QStringDecoder decoder(charset.constData());
  if (decoder.isValid())
    return decoder(bytes);
  return codec::fromUtf8OrCp932(bytes);
}

// Splits a structured value at unescaped semicolons and undoes the escapes of each part.
QStringList components(const QString &text, QChar sep = u';') {
  QStringList out;
  QString cur;
  // Splitting and unescaping happen in the same pass, so an escaped separator is never taken for a
  // real one: a\;b;c gives "a;b" and "c". A backslash at the very end is kept.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\\' && i + 1 < text.size()) {
      const QChar n = text[++i];
      cur += (n == u'n' || n == u'N') ? QChar(u'\n') : n;
    } else if (c == sep) {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  out << cur;
  return out;
}

QString part(const QStringList &parts, qsizetype i) {
  return i < parts.size() ? parts[i].trimmed() : QString();
}

QString joinNonEmpty(const QStringList &parts, const QString &sep) {
  QStringList kept;
  for (const QString &p : parts)
    if (!p.trimmed().isEmpty())
      kept << p.trimmed();
  return kept.join(sep);
}

struct Card {
  std::vector<Property> props;
};

// Collects the candidates for each column in one pass over the card, then picks by preference. A
// repeated FN, ORG or TITLE overwrites the earlier one, whereas for ADR the first home, first work
// and first of any kind are kept. The pointers point into `card.props`, which stays unchanged
// here.
QStringList contactRow(const Card &card) {
  QString family, given, fn, phLast, phFirst, sortAs, irmc, sortString, title;
  QStringList org;
  const Property *home = nullptr, *work = nullptr, *anyAdr = nullptr;
  for (const Property &p : card.props) {
    if (p.name == "N") {
      const QStringList c = components(p.text);
      family = part(c, 0);
      given = part(c, 1);
      if (!p.sortAs.isEmpty()) {
        const QStringList s = components(decodeCharset(p.sortAs, p.charset, true), u',');
        sortAs = joinNonEmpty(s, Wide);
      }
    } else if (p.name == "FN") {
      // components splits at plain semicolons too; joining with ; puts those back, so only the
      // escapes are undone.
      fn = components(p.text).join(u';').trimmed();
    } else if (p.name == "X-PHONETIC-LAST-NAME") {
      phLast = components(p.text).join(u';').trimmed();
    } else if (p.name == "X-PHONETIC-FIRST-NAME") {
      phFirst = components(p.text).join(u';').trimmed();
    } else if (p.name == "SOUND" && p.irmcN) {
      const QStringList c = components(p.text);
      irmc = joinNonEmpty({part(c, 0), part(c, 1)}, Wide);
    } else if (p.name == "SORT-STRING") {
      sortString = components(p.text).join(u';').trimmed();
    } else if (p.name == "ORG") {
      org = components(p.text);
    } else if (p.name == "TITLE") {
      title = components(p.text).join(u';').trimmed();
    } else if (p.name == "ADR") {
      if (!anyAdr)
        anyAdr = &p;
      if (!home && p.types.contains("HOME"))
        home = &p;
      if (!work && p.types.contains("WORK"))
        work = &p;
    }
  }
  const Property *adr = home ? home : (work ? work : anyAdr);
  QString code, address1, address2;
  // The parts of ADR are, from 0: post office box, extended address, street, locality, region,
  // postal code. With region 東京都, locality 千代田区 and street 丸の内1-1, the locality goes in front
  // first and the region after it, giving 東京都千代田区丸の内1-1. A street 千代田区丸の内1-1 gives the same
  // result, as the locality is then not added.
  if (adr) {
    const QStringList c = components(adr->text);
    const QStringList street = part(c, 2).split(u'\n');
    const QString locality = part(c, 3), region = part(c, 4);
    QString first = street.value(0).trimmed();
    if (!locality.isEmpty() && !first.startsWith(locality))
      first = locality + first;
    if (!region.isEmpty() && !first.startsWith(region))
      first = region + first;
    address1 = first;
    address2 = joinNonEmpty(street.mid(1) + QStringList{part(c, 1), part(c, 0)}, Wide);
    code = part(c, 5);
  }
  QString name = joinNonEmpty({family, given}, Wide);
  if (name.isEmpty())
    name = fn;
  QString reading = joinNonEmpty({phLast, phFirst}, Wide);
  if (reading.isEmpty())
    reading = sortAs;
  if (reading.isEmpty())
    reading = irmc;
  if (reading.isEmpty())
    reading = sortString;
  // The order must match VCardColumns, since nothing but the position ties a value to its header.
  return {code, address1, address2, name, part(org, 0), joinNonEmpty(org.mid(1), Wide), title, reading};
}

} // namespace

QStringList VCardColumns() {
  return {QStringLiteral("郵便番号"), QStringLiteral("住所1"), QStringLiteral("住所2"),
          QStringLiteral("氏名"),     QStringLiteral("会社名"), QStringLiteral("部署"),
          QStringLiteral("役職"),     QStringLiteral("ヨミ")};
}

bool ReadVCardBytes(QByteArrayView bytes, TRecordRows &rows, QString &error) {
  rows.clear();
  QByteArray utf16Text;
  bool forceUtf8 = false;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    bytes = bytes.sliced(3);
    forceUtf8 = true;
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    // Line splitting works on single bytes, so UTF-16 is turned into UTF-8 first. `bytes` then
    // looks into utf16Text, which therefore has to live as long as the parsing.
    QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    utf16Text = QString(d(bytes.sliced(2))).toUtf8();
    bytes = utf16Text;
    forceUtf8 = true;
  }
  std::vector<Card> cards;
  // Counts nested BEGIN:VCARD lines. Only properties at depth 1 are kept, so a card embedded in
  // another (2.1's AGENT) does not overwrite the outer contact's name.
  int depth = 0;
  for (const QByteArray &line : logicalLines(bytes)) {
    std::optional<Property> p = parseProperty(line);
    if (!p)
      continue; // a line that is no property (text outside the cards) is passed over
    const QByteArray value = p->value.trimmed().toUpper();
    if (p->name == "BEGIN" && value == "VCARD") {
      if (depth++ == 0)
        cards.emplace_back();
    } else if (p->name == "END" && value == "VCARD") {
      if (depth > 0)
        --depth;
    } else if (depth == 1) {
      cards.back().props.push_back(std::move(*p));
    }
  }
  if (cards.empty()) {
    error = QStringLiteral("vCardではありません（BEGIN:VCARD がありません）");
    return false;
  }
  // A missing END makes the next BEGIN look nested. Of three contacts with the second unclosed,
  // the third opens no card of its own, the count ends at 1 and the message names contact 2.
  if (depth != 0) {
    error = QStringLiteral("%1 件目の連絡先が END:VCARD で終わっていません（ファイルが途中で切れています）")
                .arg(cards.size());
    return false;
  }
  // Values without a CHARSET: UTF-8 when every one of them is, else Shift-JIS.
  bool utf8 = true;
  // One value that is not valid UTF-8 turns the default for the whole file to Shift-JIS. The test
  // uses the bytes after quoted-printable decoding; the escaped form is plain ASCII and would
  // pass.
  for (const Card &card : cards)
    for (const Property &p : card.props)
      if (p.charset.isEmpty() && !codec::isValidUtf8(p.value))
        utf8 = false;
  rows.push_back(VCardColumns());
  for (Card &card : cards) {
    for (Property &p : card.props)
      p.text = decodeCharset(p.value, forceUtf8 && p.charset.isEmpty() ? QByteArray("UTF-8") : p.charset,
                             utf8);
    rows.push_back(contactRow(card));
  }
  return true;
}

bool ReadVCardFile(const QString &path, TRecordRows &rows, QString &error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  // readAll does not report a failure itself; without this check the part read so far could be
  // taken for the whole file.
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString();
    return false;
  }
  return ReadVCardBytes(bytes, rows, error);
}
