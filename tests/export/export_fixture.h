#pragma once
// The analysis window with the export command installed, a documents folder and an output folder
// of the test, and readers of the written files.
#include "export/export_command.h"
#include "export/page_tables.h"
#include "mainwindow/output_format_dialogs.h"
#include "pages/analysis_window_fixture.h"
#include "profiles/profile_choice_dialogs.h"
#include "platform/cp932.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <regex>

// Answers the next output-format dialog, which must be the one of that name: option `layout - 1`
// and OK, or Cancel for layout 0.
inline void whenFormatAsked(int layout, const char* dialogName) {
  const std::string name = dialogName;
  QTimer::singleShot(0, [layout, name] {
    auto* dialog = qobject_cast<mainwindow::OutputFormatDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName().toStdString(), name);
    if (layout == 0) return dialog->cmdCancel->click();
    dialog->optExport[layout - 1]->setChecked(true);
    dialog->cmdOK->click();
  });
}

class ExportTest : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    core::gMyDocumentsPath = work.path() + "/documents";
    std::filesystem::create_directories(core::gMyDocumentsPath);
    out = files.path() + "/out";
    std::filesystem::create_directories(out);
    exporting::installExportCommand(*top);
    graph::gAxisView = {};
  }

  void TearDown() override {
    graph::gAxisView = {};
    core::gGeneral = core::typGeneral{};
    AnalysisWindowTest::TearDown();
  }

  // Answers the profile-output dialog with the rows (0-based) and the form (0 ERD, 1 CSV), or
  // cancels it when no row is given. The filter run before it lets events through, so the answer
  // waits for the dialog to be shown.
  void whenChoiceAsked(std::vector<int> rows, int form) {
    auto* timer = new QTimer(top.get());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, rows, form] {
      auto* dialog = dynamic_cast<profiles::frmプロファイル出力*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer->stop();
      timer->deleteLater();
      if (rows.empty()) return dialog->cmdCancel->click();
      dialog->optExport[form]->setChecked(true);
      dialog->lstFilter->clearSelection();
      for (int row : rows) dialog->lstFilter->item(row)->setSelected(true);
      dialog->cmdOK->click();
    });
    timer->start();
  }

  // The next folder chooser answers with the output folder.
  void chooseOut() { messages.chooseFiles({out + "/ignored.Dummy"}); }

  // The shipped settings, whose display options draw the pages' graphs (a page's run enables its
  // export only when it drew), with the file-name template of one kind of export.
  void writeShippedSettingsWith(const std::string& kind, const std::string& fileNameTemplate) {
    std::filesystem::copy_file(std::string(RESOURCES_DIR) + "/KORVELPREC.ini", core::settingsFilePath(),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(platform::iniWrite(core::settingsFilePath(), "FileExportName", kind, fileNameTemplate));
  }

  // Runs a page as the user does: the rows chosen in its list (each click handled by the page),
  // then its 実行 button pressed, which the choice enables.
  void runPage(QListWidget* list, std::initializer_list<int> rows, QPushButton* go) {
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
    ASSERT_TRUE(go->isEnabled()) << go->objectName().toStdString();
    go->click();
  }

  // Presses a page's export button, which the user finds enabled after the page's run.
  void pressExport(int button) {
    ASSERT_TRUE(top->cmdMakeErd[button]->isEnabled()) << "export button " << button;
    top->cmdMakeErd[button]->click();
  }

  // File names of the output folder, sorted, with every 14-digit time stamp written as "@".
  std::vector<std::string> outNames() const {
    std::vector<std::string> names;
    static const std::regex stamp("[0-9]{14}");
    for (const auto& entry : std::filesystem::directory_iterator(out))
      names.push_back(std::regex_replace(entry.path().filename().string(), stamp, "@"));
    std::sort(names.begin(), names.end());
    return names;
  }

  // The lines of a CP932 file written under the output folder (file name with its stamp as "@").
  std::vector<std::string> outLines(const std::string& name) const {
    static const std::regex stamp("[0-9]{14}");
    for (const auto& entry : std::filesystem::directory_iterator(out))
      if (std::regex_replace(entry.path().filename().string(), stamp, "@") == name)
        return platform::splitCp932Lines(testing_support::readFile(entry.path().string()));
    ADD_FAILURE() << "no file " << name;
    return {};
  }

  std::string outBytes(const std::string& name) const {
    for (const auto& entry : std::filesystem::directory_iterator(out))
      if (entry.path().filename().string() == name) return testing_support::readFile(entry.path().string());
    ADD_FAILURE() << "no file " << name;
    return {};
  }

  // An ERD file of the output folder read back.
  core::typERDHeader readOut(const std::string& name) const {
    core::typERDHeader h;
    static const std::regex stamp("[0-9]{14}");
    for (const auto& entry : std::filesystem::directory_iterator(out))
      if (std::regex_replace(entry.path().filename().string(), stamp, "@") == name) {
        EXPECT_TRUE(core::ReadERD(entry.path().string(), h));
        return h;
      }
    ADD_FAILURE() << "no file " << name;
    return h;
  }

  std::string out;
};
