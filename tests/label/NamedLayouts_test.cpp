// Named layouts: saved, opened and saved again byte for byte, a change kept, the current layout
// and its file untouched, and the names a layout file may have.
#include "label/NamedLayouts.h"
#include "label/PrintSources.h"
#include "label/ReadyLayouts.h"
#include "settings/PostComonU.h"
#include "support/tempdir.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class NamedLayoutsTest : public ::testing::Test {
protected:
  QTemporaryDir root;
  QList<labelsheets::SheetSpec> sheets = labelsheets::programSheets();

  void SetUp() override {
    DataFolder = DataFolderFor(root.path());
    ASSERT_TRUE(WriteDefaultSettingsFile());
    ASSERT_TRUE(ReadSettingsFile());
  }

  // The ready postcard layout mapped to a header as the designer would hold it.
  label::LabelJob postcardJob() {
    readylayouts::Ready ready;
    EXPECT_TRUE(readylayouts::build(QStringLiteral("はがき宛名（縦書き）"), sheets, {}, ready));
    label::LabelJob job;
    job.layout = ready.layout;
    headermapping::mapByHeader(job, ready.kinds, columns());
    return job;
  }
  static QStringList columns() {
    return QStringLiteral("郵便番号,住所1,住所2,氏名,連名,敬称").split(u',');
  }
  QByteArray saved(const QString &name) { return readBytes(namedlayouts::path(name)); }
};

} // namespace

TEST_F(NamedLayoutsTest, SavedOpenedAndSavedAgainGivesTheSameBytes) {
  const QByteArray current = readBytes(SettingsFilePath());
  const label::LabelLayout currentLayout = label::storedLayout();
  const QString name = QStringLiteral("年賀状");
  QString error;
  ASSERT_TRUE(namedlayouts::save(name, postcardJob(), columns(), &error)) << error.toStdString();
  const QByteArray first = saved(name);
  ASSERT_FALSE(first.isEmpty());
  // Shift-JIS with CR LF, as POSTCSV.INI is written.
  EXPECT_TRUE(first.contains("\r\n"));

  namedlayouts::Loaded loaded;
  ASSERT_TRUE(namedlayouts::load(name, sheets, loaded, &error)) << error.toStdString();
  EXPECT_TRUE(loaded.damage.isEmpty()) << loaded.damage.join(u'\n').toStdString();
  EXPECT_EQ(loaded.columns, columns());
  for (int n = 1; n <= CardFldCount; ++n)
    EXPECT_EQ(loaded.job.layout.Flds[n], postcardJob().layout.Flds[n]) << "item " << n;
  EXPECT_EQ(loaded.job.layout, postcardJob().layout);
  EXPECT_EQ(loaded.job.mapping.fields, postcardJob().mapping.fields);
  EXPECT_TRUE(loaded.job.mapping.header);
  EXPECT_EQ(loaded.job.mapping.headerNames[6], QStringLiteral("氏名"));
  EXPECT_EQ(loaded.job.paper(), labelsheets::Paper::Postcard);
  ASSERT_TRUE(namedlayouts::save(name, loaded.job, loaded.columns, &error));
  EXPECT_EQ(saved(name), first);

  // Changed, saved and opened: the change is there; saved once more, the bytes stand.
  label::LabelJob changed = loaded.job;
  changed.layout.Flds[6].Left += 7;
  changed.layout.Flds[6].Options.BlankHonor = Honorific::Dono;
  changed.layout.PaperLeft = 1.5;
  ASSERT_TRUE(namedlayouts::save(name, changed, loaded.columns, &error));
  const QByteArray second = saved(name);
  EXPECT_NE(second, first);
  ASSERT_TRUE(namedlayouts::load(name, sheets, loaded, &error));
  EXPECT_EQ(loaded.job.layout.Flds[6].Left, changed.layout.Flds[6].Left);
  EXPECT_EQ(loaded.job.layout.Flds[6].Options.BlankHonor, Honorific::Dono);
  EXPECT_DOUBLE_EQ(loaded.job.layout.PaperLeft, 1.5);
  ASSERT_TRUE(namedlayouts::save(name, loaded.job, loaded.columns, &error));
  EXPECT_EQ(saved(name), second);

  // The current layout and its file are as they were.
  EXPECT_EQ(readBytes(SettingsFilePath()), current);
  EXPECT_EQ(label::storedLayout(), currentLayout);
  EXPECT_EQ(SettingsFilePath(), DataFolder + QStringLiteral("POSTCSV.INI"));
  EXPECT_EQ(namedlayouts::names(), QStringList{name});
}

