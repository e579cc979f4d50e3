#pragma once
// What a user does with the mouse and the keyboard, counted: every click, key and answer to a
// message box is one click, every text typed into a field one typed entry. The whole-program
// tests drive the real windows through it, so that the count is of what they did.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

struct UserSteps {
  int clicks = 0;
  int typed = 0;

  void click(QWidget *w, QPoint at = QPoint()) {
    ++clicks;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
  }
  void key(QWidget *w, Qt::Key key) {
    ++clicks;
    QTest::keyClick(w, key);
  }
  // A message box answered (the script gives the button; the user clicks it).
  void answered(int boxes) { clicks += boxes; }
  // A dialog seam answered: `typedEntries` fields typed, `buttons` buttons pressed.
  void dialog(int typedEntries, int buttons) {
    typed += typedEntries;
    clicks += buttons;
  }
  // Types `text` into `edit` as one entry: ASCII key by key, other characters as an input
  // method commits them.
  void type(QLineEdit *edit, const QString &text) {
    ++typed;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
      if (c.unicode() < 0x80)
        QTest::keyClick(edit, char(c.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  void tab(QTabWidget *tabs, const QString &caption) {
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == caption) {
        click(tabs->tabBar(), tabs->tabBar()->tabRect(i).center());
        return;
      }
    ADD_FAILURE() << "no tab " << caption.toStdString();
  }
  // Opens the list of `combo` with a click on its arrow and clicks the entry `text` in it.
  void choose(QComboBox *combo, const QString &text) {
    const int row = combo->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    click(combo, arrow.center());
    QAbstractItemView *list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "the list of " << combo->objectName().toStdString();
    // The list takes no release until a double click's time has passed since it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseMove(list->viewport(), at);
    click(list->viewport(), at);
    EXPECT_EQ(combo->currentIndex(), row) << text.toStdString();
  }
};
