#include "profiles/profile_tools.h"

#include "core/erd_file.h"
#include "core/file_paths.h"
#include "mainwindow/tool_inputs.h"
#include "platform/cp932.h"
#include "profiles/profile_window_fixture.h"
#include "support/qt_test_helpers.h"
#include "support/test_folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

using mainwindow::gToolProfiles;
constexpr double kUnset = -99999.0;

class ProfileTools : public ProfileWindowTest {
 protected:
  // Writes an ERD file named `name`.ERD with elevations 1..n and registers it.
  void registerProfile(const std::string& name, std::vector<double> elevations, double step, double startKP,
                       int direction) {
    core::typERDHeader h;
    h.NumChannels = 1;
    h.NumSamples = h.NumSamplesHeader = static_cast<int>(elevations.size());
    h.StorageCode = 5;
    h.Step = step;
    h.Title = "Title " + name;
    h.UnitsName[1] = "mm";
    h.ShortName[1] = "LElev.";
    h.XUnits = "m";
    h.StartKP = startKP;
    h.KPDirection = direction;
    elevations.insert(elevations.begin(), 0.0);
    h.Elevations = std::move(elevations);
    const std::string path = files.file(name + ".ERD");
    core::WriteERD(path, h);
    ASSERT_TRUE(add({path}));
  }

  static void select(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int row : rows) {
      ASSERT_TRUE(list->item(row)) << "no row " << row;
      list->item(row)->setSelected(true);
    }
  }

  // The registered profile of that name.
  const core::typProfile* registered(const std::string& name) {
    for (int k = 1; k <= project().ProfileCount; ++k)
      if (core::flGetFileNameNonExt(project().Profiles[static_cast<size_t>(k)].FileName) == name)
        return &project().Profiles[static_cast<size_t>(k)];
    ADD_FAILURE() << "not registered: " << name;
    return nullptr;
  }
  std::vector<double> elevations(const std::string& name) {
    const core::typProfile* p = registered(name);
    if (!p) return {};
    return {p->ERDHeader.Elevations.begin() + 1, p->ERDHeader.Elevations.end()};
  }

  // The registered result has these elevations and this start KP.
  const core::typProfile* expectMade(const std::string& name, const std::vector<double>& want, double start) {
    SCOPED_TRACE(name);
    EXPECT_EQ(elevations(name), want);
    const core::typProfile* made = registered(name);
    if (made) {
      EXPECT_NEAR(made->ERDHeader.StartKP, start, 1e-9);
    }
    return made;
  }

  bool tempIsEmpty() const { return std::filesystem::is_empty(core::gTempPath); }
};

// ---- The common frame, with the reversal

