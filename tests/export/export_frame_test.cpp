/*
 * Tests the export frame: token replacement in file-name templates, safe file names, the distance
 * column laid out from the display options, templates read from the settings file, file names
 * numbered within one run, the output-folder chooser and the report of a failed export. The unit
 * tests drive exporting functions directly, while the fixture tests build an ExportRun on the
 * analysis window and read results back through the faked message and file dialogs. The distance
 * cases write the global axis view, so they reset it at the end.
 */
#include "export_fixture.h"

#include "core/date_time.h"
#include "core/run_time_error.h"
#include "core/settings.h"

#include <fstream>

using exporting::DistanceColumn;
using exporting::ExportRun;
using exporting::OutputForm;

// Every occurrence is replaced whatever its case, and a value put in is never scanned again, so
// "P$(cutoff)$1" stays as it is; an unclosed token stays literal.
TEST(ExportNames, TokensAreReplacedEverywhereIgnoringCaseAndNeverInsideAValuePutIn) {
  const std::vector<exporting::TokenValue> tokens = {{"$(PROFILENAME)$", "P$(cutoff)$1"}, {"$(CUTOFF)$", "MAHP10"}};
  struct Case {
    const char* templ;
    const char* expected;
  };
  const Case cases[] = {
      {"$(PROFILENAME)$_$(CUTOFF)$", "P$(cutoff)$1_MAHP10"},
      {"$(profilename)$-$(Cutoff)$-$(PROFILENAME)$", "P$(cutoff)$1-MAHP10-P$(cutoff)$1"},
      {"fixed", "fixed"},
      {"$(PROFILENAME", "$(PROFILENAME"},
  };
  for (const Case& c : cases) EXPECT_EQ(exporting::replaceTokens(c.templ, tokens), c.expected) << c.templ;
}

TEST(ExportNames, SafeNamesKeepEveryFileInsideTheFolder) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // Slashes, reserved characters, the full-width bar and the tab each become "_", and "..", or an
  // empty name, becomes "_", so no name can reach the parent folder.
  const Case cases[] = {
      {"P01", "P01"}, {"a/b\\c", "a_b_c"},           {"../../etc", ".._.._etc"},  {"..", "_"},
      {"", "_"},      {"x:y*z?\"<>|", "x_y_z_____"}, {"路線｜上り", "路線_上り"}, {"tab\there", "tab_here"},
  };
  for (const Case& c : cases) EXPECT_EQ(exporting::safeFileName(c.name), c.expected) << c.name;
}

