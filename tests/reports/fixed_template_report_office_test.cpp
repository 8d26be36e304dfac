// The fixed-template report with the real spreadsheet engine, as a new user makes it: a public
// profile registered, its report written through the report page and the workbook reopened.
#include "core/date_time.h"
#include "core/text_routines.h"
#include "mainwindow/pages.h"
#include "profiles/profile_window_fixture.h"
#include "reports/spreadsheet/fixed_template_report.h"
#include "spreadsheet_fixtures.h"

#include <QTabWidget>

#include <cmath>
#include <filesystem>

namespace {

using namespace reports;
namespace fs = std::filesystem;

// The tolerance is 1e-14 of the expected value, never below 1e-14 absolute. For b = 0.001,
// differences up to 1e-14 pass; for b = 250, up to 2.5e-12.
bool sameToFifteenDigits(double a, double b) { return std::fabs(a - b) <= 1e-14 * std::max(1.0, std::fabs(b)); }

class FixedReportWithOffice : public ProfileWindowTest {};

TEST_F(FixedReportWithOffice, PublicProfileReportReopensWithItsValues) {
  ASSERT_TRUE(reports_testing::officeInstalled());
  // Runs the real runner script under a 120 s limit.
  reports_testing::FakeOffice office(OfficeRunnerCommand{"/usr/bin/python3", {OFFICE_RUNNER, "--session"}, 120000});
  installSpreadsheetReports(*top);
  fs::create_directories(core::gAppPath);
  fs::copy(RESOURCES_DIR "/Exel雛形データ", core::gAppPath + "/Exel雛形データ");
  // The fixed clock gives the output name its 20240102030405 suffix.
  core::setClockOverride([] { return core::LocalDateTime{2024, 1, 2, 3, 4, 5}; });

  ASSERT_TRUE(add({profileFile("profile_1.erd")}, false));
  core::typProfile& p = project().Profiles[1];
  core::typProfileAnalysis& a = p.Analysis;
  ASSERT_TRUE(reports_testing::computeBandsAndIri(a));

  top->page8->lstXls->setCurrentRow(0);
  lstXls_Click(*top);
  // Answering No to the closing question keeps the written workbook from being opened.
  messages.answer(platform::Answer::No);
  cmxExlsTest_Click(*top);
  core::setClockOverride({});
  ASSERT_EQ(messages.count(), 1u) << messages.last().text;
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_TRUE(top->SSTab1->isEnabled());
  const std::string output = core::gAppPath + "/Exel帳票出力/帳表(補修前後)_20240102030405.xlsm";
  ASSERT_TRUE(fs::exists(output));

  const int n = a.PointCount;
  // The IRI column is shifted down by r rows, which is 5 m over the pitch rounded to the nearest
  // integer, with ties going to the even one.
  const int r = static_cast<int>(std::nearbyint(5.0 / p.ERDHeader.Step));
  OfficeSession session;
  OfficeJob job;
  job.open(output, Macros::Allowed);
  job.sheet("データ");
  job.macro("select_データシート");  // the template's macros came through the save
  // Rows 1 to 2 + n and columns 1 to 32 cover the headings, every sample and all nine bands, the
  // ninth of which sits in column 32.
  job.read(1, 1, 2 + n, 32);
  job.close();
  const OfficeResult result = session.run(job);
  session.end();
  ASSERT_TRUE(result.ok()) << result.code << ": " << result.message;
  const OfficeBlock& cells = result.reads.at(0);
  ASSERT_EQ(cells.size(), static_cast<size_t>(2 + n));
  EXPECT_EQ(cells[0][0].text, "位置");  // the template's headings stay
  auto number = [&cells](int row, int col) {
    const OfficeCell& c = cells[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)];
    EXPECT_FALSE(c.isText) << row << "," << col << ": " << c.text;
    return c.number;
  };
  // The engine keeps 15 significant digits in the file.
  double kp = core::uUnset2Zero(p.ERDHeader.StartKP);
  for (int i = 1; i <= n; ++i) {
    ASSERT_TRUE(sameToFifteenDigits(number(2 + i, 1), kp)) << i;
    // Positions advance by repeated addition of the pitch in km, so the same rounding steps
    // accumulate as in the report.
    kp = p.ERDHeader.KPDirection == 0 ? kp + p.ERDHeader.Step / 1000.0 : kp - p.ERDHeader.Step / 1000.0;
    ASSERT_TRUE(sameToFifteenDigits(number(2 + i, 5), p.ERDHeader.Elevations[static_cast<size_t>(i)])) << i;
    // Band k sits in column 8 + 3(k-1): band 1 in column 8, band 9 in column 32.
    for (int k = 1; k <= 9; ++k)
      ASSERT_TRUE(sameToFifteenDigits(number(2 + i, 8 + 3 * (k - 1)),
                                      a.OctaveBands[static_cast<size_t>(k)].Values[static_cast<size_t>(i)]))
          << i << " band " << k;
  }
  ASSERT_GT(a.IRI10mCount, 0);
  // Row 2 + r, column 2: an empty cell comes back marked as text.
  EXPECT_TRUE(cells[static_cast<size_t>(1 + r)][1].isText);  // the row above the first IRI value is empty
  for (int j = 1; j <= a.IRI10mCount; ++j)
    ASSERT_TRUE(sameToFifteenDigits(number(2 + r + j, 2), a.IRI10m.Values[static_cast<size_t>(j)])) << j;
}

}  // namespace
