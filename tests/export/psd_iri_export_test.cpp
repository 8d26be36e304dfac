#include "export_fixture.h"

#include "export/iri_tables.h"
#include "export/psd_tables.h"
#include "pages/psd_iri_drivers.h"
#include "support/csv_fields.h"
#include "support/file_size_limit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <utility>

namespace {

int endingCommas(const std::string& line) {
  int n = 0;
  for (auto it = line.rbegin(); it != line.rend() && *it == ','; ++it) ++n;
  return n;
}

}  // namespace

// One row of a fixed-section file: its start and end as written, and the IRI of a column (the
// profile's by default).
struct SectionRow {
  std::string from, to;
  double value;
};
std::vector<SectionRow> sectionRows(const std::vector<std::string>& lines, size_t column = 3) {
  std::vector<SectionRow> rows;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = testing_support::csvFields(lines[i]);
    rows.push_back({f.at(0), f.at(1), core::uCDbl(f.at(column))});
  }
  return rows;
}

// Every row of a 100 m or 200 m file is the mean of the 10 m rows from its start to its end, each
// weighted by its points: the samples from its start to the next row's start (the last row: to its
// own end) at the pitch. Returns the points of the first and the last 10 m row of the file.
std::pair<long, long> expectCountWeightedMeans(const std::vector<std::string>& tenLines,
                                               const std::vector<std::string>& groupLines, double pitchKm,
                                               size_t column = 3) {
  const std::vector<SectionRow> ten = sectionRows(tenLines, column), groups = sectionRows(groupLines, column);
  std::vector<long> points;
  for (size_t i = 0; i < ten.size(); ++i) {
    const double span = i + 1 < ten.size() ? core::uCDbl(ten[i + 1].from) - core::uCDbl(ten[i].from)
                                           : core::uCDbl(ten[i].to) - core::uCDbl(ten[i].from);
    points.push_back(std::lround(span / pitchKm));
  }
  EXPECT_FALSE(groups.empty());
  for (const SectionRow& g : groups) {
    SCOPED_TRACE(g.from + " .. " + g.to);
    size_t first = 0;
    while (first < ten.size() && ten[first].from != g.from) ++first;
    size_t last = first;
    while (last < ten.size() && ten[last].to != g.to) ++last;
    if (last >= ten.size()) {
      ADD_FAILURE() << "no run of 10 m rows from the row's start to its end";
      continue;
    }
    double weighted = 0.0;
    long count = 0;
    for (size_t i = first; i <= last; ++i) {
      weighted += ten[i].value * static_cast<double>(points[i]);
      count += points[i];
    }
    EXPECT_NEAR(g.value, weighted / static_cast<double>(count), 2e-8);
  }
  return {points.front(), points.back()};
}

// ---- PSD ----

class PsdExport : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    addRoads(3, 1000, 0.25);  // FFT length 1024: 512 lines each
  }
  mainwindow::PsdPage& page() { return *top->page5; }
  void selectComputed(std::initializer_list<int> rows) {
    select(page().lstPSD, rows);
    ASSERT_TRUE(pages::Cal_PSD(*top, page().lstPSD, true));
    messages.clear();
  }
  void run() { exporting::cmdMakeErd_Click(*top, 3); }
};

TEST_F(PsdExport, PerProfileFilesTakeTheNextFreeNumber) {
  testing_support::writeFile(out + "/[P1]_PSD_(001).CSV", "older");
  selectComputed({0, 1});
  whenFormatAsked(1, "frmファイル出力形式");
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"[P1]_PSD_(001).CSV", "[P1]_PSD_(002).CSV", "[P2]_PSD_(001).CSV"}));
  EXPECT_EQ(outBytes("[P1]_PSD_(001).CSV"), "older");
  const std::vector<std::string> lines = outLines("[P2]_PSD_(001).CSV");
  ASSERT_EQ(lines.size(), 513u);
  EXPECT_EQ(lines[0], "波長(m/cycle), 周期(cycle/m), PSD(m^2-m/cycle)");
  EXPECT_EQ(lines[1].substr(0, 36), "2.5600000000E+02, 3.9062500000E-03, ");
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "データ保存");
  EXPECT_EQ(messages.last().text, "CSVファイルを保存しました。 \n\n保存先：" + out);
}

// A profile whose file cannot be written does not stop the export: the others are written, and the
// profile is named at the end with the system's reason. Here the disk takes no file as large as the
// long profile's spectrum (FFT length 8192: 4096 lines, against 512 of the others).
class PsdExportOfALongProfile : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    ASSERT_TRUE(add({erdFile("P1", 0.25, road(1000, 0.25)), erdFile("long", 0.25, road(8000, 0.25)),
                     erdFile("P3", 0.25, road(1000, 0.25))}));
  }
};

