/*
 * Drives the editable CSV list and its filter on small in-memory texts, and in one case on a real
 * file. Text goes through TCsvLines into TCsvRecordList, which is handed to TCsvListModel with the
 * same header flag and copies column it was built with. Edits pile up in the model as undoable
 * steps, and lineEdits() turns the result into the list that TCsvSaveBack writes. Rows of the
 * model, lines of the file and columns of the view are counted differently, and much of what is
 * checked here is the mapping between them. The filter sits on top of the model and must follow
 * its edits.
 */
#include "csv/CsvFile.h"
#include "csv/CsvListModel.h"
#include "csv/CsvRecords.h"
#include "platform/codec.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// Builds records as the model expects them. header and copies must be repeated unchanged in
// setSource; copies is the 1-based field holding the number of copies, 0 for none.
TCsvRecordList recordsOf(const QString &text, bool header, int copies = 0) {
  TCsvLines lines;
  lines.setText(text);
  TCsvRecordList records;
  records.build(std::move(lines), header, copies);
  return records;
}

// Takes the base class so that it reads the model and the filter alike; for the filter the rows
// come in filtered and sorted order.
QStringList column(const QAbstractItemModel &m, int c) {
  QStringList out;
  for (int r = 0; r < m.rowCount(); ++r)
    out << m.data(m.index(r, c)).toString();
  return out;
}

TEST(CsvListModel, ShowsTheFileWithItsHeaderNames) {
  const TCsvRecordList records =
      recordsOf("〒,住所,部数\n100-0001,\"東京都, 千代田区\",2\n530-0001\n", true, 3);
  TCsvListModel m;
  m.setSource(records, true, 3);
  ASSERT_EQ(m.rowCount(), 2);
  // The line number column plus three fields, so field n stands in model column n.
  ASSERT_EQ(m.columnCount(), 4);
  EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "行");
  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "〒");
  // The copies field keeps its own name and gets （部数） after it; here the two happen to be the same
  // word.
  EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), "部数（部数）");
  EXPECT_EQ(column(m, 0), QStringList({"2", "3"})); // the file's line numbers
  // The second record has one field only, and the fields it lacks read as empty.
  EXPECT_EQ(column(m, 2), QStringList({"東京都, 千代田区", ""}));
  EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);

  // A second setSource replaces the list. Without a header the first line is an ordinary row and
  // the titles are numbered.
  const TCsvRecordList plain = recordsOf("a,b\nc\n", false);
  m.setSource(plain, false, 0);
  EXPECT_EQ(m.rowCount(), 2);
  EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "列2");
}

// Edits, rows added, duplicated and deleted, each undone and redone; the lines to save follow.
TEST(CsvListModel, EditsUndoAndTheLinesToSave) {
  const TCsvRecordList records = recordsOf("h1,h2\na,1\nb,2\nc,3\n", true);
  TCsvListModel m;
  m.setSource(records, true, 0);
  // Five steps follow. The duplicate of b goes in at row 2, deleting a moves the rows up to b, b,
  // c, and the added row lands at row 3, where it gets its d.
  ASSERT_TRUE(m.setData(m.index(1, 2), QStringLiteral("二,2")));
  m.duplicateRow(1);
  m.deleteRow(0);
  m.addRow(m.rowCount());
  ASSERT_TRUE(m.setField(3, 1, QStringLiteral("d")));
  EXPECT_EQ(column(m, 1), QStringList({"b", "b", "c", "d"}));
  EXPECT_EQ(column(m, 2), QStringList({"二,2", "二,2", "3", ""}));
  // Rows that did not come from the file show 追加 in place of a number.
  EXPECT_EQ(column(m, 0), QStringList({"3", "追加", "4", "追加"}));
  EXPECT_TRUE(m.isModified());
  EXPECT_EQ(m.rowOfLine(1), -1); // deleted
  EXPECT_EQ(m.rowOfLine(3), 2);

  // The list to save has the header first, then the rows in their present order: h, b, b, c, d. A
  // deleted line is simply absent, a source of -1 marks a new line, and a missing text means the
  // line stays as it was read.
  const std::vector<CsvLineEdit> edits = m.lineEdits();
  ASSERT_EQ(edits.size(), 5u);
  EXPECT_EQ(edits[0].source, 0);
  EXPECT_FALSE(edits[0].text);
  EXPECT_EQ(edits[1].source, 2);
  EXPECT_EQ(edits[1].text.value_or("none"), "b,\"二,2\"");
  EXPECT_EQ(edits[2].source, -1);
  EXPECT_EQ(edits[3].source, 3);
  EXPECT_FALSE(edits[3].text);
  EXPECT_EQ(edits[4].text.value_or("none"), "d");

  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(m.canUndo());
    m.undo();
  }
  EXPECT_FALSE(m.canUndo());
  EXPECT_FALSE(m.isModified());
  EXPECT_EQ(column(m, 1), QStringList({"a", "b", "c"}));
  EXPECT_EQ(column(m, 2), QStringList({"1", "2", "3"}));
  for (int i = 0; i < 5; ++i)
    m.redo();
  EXPECT_EQ(column(m, 1), QStringList({"b", "b", "c", "d"}));
  // Takes back only the d, which leaves one step to redo for the next edit to drop.
  m.undo();
  m.setField(0, 1, QStringLiteral("x")); // a new step drops what could be redone
  EXPECT_FALSE(m.canRedo());
}

