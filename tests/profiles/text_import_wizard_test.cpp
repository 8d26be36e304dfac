#include "profile_window_fixture.h"

#include "core/erd_file.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/dialog_results.h"
#include "platform/cp932.h"
#include "profiles/file_drop.h"
#include "profiles/profile_globals.h"
#include "profiles/profile_list_commands.h"
#include "platform/system_memory.h"
#include "profiles/text_import_wizard.h"
#include "support/guarded_fifo.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using mainwindow::gDialogCancel;
using profiles::frmImport;

class ImportWizard : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    top->page2->txtBandFilter[0]->setText("0");
  }
  // Writes UTF-8 text as a CP932 file of the test and offers it to the import.
  std::string offer(const std::string& name, const std::string& text) {
    profiles::gImportFile = testing_support::writeFile(files.file(name), *platform::tryToCp932(text));
    return profiles::gImportFile;
  }
  void setBoxes(frmImport& w, std::vector<std::string> texts) {
    for (int i = 0; i < 5; ++i) w.txt緒元[i]->setText(QString::fromStdString(texts[static_cast<size_t>(i)]));
  }
  // Runs the deferred import, driving the wizard once it is open.
  void runImport(std::function<void(frmImport&)> drive) {
    QTimer::singleShot(0, [drive] {
      auto* wizard = qobject_cast<frmImport*>(QApplication::activeModalWidget());
      ASSERT_NE(wizard, nullptr);
      drive(*wizard);
    });
    profiles::timImport_Timer(*top);
  }
  std::vector<std::string> tempEntries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(core::gTempPath)) names.push_back(e.path().filename());
    return names;
  }
};

TEST_F(ImportWizard, SettingsComeFromTheLastFinishAndInitialisationRestoresTheDefaults) {
  offer("d.csv", "a,b\n1,2\n3,4\n");
  {
    frmImport w(*top);
    EXPECT_EQ(gDialogCancel, 1);
    EXPECT_EQ(w.windowTitle(), "テキスト ファイル ウィザード");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.chk区切文字[i]->isChecked(), i < 3) << i;
    EXPECT_FALSE(w.txtSep->isEnabled());
    EXPECT_FALSE(w.chkHeader->isChecked());
    EXPECT_FALSE(w.chkタイトル使用->isEnabled());
    EXPECT_EQ(w.lblHint[1]->text(), "省略値：3");
    EXPECT_EQ(w.lblHint[3]->text(), "省略値：2");

    w.chk区切文字[4]->setChecked(true);
    EXPECT_TRUE(w.txtSep->isEnabled());
    w.txtSep->setText(",");
    w.chkHeader->setChecked(true);
    EXPECT_TRUE(w.chkタイトル使用->isEnabled());
    w.chkタイトル使用->setChecked(true);
    setBoxes(w, {" 0.25 ", "", "", "", ""});
    w.cmdNext->click();
    EXPECT_EQ(gDialogCancel, 0);
    EXPECT_TRUE(w.isHidden());
  }
  EXPECT_EQ(core::Read前回値("インポートウィザード", "区切り文字"), "1,1,1,0,1,\",\"");
  EXPECT_EQ(core::Read前回値("インポートウィザード", "ERDファイルのヘッダー情報"), "0.25,,,,,1");
  EXPECT_EQ(core::Read前回値("インポートウィザード", "データのプレビュー"), "1");

  frmImport again(*top);
  EXPECT_TRUE(again.chk区切文字[4]->isChecked());
  EXPECT_EQ(again.txtSep->text(), ",");
  EXPECT_TRUE(again.chkHeader->isChecked());
  EXPECT_TRUE(again.chkタイトル使用->isEnabled());
  EXPECT_TRUE(again.chkタイトル使用->isChecked());
  EXPECT_EQ(again.txt緒元[0]->text(), "0.25");
  again.cmd登録設定->click();
  EXPECT_FALSE(again.chk区切文字[4]->isChecked());
  EXPECT_FALSE(again.chkHeader->isChecked());
  EXPECT_FALSE(again.titleOptionCounts());
  EXPECT_EQ(again.txt緒元[0]->text(), "");
  EXPECT_EQ(core::Read前回値("インポートウィザード", "データのプレビュー"), "1");

  // A hand-edited value with fewer fields keeps the defaults of the rest.
  core::Write前回値("インポートウィザード", "区切り文字", "0,0");
  core::Write前回値("インポートウィザード", "ERDファイルのヘッダー情報", "0.5");
  frmImport edited(*top);
  EXPECT_FALSE(edited.chk区切文字[0]->isChecked());
  EXPECT_FALSE(edited.chk区切文字[1]->isChecked());
  EXPECT_TRUE(edited.chk区切文字[2]->isChecked());
  EXPECT_EQ(edited.txt緒元[0]->text(), "0.5");
  EXPECT_EQ(edited.txt緒元[1]->text(), "1");  // the range is the file's own
}

