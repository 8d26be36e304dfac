// The exports as a user meets them: the two wheel paths of a public profile registered with the
// shipped settings, results exported from the Filter, octave and band-wise reduction pages, the
// ERD files registered again and every CSV table read back field by field, a few values of each
// file against the series the pages computed.
#include "export_fixture.h"

#include "core/text_routines.h"
#include "support/csv_fields.h"

namespace {

class ExportEndToEnd : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    for (const char* name : {"KORVELPREC.ini", "Default.ini"})
      std::filesystem::copy_file(std::string(RESOURCES_DIR) + "/" + name, core::gAppPath + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    core::ReadGeneral();
  }

  // Every data line of a table has as many fields as its header names, numbers except `empty`
  // ones left blank.
  void expectTable(const std::string& name, size_t rows, size_t fields, size_t empty) {
    const std::vector<std::string> lines = outLines(name);
    ASSERT_EQ(lines.size(), rows + 1) << name;
    for (size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> row = testing_support::csvFields(lines[i]);
      ASSERT_EQ(row.size(), fields) << name << " line " << i;
      ASSERT_EQ(static_cast<size_t>(std::count(row.begin(), row.end(), "")), empty) << name << " line " << i;
      for (const std::string& field : row) {
        if (!field.empty()) {
          ASSERT_TRUE(core::parseNumber(field)) << name << " line " << i << ": " << lines[i];
        }
      }
    }
  }
};

TEST_F(ExportEndToEnd, ThreePagesOfTwoWheelPathsWrittenAndReadBack) {
  ASSERT_TRUE(add(publicWheelPaths()));
  const int n = project().Profiles[1].ERDHeader.NumSamples;

  // Filter: both profiles as ERD files, then as CSV tables.
  chooseFilter(0, 0, "30", "3");
  for (int form : {0, 1}) {
    whenChoiceAsked({0, 1}, form);
    chooseOut();
    Q_EMIT top->cmdMakeErd[0]->clicked();
  }
  // Octave bands 1 to 4 as one table per profile.
  select(top->page3->lstプロファイル分解, {0, 1});
  for (int b = 0; b < 9; ++b) top->page3->chkOct[b]->setChecked(b < 4);
  top->optExport[4]->setChecked(true);
  chooseOut();
  Q_EMIT top->cmdMakeErd[1]->clicked();
  // Band-wise reduction with lines on bands 3 and 4, every ERD file.
  for (int k = 0; k < 9; ++k) top->page4->txt_バンド別低減ライン[k]->setText(k == 2 ? "0.5" : k == 3 ? "1" : "");
  select(top->page4->lstバンド別低減, {1});
  top->setNeedsRedraw(4, true);
  pages::ReDraw_バンド別低減(*top);
  top->optExport[5]->setChecked(true);
  chooseOut();
  Q_EMIT top->cmdMakeErd[2]->clicked();

  EXPECT_EQ(outNames(), (std::vector<std::string>{
                            "left_MAHP30m_@.CSV", "left_MAHP30m_@.ERD", "left_Octave_@.CSV", "right_MAHP30m_@.CSV",
                            "right_MAHP30m_@.ERD", "right_Octave_@.CSV", "right_バンド別低減_Octave3_@.ERD",
                            "right_バンド別低減_Octave4_@.ERD", "right_バンド別低減_Octave合算値_@.ERD",
                            "right_バンド別低減_Octave短波長_@.ERD", "right_バンド別低減_Octave長波長_@.ERD"}));
  for (const platform::MessageRequest& m : messages.messages()) EXPECT_EQ(m.title, "データ保存") << m.text;

  expectTable("left_MAHP30m_@.CSV", static_cast<size_t>(n), 2, 0);
  expectTable("right_Octave_@.CSV", static_cast<size_t>(n), 13, 5);
  // Line i holds point i (the KP grows along both paths): the filtered left path, and the right
  // path's bands 1 to 4 with their sum.
  const core::typProfileAnalysis& left = project().Profiles[1].Analysis;
  const core::typProfileAnalysis& right = project().Profiles[2].Analysis;
  const std::vector<std::string> filtered = outLines("left_MAHP30m_@.CSV");
  const std::vector<std::string> octave = outLines("right_Octave_@.CSV");
  const auto number = [](const std::string& field) { return core::parseNumber(field).value_or(-1e300); };
  for (int i = 1; i <= n; i += 4999) {
    SCOPED_TRACE(testing::Message() << "point " << i);
    EXPECT_NEAR(number(testing_support::csvFields(filtered[static_cast<size_t>(i)])[1]),
                left.Filter.Values[static_cast<size_t>(i)], 5e-9);
    const std::vector<std::string> bands = testing_support::csvFields(octave[static_cast<size_t>(i)]);
    double sum = 0;
    for (size_t b = 1; b <= 4; ++b) {
      const double want = right.OctaveBands[b].Values[static_cast<size_t>(i)];
      EXPECT_NEAR(number(bands[b]), want, 5e-9) << "band " << b;
      sum += want;
    }
    EXPECT_NEAR(number(bands[10]), sum, 2e-8);
  }
  // Kept beside the screenshots, for a look in a spreadsheet program.
  for (const auto& entry : std::filesystem::directory_iterator(out))
    if (entry.path().extension() == ".CSV")
      std::filesystem::copy_file(entry.path(),
                                 testing_support::testOutputDir() + "/export_" + entry.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);

  // The ERD files register as profiles again, with the exported values. Registering grows the
  // profile list, so the series to compare with are copied first.
  const std::pair<const char*, core::typSeries> files[] = {
      {"left_MAHP30m_@.ERD", left.Filter},
      {"right_MAHP30m_@.ERD", right.Filter},
      {"right_バンド別低減_Octave3_@.ERD", right.BandReduction[3]},
      {"right_バンド別低減_Octave4_@.ERD", right.BandReduction[4]},
  };
  std::vector<std::string> erds;
  for (const auto& entry : std::filesystem::directory_iterator(out))
    if (entry.path().extension() == ".ERD") erds.push_back(entry.path().string());
  ASSERT_EQ(erds.size(), 7u);
  messages.clear();
  ASSERT_TRUE(add(erds));
  EXPECT_EQ(project().ProfileCount, 9);
  for (int k = 3; k <= 9; ++k) EXPECT_EQ(project().Profiles[static_cast<size_t>(k)].ERDHeader.NumSamples, n);
  // The registered files hold the filtered paths and the reduced bands.
  const auto registered = [&](const std::string& name) -> const core::typProfileAnalysis* {
    static const std::regex stamp("[0-9]{14}");
    for (int k = 3; k <= 9; ++k)
      if (std::regex_replace(project().Profiles[static_cast<size_t>(k)].FileName, stamp, "@") == name)
        return &project().Profiles[static_cast<size_t>(k)].Analysis;
    ADD_FAILURE() << "not registered: " << name;
    return nullptr;
  };
  for (const auto& [name, series] : files) {
    SCOPED_TRACE(name);
    const core::typProfileAnalysis* again = registered(name);
    ASSERT_TRUE(again);
    for (int i = 1; i <= n; i += 4999)
      EXPECT_NEAR(again->Profile.Values[static_cast<size_t>(i)], series.Values[static_cast<size_t>(i)], 1e-5) << i;
  }
}

}  // namespace