TEST(CsvListModel, AFieldBeyondEveryLineAddsAColumn) {
  const TCsvRecordList records = recordsOf("a\nb\n", false);
  TCsvListModel m;
  m.setSource(records, false, 0);
  ASSERT_EQ(m.columnCount(), 2);
  ASSERT_TRUE(m.setField(0, 3, QStringLiteral("z")));
  EXPECT_EQ(m.columnCount(), 4);
  EXPECT_EQ(m.rowText(0), "a,,z");
}

TEST(CsvListFilter, SearchesFieldsAndSortsNumbersAsNumbers) {
  const TCsvRecordList records =
      recordsOf("名,番\n山田,10\n佐藤,9\nYamada,100\n\"a,山\",x\n", true);
  TCsvListModel m;
  m.setSource(records, true, 0);
  TCsvListFilter f;
  f.setSourceModel(&m);
  struct Case {
    QString search;
    QStringList names;
  };
  const Case cases[] = {
      {"", {"山田", "佐藤", "Yamada", "a,山"}},
      {"山", {"山田", "a,山"}},
      {"yamada", {"Yamada"}},
      {"10", {"山田", "Yamada"}},
      {"田,1", {}}, // across two fields: no match
      {"a,山", {"a,山"}},
  };
  // Matching ignores case and looks inside single fields: "10" finds 山田 by 10 and Yamada by 100,
  // while "田,1" occurs in the raw line 山田,10 but in neither field.
  for (const Case &c : cases) {
    f.setSearch(c.search);
    EXPECT_EQ(column(f, 1), c.names) << c.search.toStdString();
  }
  // One column alone: 山 is in 名 twice, in 番 never.
  f.setSearch(QStringLiteral("山"));
  f.setSearchColumn(2);
  EXPECT_EQ(f.rowCount(), 0);
  f.setSearchColumn(1);
  EXPECT_EQ(column(f, 1), QStringList({"山田", "a,山"}));
  f.setSearchColumn(0);
  f.setSearch({});
  f.sort(2);
  // As text, 10 and 100 would come before 9. The x is no number and goes last.
  EXPECT_EQ(column(f, 2), QStringList({"9", "10", "100", "x"}));
  f.sort(0, Qt::DescendingOrder);
  EXPECT_EQ(column(f, 0), QStringList({"5", "4", "3", "2"}));
  // An edit moves its row where the new value sorts.
  f.sort(2);
  m.setField(m.rowOfLine(2), 2, QStringLiteral("1"));
  EXPECT_EQ(column(f, 2), QStringList({"1", "10", "100", "x"}));
  m.addRow(m.rowCount());
  m.setField(m.rowCount() - 1, 2, QStringLiteral("50"));
  // The added row starts empty and moves between 10 and 100 once it holds 50, without another call
  // to sort.
  EXPECT_EQ(column(f, 2), QStringList({"1", "10", "50", "100", "x"}));
}