TEST_F(ProfileTools, RunsAppendNewProfilesAndKeepTheListInStepWithTheEntries) {
  registerProfile("P1", {1, 2, 3}, 1, 1.0, 0);
  registerProfile("P2", {4, 5}, 1, kUnset, 0);
  registerProfile("P3", {6}, 1, 2.0, 1);

  withTool<profiles::frmTools_始終点逆転>(2, [&](profiles::frmTools_始終点逆転& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" プロファイルの反転"));
    EXPECT_EQ(texts(w.lstProfile), (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_FALSE(w.cmdProfile登録->isEnabled());
    EXPECT_EQ(w.cmdProfile登録->text(), QStringLiteral("登録"));
    select(w.lstProfile, {0, 1, 2});
    ASSERT_TRUE(w.cmdProfile登録->isEnabled());
    w.cmdProfile登録->click();

    // Three new names at the end, in selection order, as entries 4 to 6.
    EXPECT_EQ(texts(w.lstProfile), (std::vector<std::string>{"P1", "P2", "P3", "P1_反転", "P2_反転", "P3_反転"}));
    ASSERT_EQ(gToolProfiles.Count, 6);
    EXPECT_EQ(gToolProfiles.Items[4].Name, "P1_反転.ERD");
    EXPECT_EQ(gToolProfiles.Items[6].Name, "P3_反転.ERD");
    EXPECT_EQ(project().ProfileCount, 6);
    EXPECT_TRUE(tempIsEmpty());

    // Again on P1: the name is listed, so its entry is replaced in place and the registered
    // profile replaced without a question.
    gToolProfiles.Items[4].Header.Title = "stale";
    select(w.lstProfile, {0});
    w.cmdProfile登録->click();
    EXPECT_EQ(w.lstProfile->count(), 6);
    ASSERT_EQ(gToolProfiles.Count, 6);
    EXPECT_EQ(gToolProfiles.Items[4].Header.Title, "Title P1");
    EXPECT_EQ(project().ProfileCount, 6);

    // A new profile is the source of the next run: item 4 is entry 4.
    select(w.lstProfile, {3});
    w.cmdProfile登録->click();
    ASSERT_EQ(w.lstProfile->count(), 7);
    EXPECT_EQ(w.lstProfile->item(6)->text(), QStringLiteral("P1_反転_反転"));
    EXPECT_EQ(gToolProfiles.Count, 7);
    // Processed items stay selected; the new ones are not.
    EXPECT_TRUE(w.lstProfile->item(3)->isSelected());
    EXPECT_FALSE(w.lstProfile->item(6)->isSelected());
  });
  EXPECT_EQ(messages.count(), 0u);

  EXPECT_EQ(elevations("P1_反転"), (std::vector<double>{3, 2, 1}));
  const core::typProfile* p1 = registered("P1_反転");
  const core::typProfile* p2 = registered("P2_反転");
  const core::typProfile* p3 = registered("P3_反転");
  const core::typProfile* p1Twice = registered("P1_反転_反転");
  ASSERT_TRUE(p1 && p2 && p3 && p1Twice);
  EXPECT_DOUBLE_EQ(p1->ERDHeader.StartKP, 1.002);
  EXPECT_EQ(p1->ERDHeader.KPDirection, 1);
  EXPECT_DOUBLE_EQ(p2->ERDHeader.StartKP, 0.001);
  EXPECT_EQ(p3->ERDHeader.KPDirection, 0);
  EXPECT_EQ(p1->ERDHeader.Title, "Title P1");
  EXPECT_EQ(elevations("P1_反転_反転"), (std::vector<double>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(p1Twice->ERDHeader.StartKP, 1.0);
  EXPECT_EQ(texts(page().lstProfile).back(), "P1_反転_反転");
  // The menu releases the elevations of every entry once the window has closed.
  EXPECT_TRUE(gToolProfiles.Items[4].Header.Elevations.empty());
}

// A result that cannot be written does not stop the run: the others are registered, and the
// profile is named at the end with the system's reason.
TEST_F(ProfileTools, AFailedWriteIsNamedAndTheRunGoesOn) {
  registerProfile("P1", {1, 2, 3}, 1, 1.0, 0);
  registerProfile("P2", {4, 5}, 1, 1.0, 0);
  registerProfile("P3", {6, 7}, 1, 1.0, 0);
  // A folder where the second temporary file should go makes its write fail.
  const std::string blocked = core::gTempPath + "/P2_反転.ERD";
  std::filesystem::create_directory(blocked);
  withTool<profiles::frmTools_始終点逆転>(2, [&](profiles::frmTools_始終点逆転& w) {
    select(w.lstProfile, {0, 1, 2});
    w.cmdProfile登録->click();
    EXPECT_EQ(texts(w.lstProfile), (std::vector<std::string>{"P1", "P2", "P3", "P1_反転", "P3_反転"}));
    EXPECT_EQ(gToolProfiles.Count, 5);
  });
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().text,
            "次のプロファイルからはプロファイルを作成できませんでした。\n\nプロファイル名：P2\n"
            "ファイルを作成できませんでした。（Write error: Is a directory）");
  EXPECT_EQ(elevations("P1_反転"), (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(elevations("P3_反転"), (std::vector<double>{7, 6}));
  EXPECT_EQ(project().ProfileCount, 5);
  std::filesystem::remove(blocked);
  EXPECT_TRUE(tempIsEmpty());
}

// ---- Height shift

TEST_F(ProfileTools, HeightShiftChecksItsInputInOrder) {
  registerProfile("A", {1, 2, 3}, 100, 1.0, 0);
  struct Row {
    int option;
    const char* kp;
    const char* height;
    const char* message;  // nullptr: accepted
    const char* box;
  };
  const Row rows[] = {
      {2, "", "5", "KP が指定されていません。", "txtKP"},
      {2, "abc", "5", "KP は数値で指定して下さい。", "txtKP"},
      {2, "1.1", " ", "調整高さ が指定されていません。", "txt高さ"},
      {0, "", "x1", "調整高さ は数値で指定して下さい。", "txt高さ"},
      {1, "", "-2.5", nullptr, nullptr},  // an empty KP is fine at the start or end point
  };
  withTool<profiles::frmTools_高さシフト>(1, [&](profiles::frmTools_高さシフト& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" プロファイルの高さシフト"));
    EXPECT_TRUE(w.opt調整位置[0]->isChecked());
    EXPECT_FALSE(w.txtKP->isEnabled());
    select(w.lstProfile, {0});
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << r.option << " '" << r.kp << "' '" << r.height << "'");
      messages.clear();
      w.opt調整位置[r.option]->click();
      EXPECT_EQ(w.txtKP->isEnabled(), r.option == 2);
      w.txtKP->setText(QString::fromUtf8(r.kp));
      w.txt高さ->setText(QString::fromUtf8(r.height));
      w.cmdProfile登録->click();
      if (!r.message) {
        EXPECT_EQ(messages.count(), 0u);
        continue;
      }
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, r.message);
      EXPECT_EQ(messages.last().title, "Error");
      ASSERT_TRUE(w.focusWidget());
      EXPECT_EQ(w.focusWidget()->objectName().toStdString(), r.box);
      EXPECT_EQ(w.lstProfile->count(), 1);
    }
  });
  EXPECT_EQ(elevations("A_終点H-2.5調整"), (std::vector<double>{-4.5, -3.5, -2.5}));
}

