// The repair-study exports through their buttons: file names from the template and the default
// names, the study item looked up by name, and the tables of a public profile after the whole
// repair chain read back with a CSV parser.
#include "core/settings.h"
#include "export/export_command.h"
#include "platform/cp932.h"
#include "platform/ini_file.h"
#include "platform/qt/table_grid.h"
#include "repair/study_pages_fixture.h"
#include "repair/study_records.h"
#include "repair/wave_set_computation.h"
#include "support/test_folders.h"

#include <QAction>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace {

using study_pages_test::StudyPages;

// Fields of one CSV line: separated by commas, one blank after a comma skipped, quoted fields
// with doubled quotes inside.
std::vector<std::string> csvFields(const std::string& line) {
  // Starts with one empty field, so an empty line yields one empty field and a trailing comma a
  // trailing empty field. For example, "A1",,,"B2",, gives six fields: A1, two empty, B2 and two
  // empty.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes, a doubled quote is one literal quote. A lone quote ends the quoted part,
      // and any characters after it still join the same field.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
      // Only one blank is skipped, so a field preceded by two blanks keeps one of them.
      if (i + 1 < line.size() && line[i + 1] == ' ') ++i;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// A CSV file as lines of fields (UTF-8); every line must end in CR LF.
std::vector<std::vector<std::string>> readCsv(const std::string& path) {
  // The file is read as CP932 and converted, so Japanese headers compare as UTF-8 strings.
  const std::string text = platform::fromCp932(testing_support::readFile(path));
  std::vector<std::vector<std::string>> rows;
  size_t from = 0;
  // Each CR LF ends a row. Text after the last one becomes no row and fails the expectation below,
  // and an empty file gives no rows.
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    rows.push_back(csvFields(text.substr(from, at - from)));
  EXPECT_EQ(from, text.size()) << path << ": text after the last CR LF";
  return rows;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Sorted, the IRI table comes before the profile table, since "(IRI)" sorts below "(Profile)".
  // Likewise road1_M(001).CSV comes before road1_M.CSV, since '(' is below '.'.
  std::sort(names.begin(), names.end());
  return names;
}

// The page of export button `index`, shown, and the button pressed.
void press(mainwindow::frmTop& top, int index) {
  // Button indexes 5 to 8 sit on pages 12, 10, 11 and 13; lower indexes map to page 0.
  const int page[] = {0, 0, 0, 0, 0, 12, 10, 11, 13};
  top.setCurrentPage(page[index]);
  // A disabled Qt button ignores click(), so the button is enabled whatever state the page left it
  // in.
  top.cmdMakeErd[index]->setEnabled(true);
  ASSERT_TRUE(top.cmdMakeErd[index]->isEnabled());
  top.cmdMakeErd[index]->click();
}

class StudyExports : public StudyPages {
 protected:
  testing_support::TempFolder out;

  void setTemplate(const std::string& key, const std::string& value) {
    // Stores the file-name template of one export kind under FileExportName in the settings file,
    // where the next export finds it.
    ASSERT_TRUE(platform::iniWrite(core::settingsFilePath(), "FileExportName", key, value));
  }

  // Presses export button `index` with the folder chosen; the files it wrote, by name.
  std::vector<std::string> exportTo(int index, const std::string& folder) {
    std::filesystem::create_directories(folder);
    // Emptying the folder first makes the returned names only this export's files.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    // The dialog's answer supplies the folder; the file name in it is not among the written names.
    messages.chooseFiles({folder + "/ignored.Dummy"});
    top->cmdMakeErd[index]->setEnabled(true);
    press(*top, index);
    return namesIn(folder);
  }

  // Maps a button index to its page's profile list: 5 short wave, 6 three-wave, 7 middle wave, and
  // any other index the ideal shape.
  QListWidget* pageList(int index) {
    switch (index) {
      case 5:
        return shortWave().lst短波長;
      case 6:
        return three().lst3波長分解;
      case 7:
        return middle().lst中波長;
      default:
        return ideal().lst理想形状;
    }
  }
};

TEST_F(StudyExports, DefaultNamesTellTheTwoTablesApart) {
  addRoadProfiles(1);
  struct Case {
    int index;
    const char* mark;
  };
  for (const Case& c : std::vector<Case>{{5, "S波"}, {6, "3波分解"}, {7, "M波"}, {8, "理想形状"}}) {
    SCOPED_TRACE(c.index);
    select(pageList(c.index), {0});
    messages.clear();
    const std::vector<std::string> names = exportTo(c.index, out.path());
    ASSERT_EQ(names.size(), 2u);
    // Each of the two tables ends in a 14-digit stamp before .CSV.
    const std::string stamp = "_[0-9]{14}\\.CSV";
    EXPECT_TRUE(std::regex_match(names[0], std::regex("road1_" + std::string(c.mark) + "\\(IRI\\)" + stamp)))
        << names[0];
    EXPECT_TRUE(std::regex_match(names[1], std::regex("road1_" + std::string(c.mark) + "\\(Profile\\)" + stamp)))
        << names[1];
    ASSERT_EQ(messages.count(), 1u);
    // rfind from position 0 checks that the message starts with this text.
    EXPECT_EQ(messages.last().text.rfind("CSV形式で以下のフォルダに保存しました。 ", 0), 0u);
    EXPECT_TRUE(messages.last().text.ends_with("保存先：" + out.path()));
  }
}

TEST_F(StudyExports, TemplatesNameBothTablesAndNeverLetOneReplaceTheOther) {
  addRoadProfiles(2);
  struct Case {
    const char* name;
    std::string fileTemplate;
    std::vector<std::string> files;
  };
  // The profile-name token matches in any letter case, and '/', '\' and ':' in a template become
  // '_'. Without the kind token both tables of a profile get one name, so one takes a (001)
  // suffix. With no token, the four tables become fixed.CSV and (001) to (003).
  const std::vector<Case> cases = {
      {"kind token, any case",
       "$(profilename)$-$(出力種別)$",
       {"road1-IRI.CSV", "road1-Profile.CSV", "road2-IRI.CSV", "road2-Profile.CSV"}},
      {"no kind token", "$(PROFILENAME)$_M", {"road1_M(001).CSV", "road1_M.CSV", "road2_M(001).CSV", "road2_M.CSV"}},
      {"no token at all", "fixed", {"fixed(001).CSV", "fixed(002).CSV", "fixed(003).CSV", "fixed.CSV"}},
      {"separators",
       "a/b\\$(PROFILENAME)$:$(出力種別)$",
       {"a_b_road1_IRI.CSV", "a_b_road1_Profile.CSV", "a_b_road2_IRI.CSV", "a_b_road2_Profile.CSV"}},
  };
  select(middle().lst中波長, {0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setTemplate("中波長", c.fileTemplate);
    EXPECT_EQ(exportTo(7, out.path()), c.files);
  }
  // Without the kind token the profile table keeps the plain name, the IRI table the suffix.
  setTemplate("中波長", "$(PROFILENAME)$_M");
  exportTo(7, out.path());
  // The first header field tells the tables apart: the profile table opens with Distance, the IRI
  // table with Start.
  EXPECT_EQ(readCsv(out.file("road1_M.CSV"))[0][0], "Distance(KP)");
  EXPECT_EQ(readCsv(out.file("road1_M(001).CSV"))[0][0], "Start(KP)");
}

// The position columns read the main window's display options at every export.
TEST_F(StudyExports, PositionColumnsFollowTheWindowsDisplayOptions) {
  addRoadProfiles(1);
  select(three().lst3波長分解, {0});
  struct Case {
    const char* name;
    int display;
    int unit;
    bool reversed;
    const char* distance;
    const char* start;
    const char* firstPosition;
    const char* lastPosition;
  };
  const std::vector<Case> cases = {
      {"KP", 0, 0, false, "Distance(KP)", "Start(KP)", "0.00000", "0.10000"},
      {"KP, reversed axis", 0, 0, true, "Distance(KP)", "Start(KP)", "0.10000", "0.00000"},
      {"metres", 1, 0, false, "Distance(m)", "Start(m)", "0.00000", "100.00000"},
      {"kilometres", 1, 1, false, "Distance(km)", "Start(km)", "0.00000", "0.10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page().optKP位置表示[c.display]->setChecked(true);
    page().optKP単位[c.unit]->setChecked(true);
    page().chkX軸反転->setChecked(c.reversed);
    const std::vector<std::string> names = exportTo(6, out.path());
    ASSERT_EQ(names.size(), 2u);
    const auto table = readCsv(out.file(names[1]));
    // 402 lines: a header and 401 points. 0 to 100 m over 400 steps is 0.25 m a step, and 0.1 in
    // KP or km.
    ASSERT_EQ(table.size(), 402u);
    EXPECT_EQ(table[0][0], c.distance);
    EXPECT_EQ(table[1][0], c.firstPosition);
    // The reversed axis swaps the first and last positions.
    EXPECT_EQ(table[401][0], c.lastPosition);
    // By sort order, names[1] is the profile table and names[0] the IRI table.
    EXPECT_EQ(readCsv(out.file(names[0]))[0][0], c.start);
  }
}

// Two study items "a" and "b" of the first profile, b with its second top left out.
class StudyExportItems : public StudyExports {
 protected:
  void SetUp() override {
    StudyExports::SetUp();
    addRoadProfiles(2);
    // On page 11 the first profile is computed and shape adjustment is opened; each pass of the
    // loop below saves one study item.
    top->setCurrentPage(11);
    select(middle().lst中波長, {0});
    middle().cmdGo_中波長->click();
    middle().cmd形状調整[1]->click();
    for (const char* name : {"a", "b"}) {
      // Only b gets cell (4, 2) set to 1, so b's wave differs from a's.
      if (std::string(name) == "b") platform::TableGrid(middle().ss調整波長[0]).setValue(4, 2, 1);
      // With no row selected, the save makes a new item, and the queued text is the name it asks
      // for.
      middle().lst検討対象->setCurrentRow(-1);
      messages.enterText(name);
      middle().cmd調整波長[1]->click();
    }
    // Adjustment is closed before each test starts.
    middle().cmd形状調整[0]->click();
    messages.clear();
  }
  // Profiles and items are 1-based: Profiles[1] is the first profile, Items[1] is a and Items[2]
  // is b.
  const core::typMWaveStudyList& items() { return project().Profiles[1].Analysis.RepairStudy.StudyItems; }
};

TEST_F(StudyExportItems, TheChosenItemIsFoundByNameNotByPosition) {
  ASSERT_EQ(items().Count, 2);
  // Finding b by name rather than by position is only visible if a and b differ.
  ASSERT_NE(items().Items[1].MDashSet.Wave.Values, items().Items[2].MDashSet.Wave.Values);
  // The choice list names only "b" at position 1, where the profile's own list has "a".
  QListWidget* choice = top->lst_M波選択[0];
  // Row 0 is the no-adjustment entry and row 1 names b, which is the profile's second item.
  choice->clear();
  choice->addItem("----------【 調整なし 】----------");
  choice->addItem(QString::fromStdString(items().Items[2].Name));
  choice->setCurrentRow(1);
  exportTo(7, out.path());
  ASSERT_EQ(messages.count(), 1u);
  std::vector<std::string> names = namesIn(out.path());
  ASSERT_EQ(names.size(), 2u);
  const auto table = readCsv(out.file(names[1]));
  const core::typMWaveStudy& b = items().Items[2];
  const int n = project().Profiles[1].Analysis.PointCount;
  ASSERT_EQ(static_cast<int>(table.size()), n + 1);
  for (int j : {1, n / 2, n})
    EXPECT_EQ(table[static_cast<size_t>(j)][12], core::FormatNumber(b.MDashSet.Wave.Values[j], "0.00000000"));

  // A name the profile does not have: a warning, no file.
  choice->item(1)->setText("zzz");
  messages.clear();
  // For a name the profile lacks, nothing is written and the one warning names it.
  EXPECT_TRUE(exportTo(7, out.path()).empty());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("zzz"), std::string::npos);
}

// ---- A public profile after the whole repair chain

class StudyExportsEndToEnd : public study_pages_test::PublicProfileStudy {
 protected:
  testing_support::TempFolder out;

  void SetUp() override {
    PublicProfileStudy::SetUp();
    openWithPublicProfile();
    // The analysis menu runs the chain before any test.
    top->mnuBunseki->trigger();
  }

  // The tables one button wrote: profile table first, then the IRI table.
  std::pair<std::vector<std::vector<std::string>>, std::vector<std::vector<std::string>>> exportTables(int index) {
    // Each button writes to its own subfolder, named by its index.
    const std::string folder = out.file(std::to_string(index));
    std::filesystem::create_directories(folder);
    messages.clear();
    messages.chooseFiles({folder + "/x.Dummy"});
    press(*top, index);
    EXPECT_EQ(messages.count(), 1u);
    const std::vector<std::string> names = namesIn(folder);
    EXPECT_EQ(names.size(), 2u);
    // Without exactly two files an empty pair comes back, so the caller's size checks fail instead
    // of reading a missing file.
    if (names.size() != 2u) return {};
    return {readCsv(folder + "/" + names[1]), readCsv(folder + "/" + names[0])};
  }

  static void expectRectangular(const std::vector<std::vector<std::string>>& table, size_t fields, int rows) {
    // rows + 1 lines, counting the header. Every data row needs the header's field count and no
    // empty field. An ASSERT here leaves only this helper.
    ASSERT_EQ(static_cast<int>(table.size()), rows + 1);
    ASSERT_EQ(table[0].size(), fields);
    for (size_t r = 1; r < table.size(); ++r) {
      ASSERT_EQ(table[r].size(), fields) << "row " << r;
      for (const std::string& field : table[r]) ASSERT_FALSE(field.empty()) << "row " << r;
    }
  }
};

TEST_F(StudyExportsEndToEnd, AllFourKindsReadBackWithEveryIriSeriesAtItsOwnLength) {
  core::typProfile& profile = project().Profiles[1];
  const core::typRepairStudy& study = profile.Analysis.RepairStudy;
  const int n = profile.Analysis.PointCount;
  // A study item made on the M-wave page, chosen for the M-wave and ideal-shape exports.
  top->setCurrentPage(11);
  top->page11->lst中波長->item(0)->setSelected(true);
  top->page11->cmdGo_中波長->click();
  top->page11->cmd形状調整[1]->click();
  platform::TableGrid(top->page11->ss調整波長[0]).setValue(4, 2, 1);
  messages.enterText("e2e");
  top->page11->cmd調整波長[1]->click();
  top->page11->cmd形状調整[0]->click();
  ASSERT_EQ(study.StudyItems.Count, 1);
  // The IRI page's count is another computation's: the tables must not follow it.
  profile.Analysis.IRI10mCount = 3;

  top->page12->lst短波長->item(0)->setSelected(true);
  auto [sProfile, sIri] = exportTables(5);
  expectRectangular(sProfile, 13, n);
  // The S table's IRI rows follow SSet's series, and S-dash has the same count.
  expectRectangular(sIri, 24, repair::SeriesCount(study.SSet.IRI));
  EXPECT_EQ(repair::SeriesCount(study.SDashSet.IRI), repair::SeriesCount(study.SSet.IRI));

  top->page10->lst3波長分解->item(0)->setSelected(true);
  auto [tProfile, tIri] = exportTables(6);
  expectRectangular(tProfile, 5, n);
  core::typSeries sIriAlone;
  double whole = 0;
  // The three-wave IRI table must match a fresh ComputeWaveIRI of the S wave under the repair IRI
  // conditions, both in length and in its first value.
  repair::ComputeWaveIRI(profile.Analysis, study.SSet.Wave.Values, core::g計算条件.補修IRI, sIriAlone, whole);
  expectRectangular(tIri, 6, repair::SeriesCount(sIriAlone));
  EXPECT_EQ(tIri[1][5], core::FormatNumber(sIriAlone.Values[1], "0.00000000"));

  // Row 1 chooses the study item e2e for the M-wave export; the second list makes the same choice
  // for the ideal shape.
  top->lst_M波選択[0]->setCurrentRow(1);
  auto [mProfile, mIri] = exportTables(7);
  expectRectangular(mProfile, 34, n);
  expectRectangular(mIri, 34, repair::SeriesCount(study.MSet.IRI));
  EXPECT_EQ(mProfile[1][12], core::FormatNumber(study.StudyItems.Items[1].MDashSet.Wave.Values[1], "0.00000000"));

  top->page13->lst理想形状->item(0)->setSelected(true);
  top->lst_M波選択[1]->setCurrentRow(1);
  auto [iProfile, iIri] = exportTables(8);
  expectRectangular(iProfile, 21, n);
  expectRectangular(iIri, 23, repair::SeriesCount(study.ProfileSet.IRI));
  EXPECT_EQ(repair::SeriesCount(study.StudyItems.Items[1].IdealSet.IRI), repair::SeriesCount(study.ProfileSet.IRI));
}

}  // namespace
