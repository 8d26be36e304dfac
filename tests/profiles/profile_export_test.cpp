/*
 * Tests profile output: the combined CSV built from several ERD headers, and the export command,
 * index 2 of cmdProfileEdit_Click, on the profiles selected in the list. The command first asks
 * for a format in a modal dialog, answered here from a zero-delay timer. It then asks for a folder
 * (one ERD file per profile) or a CSV file, writes, and reports with one message, and the chosen
 * folder is remembered for the next export. Profiles that cannot be written are named in that
 * message while the rest are still written.
 */
#include "profile_window_fixture.h"

#include "core/erd_file.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/output_format_dialogs.h"
#include "platform/cp932.h"
#include "platform/text_file.h"
#include "profiles/profile_export.h"
#include "profiles/profile_list_commands.h"
#include "support/file_size_limit.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace {

using profiles::cmdProfileEdit_Click;
using profiles::combinedProfileCsv;

// Builds a one-channel header of n samples with 1-based elevations (slot 0 unused) of i*0.125-3:
// sample 1 is -2.875, sample 100 is 9.5 and sample 200 is 22.0, the values checked in the CSV rows
// below.
core::typERDHeader header(int n, const std::string& title) {
  core::typERDHeader h;
  h.NumChannels = 1;
  h.NumSamples = n;
  h.Step = 0.25;
  h.Title = title;
  h.ShortName[1] = "LElev.";
  h.GenName = "Distance";
  h.XLabel = "Elevation";
  h.StartKP = core::kUnset;
  h.RangeStart = h.RangeEnd = core::kUnset;
  h.Elevations.assign(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) h.Elevations[static_cast<size_t>(i)] = i * 0.125 - 3;
  return h;
}

std::vector<std::string> lines(const std::string& cp932) { return platform::splitCp932Lines(cp932); }

TEST(CombinedProfileCsv, ColumnsOfNameHeaderAndElevations) {
  core::typERDHeader a = header(100, "T");
  a.StartKP = 12.3;
  a.Lane = 1;
  a.RangeStart = 1.0;  // no start KP would drop the range; with one it follows
  core::typERDHeader b = header(200, "say \"hi\", ok");
  b.ShortName[1] = "RElev";
  // Each column is one profile: its name, its twelve ERD header lines, then its elevations; with a
  // limit of 0, only the given profiles appear.
  const std::string bytes = combinedProfileCsv({{"A", &a}, {"B", &b}}, 0);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  const std::vector<std::string> rows = lines(bytes);
  // There are 12 header rows plus the longer profile's 200 samples; rows 112 onward carry only b,
  // so A's column is empty there.
  ASSERT_EQ(rows.size(), 212u);
  const std::string sizes = "\"      1,    100,    100,      1,      5, 0.250000    ,     -1,\"";
  // Quotes inside a field are doubled, as in b's title.
  const std::vector<std::string> head{"\"A\",\"B\"",
                                      "\"ERDFILEV2.00\",\"ERDFILEV2.00\"",
                                      sizes + ",\"      1,    200,    200,      1,      5, 0.250000    ,     -1,\"",
                                      "\"TITLE   T｜12.30000++｜1.00000,-99999\",\"TITLE   say \"\"hi\"\", ok\"",
                                      "\"SHORTNAMLElev.\",\"SHORTNAMRElev\"",
                                      "\"LONGNAMELeft Elevation\",\"LONGNAMERight Elevation\"",
                                      "\"UNITSNAMmm\",\"UNITSNAMmm\"",
                                      "\"GENNAME Distance\",\"GENNAME Distance\"",
                                      "\"XLABEL  Elevation\",\"XLABEL  Elevation\"",
                                      "\"XUNITS  m\",\"XUNITS  m\"",
                                      "\"FORMAT  (G14.6)\",\"FORMAT  (G14.6)\"",
                                      "\"END\",\"END\""};
  for (size_t r = 0; r < head.size(); ++r) EXPECT_EQ(rows[r], head[r]) << "row " << r + 1;
  EXPECT_EQ(rows[12], "-2.87500000,-2.87500000");
  EXPECT_EQ(rows[111], "9.50000000,9.50000000");
  for (size_t r = 112; r < 212; ++r) ASSERT_EQ(rows[r].front(), ',') << "row " << r + 1;
  EXPECT_EQ(rows[211], ",22.00000000");

  // A fixed number of columns pads every line with the missing columns' commas.
  const std::vector<std::string> padded = lines(combinedProfileCsv({{"A", &a}, {"B", &b}}, 5));
  for (const std::string& row : padded) ASSERT_TRUE(row.ends_with(",,,")) << row;
  EXPECT_EQ(padded[0], "\"A\",\"B\",,,");
}