// The whole way: a cell corrected in the list and saved back changes that cell in the file and
// nothing else.
TEST(CsvListModel, ACorrectedCellSavedBackIsTheOnlyDifference) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.csv"));
  QByteArray before;
  const QString text = QStringLiteral("〒,住所\r\n100-0001,\"東京都\"\r\n999-9999,北海道\r\n");
  ASSERT_TRUE(codec::toCp932(text, before));
  ASSERT_TRUE(writeBytes(path, before));
  // The file is read twice: as lines for the list, and as the original whose bytes the save starts
  // from. The edits refer to the original by line index, so both readings must find the same
  // lines.
  TCsvLines lines;
  QString error;
  ASSERT_TRUE(ReadCsvLines(path, lines, error));
  TCsvRecordList records;
  records.build(std::move(lines), true, 0);
  TCsvOriginal original;
  ASSERT_TRUE(original.read(path, error));

  TCsvListModel m;
  m.setSource(records, true, 0);
  ASSERT_TRUE(m.setField(m.rowOfLine(2), 1, QStringLiteral("064-0941")));
  TCsvSaveBack saver;
  const CsvSaveResult r = saver.save(original, m.lineEdits());
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  QByteArray want;
  ASSERT_TRUE(codec::toCp932(
      QStringLiteral("〒,住所\r\n100-0001,\"東京都\"\r\n064-0941,北海道\r\n"), want));
  // The quotes around 東京都 are not needed, so they survive only if the untouched line is copied and
  // not joined anew.
  EXPECT_EQ(readBytes(path), want);
}

TEST(CsvListModel, TicksFollowTheRowsText) {
  const TCsvRecordList records = recordsOf("h\na\nb\n", true);
  TCsvListModel m;
  m.setSource(records, true, 0);
  // The set names the rows without a tick: b loses its tick and a, not named, has one.
  m.setTicks({QByteArray("b")});
  EXPECT_TRUE(m.isTicked(0));
  EXPECT_FALSE(m.isTicked(1));
  EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
  int changed = 0;
  QObject::connect(&m, &TCsvListModel::ticksChanged, [&changed] { ++changed; });
  ASSERT_TRUE(m.setData(m.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
  m.setTicked(1, true);
  m.setTicked(1, true); // no change
  // Unticking a and ticking b make two signals; the repeated call makes none.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(m.unticked(), std::set<QByteArray>({QByteArray("a")}));
  EXPECT_FALSE(m.canUndo()); // ticks are kept at once, not undone
}

TEST(CsvListModel, AColumnAddedToTheHeaderIsOneStep) {
  const TCsvRecordList records = recordsOf("名,番\na,1\n", true);
  TCsvListModel m;
  m.setSource(records, true, 0);
  EXPECT_EQ(m.columnNamed(QStringLiteral("番")), 2);
  EXPECT_EQ(m.addColumn(QStringLiteral("番")), 2); // there already: no step
  EXPECT_FALSE(m.canUndo());
  EXPECT_EQ(m.addColumn(QStringLiteral("2027受")), 3);
  EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("2027受"));
  EXPECT_TRUE(m.isModified());
  // The header and the one row. Only the header has to name the new column.
  ASSERT_EQ(m.lineEdits().size(), 2u);
  EXPECT_EQ(m.lineEdits()[0].text.value_or("none"), QStringLiteral("名,番,2027受"));
  m.undo();
  EXPECT_FALSE(m.isModified());
  // 0 means no such column; it cannot be mistaken for a field, as column 0 is the line number.
  EXPECT_EQ(m.columnNamed(QStringLiteral("2027受")), 0);
  EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("列3"));

  const TCsvRecordList plain = recordsOf("a\n", false);
  m.setSource(plain, false, 0);
  EXPECT_EQ(m.addColumn(QStringLiteral("2027受")), 0); // no header to name it in
}

} // namespace
