/*
 * Tests reading a spreadsheet template's Option sheet into the report settings. The pure pieces
 * are checked first: column letters to numbers, Option rows parsed into sheet name, start cell, a
 * parameter block (B codes) and an output block (C codes), and rows cut from raw sheet cells. The
 * ReadTemplate tests then drive cmxReadExlFile_Click through a fake office runner: a file is
 * chosen, the folder is judged, the select_Option macro runs, and the Option sheet fills
 * gExlOption, gExlOptionCount and gExlSetting and the page 8 parameter grid. These globals outlive
 * a test, so the fixture resets them first.
 */
#include "reports/spreadsheet/template_option.h"

#include "core/run_time_error.h"
#include "core/settings.h"
#include "platform/event_loop.h"
#include "mainwindow/pages.h"
#include "platform/qt/table_grid.h"
#include "profiles/profile_window_fixture.h"
#include "reports/spreadsheet/excel_connection.h"
#include "reports/spreadsheet/fixed_template_report.h"
#include "spreadsheet_fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTabWidget>

#include <filesystem>

namespace {

using namespace reports;
using namespace reports_testing;
namespace fs = std::filesystem;

// Builds an eight-column option row with the code in the fourth column, the value or label in the
// fifth, the key in the sixth and the kind in the eighth. The first three columns and the seventh
// stay empty, which is why Outputs[1].Col7 is expected empty below.
typExlOptionRow row(const std::string& code, const std::string& c5 = {}, const std::string& c6 = {},
                    const std::string& c8 = {}) {
  return {"", "", "", code, c5, c6, "", c8};
}

// Prepends an empty row because parseExlOption reads rows from index 1 and leaves element 0
// unused. It passes the count of real rows, so three rows given become a vector of four with count
// 3.
typExlSetting parse(std::vector<typExlOptionRow> rows) {
  rows.insert(rows.begin(), typExlOptionRow{});
  return parseExlOption(rows, static_cast<int>(rows.size()) - 1);
}

// "XFD" is 24*676 + 6*26 + 4 = 16384. Lower case counts as upper ("ab" is 28), an empty string
// gives 0, and "[", the character after "Z", is expected as 27. Eight Z's are too many for the
// result and must throw RunTimeError.
TEST(ExcelCol2No, CountsLettersAtBaseTwentySix) {
  const std::vector<std::pair<std::string, int>> cases{{"A", 1},       {"Z", 26}, {"AA", 27}, {"AZ", 52}, {"BA", 53},
                                                       {"XFD", 16384}, {"", 0},   {"ab", 28}, {"[", 27}};
  for (const auto& [letters, number] : cases) EXPECT_EQ(ExcelCol2No(letters), number) << letters;
  EXPECT_THROW(ExcelCol2No("ZZZZZZZZ"), core::RunTimeError);
}

// The sheet name and the kind are expected trimmed of blanks, and A002 "C3" gives column 3 and row
// 3. With no rows at all, the defaults are sheet "データ", start cell 1,1 and no parameters or
// outputs.
TEST(ParseExlOption, SettingsParametersAndOutputColumns) {
  const typExlSetting s = parse({row("A001", " 出力シート "), row("A002", "C3"), row("B001", "路線", "ROUTE", " 入力 "),
                                 row("C001", "", "=A", "=B")});
  EXPECT_EQ(s.SheetName, "出力シート");
  EXPECT_EQ(s.StartCol, 3);
  EXPECT_EQ(s.StartRow, 3);
  ASSERT_EQ(s.ParamCount, 1);
  EXPECT_EQ(s.Params[1].Label, "路線");
  EXPECT_EQ(s.Params[1].Key, "ROUTE");
  EXPECT_EQ(s.Params[1].Kind, "入力");
  ASSERT_EQ(s.OutputCount, 1);
  EXPECT_EQ(s.Outputs[1].Col6, "=A");
  EXPECT_EQ(s.Outputs[1].Col7, "");

  const typExlSetting none = parse({});
  EXPECT_EQ(none.SheetName, "データ");
  EXPECT_EQ(none.StartCol, 1);
  EXPECT_EQ(none.StartRow, 1);
  EXPECT_EQ(none.ParamCount, 0);
  EXPECT_EQ(none.OutputCount, 0);
}

TEST(ParseExlOption, BlocksCaseAndBlanks) {
  // Lower-case codes count; an empty A001 empties the sheet name; a block ends at another kind.
  const typExlSetting s = parse({row("a001", ""), row("b1", "一"), row("B2", "二"), row("c1"), row("B3", "三"),
                                 row(" B4", "空白付き"), row("A002", "ab12")});
  EXPECT_EQ(s.SheetName, "");
  EXPECT_EQ(s.ParamCount, 2);
  EXPECT_EQ(s.Params[2].Label, "二");
  EXPECT_EQ(s.OutputCount, 1);
  EXPECT_EQ(s.StartCol, 1);  // the A002 row stands after the A block ended
  // Here A003 keeps the A block open, so the later A002 is still read and "ab12" gives column 28.
  EXPECT_EQ(parse({row("A001", "x"), row("A003", "y"), row("A002", "ab12")}).StartCol, 28);
}

// Expected cases: a letter alone keeps row 1; digits alone keep both at 1; "A1B" falls back to
// 1,1; a row of 0 becomes 1; blanks are trimmed; "9Z7" yields column 26 and row 7.
TEST(ParseExlOption, StartCells) {
  struct Case {
    const char* cell;
    int col, row;
  };
  for (const Case& k : {Case{"B5", 2, 5}, Case{"AB12", 28, 12}, Case{"ab12", 28, 12}, Case{"C", 3, 1}, Case{"12", 1, 1},
                        Case{"A1B", 1, 1}, Case{" D0 ", 4, 1}, Case{"9Z7", 26, 7}}) {
    const typExlSetting s = parse({row("A002", k.cell)});
    EXPECT_EQ(s.StartCol, k.col) << k.cell;
    EXPECT_EQ(s.StartRow, k.row) << k.cell;
  }
  // A row number too large to hold is reported through the problem text as the cell as written,
  // and the start cell stays at 1,1.
  std::string problem;
  std::vector<typExlOptionRow> rows{{}, row("A002", "B99999999999")};
  const typExlSetting s = parseExlOption(rows, 1, &problem);
  EXPECT_EQ(problem, "B99999999999");
  EXPECT_EQ(s.StartCol, 1);
  EXPECT_EQ(s.StartRow, 1);
}

// Sheet cells are 0-based while the result keeps an unused element 0, so the second sheet row
// lands at index 2. A code of blanks ends the rows, and the C1 row after it is never read. Reading
// stops after 999 rows even when the sheet has 1200.
TEST(OptionRowsFromSheet, StopsAtTheFirstEmptyCode) {
  std::vector<std::vector<std::string>> cells{{"", "", "", "A001", "データ", "", "", ""},
                                              {"x", "", "", "B1", "値", "K", "", "入力"},
                                              {"", "", "", "  ", "", "", "", ""},
                                              {"", "", "", "C1", "", "", "", ""}};
  const auto rows = optionRowsFromSheet(cells);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].Col1, "x");
  EXPECT_EQ(rows[2].Col8, "入力");
  std::vector<std::vector<std::string>> full(1200, std::vector<std::string>(8, "C"));
  EXPECT_EQ(optionRowsFromSheet(full).size(), 1000u);  // 999 rows and the unused element 0
}

