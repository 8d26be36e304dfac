#include "verification/verification_page.h"

#include "analysis/quarter_car_reference.h"
#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/erd_file.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "platform/qt/table_grid.h"
#include "profiles/profile_window_fixture.h"
#include "support/file_size_limit.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"
#include "verification_fixtures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <functional>
#include <fstream>

namespace {

using platform::Answer;
using testing_support::roadLike;
using namespace verification;

class VerificationPage : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    installVerificationPage(*top);
    core::g計算条件.IRI = core::gDefIRI;
    top->setCurrentPage(14);
    messages.clear();
  }
  void TearDown() override { core::setClockOverride({}); }

  mainwindow::VerificationPage& p() { return *top->page14; }

  // Writes an ERD profile of the values (data from index 0) and registers it under `name`.
  void addProfile(const std::string& name, const std::vector<double>& values, double pitch = 0.25, double startKP = 1.0,
                  int direction = 0) {
    core::typProfile profile = testing_support::makeProfile(values, pitch, startKP, direction);
    profile.ERDHeader.Title = "Title " + name;
    profile.ERDHeader.RangeStart = profile.ERDHeader.RangeEnd = core::kUnset;
    const std::string path = files.file(name + ".ERD");
    ASSERT_TRUE(core::WriteERD(path, profile.ERDHeader));
    ASSERT_TRUE(add({path}, false));
  }

  // Selects the named entries of the comparison list (and makes the last one current).
  void select(std::initializer_list<const char*> names) {
    QListWidget* list = p().lst相互相関;
    list->clearSelection();
    for (const char* name : names) {
      for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() != QString::fromUtf8(name)) continue;
        list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        list->item(row)->setSelected(true);
      }
    }
  }

  void option(int index) { p().opt_相互相関[index]->click(); }
  bool enabled(QWidget* w) const { return w->isEnabled(); }
  std::string cell(int col, int row) { return platform::TableGrid(p().ss相互相関).text(col, row); }

  // Two profiles of one road, B measured 7 samples later along it and 0.9 times as rough.
  void addDelayedPair(int delay = 7, double startKP = 1.0) {
    const std::vector<double> road = roadLike(1300, 21);
    std::vector<double> a(1200), b(1200);
    for (int t = 0; t < 1200; ++t) {
      a[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 50)];
      b[static_cast<size_t>(t)] = 0.9 * road[static_cast<size_t>(t + 50 - delay)];
    }
    addProfile("A", a, 0.25, startKP);
    addProfile("B", b, 0.25, startKP);
  }

  // One road as A and, 19.56 mm higher, as `raisedName`: the same road on another height datum.
  void addRoadOnTwoDatums(const std::string& raisedName) {
    const std::vector<double> road = roadLike(1200, 21);
    std::vector<double> raised = road;
    for (double& v : raised) v += 19.56;
    addProfile("A", road);
    addProfile(raisedName, raised);
  }

  void run() { p().cmdGO相互相関->click(); }

  void setTemplate(const std::string& value) {
    const std::string text = "[FileExportName]\r\n相互相関=" + value + "\r\n";
    testing_support::writeFile(core::settingsFilePath(), *platform::tryToCp932(text));
  }

  std::vector<std::string> csvFiles(const std::string& folder) const { return testing_support::fileNamesIn(folder); }

  // Exports the six tables named by the template into a new folder; the folder.
  std::string exportTables(const std::string& fileTemplate) {
    const std::string folder = files.path() + "/out";
    std::filesystem::create_directories(folder);
    setTemplate(fileTemplate);
    messages.chooseFiles({folder + "/x.Dummy"});
    p().cmdSave相互相関->click();
    EXPECT_EQ(messages.last().title, "データ保存");
    return folder;
  }
  std::string csvText(const std::string& path) const { return platform::fromCp932(testing_support::readFile(path)); }
};

// ---- Conditions

TEST_F(VerificationPage, ValueKindsSwitchTheFilterWithAMessage) {
  p().cmdSave相互相関->setEnabled(true);
  option(10);  // "IRI誤差率" while "IRI" is selected
  EXPECT_TRUE(p().opt_相互相関[6]->isChecked());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "フィルタ処理を　[なし]　に変更しました。");
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_FALSE(enabled(p().cmdSave相互相関));

  option(2);  // "相互相関値" while "なし" is selected
  EXPECT_TRUE(p().opt_相互相関[7]->isChecked());
  EXPECT_EQ(messages.last().text, "フィルタ処理を　[IRI]　に変更しました。");

  // A filter chosen directly is never refused; table forms leave the export enabled.
  option(6);
  EXPECT_TRUE(p().opt_相互相関[6]->isChecked());
  EXPECT_EQ(messages.count(), 2u);
  p().cmdSave相互相関->setEnabled(true);
  option(9);
  option(8);
  EXPECT_TRUE(enabled(p().cmdSave相互相関));
}

TEST_F(VerificationPage, TheCheckRefusesWithItsWarnings) {
  ComparisonConditions c;
  EXPECT_FALSE(get相互相関条件(*top, c));  // nothing selected
  EXPECT_EQ(messages.last().text, "全プロファイルで共通なプロファイル部がありませんでした。\n\n確認してください。");
  EXPECT_EQ(messages.last().title, "警告");

  addProfile("P1", roadLike(11, 1), 0.25);
  addProfile("P2", roadLike(11, 2), 0.25);
  addProfile("P3", roadLike(11, 3), 0.25);
  project().Profiles[2].ERDHeader.Step = 0.2500001;
  select({"P1", "P2"});
  EXPECT_FALSE(get相互相関条件(*top, c));
  EXPECT_EQ(
      messages.last().text,
      "対象プロファイルのサンプルピッチは全て同じにしてください。\n\nP1 ： 0.2500\nP2 ： 0.2500\n\n確認してください。");

  // With the IRI filter a shift of 8 leaves the 3 samples it compares of the 11.
  select({"P1", "P3"});
  QLineEdit* box = p().txt_相互相関[0];
  for (const char* text : {"10", "9", "0", "abc", "99999999999"}) {
    SCOPED_TRACE(text);
    box->setText(text);
    messages.clear();
    EXPECT_FALSE(get相互相関条件(*top, c));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "０ < [最大ずらし量] <= 8　の範囲で指定してください");
    EXPECT_EQ(box->selectedText(), box->text());
  }
  box->setText("8");
  messages.clear();
  ASSERT_TRUE(get相互相関条件(*top, c));
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(c.CommonCount, 11);
  EXPECT_EQ(c.MaxShift, 8);
  EXPECT_EQ(c.Names, (std::vector<std::string>{"", "P1", "P3"}));
  EXPECT_EQ(c.ProfileIndexes, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(c.ValueKind, kMatchDegree);
  EXPECT_EQ(c.IRIFilter, 1);
}

