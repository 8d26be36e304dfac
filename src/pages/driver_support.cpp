/*
 * Holds the helpers the computation drivers share. Profile numbers are 1-based indexes into the
 * loaded project's Profiles vector. profilesToProcess turns a list's selection into such numbers
 * through profileOfEntry, which matches entry text against the profile list, and it drops any
 * number that profileAt rejects. The progress lines, the convergence limits (read from the
 * settings file at every call) and the failure box are thin wrappers over core and platform
 * routines.
 */
#include "pages/driver_support.h"

#include "core/app_globals.h"
#include "core/checked_math.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <QLabel>
#include <QListWidget>

namespace pages {

core::typProfile* profileAt(mainwindow::frmTop& top, int k) {
  core::typProject& project = top.loadedProject;
  // Both ProfileCount and the vector's size bound k, so a count larger than the vector still
  // yields nullptr. Index 0 is never returned.
  if (k < 1 || k > project.ProfileCount || k >= static_cast<int>(project.Profiles.size())) return nullptr;
  return &project.Profiles[static_cast<size_t>(k)];
}

std::vector<int> profilesToProcess(mainwindow::frmTop& top, const QListWidget* list) {
  std::vector<int> numbers;
  if (!list) {
    for (int k = 1; k <= top.loadedProject.ProfileCount; ++k)
      if (profileAt(top, k)) numbers.push_back(k);
    return numbers;
  }
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  // The loop below reads positions and texts from index 1 up to count.
  platform::subGetSelectList(list, count, positions, texts);
  for (int j = 1; j <= count; ++j) {
    const int k = profileOfEntry(top, list, positions[static_cast<size_t>(j)], texts[static_cast<size_t>(j)]);
    if (profileAt(top, k)) numbers.push_back(k);
  }
  return numbers;
}

int profileOfEntry(mainwindow::frmTop& top, const QListWidget* list, int position, const std::string& text) {
  // A page list may keep its own order: its entries name their profiles by the profile list's text.
  const QListWidget* profileList = top.page1 ? top.page1->lstProfile : nullptr;
  // Without a profile list, or when the list is the profile list itself, the 1-based position
  // already is the profile number.
  if (!profileList || list == profileList) return position;
  const QString name = QString::fromStdString(text);
  for (int row = 0; row < profileList->count(); ++row)
    if (profileList->item(row)->text() == name) return row + 1;
  return position;
}

std::string profileName(mainwindow::frmTop& top, int k) {
  const QListWidget* profileList = top.page1 ? top.page1->lstProfile : nullptr;
  // The same shift applies here: profile k is row k - 1.
  if (profileList && k >= 1 && k <= profileList->count()) return profileList->item(k - 1)->text().toStdString();
  const core::typProfile* p = profileAt(top, k);
  return p ? core::flGetFileNameNonExt(p->FileName) : std::string();
}

void setProgressLine(mainwindow::frmTop& top, int line, const std::string& text) {
  if (QLabel* label = top.lblProgress[line]) label->setText(QString::fromStdString(text));
  // Lets the label repaint during a long run; other queued events also run before the caller
  // continues.
  platform::doEvents();
}

ConvergenceLimits readConvergenceLimits() {
  ConvergenceLimits limits;
  const std::string file = core::settingsFilePath();
  const std::string ratio = core::GetIniPath(file, "収束判定値", "標準偏差比");
  if (!ratio.empty()) limits.ratio = core::uCDbl(ratio);
  const std::string passes = core::GetIniPath(file, "収束判定値", "最大収束回数");
  if (!passes.empty()) limits.maxPasses = core::uCLng(passes);
  return limits;
}

bool convergenceLimitsUsable(const ConvergenceLimits& limits) {
  if (limits.maxPasses >= 1) return true;
  platform::msgBox(
      "最大収束回数は 1 以上で指定して下さい。\n[収束判定値] ファイル名：" + core::gIniFile + "\n\n確認してください。",
      platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  return false;
}

void showHandlerFailure(const char* handler) { core::ShowErrorBox(handler); }

int roundHalfEven(double x) { return core::toLong(x); }

}  // namespace pages