// Runs the read command on a profile window with the spreadsheet report handlers installed. The
// template globals are cleared in SetUp so a record read by an earlier test cannot satisfy a later
// one.
class ReadTemplate : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    installSpreadsheetReports(*top);
    gExlTemplatePath.clear();
    gExlOption.clear();
    gExlOptionCount = 0;
    gExlSetting = typExlSetting{};
  }
  // The program's own template folder, whose workbooks run their macros without a question.
  static std::string programTemplates() { return core::gAppPath + "/Exel雛形データ"; }
  // A template in the program's own template folder (unless another folder is given).
  std::string templateBook(const std::string& name, const std::string& macroError = {}, std::string folder = {}) {
    // The Option sheet written below has five coded rows (A001, A002, B001, B002, C001). Row 7 has
    // no code, so the C002 in row 8 is never read. The select_Option macro succeeds when
    // macroError is empty and fails with that text otherwise.
    if (folder.empty()) folder = programTemplates();
    std::map<std::string, QJsonValue> option{{cellKey(2, 4), "A001"}, {cellKey(2, 5), "集計"}, {cellKey(3, 4), "A002"},
                                             {cellKey(3, 5), "B5"},   {cellKey(4, 4), "B001"}, {cellKey(4, 5), "値"},
                                             {cellKey(4, 6), "VAL"},  {cellKey(4, 8), "入力"}, {cellKey(5, 4), "B002"},
                                             {cellKey(5, 5), "対象"}, {cellKey(5, 8), "選択"}, {cellKey(6, 4), "C001"},
                                             {cellKey(6, 6), 12.5},   {cellKey(8, 4), "C002"}};
    return writeFakeBook(folder + "/" + name, {{"Option", option}}, {{"select_Option", macroError}});
  }
  QTableWidget* grid() { return top->page8->ssExelParam; }
};