TEST_F(PsdExportOfALongProfile, AProfileThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
  // The page computes and draws the spectra as the last of the three rows is clicked.
  writeShippedSettingsWith("PSD", "");
  top->setCurrentPage(5);
  select(top->page5->lstPSD, {0, 1});
  top->page5->lstPSD->item(2)->setSelected(true);
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  whenFormatAsked(1, "frmファイル出力形式");
  chooseOut();
  {
    testing_support::FileSizeLimit disk(65536);
    pressExport(3);
  }
  EXPECT_EQ(outNames(), (std::vector<std::string>{"[P1]_PSD_(001).CSV", "[P3]_PSD_(001).CSV"}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "データ保存");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text, "CSVファイルを保存しました。 \n\n保存先：" + out +
                                      "\n\n次のプロファイルは書き出せませんでした。\n\nプロファイル名：long\n"
                                      "ファイルを作成できませんでした。（Write error: File too large）\nファイル名：" +
                                      out + "/[long]_PSD_(001).CSV");
}

TEST_F(PsdExport, CombinedTableHasTheLimitsPlacesAndItsBlocksMatchTheFiles) {
  core::gGeneral.CSV出力プロファイル数制限 = 5;
  selectComputed({0, 2});
  whenFormatAsked(2, "frmファイル出力形式");
  messages.chooseFiles({out + "/both.CSV"});
  run();
  ASSERT_FALSE(messages.fileDialogs().empty());
  EXPECT_EQ(messages.fileDialogs().back().fileName.substr(0, 4), "PSD_");
  const std::vector<std::string> lines = outLines("both.CSV");
  ASSERT_EQ(lines.size(), 514u);
  EXPECT_EQ(lines[0], "\"P1\",,,\"P3\",," + std::string(9, ','));
  for (const std::string& line : lines) EXPECT_EQ(endingCommas(line) >= 9, true) << line;
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "CSVファイル保存"), out);
  EXPECT_EQ(messages.last().text, "CSVファイルを保存しました。 \n\n保存先：" + out);
}

TEST_F(PsdExport, BandsPerOctaveMustBePositiveWhenSmoothing) {
  selectComputed({0});
  page().chk平滑化->setChecked(true);
  for (const char* text : {"0", "-3", "x"}) {
    SCOPED_TRACE(text);
    page().txt_平滑化処理->setText(text);
    messages.clear();
    run();
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "BandsPerOctave値はゼロより大きく指定してください。");
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_TRUE(messages.fileDialogs().empty());
  }
  EXPECT_TRUE(outNames().empty());
}

TEST_F(PsdExport, RatioFilesPerComparedProfileAndNoneOfAnotherLength) {
  selectComputed({0, 1});
  page().chkPSD比->setChecked(true);
  whenFormatAsked(1, "frmファイル出力形式");
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"[P1_vs_P2]_PSD比_(001).CSV"}));
  const std::vector<std::string> lines = outLines("[P1_vs_P2]_PSD比_(001).CSV");
  ASSERT_EQ(lines.size(), 513u);
  EXPECT_EQ(lines[0], "波長(m/cycle), 周期(cycle/m),Gain(PSD比の平方根)");

  // A reference of another FFT length leaves nothing to compare.
  analysisOf(1).FFTLength = 2048;
  messages.clear();
  run();
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "該当する件数がありません。");
  EXPECT_EQ(messages.last().title, "案内");
}

TEST_F(PsdExport, SmoothedFilesAndTheCombinedRatioTable) {
  selectComputed({0, 1});
  page().chk平滑化->setChecked(true);
  page().txt_平滑化処理->setText("3");
  whenFormatAsked(1, "frmファイル出力形式");
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"[P1]_PSD平滑化_(001).CSV", "[P2]_PSD平滑化_(001).CSV"}));
  exporting::PsdSmoothing options;
  ASSERT_TRUE(pages::readPsdSmoothing(*top, options));
  EXPECT_EQ(options.bands, 3);
  const exporting::Spectrum smoothed = exporting::smoothedSpectrum(project().Profiles[1].ERDHeader, options);
  const std::vector<std::string> lines = outLines("[P1]_PSD平滑化_(001).CSV");
  ASSERT_EQ(lines.size(), smoothed.size() + 1);
  EXPECT_EQ(lines[0], "波長(m/cycle), 周期(cycle/m), 平滑化PSD(m^2-m/cycle)");
  EXPECT_EQ(lines[1], exporting::spectrumLineText(smoothed[0]));

  // The gains of P2 against P1 in one table with L = 4: one block and two empty places.
  core::gGeneral.CSV出力プロファイル数制限 = 4;
  page().chkPSD比->setChecked(true);
  whenFormatAsked(2, "frmファイル出力形式");
  messages.chooseFiles({out + "/ratio.CSV"});
  run();
  EXPECT_EQ(messages.fileDialogs().back().fileName.substr(0, 7), "PSD比_");
  const std::vector<std::string> ratio = outLines("ratio.CSV");
  ASSERT_EQ(ratio.size(), smoothed.size() + 2);
  EXPECT_EQ(ratio[0], "\"P1_vs_P2\",,,,,,,,");
  EXPECT_EQ(ratio[1], "波長(m/cycle), 周期(cycle/m), Gain(PSD比の平方根),,,,,,");
  for (const std::string& line : ratio) EXPECT_EQ(endingCommas(line) >= 6, true) << line;
}

