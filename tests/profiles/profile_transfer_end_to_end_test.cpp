/*
 * Imports a blank-separated text profile through the modal import wizard and adds an ERD file,
 * then exports both profiles as ERD files and as one CSV file and reads each back against the
 * records in memory. Each modal dialog is driven by a zero-delay timer queued just before the call
 * that opens it, so the callback runs inside the dialog's own event loop and finds it as the
 * active modal widget. Both exports go through command 2 of the Profile page, and the
 * output-format dialog picks the layout each time.
 */
#include "profile_window_fixture.h"

#include "core/erd_file.h"
#include "core/text_routines.h"
#include "mainwindow/output_format_dialogs.h"
#include "platform/cp932.h"
#include "platform/text_file.h"
#include "profiles/profile_list_commands.h"
#include "profiles/profile_globals.h"
#include "profiles/text_import_wizard.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// A public text profile (blank-separated distance and elevation, 0.25 m) imported through the
// wizard and the public two-wheel-path ERD file added, then both written out as ERD files and as
// one CSV file and read back.
class ProfileTransfer : public ProfileWindowTest {
 protected:
  void SetUp() override {
    ProfileWindowTest::SetUp();
    top->page2->txtBandFilter[0]->setText("0");
  }
  // Queues the answer for the next output-format dialog; `layout` is 1-based, so 1 checks
  // optExport[0] (the ERD files, as used below) and 2 the CSV. An ASSERT inside the lambda only
  // returns from the lambda.
  void whenFormatAsked(int layout) {
    QTimer::singleShot(0, [layout] {
      auto* dialog = qobject_cast<mainwindow::OutputFormatDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->optExport[layout - 1]->setChecked(true);
      dialog->cmdOK->click();
    });
  }
  // Profiles are 1-based, so slot 0 of Profiles is never a loaded profile; k = 1 is the imported
  // one and k = 2 is basic.
  const core::typERDHeader& header(int k) { return project().Profiles[static_cast<size_t>(k)].ERDHeader; }
};

TEST_F(ProfileTransfer, PublicProfilesComeInAndGoOutUnchanged) {
  profiles::gImportFile = profileFile("profile_1.txt");
  // The timer must be set before timImport_Timer, which opens the wizard modally and blocks until
  // it closes.
  QTimer::singleShot(0, [] {
    auto* wizard = qobject_cast<profiles::frmImport*>(QApplication::activeModalWidget());
    ASSERT_NE(wizard, nullptr);
    // setChecked raises no click, so the click handler is called by hand for the one box left
    // checked (index 3).
    for (int i = 0; i < 5; ++i) wizard->chk区切文字[i]->setChecked(i == 3);
    wizard->chk区切文字_Click(3);
    const char* boxes[] = {"0.25", "", "", "2", "2"};
    for (int i = 0; i < 5; ++i) wizard->txt緒元[i]->setText(QString::fromUtf8(boxes[i]));
    wizard->cmdNext->click();
  });
  profiles::timImport_Timer(*top);
  // The streamed text is only evaluated on failure, that is, when some message exists.
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  ASSERT_TRUE(add({profileFile("../erd/basic.erd", "basic.erd")}));
  // The imported profile is listed with the "(001)" suffix and the ERD under its file stem.
  ASSERT_EQ(texts(page().lstProfile), (std::vector<std::string>{"profile_1(001)", "basic"}));
  // Elevations are indexed 1..NumSamples, so [2177] is the last sample of the imported profile.
  EXPECT_EQ(header(1).NumSamples, 2177);
  EXPECT_EQ(header(1).Step, 0.25);
  EXPECT_EQ(header(1).Elevations[1], 583.137);
  EXPECT_EQ(header(1).Elevations[2177], 583.0498);
  EXPECT_EQ(header(2).NumSamples, 25544);

  page().lstProfile->selectAll();
  const std::string erdFolder = files.file("erd-out");
  std::filesystem::create_directories(erdFolder);
  whenFormatAsked(1);
  messages.chooseFiles({erdFolder});
  profiles::cmdProfileEdit_Click(*top, 2);
  const std::string csvFile = files.file("all.CSV");
  whenFormatAsked(2);
  messages.chooseFiles({csvFile});
  profiles::cmdProfileEdit_Click(*top, 2);
  ASSERT_EQ(messages.count(), 2u);

  // The CSV is split as CP932 text; 12 rows precede the samples, and basic's 25544 samples set the
  // row count. Sample i sits in row 11 + i, so row 12 is sample 1.
  const std::vector<std::string> rows = platform::splitCp932Lines(testing_support::readFile(csvFile));
  ASSERT_EQ(rows.size(), 12u + 25544u);
  for (int k = 1; k <= 2; ++k) {
    const std::string name = k == 1 ? "profile_1(001)" : "basic";
    SCOPED_TRACE(name);
    core::typERDHeader read;
    ASSERT_TRUE(core::ReadERD(erdFolder + "/" + name + "_(001).ERD", read));
    // The ERD layout keeps six significant digits of an elevation and six decimals of the step:
    // the metric profile comes back exactly, the one converted from feet to that precision.
    if (k == 1) {
      EXPECT_EQ(read.Elevations, header(k).Elevations);
      EXPECT_EQ(read.Step, header(k).Step);
    } else {
      ASSERT_EQ(read.NumSamples, header(k).NumSamples);
      for (int i = 1; i <= read.NumSamples; ++i) {
        const double v = header(k).Elevations[static_cast<size_t>(i)];
        // The tolerance is 5e-6 relative but never below 5e-6 absolute; for v = 583.05 it allows
        // about 0.0029, which covers rounding to six significant digits (at most 0.0005).
        ASSERT_NEAR(read.Elevations[static_cast<size_t>(i)], v, 5e-6 * std::max(1.0, std::abs(v))) << i;
      }
      EXPECT_NEAR(read.Step, header(k).Step, 5e-7);
    }
    EXPECT_EQ(read.Title, header(k).Title);
    std::vector<std::string> fields;
    int count = 0;
    for (int i = 1; i <= header(k).NumSamples; ++i) {
      core::uToken(rows[static_cast<size_t>(11 + i)], ",", fields, count);
      // Column k - 1 holds profile k; only the first NumSamples rows are checked, so the blank
      // tail of the shorter profile is never read. The CSV must match to 5e-9, far tighter than
      // the ERD files.
      ASSERT_NEAR(core::uCDbl(fields[static_cast<size_t>(k - 1)]), header(k).Elevations[static_cast<size_t>(i)], 5e-9)
          << i;
    }
  }
}

}  // namespace