// From the template: A002 "B5" gives column 2 and row 5. The numeric 12.5 in the C001 row comes
// back as the text "12.5". B001 (kind 入力) gives an edit cell and B002 (kind 選択) a combo box, so
// the grid has two parameter rows with their labels in row 0.
TEST_F(ReadTemplate, ChosenTemplateFillsTheRecordsAndTheParameterGrid) {
  FakeOffice office;
  add({profileFile("profile_1.erd"), profileFile("c.erd")}, false);
  const std::string book = templateBook("テンプレート.xlsm");
  messages.chooseFiles({book});
  cmxReadExlFile_Click(*top);

  EXPECT_EQ(messages.count(), 0u) << messages.last().text;
  ASSERT_EQ(messages.fileDialogs().size(), 1u);
  EXPECT_EQ(messages.fileDialogs()[0].filter, "プロジェクトファイル (*.xlsm)|*.xlsm|すべてのファイル (*.*)|*.*");
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "印刷用エクセル読込みフォルダ"), programTemplates());
  EXPECT_EQ(gExlTemplatePath, book);
  EXPECT_EQ(gExlOptionCount, 5);  // the empty code in row 7 ends the sheet
  EXPECT_EQ(gExlOption[5].Col6, "12.5");
  EXPECT_EQ(gExlSetting.SheetName, "集計");
  EXPECT_EQ(gExlSetting.StartCol, 2);
  EXPECT_EQ(gExlSetting.StartRow, 5);
  EXPECT_EQ(gExlSetting.OutputCount, 1);

  EXPECT_FALSE(grid()->isHidden());
  platform::TableGrid g(grid());
  ASSERT_EQ(g.maxRows(), 2);
  EXPECT_EQ(g.text(0, 1), "値");
  EXPECT_EQ(g.cellType(1, 1), platform::GridCellType::Edit);
  EXPECT_EQ(g.text(0, 2), "対象");
  EXPECT_EQ(g.cellType(1, 2), platform::GridCellType::ComboBox);
  EXPECT_EQ(g.text(1, 2), "");
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(excelConnection(*top).xlApp);
}

// A workbook outside the program's template folder is asked about first as a Yes/No question
// defaulting to No. After No, nothing is read, no folder is remembered and no engine is started.
TEST_F(ReadTemplate, ATemplateFromElsewhereRunsItsMacroOnlyAfterYes) {
  FakeOffice office;
  const std::string book = templateBook("受け取った雛形.xlsm", {}, files.path());
  messages.chooseFiles({book});
  messages.answer(platform::Answer::No);
  cmxReadExlFile_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  const platform::MessageRequest& question = messages.last();
  EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
  EXPECT_EQ(question.defaultButton, 2);  // No
  EXPECT_NE(question.text.find("ファイル名：" + book), std::string::npos) << question.text;
  // No: nothing read, nothing written, no engine started.
  EXPECT_EQ(gExlOptionCount, 0);
  EXPECT_EQ(gExlTemplatePath, "");
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "印刷用エクセル読込みフォルダ"), "");
  EXPECT_FALSE(excelConnection(*top).xlApp);
  EXPECT_TRUE(grid()->isHidden());

  // A link in the template folder to that workbook is asked about as the workbook itself.
  fs::create_directories(programTemplates());
  // The link lies inside the trusted folder but resolves to the outside workbook, so it still
  // raises the question.
  fs::create_symlink(book, programTemplates() + "/link.xlsm");
  messages.chooseFiles({programTemplates() + "/link.xlsm"});
  messages.answer(platform::Answer::No);
  cmxReadExlFile_Click(*top);
  EXPECT_EQ(messages.count(), 2u);
  EXPECT_EQ(gExlOptionCount, 0);

  messages.chooseFiles({book});
  messages.answer(platform::Answer::Yes);
  cmxReadExlFile_Click(*top);
  EXPECT_EQ(messages.count(), 3u);
  EXPECT_EQ(gExlOptionCount, 5);
  EXPECT_EQ(gExlTemplatePath, book);
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "印刷用エクセル読込みフォルダ"), files.path());
}

