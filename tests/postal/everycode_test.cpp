#include "postal/PostalCode.h"
#include "postal/tablefile.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Every code of the shipped table, its place written as the table gives it (a business's with
// its address number, a town split by 丁目 in a 丁目 the code covers), whole and without the
// prefecture, is no finding: the check raises no alarm on the table's own addresses.
TEST(PostalCheck, EveryCodeOfTheTableFitsItsOwnPlace) {
  const postal::Table *table = postal::Table::shared();
  ASSERT_NE(table, nullptr);
  QFile f(QStringLiteral(ZETTORA_SOURCE_DATA "/postalcodes.bin"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  postal::TableFile file;
  ASSERT_TRUE(file.open(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), nullptr));
  int checked = 0, wrong = 0, proposed = 0, missed = 0;
  quint32 last = 0xffffffff;
  for (int e = 0; e < file.entryCount(); ++e) {
    const quint32 number = file.code(quint32(e));
    if (number == last)
      continue;
    last = number;
    const QString code = QStringLiteral("%1").arg(number, 7, 10, QLatin1Char('0'));
    for (const postal::Place &p : table->find(code)) {
      // In the first 丁目 the code covers, where Japan Post's note says.
      const bool ranged = !p.chome.isEmpty() && p.chome != u'*' && p.chome != u'?';
      const QString chome =
          ranged ? p.chome.section(u',', 0, 0).section(u'-', 0, 0) : QStringLiteral("1");
      const QString number = p.number.isEmpty() ? chome + QStringLiteral("-2-3") : p.number;
      for (const QString &address :
           {p.prefecture + p.city + p.town + number, p.city + u' ' + p.town + number}) {
        const postal::Result r = postal::check(*table, code, address);
        ++checked;
        if (r.verdict != postal::Verdict::Ok && ++wrong <= 20)
          ADD_FAILURE() << code.toStdString() << " " << address.toStdString() << " -> "
                        << r.tableText.toStdString() << " "
                        << postal::proposalText(r.proposals).toStdString();
      }
      // The same address under a code no one has proposes this code (a town's, a floor's). A
      // town whose name ends in a digit (鶴沼第１) runs into the number written after it and is
      // not told from another (北1, 北12): no proposal there.
      if (!p.business.isEmpty() || p.town.isEmpty() || p.town.back().isDigit())
        continue;
      const postal::Result r =
          postal::check(*table, u"000-0000", p.prefecture + p.city + p.town + number);
      ++proposed;
      if (std::find(r.proposals.begin(), r.proposals.end(), code) == r.proposals.end() &&
          ++missed <= 20)
        ADD_FAILURE() << code.toStdString() << " not proposed for "
                      << (p.city + p.town).toStdString() << ": "
                      << postal::proposalText(r.proposals).toStdString();
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(missed, 0);
  EXPECT_GT(proposed, 110000);
  EXPECT_GT(checked, 280000);
}

} // namespace