// The range boxes always show the extent of the file opened: a range chosen for one file is not
// carried into the next one (the public profile_1.txt, 2,177 rows of two columns), while the
// separators and the pitch are. An empty file is said to hold no data.
TEST_F(ImportWizard, EachFileOpensWithItsOwnRange) {
  std::string first;
  for (int r = 1; r <= 300; ++r) first += std::to_string(r) + " " + std::to_string(r * 0.5) + "\n";
  offer("first.txt", first);
  {
    frmImport w(*top);
    w.chk区切文字[3]->setChecked(true);
    EXPECT_EQ(w.txt緒元[2]->text(), "300");
    setBoxes(w, {"0.25", "1", "200", "2", "2"});
    w.cmdNext->click();
    ASSERT_EQ(gDialogCancel, 0);
  }
  profiles::gImportFile = testing_support::fixture("profiles/profile_1.txt");
  frmImport w(*top);
  EXPECT_TRUE(w.chk区切文字[3]->isChecked());
  EXPECT_EQ(w.txt緒元[0]->text(), "0.25");
  const std::vector<std::string> extent{"1", "2177", "1", "2"};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(w.txt緒元[i]->text().toStdString(), extent[static_cast<size_t>(i) - 1]) << i;
  EXPECT_EQ(w.chosenBlock().lastRow, 2177);

  offer("empty.csv", "");
  frmImport empty(*top);
  messages.clear();
  EXPECT_FALSE(empty.chkDat_インポート設定());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "指定されたファイルにはデータがありません。\n\nファイル名：empty.csv");
}

TEST_F(ImportWizard, ThePreviewFollowsTheSeparatorsAndABlockSelectionFillsTheBoxes) {
  offer("p.txt", "no,a b\n1.5 2.5,3\n\n4 5,6\n");
  frmImport w(*top);
  EXPECT_EQ(w.table().rowCount(), 3);
  EXPECT_EQ(w.table().columnCount(), 2);
  w.chk区切文字[3]->setChecked(true);
  EXPECT_EQ(w.table().columnCount(), 3);
  EXPECT_EQ(w.lblHint[3]->text(), "省略値：3");
  w.chkHeader->setChecked(true);
  EXPECT_EQ(w.table().rowCount(), 2);
  EXPECT_EQ(w.ss->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "a");
  EXPECT_EQ(w.ss->model()->data(w.ss->model()->index(1, 2)).toString(), "6");

  const QAbstractItemModel* m = w.ss->model();
  w.ss->selectionModel()->select(QItemSelection(m->index(0, 1), m->index(1, 2)), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(w.txt緒元[1]->text(), "1");
  EXPECT_EQ(w.txt緒元[2]->text(), "2");
  EXPECT_EQ(w.txt緒元[3]->text(), "2");
  EXPECT_EQ(w.txt緒元[4]->text(), "3");
}

// A file too large for the preview leaves the grid empty and says why, naming the file.
TEST_F(ImportWizard, AFileTooLargeToPreviewIsRefusedWithItsName) {
  const std::string file = offer("huge.csv", "1,2\n");
  std::filesystem::resize_file(file, std::uintmax_t{5} << 30);
  frmImport w(*top);
  EXPECT_EQ(w.table().rowCount(), 500);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "読み込みエラー");
  EXPECT_EQ(messages.last().text, "ファイルが大きすぎるため読み込めません。\nファイルの大きさ：5.37 GB（上限 4 GB）\n\nファイル名：" + file);
}