// A layout file read by the settings reader is a settings file: its keys are POSTCSV.INI's.
TEST_F(NamedLayoutsTest, TheFileHoldsTheSettingsKeysAndTheHeaderNames) {
  QString error;
  ASSERT_TRUE(namedlayouts::save(QStringLiteral("a"), postcardJob(), columns(), &error));
  const QString text = QString::fromUtf8(saved(QStringLiteral("a")));
  for (const char *key : {"[LABELFLD15]", "[PAPER]", "[LABEL]", "SHEET=Japan Post/", "PAPER=postcard",
                          "[POSTCSV]", "FLD6=4", "CSVHEAD=1", "HONORIFICCOLUMN=6", "JOINTCOLUMN=5",
                          "HONORIFICBLANK=1", "[LAYOUT]", "COLUMNS=6"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(key))) << key;
}

TEST_F(NamedLayoutsTest, OpeningANameThatIsNoneSaysSo) {
  namedlayouts::Loaded loaded;
  QString error;
  EXPECT_FALSE(namedlayouts::load(QStringLiteral("ない"), sheets, loaded, &error));
  EXPECT_EQ(error, namedlayouts::path(QStringLiteral("ない")) + QStringLiteral(": レイアウトがありません"));
  EXPECT_FALSE(QFileInfo::exists(namedlayouts::path(QStringLiteral("ない"))));
}