// A profile too short to be compared among the chosen: named with the length a comparison needs
// beside its own, and the rest compared. At the typed shift of 10 a filtered pair needs a response
// of 12 values, 13 samples (3 m); unfiltered 12 samples (2.75 m). When fewer than two profiles take
// the typed shift, a profile is named only when no shift could compare it (filtered four samples,
// 0.75 m), and the shift's range follows from the others; with nothing left to compare the run
// stops at the box.
TEST_F(VerificationPage, AProfileTooShortToCompareIsNamedAndTheRestAreCompared) {
  addShortProfileSet();
  const auto tooShort = [](const std::string& name, const char* need, const char* length) {
    return "\n\nプロファイル名：" + name + "\n短すぎるため、比較できません。\n比較には " + need +
           " m 以上の長さが必要です（このプロファイルは " + length + " m）。";
  };
  const std::string heading = "次のプロファイルは計算できませんでした。";
  struct Case {
    std::initializer_list<const char*> chosen;
    bool filtered;
    std::vector<std::string> compared;  // the table's rows; none: refused
    std::string box;
  };
  const Case cases[] = {
      {{"road1", "road2", "one"}, true, {"road1", "road2"}, heading + tooShort("one", "3", "0")},
      {{"road1", "road2", "ten", "one", "two", "three"},
       true,
       {"road1", "road2", "ten"},
       heading + tooShort("one", "3", "0") + tooShort("two", "3", "0.25") + tooShort("three", "3", "0.5")},
      {{"two", "road1", "road2"}, false, {"road1", "road2"}, heading + tooShort("two", "2.75", "0.25")},
      {{"road1", "one"}, true, {}, heading + tooShort("one", "0.75", "0")},
      {{"road1", "three"}, false, {}, "０ < [最大ずらし量] <= 1　の範囲で指定してください"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chosen.size() << " chosen, the last " << *(c.chosen.end() - 1) << ", filtered " << c.filtered);
    option(c.filtered ? 7 : 6);
    select(c.chosen);
    ASSERT_TRUE(enabled(p().cmdGO相互相関));
    messages.clear();
    run();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, c.box);
    EXPECT_EQ(messages.last().title, "警告");
    std::vector<std::string> rows;
    for (int row = 2; row <= platform::TableGrid(p().ss相互相関).maxRows(); ++row)
      if (!cell(1, row).empty()) rows.push_back(cell(1, row));
    EXPECT_EQ(rows, c.compared);
    EXPECT_EQ(enabled(p().cmdSave相互相関), !c.compared.empty());
    EXPECT_TRUE(enabled(top->SSTab1));
  }
}

// The typed shift's range leaves the fewest samples a shift compares: 2 beside the shift, and with the
// IRI filter one more, the quarter car's base. A road beside the 10 m run (41 samples) shares 41
// samples from the start: up to 38 with the filter, 39 without; the largest offered is computed.
TEST_F(VerificationPage, TheOfferedShiftRangeIsOneEveryShiftInItCanCompute) {
  addShortProfileSet();
  struct Case {
    bool filtered;
    const char* typed;
    const char* range;  // the warning's largest shift; none: computed
  };
  const Case cases[] = {
      {true, "40", "38"}, {true, "39", "38"}, {true, "38", nullptr}, {false, "40", "39"}, {false, "39", nullptr},
  };
  select({"road1", "ten"});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << (c.filtered ? " filtered" : ""));
    option(c.filtered ? 7 : 6);
    ASSERT_TRUE(p().opt_相互相関[1]->isChecked());   // "データ数指定"
    ASSERT_TRUE(p().opt_相互相関[12]->isChecked());  // "先頭"
    p().txt_相互相関[0]->setText(QString::fromUtf8(c.typed));
    ASSERT_TRUE(enabled(p().cmdGO相互相関));
    messages.clear();
    run();
    if (c.range) {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, std::string("０ < [最大ずらし量] <= ") + c.range + "　の範囲で指定してください");
      EXPECT_FALSE(enabled(p().cmdSave相互相関));
    } else {
      EXPECT_EQ(messages.count(), 0u) << messages.last().text;
      EXPECT_EQ(cell(1, 2), "road1");
      EXPECT_EQ(cell(2, 1), "ten");
      EXPECT_NE(cell(2, 2), "");
    }
  }
}

// Under "MAX/2" the shift is half the common part, and a profile is compared from the fewest samples
// that leave two beside the shift (one more with the IRI filter): 4 samples, 5 filtered. A sample
// fewer, it is named with the length it needs.
TEST_F(VerificationPage, UnderHalfTheCommonPartAProfileIsComparedFromTheFewestSamples) {
  addProfile("road", roadLike(400, 1));
  for (int n : {3, 4, 5}) addProfile("s" + std::to_string(n), roadLike(n, n));
  const auto named = [](const std::string& name, const char* need, const char* length) {
    return "次のプロファイルは計算できませんでした。\n\nプロファイル名：" + name +
           "\n短すぎるため、比較できません。\n比較には " + need + " m 以上の長さが必要です（このプロファイルは " +
           length + " m）。";
  };
  struct Case {
    bool filtered;
    const char* profile;
    std::string box;  // empty: compared
  };
  const Case cases[] = {
      {false, "s4", ""},
      {false, "s3", named("s3", "0.75", "0.5")},
      {true, "s5", ""},
      {true, "s4", named("s4", "1", "0.75")},
  };
  option(0);  // "MAX/2"
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.profile << (c.filtered ? " filtered" : ""));
    option(c.filtered ? 7 : 6);
    select({"road", c.profile});
    ASSERT_TRUE(enabled(p().cmdGO相互相関));
    messages.clear();
    run();
    if (c.box.empty()) {
      EXPECT_EQ(messages.count(), 0u) << messages.last().text;
      EXPECT_EQ(cell(1, 2), "road");
      EXPECT_EQ(cell(2, 1), c.profile);
      EXPECT_NE(cell(2, 2), "");
    } else {
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, c.box);
      EXPECT_EQ(messages.last().title, "警告");
      EXPECT_FALSE(enabled(p().cmdSave相互相関));
    }
  }
}

// Under "KP" a common part too short for any typed shift is named as such, with its length and the
// length a comparison needs, where the shift's range would be one no value can meet.
TEST_F(VerificationPage, ACommonPartTooShortForAnyShiftIsNamed) {
  addProfile("A", roadLike(400, 1), 0.25, 1.0);
  addProfile("B", roadLike(400, 2), 0.25, 1.09925);  // overlaps A in its last three samples
  option(14);
  select({"A", "B"});
  run();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "全プロファイルで共通なプロファイル部が短すぎるため、比較できません。\n\n比較には共通部に 0.75 m "
            "以上の長さが必要です（共通部は 0.5 m）。\n\n確認してください。");
  option(6);  // unfiltered three samples do: the shift's own range follows
  messages.clear();
  run();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "０ < [最大ずらし量] <= 1　の範囲で指定してください");
}