TEST_F(ImportWizard, RefusalsOfTheChoice) {
  // Columns 1 and 2: 101 rows (column 2 holds a word in row 50); columns 3 and 4: row 1 only.
  std::string text = "1,0.5,abc,7\n";
  for (int r = 2; r <= 101; ++r) text += std::to_string(r) + "," + (r == 50 ? "oops" : std::to_string(r)) + "\n";
  offer("r.csv", text);
  frmImport w(*top);
  w.show();
  struct Row {
    std::vector<std::string> boxes;  // pitch, first row, last row, first column, last column
    std::string cutOff;
    std::string message;  // empty: accepted
    int focus;
  };
  const std::string pitchRule =
      "ピッチ　≧　0.110 以上で指定してください\n\n"
      "　　最大ピッチ = フィルター値(11)  / データ件数(101)";
  const Row rows[] = {
      {{"", "", "", "", ""}, "0", "ピッチが指定されていません。", 0},
      {{"x", "", "", "", ""}, "0", "数値で指定してください。", 0},
      {{"0", "", "", "", ""}, "0", "ピッチはゼロより大きく指定してください。", 0},
      {{"1", "0", "", "", ""}, "0", "データ開始行（開始位置）は１以上で指定してください", 1},
      {{"1", "", "", "-1", ""}, "0", "データ開始列（開始位置）は１以上で指定してください", 3},
      {{"1", "", "102", "1", "1"}, "0", "データ開始行（終了位置）は 101 以下で指定してください", 2},
      {{"1", "", "", "1", "5"}, "0", "データ開始列（終了位置）は 4 以下で指定してください", 4},
      {{"1", "99999999999", "", "1", "1"}, "0", "データ開始行（終了位置）は開始位置以上で指定してください", 2},
      {{"1", "", "", "3", "3"}, "0", "3 列目の指定範囲のデータが１件しかありません。\n\nデータは２件以上必要です。", 1},
      {{"1", "50", "60", "4", "4"}, "0", "4 列目の指定範囲にデータがありません。", 3},
      {{"1", "", "", "2", "2"},
       "0",
       "数値でないデータがあります。\n行：50  列：2\nデータ：oops\n\n確認してください。",
       1},
      {{"0.1", "", "", "1", "1"}, "11", pitchRule, 0},
      {{"0.12", "", "", "1", "1"}, "11", "", 0},
      // The cut-off counts with its fraction: 10.5 / 100 is above 0.1.
      {{"0.1", "", "", "1", "1"},
       "10.5",
       "ピッチ　≧　0.105 以上で指定してください\n\n　　最大ピッチ = フィルター値(10.5)  / データ件数(101)",
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    setBoxes(w, r.boxes);
    top->page2->txtBandFilter[0]->setText(QString::fromStdString(r.cutOff));
    messages.clear();
    const bool accepted = w.chkDat_インポート設定();
    EXPECT_EQ(accepted, r.message.empty());
    if (r.message.empty()) continue;
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "データ不正");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(messages.last().text, r.message);
    EXPECT_EQ(w.focusWidget(), w.txt緒元[r.focus]);
  }
  // A refusal leaves the wizard open and the settings unwritten.
  setBoxes(w, {"", "", "", "", ""});
  w.cmdNext->click();
  EXPECT_EQ(gDialogCancel, 1);
  EXPECT_EQ(core::Read前回値("インポートウィザード", "区切り文字"), "");
}

// Every point of a column is checked, the one in the last row of the block included, wherever the
// block ends: column 2 holds a word in rows 3 and 5, the last row of the file.
TEST_F(ImportWizard, AWordInTheLastRowOfABlockIsRefused) {
  offer("last.csv", "1,1\n2,2\n3,x\n4,4\n5,y\n");
  frmImport w(*top);
  const struct {
    std::vector<std::string> boxes;  // pitch, first row, last row, first column, last column
    std::string message;             // empty: accepted
  } rows[] = {
      {{"1", "1", "3", "2", "2"}, "数値でないデータがあります。\n行：3  列：2\nデータ：x\n\n確認してください。"},
      {{"1", "4", "", "2", "2"}, "数値でないデータがあります。\n行：5  列：2\nデータ：y\n\n確認してください。"},
      {{"1", "4", "5", "1", "2"}, "数値でないデータがあります。\n行：5  列：2\nデータ：y\n\n確認してください。"},
      {{"1", "1", "2", "1", "2"}, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.boxes[1] + "-" + r.boxes[2] + " / " + r.boxes[3] + "-" + r.boxes[4]);
    setBoxes(w, r.boxes);
    messages.clear();
    w.cmdNext->click();
    EXPECT_EQ(gDialogCancel, r.message.empty() ? 0 : 1);
    if (r.message.empty()) {
      EXPECT_EQ(messages.count(), 0u);
      continue;
    }
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "データ不正");
    EXPECT_EQ(messages.last().text, r.message);
  }
}