// A KP beside a chosen profile leaves that profile out, named with both positions in one box at the
// end; the others are shifted and registered.
TEST_F(ProfileTools, HeightShiftNamesEachProfileTheKPMisses) {
  registerProfile("Near", {10, 20, 30, 40}, 100, 1.0, 0);  // KP 1.0 to 1.3
  registerProfile("Far", {1, 2}, 100, 5.0, 1);             // KP 5.0 down to 4.9
  withTool<profiles::frmTools_高さシフト>(1, [&](profiles::frmTools_高さシフト& w) {
    select(w.lstProfile, {0, 1});
    w.opt調整位置[2]->click();
    w.txtKP->setText(QStringLiteral("1.15"));
    w.txt高さ->setText(QStringLiteral("0"));
    ASSERT_TRUE(w.cmdProfile登録->isEnabled());
    w.cmdProfile登録->click();
    EXPECT_EQ(texts(w.lstProfile), (std::vector<std::string>{"Near", "Far", "Near_KP1.15H0調整"}));
  });
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().text,
            "次のプロファイルからはプロファイルを作成できませんでした。\n\nプロファイル名：Far\n"
            "指定KPがプロファイルの範囲外のため、高さシフトしませんでした。\n指定KP：KP 1.15\n"
            "プロファイルの範囲：KP 4.9 ～ 5");
  EXPECT_EQ(elevations("Near_KP1.15H0調整"), (std::vector<double>{-20, -10, 0, 10}));
  EXPECT_EQ(project().ProfileCount, 3);
  EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ProfileTools, HeightShiftAtAKPBeyondTheShortProfilesNamesThem) {
  using namespace testing_support;
  addShortProfileSet();
  withTool<profiles::frmTools_高さシフト>(1, [&](profiles::frmTools_高さシフト& w) {
    select(w.lstProfile, {kRoad1, kRoad2, kTen, kOne, kTwo, kThree});
    w.opt調整位置[2]->click();
    w.txtKP->setText(QStringLiteral("0.005"));
    w.txt高さ->setText(QStringLiteral("1"));
    ASSERT_TRUE(w.cmdProfile登録->isEnabled());
    w.cmdProfile登録->click();
  });
  const std::string missed = "指定KPがプロファイルの範囲外のため、高さシフトしませんでした。\n指定KP：KP 0.005\n";
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルからはプロファイルを作成できませんでした。\n\nプロファイル名：one\n" + missed +
                "プロファイルの範囲：KP 0 ～ 0\n\nプロファイル名：two\n" + missed +
                "プロファイルの範囲：KP 0 ～ 0.00025\n\nプロファイル名：three\n" + missed +
                "プロファイルの範囲：KP 0 ～ 0.0005");
  for (const char* name : {"road1", "road2", "ten"})
    EXPECT_EQ(elevations(std::string(name) + "_KP0.005H1調整")[20], 1.0);
  EXPECT_EQ(project().ProfileCount, 9);
}