// ---- The list and its move buttons

TEST_F(VerificationPage, ListSelectionEnablesTheCommandsAndMovesKeepTheProjectOrder) {
  for (const char* name : {"P1", "P2", "P3"}) addProfile(name, roadLike(40, 1));
  QPushButton* up = p().cmd上下移動_相互相関Disp[0];
  QPushButton* down = p().cmd上下移動_相互相関Disp[1];
  EXPECT_FALSE(enabled(up));  // nothing selected yet
  EXPECT_FALSE(enabled(down));
  select({"P1"});
  EXPECT_FALSE(enabled(up));
  EXPECT_TRUE(enabled(down));
  EXPECT_FALSE(enabled(p().cmdGO相互相関));
  select({"P1", "P2"});
  EXPECT_FALSE(enabled(up));
  EXPECT_FALSE(enabled(down));
  EXPECT_TRUE(enabled(p().cmdGO相互相関));

  select({"P3"});
  EXPECT_TRUE(enabled(up));
  EXPECT_FALSE(enabled(down));
  down->setEnabled(true);
  down->click();  // the bottom entry does not move down
  EXPECT_EQ(texts(p().lst相互相関), (std::vector<std::string>{"P1", "P2", "P3"}));
  up->click();
  up->click();
  EXPECT_EQ(texts(p().lst相互相関), (std::vector<std::string>{"P3", "P1", "P2"}));
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"P1", "P2", "P3"}));
  EXPECT_TRUE(p().lst相互相関->item(0)->isSelected());
  EXPECT_FALSE(p().lst相互相関->item(1)->isSelected());
  EXPECT_FALSE(enabled(up));
  EXPECT_TRUE(enabled(down));

  // The first selected entry in the list's order is the reference.
  p().lst相互相関->item(2)->setSelected(true);
  ComparisonConditions c;
  ASSERT_TRUE(get相互相関条件(*top, c));
  EXPECT_EQ(c.Names, (std::vector<std::string>{"", "P3", "P2"}));
  EXPECT_EQ(c.ProfileIndexes, (std::vector<int>{0, 3, 2}));
}

// ---- The run and its table

TEST_F(VerificationPage, ARunFillsTheTableAndEnablesTheCommands) {
  addDelayedPair();
  select({"A", "B"});
  option(4);   // "ずらし量"
  option(14);  // "KP"
  run();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(cell(1, 2), "A");
  EXPECT_EQ(cell(2, 1), "B");
  EXPECT_EQ(cell(2, 2), "7");
  EXPECT_EQ(cell(3, 1), "平均(基準)");
  EXPECT_EQ(cell(3, 2), "7.00000");
  EXPECT_EQ(cell(4, 2), "7.00000");
  EXPECT_EQ(cell(1, 3), "B");
  EXPECT_EQ(cell(4, 3), "");
  EXPECT_TRUE(enabled(p().cmdSave相互相関));
  EXPECT_TRUE(enabled(p().cmd精度検証ずらし量登録));
  EXPECT_TRUE(enabled(top->SSTab1));
  EXPECT_FALSE(top->picProgress[0]->isVisible());
  EXPECT_EQ(top->progress.barValue(), 100.0f);

  // The single table with both value columns.
  option(9);
  p().chk相互相関_表示オプション[0]->setChecked(true);
  p().chk相互相関_表示オプション[1]->setChecked(true);
  option(3);  // "一致度" (match degree): the shift registration is not offered
  run();
  const VerificationState& st = verificationState(*top);
  EXPECT_EQ(cell(2, 1), "IRI値");
  EXPECT_EQ(cell(3, 1), "PSD値");
  EXPECT_EQ(cell(4, 1), "組み合わせ");
  EXPECT_EQ(cell(2, 2), fixedText(st.m相互相関結果.iri[1]));
  EXPECT_EQ(cell(5, 2), fixedText(pairValue(st.m相互相関結果, kMatchDegree, 1, 2)));
  EXPECT_EQ(cell(6, 2), cell(5, 2));
  EXPECT_EQ(cell(8, 2), cell(5, 2));
  EXPECT_EQ(cell(1, 3), "B");
  EXPECT_EQ(cell(4, 3), "B");
  EXPECT_FALSE(enabled(p().cmd精度検証ずらし量登録));

  // A list click disables the export and the registration even when nothing changes.
  p().cmdSave相互相関->setEnabled(true);
  Q_EMIT p().lst相互相関->itemClicked(p().lst相互相関->item(0));
  EXPECT_FALSE(enabled(p().cmdSave相互相関));
}

TEST_F(VerificationPage, EveryTextOfBothTablesFitsItsColumn) {
  addDelayedPair();
  addProfile("C", roadLike(1200, 5));
  select({"A", "B", "C"});
  p().chk相互相関_表示オプション[0]->setChecked(true);
  p().chk相互相関_表示オプション[1]->setChecked(true);
  option(3);  // "一致度": five decimals in every value and average column
  top->resize(1400, 900);
  top->show();
  for (int form : {8, 9}) {  // cross table, single table
    SCOPED_TRACE(form);
    option(form);
    run();
    ASSERT_EQ(messages.count(), 0u);
    QTableWidget* table = p().ss相互相関;
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < table->rowCount(); ++row)
      for (int col = 0; col < table->columnCount(); ++col) {
        const QTableWidgetItem* item = table->item(row, col);
        if (!item || item->text().isEmpty() || table->columnSpan(row, col) > 1) continue;
        EXPECT_GT(table->columnWidth(col), metrics.horizontalAdvance(item->text()))
            << "column " << col + 1 << ", row " << row + 1 << ": " << item->text().toStdString();
      }
    table->grab().save(QString::fromStdString(testing_support::testOutputDir()) +
                       (form == 8 ? "/comparison_cross_table.png" : "/comparison_single_table.png"));
  }
}

TEST_F(VerificationPage, ATableOfOtherConditionsIsEmptiedAndTheTableFormRearrangesIt) {
  addDelayedPair();
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"value kind", [this] { option(4); }},
      {"filter", [this] { option(6); }},
      {"shift range", [this] { option(0); }},
      {"shift count", [this] { p().txt_相互相関[0]->setText(QStringLiteral("12")); }},
      {"alignment", [this] { option(13); }},
      {"selection", [this] { select({"B"}); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    option(1);
    select({"A", "B"});
    run();
    ASSERT_EQ(cell(1, 2), "A");
    change.make();
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(cell(2, 1), "");
    EXPECT_FALSE(verificationState(*top).HasResults);
    EXPECT_FALSE(enabled(p().cmdSave相互相関));
  }

  // The table form and the value columns only arrange the kept results: shown again at once.
  select({"A", "B"});
  run();
  option(9);
  EXPECT_EQ(cell(1, 2), "A");
  EXPECT_EQ(cell(2, 2), "B");
  p().chk相互相関_表示オプション[0]->setChecked(true);
  EXPECT_EQ(cell(2, 1), "IRI値");
  EXPECT_TRUE(enabled(p().cmdSave相互相関));
  top->resize(1400, 900);
  testing_support::saveScreenshot(top.get(), "verification_page_single_table.png");
  option(8);
  p().chk相互相関_表示オプション[0]->setChecked(false);
  EXPECT_EQ(cell(2, 1), "B");
  EXPECT_TRUE(verificationState(*top).HasResults);
}