TEST_F(ImportWizard, EachColumnBecomesAProfile) {
  const std::string file = offer("data.csv", "左,右\n1.5,-2\n2.5,-3\n\n3.5,-4\n");
  auto finish = [this](frmImport& w) {
    w.chkHeader->setChecked(true);
    w.chkタイトル使用->setChecked(true);
    setBoxes(w, {"0.25", "", "", "", ""});
    w.cmdNext->click();
  };
  runImport(finish);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"data(001)", "data(002)"}));
  for (int k = 1; k <= 2; ++k) {
    const core::typProfile& p = project().Profiles[static_cast<size_t>(k)];
    EXPECT_EQ(p.FullPath, "");
    EXPECT_EQ(p.FileName, k == 1 ? "data(001).ERD" : "data(002).ERD");
    EXPECT_EQ(p.ERDHeader.Title, k == 1 ? "左" : "右");
    EXPECT_EQ(p.ERDHeader.Step, 0.25);
    EXPECT_EQ(p.ERDHeader.NumSamples, 3);
    EXPECT_EQ(p.ERDHeader.GenName, "Distance");
    EXPECT_EQ(p.ERDHeader.XLabel, "Elevation");
    EXPECT_EQ(p.ERDHeader.StartKP, core::kUnset);
    EXPECT_EQ(p.ERDHeader.Elevations[3], k == 1 ? 3.5 : -4.0);
  }
  EXPECT_EQ(copies(), (std::vector<std::string>{"data(001).ERD", "data(002).ERD"}));
  EXPECT_TRUE(tempEntries().empty());

  // Again: the next free numbers. Without the header option the heading line is data and the
  // title option has no effect, even when ticked.
  profiles::gImportFile = file;
  runImport([this](frmImport& w) {
    w.chkHeader->setChecked(false);
    EXPECT_TRUE(w.chkタイトル使用->isChecked());
    setBoxes(w, {"0.25", "2", "3", "1", "1"});
    w.cmdNext->click();
  });
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"data(001)", "data(002)", "data(003)"}));
  EXPECT_EQ(project().Profiles[3].ERDHeader.Title, "");
  EXPECT_EQ(project().Profiles[3].ERDHeader.NumSamples, 2);

  // Cancel, or closing the window, registers nothing and writes no setting.
  core::Write前回値("インポートウィザード", "データのプレビュー", "");
  for (auto stop : std::vector<std::function<void(frmImport&)>>{[](frmImport& w) { w.cmdCancel->click(); },
                                                                [](frmImport& w) { w.close(); }}) {
    runImport([&](frmImport& w) {
      setBoxes(w, {"0.25", "", "", "", ""});
      stop(w);
    });
    EXPECT_EQ(gDialogCancel, 1);
    EXPECT_EQ(project().ProfileCount, 3);
    EXPECT_EQ(core::Read前回値("インポートウィザード", "データのプレビュー"), "");
  }
}

TEST_F(ImportWizard, OpensCentredOverTheMainWindowWithNothingToGoBackTo) {
  offer("c.csv", "1,2\n3,4\n");
  top->setWindowState(Qt::WindowNoState);
  top->setGeometry(-100, -60, 1012, 732);
  top->show();
  runImport([&](frmImport& w) {
    const QRect screen = top->screen()->availableGeometry();
    SCOPED_TRACE(testing::Message() << "screen " << screen.width() << "x" << screen.height());
    // Centred when it is placed, before the window system gives it its border: off by that border at most.
    const QSize border = w.frameGeometry().size() - w.size();
    EXPECT_LE((w.frameGeometry().center() - top->frameGeometry().center()).manhattanLength(),
              border.width() + border.height() + 1);
    EXPECT_TRUE(screen.contains(w.frameGeometry()));
    // One step only: "戻る" is not offered.
    EXPECT_FALSE(w.cmdBefore->isEnabled());
    EXPECT_TRUE(w.grab().save(QString::fromStdString(testing_support::testOutputDir() + "/import_wizard.png")));
    w.cmdCancel->click();
  });
  EXPECT_EQ(gDialogCancel, 1);
}

