#pragma once
// A main window opened as at start-up with the header-panel routines installed, a work root in a
// temporary folder, small palettes and a Profile page redraw that counts its calls.
#include "core/app_globals.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "core/startup.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "profiles/header_panel.h"
#include "profiles/profile_list_commands.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_registration.h"
#include "profiles/project_commands.h"
#include "support/message_recorder.h"
#include "support/short_profiles.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ProfileWindowTest : public ::testing::Test {
 protected:
  // Palette 1: red, green, blue; palette 2: two greys.
  static constexpr int kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kGrey1 = 0x404040, kGrey2 = 0x808080;

  void SetUp() override {
    core::gUserLocalPath = work.path() + "/Veltrane";
    core::gTempPath = core::gUserLocalPath + "/Temp";
    std::filesystem::create_directories(core::gTempPath);
    core::gAppPath = work.path() + "/app";
    core::gPaletteCount1 = 3;
    core::gPalette1 = {0, kRed, kGreen, kBlue};
    core::gPaletteCount2 = 2;
    core::gPalette2 = {0, kGrey1, kGrey2};
    core::gProjectData = core::typProject{};
    core::gProjectData.Profiles.resize(1);
    core::gModified = false;
    core::gCurProfile = -1;
    // The pages keep the display options read last when their key is missing: none from another test.
    core::g表示オプション = core::typGraphOptionSet{};
    top = std::make_unique<mainwindow::frmTop>();
    mainwindow::frmTop* window = top.get();
    top->routines.ReDraw_Profile = [this] { ++redraws; };
    top->routines.get緒元情報 = [window](int k) {
      profiles::get緒元情報(*window, profiles::loadedProject(*window).Profiles[static_cast<size_t>(k)]);
    };
    top->routines.get位置情報 = [window] { return profiles::get位置情報(*window); };
    top->Form_Load();
    // The Profile page's command buttons run their command, as the page (a module above this one)
    // connects them at start-up.
    for (int i : page().cmdProfileEdit.indexes())
      QObject::connect(page().cmdProfileEdit[i], &QPushButton::clicked, top.get(),
                       [window, i] { profiles::cmdProfileEdit_Click(*window, i); });
    redraws = 0;
  }

  // What a click on a row of the Profile page's list does: the row's profile selected, made
  // current and shown in the header panel.
  void select(int row) {
    top->EventStopLocal = true;
    page().lstProfile->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    top->EventStopLocal = false;
    core::gCurProfile = row + 1;
    profiles::Disp緒元情報(*top, project().Profiles[static_cast<size_t>(row) + 1]);
  }

  // The fixture profile files, copied into a folder of the test so that their names can be chosen.
  std::string profileFile(const std::string& fixtureName, const std::string& asName = {}) {
    const std::string target = files.file(asName.empty() ? fixtureName : asName);
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::filesystem::copy_file(testing_support::fixture("profiles/" + fixtureName), target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
  }

  bool add(const std::vector<std::string>& paths, bool askReplace = true) {
    std::vector<std::string> indexed{std::string()};
    indexed.insert(indexed.end(), paths.begin(), paths.end());
    return profiles::AddProfileList(*top, static_cast<int>(paths.size()), indexed, askReplace);
  }

  // Registers the roads, the 10 m run and the profiles of 1, 2 and 3 samples of the short-profile
  // set (rows testing_support::kRoad1 to kThree), with no message left over.
  void addShortProfileSet() {
    ASSERT_TRUE(add(testing_support::writeShortProfileSet(files.path())));
    messages.clear();
  }

  // Opens the tool through the Tools menu, which fills gToolProfiles first, and runs `body` on the
  // window while it is open (shown, not modal). A menu item that opens no window fails the test.
  template <class Window>
  void withTool(int menuIndex, const std::function<void(Window&)>& body) {
    bool ran = false;
    top->routines.showToolWindow = [&](int) {
      Window window(*top, top.get());
      window.show();
      body(window);
      ran = true;
    };
    top->mnuToolSub_Click(menuIndex);
    EXPECT_TRUE(ran) << "no tool window for menu item " << menuIndex;
  }

  core::typProject& project() { return profiles::loadedProject(*top); }
  mainwindow::ProfilePage& page() { return *top->page1; }

  std::vector<std::string> texts(const QListWidget* list) const { return profiles::listTexts(list); }

  std::string profileFolder() const { return core::gUserLocalPath + "/Project/Profile"; }
  std::vector<std::string> copies() const {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(profileFolder())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(profileFolder()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempFolder work;
  testing_support::TempFolder files;
  testing_support::MessageRecorder messages;
  std::unique_ptr<mainwindow::frmTop> top;
  int redraws = 0;
};

// A window test on a fresh project with the project menu (hidden in this edition) installed:
// menu(0) new, 1 open, 2 save, 3 save as, 5 rename; `store` a folder for the project files.
template <class WindowTest>
class WithProjectMenu : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    core::gProjectFile.clear();
    core::InitCreateFolder();
    profiles::installProjectCommands(*this->top);
  }
  void menu(int item) {
    QAction* action = this->top->mnuFileSub[item];
    ASSERT_TRUE(action && action->isEnabled());
    action->trigger();
  }
  testing_support::TempFolder store;
};