TEST_F(VerificationPage, AnErrorInTheRunClosesTheProgressAndEnablesTheTabs) {
  addProfile("A", roadLike(200, 1));
  addProfile("H", roadLike(200, 2));
  // Values whose sum overflows.
  project().Profiles[2].ERDHeader.Elevations[10] = 1e308;
  project().Profiles[2].ERDHeader.Elevations[11] = 1e308;
  select({"A", "H"});
  option(6);  // compare the profiles themselves
  run();
  ASSERT_GE(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("\ncmdGO相互相関_Click"), std::string::npos);
  EXPECT_EQ(messages.last().title, "KORVELPREC");
  EXPECT_TRUE(enabled(top->SSTab1));
  EXPECT_FALSE(top->picProgress[0]->isVisible());
  EXPECT_FALSE(enabled(p().cmdSave相互相関));
  EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(VerificationPage, AConstantProfileLeavesItsCellsEmptyWithANote) {
  addProfile("A", roadLike(300, 1));
  addProfile("F", std::vector<double>(300, 2.0));
  addProfile("C", roadLike(300, 3));
  select({"A", "F", "C"});
  option(6);
  run();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "案内");
  EXPECT_NE(messages.last().text.find("A - F：値が一定です"), std::string::npos);
  EXPECT_EQ(cell(2, 2), "");          // A against F
  EXPECT_NE(cell(3, 2), "");          // A against C
  EXPECT_EQ(cell(4, 2), cell(3, 2));  // the row's average is that of C alone
  EXPECT_EQ(cell(3, 3), "");          // F against C
  EXPECT_EQ(cell(5, 3), "");          // no pair without A has a value
}

// Values worked out by hand: B is A scaled by 0.9 and C A scaled by 1.25. The IRI is linear in the
// profile, so the IRI error rates against A are -0.1 and +0.25 and that of C against B 0.35 / 0.9;
// the copies peak at lag 0 with the correlation (m - 1) / m, times the deviation ratio in the
// match degree.
TEST_F(VerificationPage, ScaledCopiesGiveHandWorkedValuesInTheTableAndTheFiles) {
  const std::vector<double> road = roadLike(1200, 21);
  const auto scaled = [&](double k) {
    std::vector<double> v = road;
    for (double& x : v) x *= k;
    return v;
  };
  addProfile("A", road);
  addProfile("B", scaled(0.9));
  addProfile("C", scaled(1.25));
  select({"A", "B", "C"});
  option(10);  // "IRI誤差率": the profiles themselves are compared
  messages.clear();
  run();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(cell(2, 2), "-0.10000");
  EXPECT_EQ(cell(3, 2), "0.25000");
  EXPECT_EQ(cell(4, 2), "0.07500");  // the mean against A
  EXPECT_EQ(cell(5, 2), "0.17963");  // the mean of all three pairs
  EXPECT_EQ(cell(3, 3), "0.38889");

  const std::string rates = csvText(exportTables("T_$(出力種別)$") + "/T_IRI誤差率.CSV");
  EXPECT_NE(rates.find("\r\nA,-0.10000,0.25000,0.07500,0.17963\r\n"), std::string::npos) << rates;
  EXPECT_NE(rates.find("\r\nB,,0.38889,0.38889"), std::string::npos) << rates;

  option(3);  // "一致度", which takes the IRI filter
  option(6);  // and back to the profiles themselves
  run();
  EXPECT_EQ(cell(2, 2), "0.89925");  // 0.9 x 1199 / 1200
  EXPECT_EQ(cell(3, 2), "0.79933");  // 0.8 x 1199 / 1200
  EXPECT_EQ(cell(3, 3), "0.71940");  // 0.72 x 1199 / 1200
}

// The PSD value is that of the stretch less its mean: the same road on another height datum shows
// the same value, without a filter and with the IRI filter that the PSD error rate takes.
TEST_F(VerificationPage, ThePSDValueDoesNotFollowTheHeightDatum) {
  addRoadOnTwoDatums("B");
  select({"A", "B"});
  option(9);  // one table with the profiles' values
  p().chk相互相関_表示オプション[1]->setChecked(true);
  option(6);  // "なし"
  run();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  const VerificationState& st = verificationState(*top);
  ASSERT_TRUE(st.m相互相関結果.psd[1] && st.m相互相関結果.psd[2]);
  EXPECT_NEAR(*st.m相互相関結果.psd[2], *st.m相互相関結果.psd[1], 1e-9 * *st.m相互相関結果.psd[1]);
  EXPECT_EQ(cell(2, 1), "PSD値");
  EXPECT_EQ(cell(2, 2), fixedText(st.m相互相関結果.psd[1]));
  EXPECT_EQ(cell(2, 3), cell(2, 2));

  option(11);  // "PSD誤差率" switches to the IRI filter
  EXPECT_TRUE(p().opt_相互相関[7]->isChecked());
  messages.clear();
  run();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  ASSERT_TRUE(pairValue(st.m相互相関結果, kPSDRate, 1, 2));
  EXPECT_NEAR(*pairValue(st.m相互相関結果, kPSDRate, 1, 2), 0.0, 1e-9);
}

// The same road on another height datum: its IRI differs from the base's in the last bits only, an
// error rate a little below zero. The table shows it as zero without a sign, and so do the exported
// tables, in either table form.
TEST_F(VerificationPage, ARateThatRoundsToZeroIsWrittenWithoutASign) {
  addRoadOnTwoDatums("H");
  select({"A", "H"});
  option(10);  // "IRI誤差率"
  const struct {
    int option;
    int col;                  // of the pair's value in the table's row 2
    const char* exportedRow;  // the CSV line of A
  } forms[] = {{8, 2, "A,0.00000,0.00000,0.00000"}, {9, 3, "A,H,0.00000,0.00000,0.00000,0.00000"}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.option == 8 ? "クロス表" : "単一表");
    option(form.option);
    messages.clear();
    run();
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    const std::optional<double> rate = pairValue(verificationState(*top).m相互相関結果, kIRIRate, 1, 2);
    ASSERT_TRUE(rate);
    ASSERT_LT(*rate, 0.0);  // the fixture reaches a negative value that rounds to zero
    ASSERT_GT(*rate, -5e-6);
    EXPECT_EQ(cell(form.col, 2), "0.00000");
    for (int row = 1; row <= 3; ++row)
      for (int col = 1; col <= 6; ++col) EXPECT_NE(cell(col, row), "-0.00000") << col << ", " << row;

    const std::string folder = exportTables("T" + std::to_string(form.option) + "_$(出力種別)$");
    const std::string rates = csvText(folder + "/T" + std::to_string(form.option) + "_IRI誤差率.CSV");
    EXPECT_NE(rates.find(std::string("\r\n") + form.exportedRow + "\r\n"), std::string::npos) << rates;
    for (const std::string& name : csvFiles(folder))
      EXPECT_EQ(csvText(folder + "/" + name).find("-0.00000"), std::string::npos) << name;
  }
}