// Far from KP 0 a pitch added point by point falls short of the last KP by more than the tolerance;
// each point's KP is the start plus its steps, so a KP just inside the end selects the last point.
TEST_F(ProfileTools, HeightShiftFindsTheLastPointFarFromKPZero) {
  std::vector<double> e(50);
  for (int i = 0; i < 50; ++i) e[static_cast<size_t>(i)] = i + 1;
  registerProfile("Distant", e, 0.1, 1e6, 0);
  const double kp = profiles::toolGeometry(project().Profiles[1].ERDHeader).lastKP() - 1e-9;
  withTool<profiles::frmTools_高さシフト>(1, [&](profiles::frmTools_高さシフト& w) {
    select(w.lstProfile, {0});
    w.opt調整位置[2]->click();
    w.txtKP->setText(QString::number(kp, 'g', 17));
    w.txt高さ->setText(QStringLiteral("0"));
    w.cmdProfile登録->click();
    EXPECT_EQ(w.lstProfile->count(), 2);
  });
  EXPECT_EQ(messages.count(), 0u);
  ASSERT_EQ(project().ProfileCount, 2);
  const core::typERDHeader& shifted = project().Profiles[2].ERDHeader;
  EXPECT_EQ(shifted.Elevations[50], 0.0);
  EXPECT_EQ(shifted.Elevations[1], -49.0);
}

// ---- Merge

class MergeTool : public ProfileTools {
 protected:
  void SetUp() override {
    ProfileTools::SetUp();
    // Target KP 0 to 0.004 (step 1 m); base KP -0.001, 0.002, 0.005 (step 3 m): two segments, the
    // second the line the CSV base below draws through KP 0.002 and 0.006.
    registerProfile("T", {0, 1, 0, 2, 0}, 1, 0.0, 0);
    registerProfile("B", {10, 13, 7}, 3, -0.001, 0);
  }
  std::string csv(const std::string& name, const std::string& text) {
    const std::string path = files.file(name);
    testing_support::writeFile(path, *platform::tryToCp932(text));
    return path;
  }
  void useCsv(profiles::frmTools_プロファイル合成& w, const std::string& path, bool heading) {
    w.opt基準Prof[1]->click();
    w.txtFileName->setText(QString::fromStdString(path));
    w.chkヘッダー見出し->setChecked(heading);
  }
};

TEST_F(MergeTool, RegisteredBaseAndCsvBase) {
  const std::string base = csv("survey.csv", "KP(m),H(m)\r\n-1,0.010\r\n\r\n2,0.013\r\n6,0.005\r\n");
  withTool<profiles::frmTools_プロファイル合成>(0, [&](profiles::frmTools_プロファイル合成& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" プロファイル合成"));
    EXPECT_TRUE(w.cbo基準プロファイル->isEnabled());
    EXPECT_FALSE(w.txtFileName->isEnabled());
    EXPECT_EQ(w.cboCSV単位[0]->currentText(), QStringLiteral("km"));
    EXPECT_EQ(w.cboCSV単位[1]->currentText(), QStringLiteral("mm"));
    EXPECT_FALSE(w.chkヘッダー見出し->isChecked());

    w.cbo基準プロファイル->setCurrentIndex(1);
    select(w.lstProfile, {0});
    w.cmdProfile登録->click();
    ASSERT_EQ(w.lstProfile->count(), 3);
    EXPECT_EQ(w.lstProfile->item(2)->text(), QStringLiteral("T_B_合成"));

    // The same base as a CSV file in metres.
    useCsv(w, base, true);
    EXPECT_FALSE(w.cbo基準プロファイル->isEnabled());
    w.cboCSV単位[0]->setCurrentIndex(1);
    w.cboCSV単位[1]->setCurrentIndex(1);
    w.cmdProfile登録->click();
    ASSERT_EQ(w.lstProfile->count(), 4);
    EXPECT_EQ(w.lstProfile->item(3)->text(), QStringLiteral("T_survey_合成"));
    // The base list keeps the profiles the window was opened with.
    EXPECT_EQ(w.cbo基準プロファイル->count(), 2);
  });
  EXPECT_EQ(messages.count(), 0u);
  const std::vector<double> want{11, 13, 13, 13, 9};
  for (const char* name : {"T_B_合成", "T_survey_合成"}) {
    SCOPED_TRACE(name);
    const std::vector<double> got = elevations(name);
    ASSERT_EQ(got.size(), want.size());
    for (size_t j = 0; j < want.size(); ++j) EXPECT_NEAR(got[j], want[j], 1e-9);
    EXPECT_EQ(registered(name)->ERDHeader.KPDirection, 0);
    EXPECT_EQ(registered(name)->ERDHeader.Title, "Title T");
  }
}