// ---- IRI ----

class IriExport : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    addRoads(3, 1200, 0.25);  // 300 m
    top->page6->txt_IRI評価値->setText("10");
  }
  void selectComputed(std::initializer_list<int> rows) {
    select(top->page6->lstIRI, rows);
    ASSERT_TRUE(pages::Cal_IRI(*top, top->page6->lstIRI));
    messages.clear();
  }
  void run() { exporting::cmdMakeErd_Click(*top, 4); }
  int windows(int k) { return exporting::seriesLength(analysisOf(k).IRI10m); }
  // Runs the IRI page on the rows with its run button, its continuous graph shown; `settings` are
  // further lines of the settings file.
  void runPage(std::initializer_list<int> rows, const std::string& settings = "") {
    writeSettings(settings + "[IRI_表示オプション]\n10m連続=距離,IRI,10m連続,0,0,0\n");
    top->setCurrentPage(6);
    select(top->page6->lstIRI, rows);
    messages.clear();
    top->page6->cmdGo_IRI->click();
  }
  // Presses the page's export button as the user finds it, answered with the per-profile format and
  // the output folder.
  void page6ExportWhenEnabled() {
    ASSERT_TRUE(top->cmdMakeErd[4]->isEnabled());
    messages.clear();
    whenFormatAsked(1, "frmファイル出力形式_IRI");
    chooseOut();
    top->cmdMakeErd[4]->click();
  }
  // Runs the IRI page on the row with its run button and exports it with its export button, answered
  // with the per-profile format and the output folder.
  void runPageAndExport(int row) {
    messages.clear();
    top->setCurrentPage(6);
    select(top->page6->lstIRI, {row});
    top->page6->cmdGo_IRI->click();
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
    whenFormatAsked(1, "frmファイル出力形式_IRI");
    chooseOut();
    Q_EMIT top->cmdMakeErd[4]->clicked();
  }
};

TEST_F(IriExport, PerProfileContinuousAndFixedSectionFilesWithTheLimit) {
  core::gGeneral.CSV出力プロファイル数制限 = 2;
  selectComputed({0, 1, 2});
  whenFormatAsked(1, "frmファイル出力形式_IRI");
  chooseOut();
  run();
  std::vector<std::string> expected;
  for (const char* p : {"P1", "P2"})
    for (const char* kind : {"10m連続", "10m固定", "100m固定", "200m固定"})
      expected.push_back(std::string(p) + "_IRI(" + kind + ")_@.CSV");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(outNames(), expected);
  const std::vector<std::string> continuous = outLines("P2_IRI(10m連続)_@.CSV");
  ASSERT_GT(windows(2), 0);
  ASSERT_EQ(continuous.size(), static_cast<size_t>(windows(2)) + 1);
  EXPECT_EQ(continuous[0].substr(0, 30), "Start(KP), End(KP), Mid(KP), I");
  // 0-100 m, 100-200 m and the short section to the end.
  const std::vector<std::string> hundred = outLines("P1_IRI(100m固定)_@.CSV");
  ASSERT_EQ(hundred.size(), 4u);
  EXPECT_EQ(hundred[1].substr(0, 25), "0.00000, 0.10000, 0.05000");
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + out);
}