// The same 500 m road of a 20 m sine measured both ways, the rising run the base. Under "KP" the
// falling run's IRI-filter response is that of a quarter car driven its own way, turned onto the
// rising KP. From the transfer function H, with b the base length, d = b / 2 + dx / 2 and L the
// road's length, a sine A sin(kx) gives the response s|H| cos(k(x + d) + argH); so the turned
// falling response is s|H| cos(k(x + b - d) - argH - kL) and the rising one
// s|H| cos(k(x + d) + argH - kL + pi), and the falling one peaks 1 + (2 argH + pi) / (k dx)
// samples later, less whole periods. A car driven against the falling run's direction would give
// the rising run's response exactly, at shift 0.
TEST_F(VerificationPage, UnderKPAFallingProfilesResponseRunsItsOwnWayAndIsTurned) {
  const double pitch = 0.25, wavelength = 20.0;
  const std::vector<double> falling = quarter_car_reference::sineProfile(2001, pitch, wavelength, 5.0);
  addProfile("R", std::vector<double>(falling.rbegin(), falling.rend()), pitch, 1.0, 0);
  addProfile("F", falling, pitch, 1.5, 1);
  const double k = 2 * quarter_car_reference::kPi / wavelength;
  const double phase = std::arg(quarter_car_reference::slopeToResponse(k * 80 / 3.6));
  const double later = 1 + (2 * phase + quarter_car_reference::kPi) / (k * pitch);
  const double period = wavelength / pitch;
  const int expected = static_cast<int>(std::lround(later - period * std::round(later / period)));
  ASSERT_EQ(expected, 7);  // argH is 104.2 degrees: 87.3 samples, one period of 80 and 7.3
  select({"R", "F"});
  p().txt_相互相関[0]->setText("20");
  option(4);   // "ずらし量"
  option(7);   // the IRI filter
  option(14);  // "KP"
  run();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(cell(2, 2), std::to_string(expected));
  EXPECT_GT(verificationState(*top).m相互相関結果.at(2, 1).Correlation.Value, 0.95);
}

// One wave of a road: amplitude * sin(2 pi x / wavelength + phase), x in m toward the growing KP.
struct RoadWave {
  double wavelength, amplitude, phase;
};

// A 10 m and a 5 m wave in a fixed phase, which the quarter car finds rougher one way than the
// other, both swelling and fading as 1 + 0.8 sin(2 pi x / 1200): each wave with its two side
// waves, 0.8 sin(a) sin(b) = 0.4 sin(b - a + pi / 2) + 0.4 sin(b + a - pi / 2). No two parts of
// the road read alike.
std::vector<RoadWave> swellingRoad() {
  const double pi = quarter_car_reference::kPi, swell = 1.0 / 1200;  // cycles per m
  std::vector<RoadWave> waves;
  for (const RoadWave& w : {RoadWave{10.0, 5.0, 0.0}, RoadWave{5.0, 2.0, 2 * pi * 1.75 / 5}}) {
    waves.push_back(w);
    waves.push_back({1 / (1 / w.wavelength - swell), 0.4 * w.amplitude, w.phase + pi / 2});
    waves.push_back({1 / (1 / w.wavelength + swell), 0.4 * w.amplitude, w.phase - pi / 2});
  }
  return waves;
}

double heightOf(const std::vector<RoadWave>& road, double x) {
  double h = 0.0;
  for (const RoadWave& w : road)
    h += w.amplitude * std::sin(2 * quarter_car_reference::kPi * x / w.wavelength + w.phase);
  return h;
}

// The part of a road a run covers, read along the run: from x0, toward the growing KP (+1) or
// against it (-1), `count` samples at the pitch.
struct RunPart {
  double x0;
  int direction;
  int count;
};

std::vector<double> elevationsOf(const std::vector<RoadWave>& road, const RunPart& part, double pitch) {
  std::vector<double> v(static_cast<size_t>(part.count));
  for (int t = 0; t < part.count; ++t) v[static_cast<size_t>(t)] = heightOf(road, part.x0 + part.direction * t * pitch);
  return v;
}

// The steady-state response of the quarter car driven along the part, one value per base length of
// 0.25 m (one sample): along the run, A sin(k x + p) is d A sin(k u + d (k x0 + p)).
std::vector<double> responseOf(const std::vector<RoadWave>& road, const RunPart& part, double pitch) {
  std::vector<double> v(static_cast<size_t>(part.count) - 1, 0.0);
  const double d = part.direction;
  for (int t = 1; t < part.count; ++t)
    for (const RoadWave& w : road)
      v[static_cast<size_t>(t) - 1] +=
          quarter_car_reference::sineResponse(t, pitch, w.wavelength, d * w.amplitude,
                                              d * (2 * quarter_car_reference::kPi * part.x0 / w.wavelength + w.phase));
  return v;
}

double meanAbsolute(const std::vector<double>& v) {
  double sum = 0.0;
  for (double x : v) sum += std::fabs(x);
  return sum / static_cast<double>(v.size());
}

// The normalised cross-correlation of b against a as the page defines it: the series less their
// means, S(l) = sum of a'(t) b'(t + l) / (sa sb N) for l = -S .. S, its first greatest value, and
// the ratio of the smaller standard deviation (divisor N - 1) to the larger.
struct Correlation {
  double value;
  int lag;
  double sdRatio;
};
Correlation correlationOf(const std::vector<double>& a, const std::vector<double>& b, int S) {
  const int N = static_cast<int>(std::min(a.size(), b.size()));
  const auto centred = [N](const std::vector<double>& v) {
    double mean = 0.0;
    for (int t = 0; t < N; ++t) mean += v[static_cast<size_t>(t)];
    mean /= N;
    std::vector<double> out(static_cast<size_t>(N));
    for (int t = 0; t < N; ++t) out[static_cast<size_t>(t)] = v[static_cast<size_t>(t)] - mean;
    return out;
  };
  const std::vector<double> ca = centred(a), cb = centred(b);
  double ssa = 0.0, ssb = 0.0;
  for (int t = 0; t < N; ++t) {
    ssa += ca[static_cast<size_t>(t)] * ca[static_cast<size_t>(t)];
    ssb += cb[static_cast<size_t>(t)] * cb[static_cast<size_t>(t)];
  }
  const double sa = std::sqrt(ssa / (N - 1)), sb = std::sqrt(ssb / (N - 1));
  Correlation best{-HUGE_VAL, 0, std::min(sa, sb) / std::max(sa, sb)};
  for (int l = -S; l <= S; ++l) {
    double sum = 0.0;
    for (int t = std::max(0, -l); t < N && t + l < N; ++t)
      sum += ca[static_cast<size_t>(t)] * cb[static_cast<size_t>(t + l)];
    const double value = sum / (sa * sb * N);
    if (value > best.value) best = {value, l, best.sdRatio};
  }
  return best;
}