TEST_F(ImportWizard, TheTimerRunsTheImportOnceAfterTheOfferingEventReturned) {
  profiles::installProfileTransfers(*top);
  const std::string file = offer("t.TXT", "1 2\n3 4\n");
  profiles::armImport(*top, file);
  EXPECT_TRUE(top->timImport->isActive());
  int shown = 0;
  QTimer::singleShot(20, [&] {
    auto* wizard = qobject_cast<frmImport*>(QApplication::activeModalWidget());
    ASSERT_NE(wizard, nullptr);
    ++shown;
    EXPECT_FALSE(top->timImport->isActive());
    wizard->chk区切文字[3]->setChecked(true);
    setBoxes(*wizard, {"1", "", "", "2", "2"});
    wizard->cmdNext->click();
  });
  testing_support::processEventsFor(200);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"t(001)"}));
  EXPECT_EQ(project().Profiles[1].ERDHeader.Elevations, (std::vector<double>{0, 2, 4}));

  // A missing file or an ERD file does not arm the timer.
  for (const std::string& other : {files.file("missing.csv"), profileFile("A.ERD")}) {
    profiles::armImport(*top, other);
    EXPECT_EQ(profiles::gImportFile, "") << other;
    EXPECT_FALSE(top->timImport->isActive()) << other;
  }
  EXPECT_EQ(messages.count(), 0u);
  // A file of another extension is imported as text when the user agrees.
  const std::string pro = offer("run.PRO", "1\n2\n");
  for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
    messages.answer(answer);
    profiles::armImport(*top, pro);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "確認");
    EXPECT_EQ(messages.last().text,
              "ERD、CSV、TXT 以外のファイルです。\nファイル名：run.PRO\n\nテキストファイルとして取り込みますか？");
    EXPECT_EQ(profiles::gImportFile, answer == platform::Answer::Yes ? pro : "");
    EXPECT_EQ(top->timImport->isActive(), answer == platform::Answer::Yes);
    messages.clear();
  }
  top->timImport->stop();
}

// ---- Files chosen with the Profile page's add command

class ImportThroughAdd : public ImportWizard {
 protected:
  // Writes the bytes as a file of the test and chooses it with the add command, which arms the import.
  std::string choose(const std::string& name, const std::string& bytes) {
    const std::string path = testing_support::writeFile(files.file(name), bytes);
    messages.chooseFiles({path});
    profiles::cmdProfileEdit_Click(*top, 0);
    EXPECT_TRUE(top->timImport->isActive());
    return path;
  }
  // Runs the armed import with the pitch and the header and title options, finishing the wizard.
  void finish(bool headings) {
    runImport([&](frmImport& w) {
      w.chkHeader->setChecked(headings);
      w.chkタイトル使用->setChecked(headings);
      setBoxes(w, {"0.25", "", "", "", ""});
      w.cmdNext->click();
      if (w.isVisible()) w.cmdCancel->click();
    });
  }
};

// A CSV saved as UTF-8 by a spreadsheet starts with a byte-order mark, which is no part of the first
// cell; its headings read as UTF-8. A character of a heading without a CP932 form takes the stand-in
// "〓" in the profile's title, and one message names every such profile and its characters.
TEST_F(ImportThroughAdd, AUtf8FileWithAByteOrderMarkIsReadAsUtf8) {
  const std::string bom = "\xEF\xBB\xBF";
  choose("plain.csv", bom + "1.5,-2\r\n2.5,-3\r\n");
  finish(false);
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(texts(page().lstProfile), (std::vector<std::string>{"plain(001)", "plain(002)"}));
  EXPECT_EQ(project().Profiles[1].ERDHeader.Elevations, (std::vector<double>{0, 1.5, 2.5}));

  choose("titled.csv", bom + "高さ,幅\r\n1.5,-2\r\n2.5,-3\r\n");
  finish(true);
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(project().ProfileCount, 4);
  EXPECT_EQ(project().Profiles[3].ERDHeader.Title, "高さ");
  EXPECT_EQ(project().Profiles[4].ERDHeader.Title, "幅");
  EXPECT_EQ(project().Profiles[4].ERDHeader.Elevations, (std::vector<double>{0, -2, -3}));

  choose("emoji.csv", bom + "a–b,c,\xF0\x9F\x98\x80 5°C\r\n1.5,-2,1\r\n2.5,-3,2\r\n");
  finish(true);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().text,
            "次のプロファイルには ANSI コードページ (CP932) "
            "で書けない文字が含まれていたため、その文字を「〓」に置き換えました。"
            "\n\nプロファイル名：emoji(001)\n文字：「–」(U+2013)"
            "\n\nプロファイル名：emoji(003)\n文字：「\xF0\x9F\x98\x80」(U+1F600)");
  ASSERT_EQ(project().ProfileCount, 7);
  EXPECT_EQ(project().Profiles[5].ERDHeader.Title, "a〓b");
  EXPECT_EQ(project().Profiles[6].ERDHeader.Title, "c");
  EXPECT_EQ(project().Profiles[7].ERDHeader.Title, "〓 5°C");
  EXPECT_EQ(project().Profiles[7].ERDHeader.Elevations, (std::vector<double>{0, 1, 2}));
}

