// The designer's font list holds the same names whatever the user's locale, and a stored face
// name finds its entry under every locale.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct Dump {
  QStringList list, listed;
};

// The font list and the listed names of `stored` as a program started under `lang` sees them.
Dump dumpUnder(const QString &lang, const QStringList &stored) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LANG"), lang);
  env.insert(QStringLiteral("LC_ALL"), lang);
  env.insert(QStringLiteral("LANGUAGE"), lang.left(2));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(ZETTORA_FONTLIST_DUMP), stored);
  Dump d;
  if (!p.waitForFinished(120000) || p.exitCode() != 0)
    return d;
  const QStringList lines =
      QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  const qsizetype sep = lines.indexOf(QStringLiteral("--"));
  if (sep < 0)
    return d;
  d.list = lines.mid(0, sep);
  d.listed = lines.mid(sep + 1);
  return d;
}

// The names as one printable text, in plain order (the list itself is sorted in the locale's
// collation, which may place the full-width "ＭＳ" names differently).
std::string names(QStringList list) {
  list.sort();
  return list.join(u'|').toStdString();
}

} // namespace

TEST(FontListLocale, SameListAndSameEntriesUnderJapaneseAndC) {
  const QStringList stored = {
      QString::fromUtf8("IPA明朝"),       QStringLiteral("IPAMincho"),
      QString::fromUtf8("@IPA明朝"),      QString::fromUtf8("IPAゴシック"),
      QString::fromUtf8("ＭＳ ゴシック"), QString::fromUtf8("@ＭＳ Ｐ明朝")};
  const Dump ja = dumpUnder(QStringLiteral("ja_JP.UTF-8"), stored);
  const Dump c = dumpUnder(QStringLiteral("C.UTF-8"), stored);
  ASSERT_FALSE(ja.list.isEmpty());
  EXPECT_EQ(names(ja.list), names(c.list));
  const QStringList expected = {
      QStringLiteral("IPAMincho"),        QStringLiteral("IPAMincho"),
      QStringLiteral("@IPAMincho"),       QStringLiteral("IPAGothic"),
      QString::fromUtf8("ＭＳ ゴシック"), QString::fromUtf8("@ＭＳ Ｐ明朝")};
  EXPECT_EQ(ja.listed.join(u'|').toStdString(), expected.join(u'|').toStdString());
  EXPECT_EQ(c.listed.join(u'|').toStdString(), expected.join(u'|').toStdString());
  for (const QString &name : expected)
    EXPECT_TRUE(ja.list.contains(name)) << name.toStdString();
}