// With 20 m sections the 300 m profiles hold one 200 m group and no 400 m one: the completion
// message names them once.
TEST_F(IriExport, ProfilesWithoutAFullGroupAreNamedOnce) {
  top->page6->txt_IRI評価値->setText("20");
  selectComputed({0, 1});
  whenFormatAsked(1, "frmファイル出力形式_IRI");
  chooseOut();
  run();
  EXPECT_EQ(outLines("P1_IRI(200m固定)_@.CSV").size(), 3u);  // one group of ten, the rest short
  EXPECT_EQ(messages.last().text,
            "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + out + "\n\n※400m の区間なし：P1、P2");
}

// A template without the kind token would give the four files of a profile one name: each keeps
// its own numbered name instead of replacing the one before.
TEST_F(IriExport, TemplateWithoutTheKindNumbersTheFilesOfOneProfile) {
  writeSettings("[FileExportName]\r\nIRI=$(profilename)$_iri\r\n");
  selectComputed({0});
  whenFormatAsked(1, "frmファイル出力形式_IRI");
  chooseOut();
  run();
  EXPECT_EQ(outNames(),
            (std::vector<std::string>{"P1_iri(001).CSV", "P1_iri(002).CSV", "P1_iri(003).CSV", "P1_iri.CSV"}));
}

TEST_F(IriExport, CombinedTablesKeepTheLimitsPlaces) {
  core::gGeneral.CSV出力プロファイル数制限 = 5;
  {
    // The distance display from zero, in metres, as the window's option sets it.
    const QSignalBlocker quiet(top->page1->optKP位置表示[1]);
    top->page1->optKP位置表示[1]->setChecked(true);
  }
  selectComputed({0, 2});
  whenFormatAsked(2, "frmファイル出力形式_IRI");
  chooseOut();
  run();
  EXPECT_EQ(outNames(), (std::vector<std::string>{"IRI(10m連続)_@.CSV", "IRI(全区間)_@.CSV"}));
  const std::vector<std::string> continuous = outLines("IRI(10m連続)_@.CSV");
  ASSERT_EQ(continuous.size(), static_cast<size_t>(std::max(windows(1), windows(3))) + 2);
  EXPECT_EQ(continuous[1], "Start(m), End(m), Mid(m), IRI(mm/m),Start(m), End(m), Mid(m), IRI(mm/m),,,,,,,,,,,,");
  for (const std::string& line : continuous) EXPECT_GE(endingCommas(line), 12) << line;
  const std::vector<std::string> whole = outLines("IRI(全区間)_@.CSV");
  ASSERT_EQ(whole.size(), 3u);
  EXPECT_EQ(whole[0], "\"全区間IRI(P1)\",\"全区間IRI(P3)\",,,");
  EXPECT_EQ(whole[2],
            exporting::valueText(analysisOf(1).IRIWhole) + "," + exporting::valueText(analysisOf(3).IRIWhole) + ",,,");
}

// A smooth road that is rough only in its first and last few metres, starting off the grid at KP
// 0.1234: the short 10 m sections at both ends have far larger IRIs than the full ones, so a group
// that weighed them like full sections (or not by their points at all) would move far off.
TEST_F(IriExport, ShortSectionsAtBothEndsCountByTheirPoints) {
  const int n = 2250;  // 562.5 m at 0.25 m
  std::vector<double> road(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double x = i * 0.25;
    road[static_cast<size_t>(i)] = 4 * std::sin(x / 40 * 6.283) + 0.05 * std::sin(x / 3.1 * 6.283);
    if (i < 30 || i >= n - 30) road[static_cast<size_t>(i)] += 6 * std::sin(i * 2.1) + 3 * ((i % 3) - 1);
  }
  ASSERT_TRUE(add({erdFile("R", 0.25, road, 0.1234)}));
  runPageAndExport(3);
  if (HasFatalFailure()) return;
  const std::vector<std::string> ten = outLines("R_IRI(10m固定)_@.CSV");
  ASSERT_GT(ten.size(), 3u);
  const std::vector<SectionRow> rows = sectionRows(ten);
  EXPECT_GT(rows.front().value, 2 * rows[3].value);               // the rough start stands out
  EXPECT_GT(rows.back().value, 2 * rows[rows.size() - 4].value);  // and so does the rough end
  for (const char* kind : {"100m固定", "200m固定"}) {
    SCOPED_TRACE(kind);
    const std::pair<long, long> ends =
        expectCountWeightedMeans(ten, outLines(std::string("R_IRI(") + kind + ")_@.CSV"), 0.25 / 1000);
    EXPECT_EQ(ends.first, 26);  // 123.4 m up to 130 m
    // 2250 samples leave 2249 response values (the quarter car takes one 0.25 m base length) and
    // 2209 continuous ones; full sections start at 27, 67, ..., 2187, so the last section holds the
    // response values 2227..2249: 23 points, short of a full 40.
    EXPECT_EQ(ends.second, 23);
  }
}

// The long-wave and short-wave columns of the fixed-section files, on a road starting off the grid
// at KP 0.1234 (2250 samples at 0.25 m): worked by hand, the 130 m boundary is sample 27, so the
// leading 10 m row holds the response values 1..26; full rows start at 27, 67, ..., 2187 and take
// the continuous IRI of their wave there; the last row holds the response values 2227..2249 (the
// quarter car leaves 2249, the windows 2209). A short row's IRI is the mean absolute response of its
// wave over its points, and each 100 m and 200 m row the mean of its 10 m rows weighted by points.
TEST_F(IriExport, LongAndShortWaveColumnsOfTheFixedSectionFiles) {
  // The shipped sums: octaves 1 to 4 the long wave, 5 to 9 the short wave.
  core::gGeneral.長波長合算Octave = {0, 1, 2, 3, 4};
  core::gGeneral.長波長合算OctaveCount = 4;
  core::gGeneral.短波長合算Octave = {0, 5, 6, 7, 8, 9};
  core::gGeneral.短波長合算OctaveCount = 5;
  ASSERT_TRUE(add({erdFile("R", 0.25, road(2250, 0.25), 0.1234)}));
  runPageAndExport(3);
  if (HasFatalFailure()) return;
  const std::vector<std::string> ten = outLines("R_IRI(10m固定)_@.CSV");
  const core::typProfileAnalysis& a = analysisOf(4);
  ASSERT_EQ(a.IRIResponse.Count, 2249);
  ASSERT_EQ(a.IRI10mCount, 2209);
  ASSERT_EQ(ten.size(), 1u + 1 + 55 + 1);  // the header, the leading row, 55 full rows, the last row
  struct Wave {
    const char* name;
    size_t column;  // of the file's sixteen
    const core::typSeries& continuous;
    const core::typSeries& response;
  };
  const Wave waves[] = {{"long", 14, a.IRI10mLongWave, a.IRIResponse.LongWave},
                        {"short", 15, a.IRI10mShortWave, a.IRIResponse.ShortWave}};
  auto meanAbs = [](const core::typSeries& r, int from, int to) {
    double sum = 0.0;
    for (int q = from; q <= to; ++q) sum += std::fabs(r.Values[static_cast<size_t>(q)]);
    return sum / (to - from + 1);
  };
  for (const Wave& w : waves) {
    SCOPED_TRACE(w.name);
    const std::vector<SectionRow> rows = sectionRows(ten, w.column);
    EXPECT_NEAR(rows.front().value, meanAbs(w.response, 1, 26), 5e-9);
    for (size_t r = 1; r + 1 < rows.size(); ++r)
      ASSERT_NEAR(rows[r].value, w.continuous.Values[27 + 40 * (r - 1)], 5e-9) << "row " << r + 1;
    EXPECT_NEAR(rows.back().value, meanAbs(w.response, 2227, 2249), 5e-9);
    // The short ends are no copies of a neighbouring full row.
    EXPECT_NE(rows.front().value, rows[1].value);
    EXPECT_NE(rows.back().value, rows[rows.size() - 2].value);
    for (const char* kind : {"100m固定", "200m固定"}) {
      SCOPED_TRACE(kind);
      const std::pair<long, long> ends =
          expectCountWeightedMeans(ten, outLines(std::string("R_IRI(") + kind + ")_@.CSV"), 0.25 / 1000, w.column);
      EXPECT_EQ(ends.first, 26);
      EXPECT_EQ(ends.second, 23);
    }
  }
}

// A road falling from KP 0.3 to KP 0: its section ends, added up row by row, come to a few 1e-16
// below zero at the end of the road. Every file writes such a position as zero, without a sign.
TEST_F(IriExport, APositionThatRoundsToZeroIsWrittenWithoutASign) {
  ASSERT_TRUE(add({erdFile("R", 0.25, road(1201, 0.25), 0.3, 1)}));
  runPageAndExport(3);
  if (HasFatalFailure()) return;
  for (const char* kind : {"10m固定", "100m固定", "200m固定"}) {
    SCOPED_TRACE(kind);
    const std::vector<std::string> lines = outLines(std::string("R_IRI(") + kind + ")_@.CSV");
    ASSERT_GT(lines.size(), 1u);
    const std::vector<std::string> last = testing_support::csvFields(lines.back());
    EXPECT_EQ(last.at(1), "0.00000");  // End(KP)
  }
  for (const std::string& name : outNames())
    for (const std::string& line : outLines(name))
      for (const std::string& field : testing_support::csvFields(line))
        EXPECT_FALSE(field.rfind("-", 0) == 0 && field.find_first_of("123456789") == std::string::npos)
            << name << ": " << line;
}

// A profile whose tables cannot be written does not stop the export: the others are written, and
// the profile is named at the end with the system's reason. Here a folder stands at the name of
// P2's first table.
TEST_F(IriExport, AProfileThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
  writeShippedSettingsWith("IRI", "$(PROFILENAME)$_$(IRI種別)$");
  std::filesystem::create_directories(out + "/P2_10m連続.CSV");
  top->setCurrentPage(6);
  ExportTest::runPage(top->page6->lstIRI, {0, 1, 2}, top->page6->cmdGo_IRI);
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  whenFormatAsked(1, "frmファイル出力形式_IRI");
  chooseOut();
  pressExport(4);
  for (const char* p : {"P1", "P3"})
    for (const char* kind : {"10m連続", "10m固定", "100m固定", "200m固定"})
      EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + p + "_" + kind + ".CSV")) << p << kind;
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + out +
                                      "\n\n次の表は書き出せませんでした。\n\nプロファイル名：P2\n表：IRI(10m連続)\n"
                                      "ファイルを作成できませんでした。（Write error: Is a directory）\nファイル名：" +
                                      out + "/P2_10m連続.CSV");
}