class ProfileExport : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    add({profileFile("A.ERD"), profileFile("b.erd"), profileFile("c.erd")});
    core::gGeneral.CSV出力プロファイル数制限 = 0;
  }
  // CSV出力プロファイル数制限 is a global that one test sets to 2, so it is reset at both ends of every test.
  void TearDown() override { core::gGeneral.CSV出力プロファイル数制限 = 0; }
  void select(std::initializer_list<int> rows) {
    page().lstProfile->clearSelection();
    for (int row : rows) page().lstProfile->item(row)->setSelected(true);
  }
  // Answers the output-format dialog: option `layout - 1` and OK, or Cancel for layout 0.
  void whenFormatAsked(int layout) {
    // cmdProfileEdit_Click blocks in the modal format dialog. A zero-delay timer runs inside that
    // dialog's event loop, so it finds the dialog as the active modal widget. Layout 1 picks one
    // ERD file per profile, and layout 2 picks the combined CSV.
    QTimer::singleShot(0, [layout] {
      auto* dialog = qobject_cast<mainwindow::OutputFormatDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->objectName(), "frmファイル出力形式v2");
      if (layout == 0) return dialog->cmdCancel->click();
      dialog->optExport[layout - 1]->setChecked(true);
      dialog->cmdOK->click();
    });
  }
};

TEST_F(ProfileExport, ErdFilesPerProfileReadBackUnchanged) {
  const std::string out = files.file("out");
  std::filesystem::create_directories(out);
  // A file already named A_(001).ERD makes the export take the next number: A goes to A_(002).ERD
  // and the existing file is left as it was, while c takes (001).
  testing_support::writeFile(out + "/A_(001).ERD", "taken");
  select({0, 2});
  whenFormatAsked(1);
  messages.chooseFiles({out});
  cmdProfileEdit_Click(*top, 2);

  ASSERT_EQ(messages.fileDialogs().size(), 1u);
  EXPECT_EQ(messages.fileDialogs().back().kind, platform::FileDialogRequest::Kind::Folder);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "データ保存");
  EXPECT_EQ(messages.last().text, "ERDファイルを保存しました。 \n\n保存先：" + out);
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "ERDファイル保存"), out);
  EXPECT_EQ(testing_support::readFile(out + "/A_(001).ERD"), "taken");
  // List rows 0 and 2 are profiles 1 and 3, since Profiles is 1-based.
  for (const auto& [file, k] : std::vector<std::pair<std::string, int>>{{"A_(002).ERD", 1}, {"c_(001).ERD", 3}}) {
    SCOPED_TRACE(file);
    core::typERDHeader read;
    ASSERT_TRUE(core::ReadERD(out + "/" + file, read));
    const core::typERDHeader& registered = project().Profiles[static_cast<size_t>(k)].ERDHeader;
    EXPECT_EQ(read.Elevations, registered.Elevations);
    EXPECT_EQ(read.Title, registered.Title);
    EXPECT_EQ(read.StartKP, registered.StartKP);
    EXPECT_EQ(read.RangeEnd, registered.RangeEnd);
    EXPECT_EQ(read.Step, registered.Step);
  }
  // The next export starts in the remembered folder.
  whenFormatAsked(1);
  // Cancelling the folder dialog here only checks where it opens.
  messages.cancelFileDialog();
  cmdProfileEdit_Click(*top, 2);
  EXPECT_EQ(messages.fileDialogs().back().initialFolder, out);
}

// A profile that cannot be written does not stop the others: the export goes on and names it at
// the end with the system's reason. Here the disk takes no file as large as the long profile's.
class ProfileExportOfALongProfile : public ProfileExport {
 protected:
  void SetUp() override {
    // Calls the base fixture's SetUp directly, skipping ProfileExport's, so the long profile can
    // sit third among four; the column limit is reset here because ProfileExport::SetUp no longer
    // does it.
    ProfileWindowTest::SetUp();
    core::gGeneral.CSV出力プロファイル数制限 = 0;
    core::typERDHeader longer = header(2000, "long");
    longer.StorageCode = 5;
    const std::string path = files.file("long.erd");
    ASSERT_TRUE(core::WriteERD(path, longer));
    ASSERT_TRUE(add({profileFile("A.ERD"), profileFile("b.erd"), path, profileFile("c.erd")}));
  }
};

TEST_F(ProfileExportOfALongProfile, AProfileThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
  select({0, 1, 2, 3});
  const std::string out = files.file("out");
  std::filesystem::create_directories(out);
  whenFormatAsked(1);
  messages.chooseFiles({out});
  {
    // The limit holds only inside this block, so the checks below read files normally.
    testing_support::FileSizeLimit disk(8192);
    page().cmdProfileEdit[2]->click();
  }

  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(out)) written.push_back(entry.path().filename());
  std::sort(written.begin(), written.end());
  // The long profile's file is absent, not left partly written.
  EXPECT_EQ(written, (std::vector<std::string>{"A_(001).ERD", "b_(001).ERD", "c_(001).ERD"}));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "データ保存");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  // The save notice comes first, then the failure part, which names the profile, the system's
  // reason and the path the file would have had.
  EXPECT_EQ(messages.last().text,
            "ERDファイルを保存しました。 \n\n保存先：" + out +
                "\n\n次のプロファイルは書き出せませんでした。\n\nプロファイル名：long"
                "\nファイルを作成できませんでした。（Write error: File too large）\nファイル名：" +
                out + "/long_(001).ERD");
  // Only the profiles written out are held by a file of the user's now.
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(project().Profiles[static_cast<size_t>(k)].Held.Written.HeaderLines.empty(), k == 3) << k;
}

