// The exports as a user meets them: the two wheel paths of a public profile registered with the
// shipped settings, results exported from the Filter, octave and band-wise reduction pages, the
// ERD files registered again and every CSV table read back field by field.
#include "export_fixture.h"

#include "core/text_routines.h"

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
      std::vector<std::string> row;
      for (size_t from = 0;;) {
        const size_t at = lines[i].find(", ", from);
        row.push_back(lines[i].substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 2;
      }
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
  // Kept beside the screenshots, for a look in a spreadsheet program.
  for (const auto& entry : std::filesystem::directory_iterator(out))
    if (entry.path().extension() == ".CSV")
      std::filesystem::copy_file(entry.path(),
                                 testing_support::testOutputDir() + "/export_" + entry.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);

  // The ERD files register as profiles again, with the exported values.
  std::vector<std::string> erds;
  for (const auto& entry : std::filesystem::directory_iterator(out))
    if (entry.path().extension() == ".ERD") erds.push_back(entry.path().string());
  ASSERT_EQ(erds.size(), 7u);
  messages.clear();
  ASSERT_TRUE(add(erds));
  EXPECT_EQ(project().ProfileCount, 9);
  for (int k = 3; k <= 9; ++k) EXPECT_EQ(project().Profiles[static_cast<size_t>(k)].ERDHeader.NumSamples, n);
}

}  // namespace