// One table of a profile that cannot be written leaves its other tables written: a folder stands at
// the name of P2's 10 m table, which lies between its continuous table and its group tables. The
// box names that table of that profile with the system's reason.
TEST_F(IriExport, ATableThatCannotBeWrittenIsNamedAndTheProfilesOtherTablesAreWritten) {
  std::filesystem::create_directories(out + "/P2_10m固定.CSV");
  runPage({0, 1}, "[FileExportName]\nIRI=$(PROFILENAME)$_$(IRI種別)$\n");
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  page6ExportWhenEnabled();
  for (const char* p : {"P1", "P2"})
    for (const char* kind : {"10m連続", "100m固定", "200m固定"})
      EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + p + "_" + kind + ".CSV")) << p << kind;
  EXPECT_TRUE(std::filesystem::is_regular_file(out + "/P1_10m固定.CSV"));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "データ保存");
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + out +
                                      "\n\n次の表は書き出せませんでした。\n\nプロファイル名：P2\n表：IRI(10m固定)\n"
                                      "ファイルを作成できませんでした。（Write error: Is a directory）\nファイル名：" +
                                      out + "/P2_10m固定.CSV");
}

// An evaluation length of one pitch: 2001 samples at 0.25 m leave 2000 quarter-car responses, and
// every one of them is a section of the 0.25 m table. The groups of ten and twenty sections (2.5 m
// and 5 m) cover the profile to its last response: the last ones are the means of the last 10 and
// 20 absolute responses.
TEST_F(IriExport, AnEvaluationLengthOfOnePitchPutsEveryResponseInASection) {
  ASSERT_TRUE(add({erdFile("R", 0.25, road(2001, 0.25), 0.0)}));
  top->page6->txt_IRI評価値->setText("0.25");
  runPage({3});
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  page6ExportWhenEnabled();
  ASSERT_EQ(messages.last().title, "データ保存");
  const core::typSeries& response = analysisOf(4).IRIResponse.ProfileResponse;
  ASSERT_EQ(analysisOf(4).IRIResponse.Count, 2000);
  const auto meanOfLast = [&](int count) {
    double sum = 0.0;
    for (int q = 2001 - count; q <= 2000; ++q) sum += std::fabs(response.Values[static_cast<size_t>(q)]);
    return sum / count;
  };
  const std::vector<SectionRow> sections = sectionRows(outLines("R_IRI(0.25m固定)_@.CSV"));
  ASSERT_EQ(sections.size(), 2000u);
  EXPECT_EQ(sections.back().to, "0.50000");
  EXPECT_NEAR(sections.back().value, std::fabs(response.Values[2000]), 5e-9);
  struct Group {
    const char* kind;
    size_t rows;
    int responses;
  };
  for (const Group& g : {Group{"2.5m固定", 200, 10}, Group{"5m固定", 100, 20}}) {
    SCOPED_TRACE(g.kind);
    const std::vector<SectionRow> groups = sectionRows(outLines(std::string("R_IRI(") + g.kind + ")_@.CSV"));
    ASSERT_EQ(groups.size(), g.rows);
    EXPECT_EQ(groups.back().to, "0.50000");
    EXPECT_NEAR(groups.back().value, meanOfLast(g.responses), 5e-9);
  }
}