// A CSV written by a Linux tool, or by an office program on Linux, is UTF-8 without a byte-order
// mark: its headings read as written, as those of the same file in CP932 do.
TEST_F(ImportThroughAdd, AUtf8FileWithoutAMarkIsReadAsUtf8) {
  const std::string text = "距離,標高（左）\r\n1.5,-2\r\n2.5,-3\r\n";
  const std::pair<std::string, std::string> saved[] = {{"linux.csv", text},
                                                       {"windows.csv", *platform::tryToCp932(text)}};
  for (const auto& [name, bytes] : saved) {
    SCOPED_TRACE(name);
    choose(name, bytes);
    finish(true);
    EXPECT_EQ(messages.count(), 0u);
    const int n = project().ProfileCount;
    ASSERT_GE(n, 2);
    EXPECT_EQ(project().Profiles[static_cast<size_t>(n) - 1].ERDHeader.Title, "距離");
    EXPECT_EQ(project().Profiles[static_cast<size_t>(n)].ERDHeader.Title, "標高（左）");
    EXPECT_EQ(project().Profiles[static_cast<size_t>(n)].ERDHeader.Elevations, (std::vector<double>{0, -2, -3}));
  }
  EXPECT_EQ(project().ProfileCount, 4);
}

// A named pipe, a folder or a device chosen as a text file is refused at once, by its kind, before
// any question or wait; nothing is armed.
TEST_F(ImportThroughAdd, TextFilesThatAreNoOrdinaryFilesAreRefusedAtOnce) {
  testing_support::GuardedFifo fifo(files.file("pipe.csv"));
  const std::string folder = files.file("folder.txt");
  std::filesystem::create_directories(folder);
  const std::pair<std::string, std::string> refused[] = {
      {fifo.path(), "名前付きパイプ"}, {folder, "フォルダー"}, {"/dev/null", "デバイス"}};
  for (const auto& [path, kind] : refused) {
    SCOPED_TRACE(path);
    messages.clear();
    messages.chooseFiles({path});
    page().cmdProfileEdit[0]->click();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "読み込みエラー");
    EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(messages.last().text, "通常のファイルではありません（" + kind + "）。\n\nファイル名：" + path);
    EXPECT_EQ(profiles::gImportFile, "");
    EXPECT_FALSE(top->timImport->isActive());
  }
  EXPECT_FALSE(fifo.released());
}

// A text file that became a named pipe after it was chosen is refused by the wizard's preview
// without waiting for a writer.
TEST_F(ImportThroughAdd, AFileThatBecameANamedPipeIsRefusedWithoutWaiting) {
  const std::string path = choose("late.csv", "1,2\n3,4\n");
  std::filesystem::remove(path);
  testing_support::GuardedFifo fifo(path);
  runImport([](frmImport& w) { w.cmdCancel->click(); });
  EXPECT_FALSE(fifo.released());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "読み込みエラー");
  EXPECT_EQ(messages.last().text, "通常のファイルではありません（名前付きパイプ）。\n\nファイル名：" + path);
  EXPECT_EQ(project().ProfileCount, 0);
}