TEST(ExportDistance, RowsFollowTheDisplayOptions) {
  struct Case {
    int kpMode, unit, reversed;
    double startKp;
    int direction;
    const char* header;
    std::vector<std::string> distances;
    std::vector<int> sources;
  };
  // With a 0.1 m step and KP 10, five points give 10.00000 to 10.00040, since 0.1 m is 0.0001 km;
  // the distance modes start at 0 and rows and sources are 1-based.
  const Case cases[] = {
      {0, 0, 0, 10.0, 0, "Distance(KP)", {"10.00000", "10.00010", "10.00020", "10.00030", "10.00040"}, {1, 2, 3, 4, 5}},
      // Decreasing KP: the rows still run with ascending KP, the values from the last point to the first.
      {0, 1, 0, 10.0, 1, "Distance(KP)", {"9.99960", "9.99970", "9.99980", "9.99990", "10.00000"}, {5, 4, 3, 2, 1}},
      {0,
       0,
       0,
       core::kUnset,
       0,
       "Distance(KP)",
       {"0.00000", "0.00010", "0.00020", "0.00030", "0.00040"},
       {1, 2, 3, 4, 5}},
      {1, 0, 0, 10.0, 1, "Distance(m)", {"0.00000", "0.10000", "0.20000", "0.30000", "0.40000"}, {1, 2, 3, 4, 5}},
      {1, 1, 0, 10.0, 0, "Distance(km)", {"0.00000", "0.00010", "0.00020", "0.00030", "0.00040"}, {1, 2, 3, 4, 5}},
      {1, 0, 1, 10.0, 0, "Distance(m)", {"0.40000", "0.30000", "0.20000", "0.10000", "0.00000"}, {5, 4, 3, 2, 1}},
      // Both reversals: the largest KP first, holding the profile's first point.
      {0, 0, 1, 10.0, 1, "Distance(KP)", {"10.00000", "9.99990", "9.99980", "9.99970", "9.99960"}, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    graph::gAxisView.KP位置表示 = c.kpMode;
    graph::gAxisView.KP単位 = c.unit;
    graph::gAxisView.X軸反転 = c.reversed;
    core::typERDHeader h;
    h.Step = 0.1;
    h.StartKP = c.startKp;
    h.KPDirection = c.direction;
    const DistanceColumn column(h, 5);
    EXPECT_EQ(column.header(), c.header);
    for (int row = 1; row <= 5; ++row) {
      EXPECT_EQ(exporting::distanceText(column.distance(row)), c.distances[static_cast<size_t>(row - 1)])
          << c.header << " row " << row;
      EXPECT_EQ(column.source(row), c.sources[static_cast<size_t>(row - 1)]) << c.header << " row " << row;
    }
  }
  // Reset so that no later test inherits the last case's display options.
  graph::gAxisView = {};
}

using ExportFrame = ExportTest;

TEST_F(ExportFrame, TemplateIsReadOnceWithItsDateTokensAndTheDefaultAppliesWhenBlank) {
  writeSettings("[FileExportName]\nOctave= $(yyyy)$_$(PROFILENAME)$_$(OctaveNum)$ \n3波分解 =three\n");
  ExportRun run(*top, 1);
  run.readTemplate();
  const std::string year = core::formatDateTime(core::currentLocalDateTime(), "YYYY");
  // The blanks around the value are dropped, and $(OctaveNum)$ takes the "2" that the call pairs
  // with it.
  EXPECT_EQ(run.baseName("R1", "$(OctaveNum)$", "2", "default"), year + "_R1_2");
  ExportRun threeWave(*top, 6);
  threeWave.readTemplate();
  EXPECT_EQ(threeWave.fileTemplate, "three");
  // A value of blanks only counts as blank, so baseName falls back to the default it is given.
  writeSettings("[FileExportName]\nOctave=   \n");
  run.readTemplate();
  EXPECT_TRUE(run.templateBlank());
  EXPECT_EQ(run.baseName("R1", "$(OctaveNum)$", "2", "default"), "default");
}

TEST_F(ExportFrame, NamesWrittenTwiceByOneCommandGetNumberedAndOlderFilesAreReplaced) {
  testing_support::writeFile(out + "/old.CSV", "old\r\n");
  ExportRun run(*top, 0);
  run.folder = out;
  // Within one run, a repeated name gets "(001)", "(002)" and so on, but a file left from before,
  // such as old.CSV, is overwritten instead of numbered; every line ends in CR LF.
  EXPECT_EQ(run.writeCsv("same", {"a"}), out + "/same.CSV");
  EXPECT_EQ(run.writeCsv("same", {"b"}), out + "/same(001).CSV");
  EXPECT_EQ(run.writeCsv("same", {"c"}), out + "/same(002).CSV");
  EXPECT_EQ(run.writeCsv("old", {"new"}), out + "/old.CSV");
  // filePath passes the name through safeFileName before adding the folder and the extension.
  EXPECT_EQ(run.filePath("a/../../b", OutputForm::Erd), out + "/a_.._.._b.ERD");
  EXPECT_EQ(testing_support::readFile(out + "/same.CSV"), "a\r\n");
  EXPECT_EQ(testing_support::readFile(out + "/same(001).CSV"), "b\r\n");
  EXPECT_EQ(testing_support::readFile(out + "/old.CSV"), "new\r\n");
  // A name no file system takes (over 255 bytes) fails the command instead of writing elsewhere.
  EXPECT_THROW(run.filePath(std::string(300, 'x'), OutputForm::Csv), core::RunTimeError);
}

TEST_F(ExportFrame, FolderChooserStartsInDocumentsAndRefusesAFolderItCannotWrite) {
  ExportRun run(*top, 1);
  messages.chooseFiles({out + "/x.Dummy"});
  // The folder is the chosen path without its dummy file name, and success stores it only under
  // the key of that form.
  ASSERT_TRUE(run.chooseFolder(OutputForm::Erd));
  EXPECT_EQ(run.folder, out);
  EXPECT_EQ(messages.fileDialogs()[0].initialFolder, core::gMyDocumentsPath);
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "ERDファイル保存"), out);
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "CSVファイル保存"), "");

  // A "folder" that is a file cannot take new files, whoever runs the program.
  testing_support::writeFile(out + "/plain", "x");
  // Failure shows one warning naming the path and keeps the stored folder, from which the next
  // dialog starts.
  messages.chooseFiles({out + "/plain/x.Dummy"});
  EXPECT_FALSE(run.chooseFolder(OutputForm::Erd));
  EXPECT_EQ(messages.fileDialogs()[1].initialFolder, out);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "警告");
  EXPECT_NE(messages.last().text.find(out + "/plain"), std::string::npos);
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "ERDファイル保存"), out);

  // A cancelled dialog returns false without any message.
  messages.cancelFileDialog();
  EXPECT_FALSE(run.chooseFolder(OutputForm::Csv));
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_EQ(core::Read前回値("CommonDialogPath", "CSVファイル保存"), "");
}

TEST_F(ExportFrame, AButtonWithoutAnExportDoesNothingAndAFailureIsReportedWithTheCommandName) {
  // Button 9 has no export, so neither a message nor a dialog appears.
  exporting::cmdMakeErd_Click(*top, 9);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_TRUE(messages.fileDialogs().empty());

  // A profile whose reduced bands were never computed: the export stops with the critical box.
  addRoads(1, 300, 0.25);
  select(top->page4->lstバンド別低減, {0});
  top->page4->txt_バンド別低減ライン[2]->setText("0.5");
  top->optExport[7]->setChecked(true);
  chooseOut();
  Q_EMIT top->cmdMakeErd[2]->clicked();
  // The critical box carries the application title and the command name on a line of its own, and
  // no file is left behind.
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_EQ(messages.last().title, core::kAppTitle);
  EXPECT_NE(messages.last().text.find("\ncmdMakeErd_Click"), std::string::npos);
  EXPECT_TRUE(outNames().empty());
}
