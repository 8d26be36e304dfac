#include "pages/filter_registration.h"

#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/erd_file.h"
#include "core/file_templates.h"
#include "core/plain_names.h"
#include "core/profile_writes.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "core/unwritable_text.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"
#include "pages/filter_driver.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "profiles/header_editor.h"
#include "profiles/profile_choice_dialogs.h"
#include "profiles/profile_globals.h"
#include "profiles/profile_registration.h"
#include "profiles/temporary_profiles.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace pages {

using mainwindow::frmTop;
using profiles::gProfileChoice;

namespace {

// Every occurrence of `find` (exact letters) replaced by `replacement`; an empty `find` changes nothing.
std::string replaceEvery(std::string text, const std::string& find, const std::string& replacement) {
  if (find.empty()) return text;
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replacement.size()))
    text.replace(at, find.size(), replacement);
  return text;
}

// Every profile of the project as the choice, in project order; false (after the register
// dialog's warning) when there are more than one choice holds.
bool chooseEveryProfile(frmTop& top) {
  const int count = top.page1->lstProfile->count();
  if (count > profiles::kMaxChosenProfiles) {
    platform::msgBox("同時に登録できるプロファイル数は５０個までです。\n\n調整してください。", platform::Buttons::OK,
                     platform::Icon::Exclamation, "プロファイル登録");
    return false;
  }
  for (int i = 0; i < count; ++i) {
    gProfileChoice.Numbers[static_cast<size_t>(51 + i)] = i + 1;
    gProfileChoice.Texts[static_cast<size_t>(51 + i)] = top.page1->lstProfile->item(i)->text().toStdString();
  }
  gProfileChoice.Numbers[50] = count;
  mainwindow::gDialogCancel = 0;
  return true;
}

// The chosen profile p when it holds a filter result; null when the computation could not make one,
// as such a result cannot become a profile.
const core::typProfile* filteredProfile(frmTop& top, int p) {
  const core::typProfile* profile = profileAt(top, p);
  if (profile && profile->Analysis.Filter.Valid && profile->Analysis.FilterCount >= 1 &&
      profile->Analysis.Filter.Values.size() > static_cast<size_t>(profile->Analysis.FilterCount))
    return profile;
  return nullptr;
}

}  // namespace

void cmdProfile登録_Click(frmTop& top, int index) {
  reportingFailures("cmdProfile登録_Click", [&] {
    mainwindow::FilterPage& page = *top.page2;
    const std::string titleBase = core::Trim(page.txtTitle移動平均->text().toStdString());
    // The title box gives every new profile its title: a title its file cannot hold is refused before anything else.
    if (profiles::refuseTitleBar(titleBase) || core::refuseUnwritable("タイトル", titleBase)) {
      platform::uSetFocus(page.txtTitle移動平均);
      return;
    }
    const FilterProcessName process = filterProcessName(top);
    // The IRI and slope results are always named in the default form.
    profiles::RegisteredNameForm form;
    form.processSuffix = process.suffix;
    form.processCode = process.code + process.cut;
    if (process.bandKind)
      form.fileTemplate = core::uDateMacro(core::GetIniPath(core::settingsFilePath(), "FileExportName", "Filter"));

    if (index == 0) {
      profiles::showProfileRegisterDialog(top, form);
    } else if (!chooseEveryProfile(top)) {
      return;
    }
    if (mainwindow::gDialogCancel != 0) return;
    // The register dialog's check boxes choose the parts of the default form; "all" takes both.
    if (index == 0) {
      form.withProcess = gProfileChoice.Numbers[1] != 0;
      form.withTime = gProfileChoice.Numbers[2] != 0;
    }

    // The chosen profiles' results, valid ones reused; a refused option has shown its own message and
    // ends the command. A profile too short for the filter is named at the end.
    const int count = gProfileChoice.Numbers[50];
    std::vector<int> numbers;
    for (int k = 1; k <= count; ++k) numbers.push_back(gProfileChoice.Numbers[static_cast<size_t>(50 + k)]);
    std::vector<FilterLeftOut> leftOut;
    if (!Cal_フィルター処理(top, numbers, false, &leftOut)) return;

    std::string currentTitle;
    if (const core::typProfile* current = profileAt(top, page.lstFilter->currentRow() + 1))
      currentTitle = current->ERDHeader.Title;

    // The files are written into a folder of this command's own, removed with them at the end.
    profiles::TemporaryProfileFolder temp("register");
    // A profile whose file cannot be written is named at the end; the others are registered.
    core::ProfileWrites writes;
    for (int k = 1; k <= count; ++k) {
      const int p = gProfileChoice.Numbers[static_cast<size_t>(50 + k)];
      const std::string& name = gProfileChoice.Texts[static_cast<size_t>(50 + k)];
      const auto tooShort =
          std::find_if(leftOut.begin(), leftOut.end(), [p](const FilterLeftOut& f) { return f.number == p; });
      if (tooShort != leftOut.end()) {
        writes.leaveOut(name, filterTooShortReason(*tooShort));
        continue;
      }
      const core::typProfile* profile = filteredProfile(top, p);
      if (!profile) {
        writes.leaveOut(name, "フィルター処理の結果がありません。");
        continue;
      }

      const std::string newName = profiles::registeredProfileName(
          name, form, core::formatDateTime(core::currentLocalDateTime(), "YYYYMMDDHHNNSS"));
      if (!core::isPlainFileName(newName + ".ERD")) {
        platform::msgBox(
            "プロファイル名として使用できない名前です。\nプロファイル名：" + newName + "\n\n確認してください。",
            platform::Buttons::OK, platform::Icon::Exclamation, "警告");
        break;
      }

      const core::typProfileAnalysis& analysis = profile->Analysis;
      core::typERDHeader record = profile->ERDHeader;
      record.NumSamples = analysis.FilterCount;
      record.Elevations.assign(analysis.Filter.Values.begin(),
                               analysis.Filter.Values.begin() + analysis.FilterCount + 1);
      record.Title = replaceEvery(titleBase, currentTitle, profile->ERDHeader.Title);
      const std::string path = temp.file(newName + ".ERD");
      if (writes.attemptOwnFile(name, [&] { core::WriteERD(path, record); }))
        profiles::AddProfileList(top, 1, {std::string(), path}, true);
    }
    writes.showEnd({}, core::kNotRegisteredHeading);
  });
}

void installFilterRegistration(frmTop& top) {
  frmTop* window = &top;
  for (int index = 0; index <= 1; ++index)
    QObject::connect(top.cmdProfile登録[index], &QPushButton::clicked, &top,
                     [window, index] { cmdProfile登録_Click(*window, index); });
}

}  // namespace pages