// A target point at the KP of a base point is a span end and lands on the base, also where the KP
// reached from the start is a round one that binary kilometres would miss (0.7 + 0.1 km).
TEST_F(MergeTool, ATargetPointAtABaseKPLandsOnTheBase) {
  std::vector<double> bump(801, 0.0);
  bump[400] = 1.0;  // point 401, KP 0.8
  registerProfile("R", bump, 0.25, 0.7, 0);
  const std::string base = csv("level.csv", "0.6,0\r\n0.8,0\r\n1.0,0\r\n");
  withTool<profiles::frmTools_プロファイル合成>(0, [&](profiles::frmTools_プロファイル合成& w) {
    select(w.lstProfile, {2});
    useCsv(w, base, false);
    w.cmdProfile登録->click();
  });
  EXPECT_EQ(messages.count(), 0u);
  const std::vector<double> merged = elevations("R_level_合成");
  ASSERT_EQ(merged.size(), 801u);
  EXPECT_NEAR(merged[400], 0.0, 1e-9);
  EXPECT_NEAR(merged[200], -0.5, 1e-9);  // halfway along the chord from point 1 to point 401
  EXPECT_EQ(registered("R_level_合成")->ERDHeader.StartKP, 0.7);
}

TEST_F(MergeTool, BaseInputsThatCannotServeAreRefused) {
  const std::string missing = files.file("missing.csv");
  struct Row {
    std::string path;
    bool heading;
    const char* message;
  };
  const Row rows[] = {
      {"  ", false, "CSVデータが指定されていません。"},
      {missing, false, "指定されたファイルが見つかりません。"},
      {csv("words.csv", "KP,H\r\n1,2\r\n"), false, "CSVデータに数値ではない項目があります。\n行：1"},
      {csv("gap.csv", "1,2\r\n\r\n3,x\r\n"), false, "CSVデータに数値ではない項目があります。\n行：3"},
      {csv("one.csv", "KP,H\r\n1,2\r\n"), true, "基準プロファイルのデータが2点未満のため合成できません。"},
      {csv("empty.csv", ""), true, "基準プロファイルのデータが2点未満のため合成できません。"},
      {csv("twice.csv", "1,2\r\n1,3\r\n"), false, "基準プロファイルに同じKPのデータが複数あります。\nKP：1"},
  };
  withTool<profiles::frmTools_プロファイル合成>(0, [&](profiles::frmTools_プロファイル合成& w) {
    select(w.lstProfile, {0});
    for (const Row& r : rows) {
      SCOPED_TRACE(r.path);
      messages.clear();
      useCsv(w, r.path, r.heading);
      w.cmdProfile登録->click();
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text.rfind(r.message, 0), 0u) << messages.last().text;
      EXPECT_EQ(messages.last().title, "Error");
      EXPECT_EQ(w.focusWidget(), w.txtFileName);
    }
    EXPECT_EQ(w.lstProfile->count(), 2);
  });
  EXPECT_EQ(project().ProfileCount, 2);
  EXPECT_TRUE(tempIsEmpty());
}

TEST_F(MergeTool, AResultNameThatCannotNameAFileIsRefused) {
  const std::string base = csv("a｜b.csv", "0,0\r\n1,1\r\n");
  withTool<profiles::frmTools_プロファイル合成>(0, [&](profiles::frmTools_プロファイル合成& w) {
    select(w.lstProfile, {0});
    useCsv(w, base, false);
    w.cmdProfile登録->click();
    EXPECT_EQ(w.lstProfile->count(), 2);
  });
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("T_a｜b_合成"), std::string::npos);
  EXPECT_EQ(project().ProfileCount, 2);
}

TEST_F(MergeTool, BrowseFillsTheFileName) {
  withTool<profiles::frmTools_プロファイル合成>(0, [&](profiles::frmTools_プロファイル合成& w) {
    w.opt基準Prof[1]->click();
    w.txtFileName->setText(QStringLiteral("kept"));
    messages.cancelFileDialog();
    w.cmd参照->click();
    EXPECT_EQ(w.txtFileName->text(), QStringLiteral("kept"));
    messages.chooseFiles({"/data/base.csv"});
    w.cmd参照->click();
    EXPECT_EQ(w.txtFileName->text(), QStringLiteral("/data/base.csv"));
    ASSERT_EQ(messages.fileDialogs().size(), 2u);
    EXPECT_EQ(messages.fileDialogs()[0].filter,
              "ログ・ファイル (*.csv)|*.csv|CSVファイル (*.csv)|*.csv|全てのファイル (*.*)|*.*");
  });
}

// ---- Cut-out

class CutOutTool : public ProfileTools {
 protected:
  void SetUp() override {
    ProfileTools::SetUp();
    std::vector<double> e(11);
    for (int i = 0; i < 11; ++i) e[static_cast<size_t>(i)] = i + 1;
    registerProfile("A", e, 100, 1.0, 0);  // KP 1.0 to 2.0, elevations 1 to 11
  }
};

