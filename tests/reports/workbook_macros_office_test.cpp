// A template's macros with the real spreadsheet engine: the test workbook's "select_Option" leaves a
// marker file beside the workbook, so the test sees whether the workbook's code ran.
#include "profiles/profile_window_fixture.h"
#include "reports/spreadsheet/fixed_template_report.h"
#include "reports/spreadsheet/template_option.h"
#include "spreadsheet_fixtures.h"

#include <filesystem>

namespace {

using namespace reports;
namespace fs = std::filesystem;

class WorkbookMacrosWithOffice : public ProfileWindowTest {};

TEST_F(WorkbookMacrosWithOffice, ATemplateFromElsewhereRunsNothingOnNoAndItsMacroOnYes) {
  reports_testing::FakeOffice office(OfficeRunnerCommand{"/usr/bin/python3", {OFFICE_RUNNER, "--session"}, 120000});
  installSpreadsheetReports(*top);
  gExlOptionCount = 0;
  const std::string book = files.file("受け取った雛形.xlsm");
  fs::create_directories(fs::path(book).parent_path());
  fs::copy_file(TEST_DATA_DIR "/reports/marker_macro.xlsm", book);
  const std::string marker = book + ".marker";

  messages.chooseFiles({book});
  messages.answer(platform::Answer::No);
  cmxReadExlFile_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().defaultButton, 2);
  EXPECT_NE(messages.last().text.find("ファイル名：" + book), std::string::npos) << messages.last().text;
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(gExlOptionCount, 0);

  messages.chooseFiles({book});
  messages.answer(platform::Answer::Yes);
  cmxReadExlFile_Click(*top);
  ASSERT_EQ(messages.count(), 2u) << messages.last().text;
  EXPECT_TRUE(fs::exists(marker));
  EXPECT_EQ(gExlOptionCount, 2);  // the option sheet's A001 and A002

  // In the program's own template folder the macro runs without a question.
  const std::string trusted = core::gAppPath + "/Exel雛形データ/雛形.xlsm";
  fs::create_directories(core::gAppPath + "/Exel雛形データ");
  fs::copy_file(TEST_DATA_DIR "/reports/marker_macro.xlsm", trusted);
  messages.clear();
  messages.chooseFiles({trusted});
  cmxReadExlFile_Click(*top);
  EXPECT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_TRUE(fs::exists(trusted + ".marker"));
}

}  // namespace