TEST_F(IriExport, CancellingTheLayoutOrTheFolderWritesNothing) {
  selectComputed({0});
  whenFormatAsked(0, "frmファイル出力形式_IRI");
  run();
  EXPECT_TRUE(messages.fileDialogs().empty());
  whenFormatAsked(1, "frmファイル出力形式_IRI");
  messages.cancelFileDialog();
  run();
  EXPECT_TRUE(outNames().empty());
  EXPECT_EQ(messages.count(), 0u);
}

// ---- Two public wheel paths computed by their pages, the files read back ----

class PublicProfileExports : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    ASSERT_TRUE(add(publicWheelPaths()));
    messages.clear();
  }
};

TEST_F(PublicProfileExports, IriFilesHoldTheComputedSeries) {
  top->setCurrentPage(6);
  top->page6->txt_IRI評価値->setText("10");
  select(top->page6->lstIRI, {0, 1});
  top->page6->cmdGo_IRI->click();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  ASSERT_TRUE(analysisOf(1).IRI10m.Valid && analysisOf(2).IRI10m.Valid);
  whenFormatAsked(1, "frmファイル出力形式_IRI");
  chooseOut();
  exporting::cmdMakeErd_Click(*top, 4);
  ASSERT_EQ(outNames().size(), 8u);
  for (int k : {1, 2}) {
    const std::string name = top->page6->lstIRI->item(k - 1)->text().toStdString();
    const std::vector<std::string> lines = outLines(name + "_IRI(10m連続)_@.CSV");
    const core::typProfileAnalysis& a = analysisOf(k);
    ASSERT_EQ(lines.size(), a.IRI10m.Values.size());
    // The thirteen value columns in header order: the profile, bands 1 to 9, their combination,
    // the long-wave and the short-wave sums.
    std::vector<const core::typSeries*> columns{&a.IRI10m};
    for (int band = 1; band <= 9; ++band) columns.push_back(&a.IRI10mBands[static_cast<size_t>(band)]);
    columns.insert(columns.end(), {&a.IRI10mBandRSS, &a.IRI10mLongWave, &a.IRI10mShortWave});
    for (size_t j = 1; j < lines.size(); j += 997) {
      const std::vector<std::string> f = testing_support::csvFields(lines[j]);
      ASSERT_EQ(f.size(), 16u);
      for (size_t c = 0; c < columns.size(); ++c)
        EXPECT_NEAR(core::uCDbl(f[3 + c]), columns[c]->Values[j], 5e-9) << "line " << j << ", column " << c;
    }
  }

  // The combined layout of the same selection: one whole-section value per profile.
  whenFormatAsked(2, "frmファイル出力形式_IRI");
  chooseOut();
  exporting::cmdMakeErd_Click(*top, 4);
  const std::vector<std::string> whole = outLines("IRI(全区間)_@.CSV");
  ASSERT_EQ(whole.size(), 3u);
  const std::vector<std::string> values = testing_support::csvFields(whole[2]);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(core::uCDbl(values[0]), analysisOf(1).IRIWhole, 5e-9);
  EXPECT_NEAR(core::uCDbl(values[1]), analysisOf(2).IRIWhole, 5e-9);
}