TEST_F(CutOutTool, InputChecksOfBothStates) {
  struct Row {
    int state;  // 0 KP, 1 data
    int unit;
    const char* first;
    const char* second;
    const char* message;
    const char* box;  // object name of the box that gets the focus
  };
  const Row rows[] = {
      {0, 0, "", "1", "KP始点 が指定されていません。", "txtKP指定(0)"},
      {0, 0, "a", "1", "KP始点 は数値で指定して下さい。", "txtKP指定(0)"},
      {0, 0, "1", " ", "KP終点 が指定されていません。", "txtKP指定(1)"},
      {0, 0, "1", "1..2", "KP終点 は数値で指定して下さい。", "txtKP指定(1)"},
      {1, 0, "", "1", "開始位置 が指定されていません。", "txtデータ指定(0)"},
      {1, 0, "x", "1", "開始位置 は数値で指定して下さい。", "txtデータ指定(0)"},
      {1, 0, "1", "", "終了位置 が指定されていません。", "txtデータ指定(1)"},
      {1, 0, "1", "y", "終了位置 は数値で指定して下さい。", "txtデータ指定(1)"},
      {1, 0, "1", "0.9", "終了位置 は1以上で指定して下さい。", "txtデータ指定(1)"},
      {1, 2, "1", "0", "終了位置 はゼロより大きく指定して下さい。", "txtデータ指定(1)"},
  };
  withTool<profiles::frmTools_プロファイル切出し>(3, [&](profiles::frmTools_プロファイル切出し& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" プロファイル切出し"));
    EXPECT_TRUE(w.opt位置指定[0]->isChecked());
    EXPECT_TRUE(w.opt不足データ処理[0]->isChecked());
    EXPECT_FALSE(w.txtデータ指定[0]->isEnabled());
    EXPECT_EQ(w.lbl_データ指定[3]->text(), QStringLiteral("個"));
    select(w.lstProfile, {0});
    for (const Row& r : rows) {
      SCOPED_TRACE(r.message);
      messages.clear();
      w.opt位置指定[r.state]->click();
      w.cboデータ指定[0]->setCurrentIndex(r.unit);
      auto& boxes = r.state == 0 ? w.txtKP指定 : w.txtデータ指定;
      boxes[0]->setText(QString::fromUtf8(r.first));
      boxes[1]->setText(QString::fromUtf8(r.second));
      w.cmdProfile登録->click();
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, r.message);
      EXPECT_EQ(messages.last().title, "Error");
      ASSERT_TRUE(w.focusWidget());
      EXPECT_EQ(w.focusWidget()->objectName().toStdString(), r.box);
    }
    EXPECT_EQ(w.lstProfile->count(), 1);
    // The unit labels follow the unit.
    EXPECT_EQ(w.lbl_データ指定[5]->text(), QStringLiteral("m"));
  });
}