// One road measured both ways over parts of it at 0.25 m: R rising from KP 1.0 over x = 0 .. 500 m
// (2001 samples), F falling from KP 1.8 over x = 800 .. 200 m (2401 samples). Under "KP" both
// compare x = 200 .. 500 m: R's samples 801 .. 2001 and F's samples 1201 .. 2401, F's stretch and
// response turned onto the growing KP afterwards; under "先頭" the first 2001 samples of each, F's
// in its own order. Every stretch, IRI-filter response and IRI is that of the part compared, with
// the quarter car driven the run's own way. The expected values come from the road's waves, the
// car's transfer function and the cross-correlation as defined; the car's start, which the
// steady state leaves out, moves them by well under 0.2 %.
TEST_F(VerificationPage, AFallingRunOverPartOfTheRangeComparesItsOwnPartEachWay) {
  const double pitch = 0.25;
  const std::vector<RoadWave> road = swellingRoad();
  std::vector<double> rising(2001), falling(2401);
  for (size_t i = 0; i < rising.size(); ++i) rising[i] = heightOf(road, static_cast<double>(i) * pitch);
  for (size_t i = 0; i < falling.size(); ++i) falling[i] = heightOf(road, static_cast<double>(3200 - i) * pitch);
  addProfile("R", rising, pitch, 1.0, 0);
  addProfile("F", falling, pitch, 1.8, 1);
  select({"R", "F"});
  p().txt_相互相関[0]->setText("20");
  option(2);  // "相互相関値"
  option(9);  // one table, with the IRI of each run
  p().chk相互相関_表示オプション[0]->setChecked(true);

  struct Case {
    const char* alignment;
    int option;
    RunPart r, f;  // along each run's own direction
    bool turned;   // F's series turned onto the growing KP
  };
  const Case cases[] = {{"KP", 14, {200.0, 1, 1201}, {500.0, -1, 1201}, true},
                        {"先頭", 12, {0.0, 1, 2001}, {800.0, -1, 2001}, false}};
  for (const Case& c : cases) {
    const double iri[] = {0.0, meanAbsolute(responseOf(road, c.r, pitch)), meanAbsolute(responseOf(road, c.f, pitch))};
    for (const bool filter : {false, true}) {
      SCOPED_TRACE(std::string(c.alignment) + (filter ? ", IRI filter" : ", profiles"));
      std::vector<double> a = filter ? responseOf(road, c.r, pitch) : elevationsOf(road, c.r, pitch);
      std::vector<double> b = filter ? responseOf(road, c.f, pitch) : elevationsOf(road, c.f, pitch);
      if (c.turned) std::reverse(b.begin(), b.end());
      const Correlation expected = correlationOf(a, b, 20);
      option(c.option);
      option(filter ? 7 : 6);
      messages.clear();
      run();
      ASSERT_EQ(messages.count(), 0u) << messages.last().text;
      const core::typXCorrResult& got = verificationState(*top).m相互相関結果.at(2, 1);
      const double tolerance = filter ? 2e-3 : 1e-6;
      EXPECT_EQ(got.Correlation.Lag, expected.lag);
      EXPECT_NEAR(got.Correlation.Value, expected.value, tolerance);
      EXPECT_NEAR(got.SDRatio, expected.sdRatio, tolerance);
      ASSERT_EQ(cell(2, 1), "IRI値");
      for (int k : {1, 2}) {
        EXPECT_EQ(cell(1, k + 1), k == 1 ? "R" : "F");
        EXPECT_NEAR(core::uCDbl(cell(2, k + 1)), iri[k], 2e-3 * iri[k]) << k;
      }
    }
  }
}

// ---- Export

TEST_F(VerificationPage, ExportWritesTheSixTablesNamedFromTheTemplate) {
  addDelayedPair();
  select({"A", "B"});
  option(4);
  option(6);
  run();
  ASSERT_EQ(messages.count(), 0u);
  const std::string folder = files.path() + "/out";
  std::filesystem::create_directories(folder);

  setTemplate("XC_$(出力種別)$$(PROFILENAME)$");
  messages.chooseFiles({folder + "/ignored.Dummy"});
  p().cmdSave相互相関->click();
  ASSERT_EQ(messages.fileDialogs().size(), 1u);
  EXPECT_EQ(messages.fileDialogs()[0].fileName, "フォルダ名の取得に使用され、ファイル名は無視されます");
  EXPECT_EQ(messages.fileDialogs()[0].initialFolder, core::gAppPath);
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + folder);
  EXPECT_EQ(messages.last().title, "データ保存");
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "CSVファイル保存"), folder);
  EXPECT_EQ(csvFiles(folder), (std::vector<std::string>{"XC_IRI誤差率.CSV", "XC_PSD誤差率.CSV", "XC_ずらし量.CSV",
                                                        "XC_一致度.CSV", "XC_標準偏差比.CSV", "XC_相互相関値.CSV"}));
  const std::string bytes = testing_support::readFile(folder + "/XC_ずらし量.CSV");
  EXPECT_EQ(platform::fromCp932(bytes),
            "\"ずらし量\",,,,,,,\r\n,B,平均(基準),平均(全体)\r\nA,7,7.00000,7.00000\r\nB,,\r\n");
}