// When no chosen profile can be written the box claims no save: it names every profile with the
// system's reason, and no file is left in the folder.
TEST_F(ProfileExport, WhenNoProfileCanBeWrittenTheBoxSaysNothingWasSaved) {
  select({0, 1, 2});
  const std::string out = files.file("out");
  std::filesystem::create_directories(out);
  whenFormatAsked(1);
  messages.chooseFiles({out});
  ASSERT_TRUE(page().cmdProfileEdit[2]->isEnabled());
  {
    testing_support::FileSizeLimit disk(100);  // less than any profile's header
    page().cmdProfileEdit[2]->click();
  }

  // Nothing was written, so the title is the warning one and the save notice is left out; the
  // profiles are named in selection order.
  EXPECT_TRUE(std::filesystem::is_empty(out));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  std::string expected = "次のプロファイルは書き出せませんでした。";
  for (const std::string name : {"A", "b", "c"})
    expected += "\n\nプロファイル名：" + name +
                "\nファイルを作成できませんでした。（Write error: File too large）\nファイル名：" + out + "/" + name +
                "_(001).ERD";
  EXPECT_EQ(messages.last().text, expected);
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(project().Profiles[static_cast<size_t>(k)].Held.Written.HeaderLines.empty()) << k;
}

TEST_F(ProfileExport, CombinedCsvReadsBackAndHonoursTheColumnLimit) {
  select({0, 1, 2});
  // With three selected and a limit of 2, only A and b get columns.
  core::gGeneral.CSV出力プロファイル数制限 = 2;
  whenFormatAsked(2);
  const std::string file = files.file("all.CSV");
  messages.chooseFiles({file});
  cmdProfileEdit_Click(*top, 2);

  const platform::FileDialogRequest& request = messages.fileDialogs().back();
  EXPECT_EQ(request.kind, platform::FileDialogRequest::Kind::Save);
  // The suggested name is Profile_ plus a 14-character stamp plus .CSV, checked by length only.
  EXPECT_TRUE(request.fileName.starts_with("Profile_") && request.fileName.ends_with(".CSV"));
  EXPECT_EQ(request.fileName.size(), std::string("Profile_YYYYMMDDHHNNSS.CSV").size());
  EXPECT_EQ(request.filter, "データファイル (*.CSV)|*.CSV|すべてのファイル (*.*)|*.*");
  ASSERT_EQ(messages.count(), 1u);
  // The message and the remembered folder give the file's folder, under the same key as the ERD
  // export.
  EXPECT_EQ(messages.last().text, "CSVファイルを保存しました。 \n\n保存先：" + files.path());
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "ERDファイル保存"), files.path());

  // Two columns (the limit), each reading back as its profile.
  const std::vector<std::string> rows = lines(testing_support::readFile(file));
  ASSERT_EQ(rows.size(), 12u + 8u);
  for (int column = 0; column < 2; ++column) {
    const core::typERDHeader& h = project().Profiles[static_cast<size_t>(column + 1)].ERDHeader;
    std::vector<std::string> fields;
    int count = 0;
    core::uToken(rows[0], ",", fields, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(fields[static_cast<size_t>(column)], column == 0 ? "A" : "b");
    for (int i = 1; i <= h.NumSamples; ++i) {
      // Row 0 holds the names and row 11+i holds sample i, so sample 1 is on row 12, right after
      // the header.
      core::uToken(rows[static_cast<size_t>(11 + i)], ",", fields, count);
      // Read back through core::uCDbl, each value must equal the stored one exactly.
      EXPECT_EQ(core::uCDbl(fields[static_cast<size_t>(column)]), h.Elevations[static_cast<size_t>(i)]) << i;
    }
  }
}

TEST_F(ProfileExport, NothingIsWrittenWithoutSelectionOrAfterCancel) {
  page().lstProfile->clearSelection();
  // With no selection, the command returns before any file dialog.
  cmdProfileEdit_Click(*top, 2);
  EXPECT_TRUE(messages.fileDialogs().empty());
  select({0});
  // Cancelling the format dialog also ends before the file dialog and shows no message.
  whenFormatAsked(0);
  cmdProfileEdit_Click(*top, 2);
  EXPECT_TRUE(messages.fileDialogs().empty());
  EXPECT_EQ(messages.count(), 0u);
  // A cancelled file dialog ends quietly too.
  whenFormatAsked(2);
  messages.cancelFileDialog();
  cmdProfileEdit_Click(*top, 2);
  EXPECT_EQ(messages.count(), 0u);
}

}  // namespace