TEST_F(CutOutTool, RunsByKPPointsAndLengthWithFills) {
  struct Row {
    int state, unit, end, fill;
    const char* first;
    const char* second;
    const char* name;  // nullptr: the profile is skipped
    std::vector<double> want;
    double start;
  };
  const Row rows[] = {
      {0, 0, 0, 0, "1.2", "1.5", "A_KP始点1.2_終点1.5切出し", {3, 4, 5, 6}, 1.2},
      {0, 0, 0, 0, "1.25", "1.1", "A_KP始点1.25_終点1.1切出し", {2, 3, 4}, 1.1},
      {1, 0, 1, 0, "1", "3", "A_終点1_3個切出し", {9, 10, 11}, 1.8},
      {1, 0, 0, 1, "10", "4", "A_始点10_4個切出し(ゼロ埋め)", {10, 11, 0, 0}, 1.9},
      {1, 2, 0, 2, "-200", "300", "A_始点-200m_300m切出し(始終値埋め)", {1, 1, 1, 2}, 0.8},
      {0, 0, 0, 3, "0.8", "1.1", "A_KP始点0.8_終点1.1切出し(反転折返し)", {-1, 0, 1, 2}, 0.8},
      {0, 0, 0, 0, "2.0", "2.5", nullptr, {}, 0},
      {1, 0, 0, 0, "13", "2", nullptr, {}, 0},
  };
  // A stretch beside the profile is skipped with a word on both ranges.
  const std::string outside[] = {"KP 2 ～ 2.5", "KP 2.2 ～ 2.3"};
  int skipped = 0;
  withTool<profiles::frmTools_プロファイル切出し>(3, [&](profiles::frmTools_プロファイル切出し& w) {
    select(w.lstProfile, {0});
    for (const Row& r : rows) {
      SCOPED_TRACE(r.name ? r.name : "skipped");
      const int before = w.lstProfile->count();
      w.opt位置指定[r.state]->click();
      w.cboデータ指定[0]->setCurrentIndex(r.unit);
      w.cboデータ指定[1]->setCurrentIndex(r.end);
      w.opt不足データ処理[r.fill]->click();
      auto& boxes = r.state == 0 ? w.txtKP指定 : w.txtデータ指定;
      boxes[0]->setText(QString::fromUtf8(r.first));
      boxes[1]->setText(QString::fromUtf8(r.second));
      w.cmdProfile登録->click();
      if (!r.name) {
        EXPECT_EQ(w.lstProfile->count(), before);
        ASSERT_EQ(messages.count(), 1u);
        EXPECT_EQ(messages.last().text,
                  "次のプロファイルからはプロファイルを作成できませんでした。\n\nプロファイル名：A\n"
                  "切り出し範囲がプロファイルの範囲外のため、切り出しませんでした。\n切り出し範囲：" +
                      outside[skipped++] + "\nプロファイルの範囲：KP 1 ～ 2");
        EXPECT_EQ(messages.last().title, "警告");
        messages.clear();
        continue;
      }
      ASSERT_EQ(w.lstProfile->count(), before + 1);
      EXPECT_EQ(w.lstProfile->item(before)->text().toStdString(), r.name);
    }
  });
  EXPECT_EQ(messages.count(), 0u);
  for (const Row& r : rows)
    if (r.name) expectMade(r.name, r.want, r.start);
  EXPECT_TRUE(tempIsEmpty());
}

// A cut-out of one point is a profile of one sample, and so is the one sample of a profile of one
// sample; a stretch that misses a profile leaves it out, named in one box at the end of the run.
TEST_F(ProfileTools, CutOutTakesOnePointAndTheSampleOfAOneSampleProfile) {
  using namespace testing_support;
  addShortProfileSet();
  const double one = elevations("one")[0];
  struct Row {
    int state, end, fill;  // KP 0 / data 1; 始点 0 / 終点 1; fill mode
    const char* first;
    const char* second;
    int row;
    const char* name;
    std::vector<double> want;
    double start;
  };
  const Row rows[] = {
      {1, 0, 0, "1", "1", kRoad1, "road1_始点1_1個切出し", {elevations("road1")[0]}, 0},
      {1, 1, 0, "1", "1", kThree, "three_終点1_1個切出し", {elevations("three")[2]}, 0.0005},
      {0, 0, 0, "0.1", "0.1", kRoad2, "road2_KP始点0.1_終点0.1切出し", {elevations("road2")[400]}, 0.1},
      {1, 0, 1, "1", "2", kOne, "one_始点1_2個切出し(ゼロ埋め)", {one, 0}, 0},
      {0, 0, 0, "-0.001", "0", kOne, "one_KP始点-0.001_終点0切出し", {one}, 0},
  };
  const std::string missed = "切り出し範囲がプロファイルの範囲外のため、切り出しませんでした。\n切り出し範囲：KP 0.0004 ～ 0.01";
  withTool<profiles::frmTools_プロファイル切出し>(3, [&](profiles::frmTools_プロファイル切出し& w) {
    for (const Row& r : rows) {
      SCOPED_TRACE(r.name);
      select(w.lstProfile, {r.row});
      ASSERT_TRUE(w.cmdProfile登録->isEnabled());
      w.opt位置指定[r.state]->click();
      w.cboデータ指定[0]->setCurrentIndex(0);
      w.cboデータ指定[1]->setCurrentIndex(r.end);
      w.opt不足データ処理[r.fill]->click();
      auto& boxes = r.state == 0 ? w.txtKP指定 : w.txtデータ指定;
      boxes[0]->setText(QString::fromUtf8(r.first));
      boxes[1]->setText(QString::fromUtf8(r.second));
      const int before = w.lstProfile->count();
      w.cmdProfile登録->click();
      EXPECT_EQ(messages.count(), 0u) << (messages.count() ? messages.last().text : "");
      ASSERT_EQ(w.lstProfile->count(), before + 1);
      EXPECT_EQ(w.lstProfile->item(before)->text().toStdString(), r.name);
    }

    // The six profiles at once: the stretch misses the one sample and the 2-sample profile, ends
    // beyond the 10 m and 3-sample ones, and lies inside the roads.
    select(w.lstProfile, {kRoad1, kRoad2, kTen, kOne, kTwo, kThree});
    w.opt位置指定[0]->click();
    w.opt不足データ処理[0]->click();
    w.txtKP指定[0]->setText(QStringLiteral("0.0004"));
    w.txtKP指定[1]->setText(QStringLiteral("0.01"));
    const int before = w.lstProfile->count();
    w.cmdProfile登録->click();
    EXPECT_EQ(w.lstProfile->count(), before + 4);
  });
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "次のプロファイルからはプロファイルを作成できませんでした。\n\nプロファイル名：one\n" + missed +
                "\nプロファイルの範囲：KP 0 ～ 0\n\nプロファイル名：two\n" + missed +
                "\nプロファイルの範囲：KP 0 ～ 0.00025");
  for (const Row& r : rows) expectMade(r.name, r.want, r.start);
  EXPECT_EQ(elevations("three_KP始点0.0004_終点0.01切出し"), std::vector<double>{elevations("three")[2]});
  EXPECT_EQ(elevations("ten_KP始点0.0004_終点0.01切出し").size(), 39u);
  EXPECT_TRUE(tempIsEmpty());
}