// Only the program's own template folder is trusted, not a folder beside it whose name begins with
// the same letters, nor one whose name is the start of it.
TEST_F(ReadTemplate, OnlyTheProgramsTemplateFolderIsTrusted) {
  // Each case writes the same template into a different folder. Only the exact program folder
  // skips the question; a longer name and a shorter prefix of it are both asked about.
  FakeOffice office;
  struct Case {
    std::string folder;
    bool asked;
  };
  for (const Case& k : {Case{programTemplates(), false}, Case{core::gAppPath + "/Exel雛形データX", true},
                        Case{core::gAppPath + "/Exel雛形", true}}) {
    SCOPED_TRACE(k.folder);
    const std::string book = templateBook("雛形.xlsm", {}, k.folder);
    gExlOptionCount = 0;
    messages.clear();
    messages.answer(platform::Answer::No);
    messages.chooseFiles({book});
    cmxReadExlFile_Click(*top);
    ASSERT_EQ(messages.count(), k.asked ? 1u : 0u);
    if (k.asked) {
      EXPECT_EQ(messages.last().title, "セキュリティの確認");
    }
    EXPECT_EQ(gExlOptionCount, k.asked ? 0 : 5);
  }
}

// A folder link into the program's template folder is trusted as that folder. The engine reads the
// workbook judged even when the link is pointed elsewhere before the engine opens it, and the
// report later copies that same file.
TEST_F(ReadTemplate, TheWorkbookJudgedIsTheOneTheEngineReads) {
  FakeOffice office;
  const std::string judged = templateBook("雛形.xlsm");
  const std::string elsewhere = files.path() + "/elsewhere";
  writeFakeBook(elsewhere + "/雛形.xlsm", {{"Option", {{cellKey(2, 4), "A001"}, {cellKey(2, 5), "差し替え"}}}},
                {{"select_Option", ""}});
  const std::string link = files.path() + "/link";
  fs::create_directory_symlink(programTemplates(), link);
  bool retargeted = false;
  // The hook runs once, on the first event pump during the read, and swaps the link's target to
  // the elsewhere folder. The expected sheet name 集計 and the canonical path show that the engine
  // read the workbook resolved when it was judged.
  platform::setDoEventsHook([&] {
    if (retargeted) return;
    retargeted = true;
    fs::remove(link);
    fs::create_directory_symlink(elsewhere, link);
  });
  messages.chooseFiles({link + "/雛形.xlsm"});
  cmxReadExlFile_Click(*top);
  // Restores the ordinary event pump so later tests are not affected by this hook.
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });

  ASSERT_TRUE(retargeted);
  EXPECT_EQ(messages.count(), 0u) << messages.last().text;  // judged in the trusted folder
  EXPECT_EQ(gExlSetting.SheetName, "集計");
  EXPECT_EQ(gExlOptionCount, 5);
  EXPECT_EQ(gExlTemplatePath, fs::canonical(judged).string());
  // The folder last used stays the one the user chose from.
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "印刷用エクセル読込みフォルダ"), link);
}

// A macro error shows its message but leaves the records from good.xlsm in place, with the window
// re-enabled and no progress shown. Cancelling the file dialog changes nothing and adds no
// message.
TEST_F(ReadTemplate, FailingMacroOrCancelLeavesTheRecords) {
  FakeOffice office;
  messages.chooseFiles({templateBook("good.xlsm")});
  cmxReadExlFile_Click(*top);
  ASSERT_EQ(gExlOptionCount, 5);

  messages.chooseFiles({templateBook("bad.xlsm", "424: Object required")});
  cmxReadExlFile_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("マクロ「select_Option」の実行中にエラーが発生しました。"), std::string::npos);
  EXPECT_EQ(gExlTemplatePath, programTemplates() + "/good.xlsm");
  EXPECT_EQ(gExlOptionCount, 5);
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(top->progress.shown());

  messages.cancelFileDialog();
  cmxReadExlFile_Click(*top);
  EXPECT_EQ(gExlTemplatePath, programTemplates() + "/good.xlsm");
  EXPECT_EQ(messages.count(), 1u);
}