TEST_F(NamedLayoutsTest, NamesThatCannotNameAFileAreRefused) {
  struct Case {
    const char *name;
    bool ok;
  } cases[] = {
      {"年賀状", true},        {"宛名ラベル 28919", true}, {"", false},
      {" 年賀状", false},      {"a/b", false},             {"a\\b", false},
      {".hidden", false},      {"..", false},              {"はがき宛名（縦書き）", false},
      {"tab\there", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(namedlayouts::nameProblem(QString::fromUtf8(c.name)).isEmpty(), c.ok) << c.name;
  QString error;
  EXPECT_FALSE(namedlayouts::save(QStringLiteral("a/b"), postcardJob(), {}, &error));
  EXPECT_TRUE(namedlayouts::names().isEmpty());
}

// A layout mapped from an export's header (姓 and 名 apart, 連名1 with its own 敬称) keeps the
// joined column and the 連名's honorific through a save and an opening, byte for byte, and
// another file with those columns elsewhere finds them by name when it is opened.
TEST_F(NamedLayoutsTest, AJoinedNameAndAJointsOwnHonorificKeepThroughALayoutFile) {
  readylayouts::Ready ready;
  ASSERT_TRUE(readylayouts::build(QStringLiteral("はがき宛名（縦書き）"), sheets, {}, ready));
  const QStringList header =
      QStringLiteral("姓,名,敬称,郵便番号,住所1,住所2,連名1,連名1敬称").split(u',');
  label::LabelJob job;
  job.layout = ready.layout;
  headermapping::mapByHeader(job, ready.kinds, header);
  ASSERT_EQ(job.layout.Flds[6].Options.JoinColumn, 2);
  ASSERT_EQ(job.layout.Flds[6].Options.JointHonorificColumn, 8);
  QString error;
  const QString name = QStringLiteral("書き出し");
  ASSERT_TRUE(namedlayouts::save(name, job, header, &error)) << error.toStdString();
  const QByteArray first = saved(name);
  EXPECT_TRUE(first.contains("JOINCOLUMN=2\r\n"));
  EXPECT_TRUE(first.contains("JOINTHONORIFICCOLUMN=8\r\n"));
  namedlayouts::Loaded loaded;
  ASSERT_TRUE(namedlayouts::load(name, sheets, loaded, &error)) << error.toStdString();
  EXPECT_TRUE(loaded.damage.isEmpty()) << loaded.damage.join(u'\n').toStdString();
  EXPECT_EQ(loaded.job.layout.Flds[6].Options, job.layout.Flds[6].Options);
  ASSERT_TRUE(namedlayouts::save(name, loaded.job, loaded.columns, &error));
  EXPECT_EQ(saved(name), first);
  // The same export's columns in another order.
  const QStringList other =
      QStringLiteral("連名1,連名1敬称,名,姓,郵便番号,住所1,住所2,敬称").split(u',');
  QStringList vanished;
  label::LabelJob moved = loaded.job;
  ASSERT_EQ(printsources::fitMapping(moved, loaded.columns, headermapping::kindsOf(moved), other,
                                     {}, vanished),
            printsources::Fitted::Fine)
      << vanished.join(u',').toStdString();
  const RoleOptions &o = moved.layout.Flds[6].Options;
  EXPECT_EQ(moved.mapping.fields[6], 4);
  EXPECT_EQ(o.JoinColumn, 3);
  EXPECT_EQ(o.JointColumn, 1);
  EXPECT_EQ(o.JointHonorificColumn, 2);
  EXPECT_EQ(o.HonorificColumn, 8);
}

// An envelope's layout with 郵便番号枠なし and a red, framed note keeps both through its file:
// the keys written, read back as they were, the file saved again byte for byte.
TEST_F(NamedLayoutsTest, AnEnvelopeWithoutBoxesAndAColouredNoteKeepThroughALayoutFile) {
  readylayouts::Ready ready;
  ASSERT_TRUE(readylayouts::build(QStringLiteral("はがき宛名（縦書き）"), sheets, {}, ready));
  label::LabelJob job;
  job.layout = ready.layout;
  const labelsheets::SheetSpec *kaku2 =
      labelsheets::findByNumber(sheets, QStringLiteral("角形2号"), {});
  ASSERT_NE(kaku2, nullptr);
  ASSERT_TRUE(label::applySheet(job, *kaku2));
  job.layout.NoPostBox = true;
  job.layout.Flds[7].Options.Color = 0xFF0000;
  job.layout.Flds[7].Options.Frame = true;
  headermapping::mapByHeader(job, ready.kinds, columns());
  QString error;
  const QString name = QStringLiteral("請求書");
  ASSERT_TRUE(namedlayouts::save(name, job, columns(), &error)) << error.toStdString();
  const QByteArray first = saved(name);
  EXPECT_TRUE(first.contains("NOPOSTBOX=1\r\n")) << first.toStdString();
  EXPECT_TRUE(first.contains("COLOR=16711680\r\n")) << first.toStdString();
  EXPECT_TRUE(first.contains("FRAME=1\r\n")) << first.toStdString();
  namedlayouts::Loaded loaded;
  ASSERT_TRUE(namedlayouts::load(name, sheets, loaded, &error)) << error.toStdString();
  EXPECT_TRUE(loaded.damage.isEmpty()) << loaded.damage.join(u'\n').toStdString();
  EXPECT_TRUE(loaded.job.layout.NoPostBox);
  EXPECT_TRUE(loaded.job.unboxedCodes());
  EXPECT_EQ(loaded.job.layout.Flds[7].Options, job.layout.Flds[7].Options);
  ASSERT_TRUE(namedlayouts::save(name, loaded.job, loaded.columns, &error));
  EXPECT_EQ(saved(name), first);
  // The current layout was not touched.
  EXPECT_FALSE(LabelNoPostBox);
}
