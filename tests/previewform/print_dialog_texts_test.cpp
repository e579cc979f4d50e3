// The print dialog in Japanese: Qt's print dialog built with the program's translations, every
// text it shows read, none left in English (the names of a file format and a printer aside).
#include "platform/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

TEST(PrintDialogTexts, EveryTextIsJapanese) {
  ASSERT_TRUE(loadJapaneseTranslations(*QCoreApplication::instance()));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFileName(QStringLiteral("/tmp/labels.pdf"));
  QPrintDialog dialog(&printer);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
  dialog.show();
  QStringList texts;
  for (QWidget *c : dialog.findChildren<QWidget *>()) {
    if (auto *l = qobject_cast<QLabel *>(c))
      texts << l->text();
    else if (auto *b = qobject_cast<QAbstractButton *>(c))
      texts << b->text();
    else if (auto *g = qobject_cast<QGroupBox *>(c))
      texts << g->title();
    else if (auto *t = qobject_cast<QTabWidget *>(c))
      for (int i = 0; i < t->count(); ++i)
        texts << t->tabText(i);
  }
  ASSERT_GT(texts.size(), 20);
  // A word of three or more Latin letters other than PDF is English left over.
  static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
  int found = 0;
  for (QString t : texts) {
    t.remove(QStringLiteral("PDF"));
    if (english.match(t).hasMatch()) {
      ++found;
      ADD_FAILURE() << "English text: " << t.toStdString();
    }
  }
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(texts.contains(QStringLiteral("両面印刷")));
  EXPECT_TRUE(texts.contains(QStringLiteral("ページ指定")));
  dialog.reject();
}