// At 0.0630682102 m a 10 m section is 159 points (10.028 m): each row of the 100 m (200 m) file is
// ten (twenty) rows of the 10 m file, from the start of the first to the end of the last, with the
// mean of their IRIs; the rest of the profile is one short row.
TEST_F(PublicProfileExports, FixedSectionFilesGroupTheTenMetreRows) {
  top->setCurrentPage(6);
  top->page6->txt_IRI評価値->setText("10");
  select(top->page6->lstIRI, {0});
  top->page6->cmdGo_IRI->click();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  whenFormatAsked(1, "frmファイル出力形式_IRI");
  chooseOut();
  exporting::cmdMakeErd_Click(*top, 4);
  EXPECT_EQ(messages.last().text, "CSV形式で以下のフォルダに保存しました。 \n\n保存先：" + out);
  const std::string name = top->page6->lstIRI->item(0)->text().toStdString();
  const std::vector<std::string> ten = outLines(name + "_IRI(10m固定)_@.CSV");
  const std::pair<const char*, size_t> groups[] = {{"100m固定", 10}, {"200m固定", 20}};
  const size_t fullRows[] = {16, 8};
  for (size_t g = 0; g < 2; ++g) {
    SCOPED_TRACE(groups[g].first);
    const size_t size = groups[g].second;
    const std::vector<std::string> rows = outLines(name + "_IRI(" + groups[g].first + ")_@.CSV");
    ASSERT_EQ(rows.size(), 1 + fullRows[g] + 1);
    for (size_t i = 1; i <= fullRows[g]; ++i) {
      const std::vector<std::string> row = testing_support::csvFields(rows[i]);
      const std::vector<std::string> first = testing_support::csvFields(ten[(i - 1) * size + 1]);
      const std::vector<std::string> last = testing_support::csvFields(ten[i * size]);
      EXPECT_EQ(row[0], first[0]) << i;
      EXPECT_EQ(row[1], last[1]) << i;
      double sum = 0;
      for (size_t j = (i - 1) * size + 1; j <= i * size; ++j) sum += core::uCDbl(testing_support::csvFields(ten[j])[3]);
      EXPECT_NEAR(core::uCDbl(row[3]), sum / static_cast<double>(size), 1e-7) << i;
    }
    EXPECT_EQ(testing_support::csvFields(rows.back())[0], testing_support::csvFields(ten[fullRows[g] * size + 1])[0]);  // the short rest
  }
}