// A column whose copy cannot be put in its place in the project (a folder holds its name there) is
// named and not registered, and the import is told so: the profile registered before it keeps its
// source file, while the next column goes on.
TEST_F(ImportThroughAdd, AColumnWhoseCopyFailsLeavesTheProfileBeforeItAlone) {
  const std::string a = profileFile("A.ERD");
  messages.chooseFiles({a});
  page().cmdProfileEdit[0]->click();
  ASSERT_EQ(project().ProfileCount, 1);
  std::filesystem::create_directories(profileFolder() + "/col(001).ERD");
  choose("col.csv", "1.5,-2\r\n2.5,-3\r\n");
  finish(false);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text.rfind("次のファイルは登録できませんでした。\n\nファイル名：", 0), 0u);
  EXPECT_TRUE(messages.last().text.ends_with("col(001).ERD\nプロジェクトにファイルをコピーできませんでした。（" +
                                             std::string(std::strerror(EISDIR)) + "）"));
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "col(002)"}));
  EXPECT_EQ(project().Profiles[1].FullPath, a);
  EXPECT_EQ(project().Profiles[2].FullPath, "");
  EXPECT_EQ(project().Profiles[2].ERDHeader.Elevations, (std::vector<double>{0, -2, -3}));
}

// A CP932 file whose headings are half-width katakana reads as CP932, though ﾄｱ (C4 B1) and ﾅｶﾊｼ
// (C5 B6 CA BC) are well-formed UTF-8 too: the preview shows the headings as written and they
// become the titles. The same file in UTF-8 reads the same.
TEST_F(ImportThroughAdd, HalfWidthHeadingsReadInTheFilesOwnEncoding) {
  const std::pair<std::string, std::string> saved[] = {
      {"windows.csv", "\xC4\xB1,\xC5\xB6\xCA\xBC\r\n1.5,-2\r\n2.5,-3\r\n"},
      {"linux.csv", "ﾄｱ,ﾅｶﾊｼ\r\n1.5,-2\r\n2.5,-3\r\n"}};
  for (const auto& [name, bytes] : saved) {
    SCOPED_TRACE(name);
    choose(name, bytes);
    runImport([](frmImport& w) {
      w.chkHeader->setChecked(true);
      w.chkタイトル使用->setChecked(true);
      EXPECT_EQ(w.ss->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "ﾄｱ");
      EXPECT_EQ(w.ss->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "ﾅｶﾊｼ");
      w.txt緒元[0]->setText("0.25");
      w.cmdNext->click();
      if (w.isVisible()) w.cmdCancel->click();
    });
    EXPECT_EQ(messages.count(), 0u);
    const int n = project().ProfileCount;
    ASSERT_GE(n, 2);
    EXPECT_EQ(project().Profiles[static_cast<size_t>(n) - 1].ERDHeader.Title, "ﾄｱ");
    EXPECT_EQ(project().Profiles[static_cast<size_t>(n)].ERDHeader.Title, "ﾅｶﾊｼ");
  }
  EXPECT_EQ(project().ProfileCount, 4);
}

// A UTF-16 file is refused with its encoding named, before anything is split or registered.
TEST_F(ImportThroughAdd, AUtf16FileIsRefusedNamingItsEncoding) {
  // "1.5", "2" in UTF-16 with its byte-order mark: 18 bytes.
  auto utf16 = [](bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : std::string("1.5\r\n2\r\n")) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
  };
  for (const bool bigEndian : {false, true}) {
    const std::string encoding = bigEndian ? "ビッグエンディアン" : "リトルエンディアン";
    messages.clear();
    const std::string path = choose("u16.csv", utf16(bigEndian));
    finish(false);
    ASSERT_GE(messages.count(), 1u) << encoding;
    EXPECT_EQ(messages.messages().front().title, "読み込みエラー");
    EXPECT_EQ(messages.messages().front().text,
              "UTF-16 (" + encoding + ") のテキストファイルは読み込めません。\nShift_JIS (CP932) または UTF-8 " +
                  "で保存し直してください。\nファイルの大きさ：18 バイト\n\nファイル名：" + path);
    EXPECT_EQ(project().ProfileCount, 0);
  }
}