TEST_F(VerificationPage, ExportNamesNeverLetOneTableReplaceAnother) {
  addDelayedPair();
  select({"A", "B"});
  option(6);
  run();
  const std::string folder = files.path() + "/out";
  std::filesystem::create_directories(folder);
  core::setClockOverride([] { return core::LocalDateTime{2017, 5, 15, 13, 45, 2}; });
  struct Row {
    std::string fileTemplate;
    std::vector<std::string> files;
  };
  const Row rows[] = {
      {"XC",
       {"XC_IRI誤差率.CSV", "XC_PSD誤差率.CSV", "XC_ずらし量.CSV", "XC_一致度.CSV", "XC_標準偏差比.CSV",
        "XC_相互相関値.CSV"}},
      {"  ",
       {"CC_IRI誤差率_20170515134502.CSV", "CC_PSD誤差率_20170515134502.CSV", "CC_ずらし量_20170515134502.CSV",
        "CC_一致度_20170515134502.CSV", "CC_標準偏差比_20170515134502.CSV", "CC_相互相関値_20170515134502.CSV"}},
      {"$(YYYYMMDD)$_$(出力種別)$_$(出力種別)$",
       {"20170515_IRI誤差率_$(出力種別)$.CSV", "20170515_PSD誤差率_$(出力種別)$.CSV",
        "20170515_ずらし量_$(出力種別)$.CSV", "20170515_一致度_$(出力種別)$.CSV",
        "20170515_標準偏差比_$(出力種別)$.CSV", "20170515_相互相関値_$(出力種別)$.CSV"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fileTemplate);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setTemplate(r.fileTemplate);
    messages.chooseFiles({folder + "/x.Dummy"});
    p().cmdSave相互相関->click();
    EXPECT_EQ(csvFiles(folder), r.files);
  }

  // Cancelling writes nothing and keeps the remembered folder.
  core::Write前回値("CommonDialogPath", "CSVファイル保存", files.path());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  messages.clear();
  messages.cancelFileDialog();
  p().cmdSave相互相関->click();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(messages.fileDialogs().back().initialFolder, files.path());
  EXPECT_TRUE(csvFiles(folder).empty());
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "CSVファイル保存"), files.path());
}

// B is A doubled and "C,1" is A halved, exactly: the IRI is linear in the profile, so the IRI values
// stand 1 : 2 : 0.5 and the error rates are worked by hand: B against A +1, "C,1" against A -0.5,
// "C,1" against B -0.75; A's mean (1 - 0.5) / 2 = 0.25, the mean of all three -0.25 / 3.
TEST_F(VerificationPage, ExportOfAFilteredRunTakesTheIRIRateUnfilteredAndKeepsTheShownResults) {
  const std::vector<double> road = roadLike(1200, 21);
  std::vector<double> doubled(road.size()), halved(road.size());
  for (size_t t = 0; t < road.size(); ++t) {
    doubled[t] = 2 * road[t];
    halved[t] = 0.5 * road[t];
  }
  addProfile("A", road);
  addProfile("B", doubled);
  addProfile("C,1", halved);
  select({"A", "B", "C,1"});
  p().chk相互相関_表示オプション[0]->setChecked(true);
  option(9);  // single table
  run();      // compares the IRI-filter responses
  ASSERT_EQ(messages.count(), 0u);
  const VerificationState& st = verificationState(*top);
  const ComparisonResults shown = st.m相互相関結果;
  const std::string table = cell(2, 2) + cell(5, 2) + cell(7, 2);

  const std::string folder = files.path() + "/out";
  std::filesystem::create_directories(folder);
  setTemplate("T_$(出力種別)$");
  messages.chooseFiles({folder + "/x.Dummy"});
  p().cmdSave相互相関->click();
  ASSERT_EQ(messages.last().title, "データ保存");

  // The shown results and the table are as before the export.
  ASSERT_EQ(st.m相互相関結果.iri, shown.iri);
  EXPECT_EQ(st.m相互相関結果.psd, shown.psd);
  EXPECT_EQ(st.m相互相関結果.at(3, 1).MatchDegree.Value, shown.at(3, 1).MatchDegree.Value);
  EXPECT_EQ(cell(2, 2) + cell(5, 2) + cell(7, 2), table);

  // The IRI error-rate file: the profiles' own IRI values and the rates worked out above.
  const std::string text = csvText(folder + "/T_IRI誤差率.CSV");
  auto between = [&text](const std::string& before, const std::string& after) {
    const size_t from = text.find(before);
    if (from == std::string::npos) return std::string();
    const size_t start = from + before.size();
    return text.substr(start, text.find(after, start) - start);
  };
  const std::string iri1 = between("\r\nA,", ",B,"), iri2 = between("\r\nB,", ",\"C,1\""),
                    iri3 = between("\r\n\"C,1\",", ",\"C,1\"");
  EXPECT_EQ(text,
            "\"IRI誤差率\",,,,,,,\r\n,IRI値,組み合わせ,算出値,平均,,\r\n"
            "A," + iri1 + ",B,1.00000,0.25000,0.25000,-0.08333\r\n"
            ",,\"C,1\",-0.50000,,\r\n"
            "B," + iri2 + ",\"C,1\",-0.75000,-0.75000,-0.75000,\r\n"
            "\"C,1\"," + iri3 + ",\"C,1\",,\r\n");
  ASSERT_GT(core::uCDbl(iri1), 0.0);
  EXPECT_NEAR(core::uCDbl(iri2), 2 * core::uCDbl(iri1), 1.5e-5);
  EXPECT_NEAR(core::uCDbl(iri3), 0.5 * core::uCDbl(iri1), 1e-5);
  // The other files show the values of the shown run.
  EXPECT_NE(csvText(folder + "/T_一致度.CSV").find("\r\nA," + fixedText(shown.iri[1]) + ",B,"), std::string::npos);
}

// ---- Lag-shifted profiles

TEST_F(VerificationPage, ShiftedCopiesAreRegisteredUnderTheirLag) {
  const std::vector<double> road = roadLike(1300, 5);
  std::vector<double> x(1200), later(1200), earlier(1200), same(1200);
  for (int t = 0; t < 1200; ++t) {
    x[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 50)];
    later[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 50 - 12)];
    earlier[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 50 + 5)];
    same[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 50)] + 0.01 * ((t % 3) - 1);
  }
  addProfile("X", x, 0.25, 1.0);
  addProfile("L", later, 0.25, 1.0);
  addProfile("E", earlier, 0.25, 1.0);
  addProfile("S", same, 0.25, 1.0);
  // An unrelated file of a copy's name in the work folder is left alone.
  const std::string stranger = testing_support::writeFile(core::gTempPath + "/L-12P.ERD", "not mine");
  select({"X", "L", "E", "S"});
  p().txt_相互相関[0]->setText("20");
  option(4);
  option(14);
  run();
  ASSERT_TRUE(enabled(p().cmd精度検証ずらし量登録));
  ASSERT_EQ(verificationState(*top).m相互相関結果.at(2, 1).Correlation.Lag, 12);
  ASSERT_EQ(verificationState(*top).m相互相関結果.at(3, 1).Correlation.Lag, -5);
  ASSERT_EQ(verificationState(*top).m相互相関結果.at(4, 1).Correlation.Lag, 0);
  messages.clear();
  p().cmd精度検証ずらし量登録->click();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"X", "L", "E", "S", "L-12P", "E+5P"}));
  EXPECT_EQ(texts(p().lst相互相関), (std::vector<std::string>{"X", "L", "E", "S", "L-12P", "E+5P"}));
  const core::typProfile& copy = project().Profiles[5];
  EXPECT_EQ(copy.ERDHeader.Title, "Title L(-12P)");
  EXPECT_NEAR(copy.ERDHeader.StartKP, 0.997, 1e-12);
  EXPECT_EQ(copy.Analysis.Profile.Values, project().Profiles[2].Analysis.Profile.Values);
  const core::typProfile& copy2 = project().Profiles[6];
  EXPECT_EQ(copy2.ERDHeader.Title, "Title E(+5P)");
  EXPECT_NEAR(copy2.ERDHeader.StartKP, 1.00125, 1e-12);
  EXPECT_EQ(testing_support::readFile(stranger), "not mine");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(core::gTempPath))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"L-12P.ERD"});
  // The selection the results belong to is kept, so the command can run again: the copies are
  // replaced without a question.
  EXPECT_TRUE(enabled(p().cmd精度検証ずらし量登録));
  p().cmd精度検証ずらし量登録->click();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(project().ProfileCount, 6);
}