// The left wheel path with its start KP at 0.12345 (off the 10 m, 100 m and 200 m grid): the leading
// and trailing rows of the 100 m and 200 m files hold sections of fewer points than a full one
// (159 points at 0.0630682102 m), each of which counts by its own points. Worked by hand: the first
// sample on the pitch grid from KP 0 lies at 1958 pitches (123.4876 m), the 130 m boundary 104.26
// pitches further, so the full sections start at sample 104 and the leading one holds 103 points.
// The 25544 samples leave 25540 response values (a 250 mm base length of 4 samples) and 25381
// continuous ones; full sections start at 104, 263, ..., 25226, so the last one holds the response
// values 25385..25540: 156 points.
using PublicProfileOffTheGrid = ExportTest;
TEST_F(PublicProfileOffTheGrid, LeadingAndTrailingGroupsWeighTheirSectionsByTheirPoints) {
  const std::vector<std::string> paths = publicWheelPaths();
  ASSERT_TRUE(core::UpdateERD(paths.front(), "Track Run E1｜0.12345+0", false));
  ASSERT_TRUE(add({paths.front()}));
  ASSERT_EQ(project().Profiles[1].ERDHeader.StartKP, 0.12345);
  messages.clear();
  top->setCurrentPage(6);
  top->page6->txt_IRI評価値->setText("10");
  select(top->page6->lstIRI, {0});
  top->page6->cmdGo_IRI->click();
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  whenFormatAsked(1, "frmファイル出力形式_IRI");
  chooseOut();
  Q_EMIT top->cmdMakeErd[4]->clicked();
  const std::string name = top->page6->lstIRI->item(0)->text().toStdString();
  const std::vector<std::string> ten = outLines(name + "_IRI(10m固定)_@.CSV");
  ASSERT_GT(ten.size(), 3u);
  EXPECT_EQ(testing_support::csvFields(ten[1])[1], "0.13000");  // the leading 10 m row ends on the grid
  const double pitchKm = 0.2069167 * 0.3048 / 1000;
  for (const char* kind : {"100m固定", "200m固定"}) {
    SCOPED_TRACE(kind);
    const std::pair<long, long> ends = expectCountWeightedMeans(ten, outLines(name + "_IRI(" + kind + ")_@.CSV"), pitchKm);
    EXPECT_EQ(ends.first, 103);
    EXPECT_EQ(ends.second, 156);
  }
}

TEST_F(PublicProfileExports, PsdTableHoldsTheStoredSpectra) {
  top->setCurrentPage(5);
  select(top->page5->lstPSD, {0, 1});
  ASSERT_TRUE(pages::Cal_PSD(*top, top->page5->lstPSD, true));
  messages.clear();
  whenFormatAsked(2, "frmファイル出力形式");
  messages.chooseFiles({out + "/spectra.CSV"});
  exporting::cmdMakeErd_Click(*top, 3);
  const std::vector<std::string> lines = outLines("spectra.CSV");
  const core::typProfileAnalysis& a = analysisOf(2);
  ASSERT_EQ(lines.size(), static_cast<size_t>(a.FFTLength / 2 + 2));
  for (size_t r = 2; r < lines.size(); r += 1001) {
    const std::vector<std::string> f = testing_support::csvFields(lines[r]);
    ASSERT_EQ(f.size(), 6u);
    const double stored = a.PSD.Values[r];  // line k = r - 1 holds index k + 1
    EXPECT_NEAR(core::uCDbl(f[5]), stored, std::abs(stored) * 1e-10);
    EXPECT_NEAR(core::uCDbl(f[3]) * core::uCDbl(f[4]), 1.0, 1e-9);
  }
}