// Without an Option sheet, the read gives the default settings and an empty grid that is still
// shown. The workbook's bytes must match what was written, so nothing is saved into it.
TEST_F(ReadTemplate, TemplateWithoutOptionSheetGivesDefaultsAndStaysUnchanged) {
  FakeOffice office;
  const std::string book =
      writeFakeBook(programTemplates() + "/no option.xlsm", {{"帳表", {}}}, {{"select_Option", ""}});
  const std::string before = testing_support::readFile(book);
  messages.chooseFiles({book});
  cmxReadExlFile_Click(*top);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(gExlOptionCount, 0);
  EXPECT_EQ(gExlSetting.SheetName, "データ");
  EXPECT_EQ(platform::TableGrid(grid()).maxRows(), 0);
  EXPECT_FALSE(grid()->isHidden());
  EXPECT_EQ(testing_support::readFile(book), before);
}

// A connection opened and written to directly must be ended by Form_Unload, and the unchanged file
// shows the write was never saved.
TEST_F(ReadTemplate, ClosingTheWindowEndsAHeldConnectionWithoutSaving) {
  FakeOffice office;
  const std::string book = templateBook("held.xlsm");
  const std::string before = testing_support::readFile(book);
  ExcelConnection& c = excelConnection(*top);
  ASSERT_TRUE(ExcelOpen(c, book, "新シート", true));
  ExcelWriteColumn(c, 1, 1, std::vector<double>{1.0});
  top->Form_Unload();
  EXPECT_FALSE(c.xlApp);
  EXPECT_EQ(testing_support::readFile(book), before);
}

TEST_F(ReadTemplate, ClosingTheWindowDuringAJobEndsTheEngineAtOnce) {
  // The hang option makes the fake runner stall inside the macro, with a 60 s limit. The hook
  // closes the window on the first event pump, and the run must then end within 10 s with a
  // message beginning 表計算ソフトの処理を中止しました。
  FakeOffice office({"--hang=macro"}, 60000);
  const std::string book = templateBook("busy.xlsm");
  ExcelConnection& c = excelConnection(*top);
  ASSERT_TRUE(ExcelOpen(c, book, "Option", true, Macros::Allowed));
  bool closed = false;
  platform::setDoEventsHook([this, &closed] {
    if (!closed) {
      closed = true;
      top->Form_Unload();
    }
  });
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(ExcelRunMacro(c, "select_Option"));
  platform::setDoEventsHook([] { QCoreApplication::processEvents(); });
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_FALSE(c.xlApp);
  EXPECT_EQ(messages.last().text.rfind("表計算ソフトの処理を中止しました。", 0), 0u) << messages.last().text;
}

// Parameter row 1's kind contains both 入力 and 選択 and must become an edit cell; 選択 alone gives a
// combo box. Any other kind keeps the text already in its cell, while row 0 takes the label.
TEST(BuildParameterGrid, ChoiceCellsListEveryProfileAndOtherKindsKeepTheirValue) {
  QTableWidget table;
  platform::TableGrid grid(&table);
  grid.setMaxCols(1);
  grid.setMaxRows(3);
  grid.setText(1, 3, "前の値");
  typExlSetting s;
  s.Params = {{}, {"a", "A", "入力と選択"}, {"b", "B", "選択"}, {"c", "C", "その他"}};
  s.ParamCount = 3;
  buildParameterGrid(grid, s, {});
  EXPECT_EQ(grid.cellType(1, 1), platform::GridCellType::Edit);  // both words: an edit cell
  EXPECT_EQ(grid.cellType(1, 2), platform::GridCellType::ComboBox);
  EXPECT_EQ(grid.text(1, 3), "前の値");
  EXPECT_EQ(grid.text(0, 3), "c");
}

}  // namespace