// A copy that cannot be written does not stop the others: they are registered, and the profile is
// named at the end with the system's reason. Here the disk takes no file as large as L's copy (L is
// measured over a longer stretch of the road than the others).
TEST_F(VerificationPage, ACopyThatCannotBeWrittenIsNamedAndTheOthersAreRegistered) {
  const std::vector<double> road = roadLike(8100, 5);
  std::vector<double> x(1200), later(8000), earlier(1200);
  for (int t = 0; t < 1200; ++t) {
    x[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 50)];
    earlier[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 50 + 5)];
  }
  for (int t = 0; t < 8000; ++t) later[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 50 - 12)];
  addProfile("X", x, 0.25, 1.0);
  addProfile("L", later, 0.25, 1.0);
  addProfile("E", earlier, 0.25, 1.0);
  select({"X", "L", "E"});
  p().txt_相互相関[0]->setText("20");
  option(4);
  option(14);
  run();
  ASSERT_EQ(verificationState(*top).m相互相関結果.at(2, 1).Correlation.Lag, 12);
  ASSERT_EQ(verificationState(*top).m相互相関結果.at(3, 1).Correlation.Lag, -5);
  messages.clear();
  {
    testing_support::FileSizeLimit disk(65536);
    p().cmd精度検証ずらし量登録->click();
  }
  EXPECT_EQ(texts(page().lstProfile), (std::vector<std::string>{"X", "L", "E", "E+5P"}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().text,
            "次のプロファイルからはプロファイルを登録できませんでした。\n\nプロファイル名：L\n"
            "ファイルを作成できませんでした。（Write error: File too large）");
  EXPECT_TRUE(std::filesystem::is_empty(core::gTempPath));
}

TEST_F(VerificationPage, AnUnrelatedProfileOfACopysNameIsReplacedOnlyWhenTheUserSaysSo) {
  addDelayedPair();
  addProfile("B-7P", roadLike(100, 8));
  select({"A", "B"});
  option(4);
  option(14);
  run();
  messages.answer(Answer::No);
  p().cmd精度検証ずらし量登録->click();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_NE(messages.last().text.find("指定されたプロファイル名は既に登録されています。"), std::string::npos);
  EXPECT_EQ(project().Profiles[3].ERDHeader.NumSamples, 100);
}

TEST_F(VerificationPage, ACopyOfAProfileWithoutStartKPStartsAtItsShift) {
  addDelayedPair(7, core::kUnset);
  select({"A", "B"});
  option(4);
  option(14);
  run();
  p().cmd精度検証ずらし量登録->click();
  ASSERT_EQ(texts(page().lstProfile), (std::vector<std::string>{"A", "B", "B-7P"}));
  EXPECT_NEAR(project().Profiles[3].ERDHeader.StartKP, -7 * 0.25 / 1000, 1e-12);
}

TEST_F(VerificationPage, NoMergeOfAnEarlierTableSurvives) {
  for (const char* name : {"P1", "P2", "P3", "P4"}) addProfile(name, roadLike(300, static_cast<unsigned>(name[1])));
  select({"P1", "P2", "P3", "P4"});
  option(6);
  option(9);
  run();
  QTableWidget* table = p().ss相互相関;
  EXPECT_EQ(table->rowSpan(1, 0), 3);  // profile 1's block, rows 2 to 4
  option(8);
  run();
  ASSERT_EQ(table->rowCount(), 5);
  ASSERT_EQ(table->columnCount(), 6);
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int col = 0; col < table->columnCount(); ++col) {
      const bool merged = col == 5 && row >= 2;  // "平均(全体)" without profile 1, rows 3 to 5
      EXPECT_EQ(table->rowSpan(row, col), merged ? 3 : 1) << row << "," << col;
      EXPECT_EQ(table->columnSpan(row, col), 1) << row << "," << col;
    }
  }
}

// ---- Results that no longer match

TEST_F(VerificationPage, ResultsAreDroppedWhenAComparedProfileChanges) {
  addDelayedPair();
  select({"A", "B"});
  option(4);
  option(14);
  run();
  ASSERT_TRUE(enabled(p().cmdSave相互相関));
  ASSERT_TRUE(verificationState(*top).HasResults);

  // Another profile added leaves them as they are.
  addProfile("C", roadLike(50, 2));
  testing_support::processEventsFor(10);
  EXPECT_TRUE(enabled(p().cmdSave相互相関));

  // B replaced by another file of its name: the page drops the results when it is shown again.
  addProfile("B", roadLike(1200, 99));
  top->setCurrentPage(1);
  top->setCurrentPage(14);
  EXPECT_FALSE(verificationState(*top).HasResults);
  EXPECT_FALSE(enabled(p().cmdSave相互相関));
  EXPECT_FALSE(enabled(p().cmd精度検証ずらし量登録));
  EXPECT_EQ(cell(1, 2), "");

  // A compared profile renamed in the lists: dropped once the renaming command has finished.
  select({"A", "B"});
  run();
  ASSERT_TRUE(verificationState(*top).HasResults);
  page().lstProfile->item(0)->setText("A2");
  p().lst相互相関->item(0)->setText("A2");
  testing_support::processEventsFor(10);
  EXPECT_FALSE(verificationState(*top).HasResults);
  EXPECT_FALSE(enabled(p().cmdSave相互相関));
  page().lstProfile->item(0)->setText("A");
  p().lst相互相関->item(0)->setText("A");

  // A result of another alignment is dropped as soon as the alignment changes.
  select({"A", "B"});
  run();
  ASSERT_TRUE(enabled(p().cmdSave相互相関));
  option(12);
  EXPECT_FALSE(enabled(p().cmdSave相互相関));
  EXPECT_FALSE(enabled(p().cmd精度検証ずらし量登録));
  EXPECT_FALSE(verificationState(*top).HasResults);
}

}  // namespace