// The memory check of a text file counts what its import holds, registration included: with memory
// for the text and its table but not for the profile of a column, the file is refused.
TEST_F(ImportThroughAdd, AFileWhoseImportDoesNotFitInMemoryIsRefused) {
  const std::string path = choose("m.csv", "1.5\n2.5\n3.5\n");
  const platform::MemoryProbe system = platform::setMemoryProbe([] { return std::uint64_t{100}; });
  finish(false);
  platform::setMemoryProbe(system);
  ASSERT_GE(messages.count(), 1u);
  EXPECT_EQ(messages.messages().front().title, "読み込みエラー");
  EXPECT_EQ(messages.messages().front().text,
            "メモリが足りないため読み込めません。\nファイルの大きさ：12 バイト（必要なメモリ 170 バイト、空きメモリ 100 バイト）"
            "\n\nファイル名：" + path);
  EXPECT_EQ(project().ProfileCount, 0);
}

// ---- Dropping files

class FileDrop : public ImportWizard {
 protected:
  // Shows the page and sends a drop of the given files to the widget, as a drag from the desktop
  // reaches a control of the page shown.
  void drop(int page, QWidget* target, const std::vector<std::string>& paths) {
    top->setCurrentPage(page);
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
};

TEST_F(FileDrop, ErdFilesAreRegisteredAndOneTextFileStartsTheImport) {
  profiles::installProfileTransfers(*top);
  const std::string a = profileFile("A.ERD");
  const std::string lower = profileFile("b.erd", "sub/lower.erd");
  const std::string csv = offer("x.csv", "1\n2\n");
  profiles::gImportFile.clear();

  // Three ERD files (one of them gone) and a CSV file on the octave page's list: the existing ERD files are
  // registered, the CSV file is ignored, the folder of the last path is remembered.
  drop(3, top->page3->lstプロファイル分解->viewport(), {a, files.file("gone.erd"), lower, csv});
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "lower"}));
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "ERDファイル追加"), files.path());
  EXPECT_FALSE(top->timImport->isActive());

  // A name already registered asks before replacing it (No keeps it).
  messages.answer(platform::Answer::No);
  drop(1, top->page1->picProfile, {a});
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "確認");

  // One CSV file arms the import; two do nothing but remember the folder.
  drop(14, top->page14->lst相互相関->viewport(), {csv, csv});
  EXPECT_FALSE(top->timImport->isActive());
  drop(2, top->page2->lstFilter->viewport(), {csv});
  EXPECT_EQ(profiles::gImportFile, csv);
  EXPECT_TRUE(top->timImport->isActive());
  top->timImport->stop();

  // A drop without a file list changes nothing; the report list takes no drops.
  profiles::lstProfile_OLEDragDrop(*top, {}, false);
  EXPECT_FALSE(top->page8->lstXls->acceptDrops());
  EXPECT_EQ(project().ProfileCount, 2);
}

// A drop of several files goes through the registration of the add command: a file it cannot take
// is named at the end, and the files after it are registered too.
TEST_F(FileDrop, ADropOfSeveralFilesGoesOnPastOneItCannotTake) {
  profiles::installProfileTransfers(*top);
  const std::string notErd = testing_support::writeFile(files.file("notes.erd"), "memo\r\n");
  drop(6, top->page6->lstIRI->viewport(), {profileFile("A.ERD", "first.erd"), notErd, profileFile("c.erd", "last.erd")});
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"first", "last"}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().text, "次のファイルは登録できませんでした。\n\nファイル名：" + notErd +
                                      "\n指定されたファイルは ERD フォマットではありません。");
}

// A dropped named pipe named like a profile is refused by its kind while the ERD file dropped with
// it is registered; a folder dropped alone is refused as a text file would be.
TEST_F(FileDrop, DroppedPathsThatAreNoOrdinaryFilesAreNamed) {
  profiles::installProfileTransfers(*top);
  testing_support::GuardedFifo fifo(files.file("pipe.erd"));
  drop(1, top->page1->lstProfile->viewport(), {fifo.path(), profileFile("A.ERD")});
  EXPECT_FALSE(fifo.released());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "次のファイルは登録できませんでした。\n\nファイル名：" + fifo.path() +
                                      "\n通常のファイルではありません（名前付きパイプ）。");
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A"}));

  const std::string folder = files.file("folder.csv");
  std::filesystem::create_directories(folder);
  messages.clear();
  drop(1, top->page1->lstProfile->viewport(), {folder});
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "通常のファイルではありません（フォルダー）。\n\nファイル名：" + folder);
  EXPECT_FALSE(top->timImport->isActive());
}

}  // namespace