// Counted from the end, with an offset from it, by points and by length, on a rising and on a
// falling profile: the stretch and its start KP worked out from the points' KPs.
TEST_F(CutOutTool, FromTheEndWithAnOffsetOnRisingAndFallingProfiles) {
  // B: KP 5.0 down to 4.5 (step 50 m), elevations 10 to 110.
  std::vector<double> e(11);
  for (int i = 0; i < 11; ++i) e[static_cast<size_t>(i)] = 10.0 * (i + 1);
  registerProfile("B", e, 50, 5.0, 1);
  struct Row {
    int profile;  // list row: 0 A (rising), 1 B (falling)
    int unit;     // 0 points, 1 km, 2 m
    int fill;
    const char* offset;
    const char* extent;
    const char* name;
    std::vector<double> want;
    double start;
  };
  const Row rows[] = {
      // The 3rd point from the end is point 9; 4 points back to it: points 6 to 9.
      {0, 0, 0, "3", "4", "A_終点3_4個切出し", {6, 7, 8, 9}, 1.5},
      // KP 1.55 to 1.85: the first points at or beyond them are 7 (KP 1.6) and 10 (KP 1.9).
      {0, 2, 0, "150", "300", "A_終点150m_300m切出し", {7, 8, 9, 10}, 1.6},
      // Points -2 to 9: three zeros before point 1, starting at KP 0.7.
      {0, 0, 1, "3", "12", "A_終点3_12個切出し(ゼロ埋め)", {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.7},
      // The 2nd point from the end is point 10; 5 points back to it: points 6 (KP 4.75) to 10.
      {1, 0, 0, "2", "5", "B_終点2_5個切出し", {60, 70, 80, 90, 100}, 4.75},
      // KP 4.675 down to 4.575: points 8 (KP 4.65) to 10 (KP 4.55).
      {1, 1, 0, "0.075", "0.1", "B_終点0.075km_0.1km切出し", {80, 90, 100}, 4.65},
      // KP 5.1 down to 4.6 (point 9): two points before the start, filled with the first value.
      {1, 2, 2, "100", "500", "B_終点100m_500m切出し(始終値埋め)", {10, 10, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 5.1},
  };
  const auto type = [](QLineEdit* box, const char* text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromUtf8(text));
  };
  withTool<profiles::frmTools_プロファイル切出し>(3, [&](profiles::frmTools_プロファイル切出し& w) {
    w.opt位置指定[1]->click();
    w.cboデータ指定[1]->setCurrentIndex(1);  // 終点
    for (const Row& r : rows) {
      SCOPED_TRACE(r.name);
      select(w.lstProfile, {r.profile});
      w.cboデータ指定[0]->setCurrentIndex(r.unit);
      w.opt不足データ処理[r.fill]->click();
      type(w.txtデータ指定[0], r.offset);
      type(w.txtデータ指定[1], r.extent);
      const int before = w.lstProfile->count();
      w.cmdProfile登録->click();
      ASSERT_EQ(w.lstProfile->count(), before + 1);
      EXPECT_EQ(w.lstProfile->item(before)->text().toStdString(), r.name);
    }
  });
  EXPECT_EQ(messages.count(), 0u);
  for (const Row& r : rows) {
    const core::typProfile* made = expectMade(r.name, r.want, r.start);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ERDHeader.KPDirection, r.profile);
  }
}

}  // namespace
