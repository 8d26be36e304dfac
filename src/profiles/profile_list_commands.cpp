/*
 * Runs the commands beside the Profile page list. cmdProfileEdit_Click commits unsaved header
 * edits, then dispatches by index to add, export, rename or remove. Adding sends a lone text file
 * to the import wizard and everything else to AddProfileList with a refusal text per file.
 * Exporting writes one ERD file per selected profile, or one combined CSV. Renaming and removing
 * change the profile copies in the profile folder and the loaded project's records, then refill
 * the page lists with EventStopLocal set; removal uses refreshTable and refreshPage to decide what
 * each page clears.
 */
#include "profiles/profile_list_commands.h"

#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/erd_file.h"
#include "core/file_templates.h"
#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/profile_writes.h"
#include "core/project_records.h"
#include "core/record_housekeeping.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "core/unwritable_text.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/output_format_dialogs.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "platform/file_dialog.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/working_directory.h"
#include "platform/qt/form_routines.h"
#include "platform/text_file.h"
#include "profiles/profile_lists.h"
#include "core/plain_names.h"
#include "profiles/header_panel.h"
#include "profiles/profile_export.h"
#include "profiles/profile_registration.h"
#include "profiles/text_import_wizard.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include <algorithm>

#include <filesystem>
#include <system_error>

namespace profiles {
namespace {

using mainwindow::ControlArray;
using mainwindow::frmTop;
using mainwindow::GraphPicture;

// Settings section and keys under which the last folders of the add and save dialogs are
// remembered.
constexpr const char* kDialogSection = "CommonDialogPath";
constexpr const char* kAddFolderKey = "ERDファイル追加";
constexpr const char* kSaveFolderKey = "ERDファイル保存";

using platform::WorkingDirectoryGuard;

// Shows kNotAvailable in an information box.
void notAvailable() { platform::msgBox(kNotAvailable, platform::Buttons::OK, platform::Icon::Information, ""); }

// True when any entry matches the name by uStrEqual; false for an empty list.
bool isNamed(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (core::uStrEqual(n, name)) return true;
  return false;
}

// ---- "ERD追加"

constexpr const char* kNotErdChosenWithOthers =
    "ERDファイルではないため、登録しませんでした。\n"
    "テキストファイル（CSV・TXT）は、このファイルだけを選んで「ERD追加」を押すと、テキスト ファイル "
    "ウィザードで取り込めます。";

void addProfileFiles(frmTop& top) {
  std::string folder = core::Read前回値(kDialogSection, kAddFolderKey);
  // A remembered folder that flSearchPath does not find falls back to the application folder.
  if (!core::flSearchPath(folder)) folder = core::gAppPath;
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Open;
  request.initialFolder = folder;
  request.multiSelect = true;
  request.filter = "ERDファイル (*.ERD)|*.ERD|テキストファイル (*.txt;*.csv)|*.txt;*.csv|すべてのファイル (*.*)|*.*";
  request.filterIndex = 1;
  const platform::FileDialogResult chosen = platform::fileDialog(request);
  if (chosen.cancelled()) return;

  // The dialog gives full paths; the chosen files share one folder, which is remembered.
  const std::string remembered = core::flGetPathName(chosen.paths.front());
  // The folder of the first chosen path is stored, so the next add dialog opens there.
  core::Write前回値(kDialogSection, kAddFolderKey, remembered);
  const auto isErd = [](const std::string& path) { return core::uStrEqual(core::flGetExtension(path), "ERD"); };
  // A single non-ERD file is not registered here: armImport defers it to the text import wizard.
  if (chosen.paths.size() == 1 && !isErd(chosen.paths.front())) {
    armImport(top, chosen.paths.front());
    return;
  }

  // The ERD files are registered; every other file chosen with them is named at the end with why
  // it was not: no ordinary file, or a text file, which the import wizard takes alone.
  std::vector<std::string> files{std::string()};
  std::vector<std::string> refusals{std::string()};
  for (const std::string& path : chosen.paths) {
    files.push_back(path);
    std::string refusal;
    if (!isErd(path)) {
      // An ERD file keeps an empty refusal. For any other file, notOrdinaryFile's text is used,
      // and when that is empty the file is ordinary and gets the note about the text import
      // wizard.
      refusal = platform::notOrdinaryFile(core::nativePath(path));
      if (refusal.empty()) refusal = kNotErdChosenWithOthers;
    }
    refusals.push_back(refusal);
  }
  AddProfileList(top, static_cast<int>(chosen.paths.size()), files, true, refusals);
}

// ---- "ﾌｧｲﾙ出力"

void exportProfiles(frmTop& top) {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> names;
  // subGetSelectList fills names and positions from index 1, so names[k] and positions[k] describe
  // the k-th selected entry; count 0 means nothing is selected.
  platform::subGetSelectList(top.page1->lstProfile, count, positions, names);
  if (count == 0) return;
  mainwindow::showOutputFormatDialog(mainwindow::OutputFormatKind::Erd, &top);
  // A nonzero gDialogCancel means the format dialog was cancelled.
  if (mainwindow::gDialogCancel != 0) return;
  const int layout = mainwindow::gExportLayout;
  // Layout 1 writes one ERD file per profile into a folder; layout 2 writes one combined CSV file;
  // any other value ends the command.
  if (layout != 1 && layout != 2) return;
  // Header edits not stored yet are exported too; a refused number box stops the export.
  if (!top.commitProfileHeader()) return;
  std::string folder = core::Read前回値(kDialogSection, kSaveFolderKey);
  if (!core::flSearchPath(folder)) folder = core::gAppPath;

  core::typProject& project = loadedProject(top);
  auto headerOf = [&project](int position) -> const core::typERDHeader& {
    // A position outside 1..ProfileCount raises SubscriptOutOfRange, which cmdProfileEdit_Click's
    // handler shows.
    if (position < 1 || position > project.ProfileCount) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    return project.Profiles[static_cast<size_t>(position)].ERDHeader;
  };
  // What the file written holds of a profile, for the closing question.
  auto writtenOut = [&project](int position) {
    core::typProfile& profile = project.Profiles[static_cast<size_t>(position)];
    profile.Held.Written = core::heldContentOf(profile.ERDHeader);
  };

  platform::FileDialogRequest request;
  // A folder is asked for in layout 1 and a file to save in layout 2; both dialogs open in the
  // remembered save folder.
  request.kind = layout == 1 ? platform::FileDialogRequest::Kind::Folder : platform::FileDialogRequest::Kind::Save;
  request.initialFolder = folder;
  if (layout == 1) {
    request.title = "出力先フォルダ";
    const platform::FileDialogResult chosen = platform::fileDialog(request);
    if (chosen.cancelled()) return;
    const std::string exportFolder = chosen.paths.front();
    // A profile that cannot be written is named at the end; the others are written all the same.
    core::ProfileWrites writes;
    {
      // The LongWork lives only inside this block, so it has ended before the summary box appears.
      mainwindow::LongWork work(top, top.SSTab1, "ファイル出力", "しばらくお待ちください。");
      for (int k = 1; k <= count; ++k) {
        const std::string& name = names[static_cast<size_t>(k)];
        top.lblProgress[1]->setText(QString::fromStdString(name));
        // attempt runs the write for one profile; a failing profile is named by showEnd, and the
        // loop goes on to the next.
        writes.attempt(name, [&] {
          // The first free NAME_(NNN).ERD; "" when all 999 are taken, which the writer refuses.
          const std::string target = core::uUniqueFileName(exportFolder, name + "_", "ERD");
          core::WriteERD(target, headerOf(positions[static_cast<size_t>(k)]));
          writtenOut(positions[static_cast<size_t>(k)]);
        });
        // Progress as a percentage of profiles handled. For example, the second of four gives 50.
        top.subProgressValue(100.0 * k / count);
      }
    }
    // A blank folder is not remembered.
    if (!core::Trim(exportFolder).empty()) core::Write前回値(kDialogSection, kSaveFolderKey, exportFolder);
    writes.showEnd("ERDファイルを保存しました。 \n\n保存先：" + exportFolder);
    return;
  }

  // The proposed name carries the current local time, for example Profile_YYYYMMDDHHNNSS.CSV.
  request.fileName = "Profile_" + core::formatDateTime(core::currentLocalDateTime(), "YYYYMMDDHHNNSS") + ".CSV";
  request.filter = "データファイル (*.CSV)|*.CSV|すべてのファイル (*.*)|*.*";
  request.filterIndex = 1;
  request.overwritePrompt = true;
  const platform::FileDialogResult chosen = platform::fileDialog(request);
  if (chosen.cancelled()) return;
  const std::string file = chosen.paths.front();
  // A positive limit fixes the number of profile columns: profiles beyond it are left out.
  const int limit = core::gGeneral.CSV出力プロファイル数制限;
  // Example: 7 selected with limit 5 gives 5 columns. 3 selected with limit 5 gives 3 columns, and
  // each line ends with 2 padding commas. A limit of 0 or below exports all of them without
  // padding.
  const int exported = limit > 0 ? std::min(count, limit) : count;
  std::vector<ExportedProfile> columns;
  for (int k = 1; k <= exported; ++k)
    columns.push_back({names[static_cast<size_t>(k)], &headerOf(positions[static_cast<size_t>(k)])});
  {
    mainwindow::LongWork work(top, top.SSTab1, "ファイル出力", "しばらくお待ちください。");
    const platform::WriteResult written =
        platform::writeWholeFileAtomic(core::nativePath(file), combinedProfileCsv(columns, std::max(limit, 0)));
    if (!written) core::raiseWriteError(file, written.error);
    // Profiles are marked as written only after the file was written, since a failed write raised
    // above.
    for (int k = 1; k <= exported; ++k) writtenOut(positions[static_cast<size_t>(k)]);
  }
  const std::string fileFolder = core::flGetPathName(file);
  if (!core::Trim(fileFolder).empty()) core::Write前回値(kDialogSection, kSaveFolderKey, fileFolder);
  platform::msgBox("CSVファイルを保存しました。 \n\n保存先：" + fileFolder, platform::Buttons::OK,
                   platform::Icon::Information, "データ保存");
}

// ---- "リネーム"

void renameProfile(frmTop& top) {
  QListWidget* lstProfile = top.page1->lstProfile;
  // A list set in mリネーム対象リスト replaces the Profile page list as the source of the selection; it is
  // reset only once a new name is accepted.
  QListWidget* source = top.mリネーム対象リスト ? top.mリネーム対象リスト : lstProfile;
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  platform::subGetSelectList(source, count, positions, texts);
  if (count == 0) return;
  // Only the first selected entry is renamed.
  const std::string oldName = texts[1];

  std::string proposal = oldName;
  std::string answer;
  // Asks until a name is accepted. A blank answer, or one equal to the old name by uStrEqual, ends
  // the command. A refused or taken name is asked again, with the last answer proposed.
  for (;;) {
    answer = platform::inputBox("変更後のファイル名を指定してください。", "名前の変更", proposal);
    if (core::Trim(answer).empty() || core::uStrEqual(answer, oldName)) return;
    proposal = answer;
    // A name the profile's files cannot hold is refused as the header boxes refuse such text.
    if (core::refuseUnwritable("ファイル名", answer, oldName)) continue;
    bool taken = false;
    // The new name must not already be listed on the Profile page by uStrEqual.
    for (const std::string& listed : listTexts(lstProfile)) taken = taken || core::uStrEqual(listed, answer);
    if (!taken) break;
    platform::msgBox("指定されたファイルは既に存在します。\n指定名称：" + answer + "\n\n確認してください。",
                     platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  }
  // The new name names the profile's copy: only a plain file name is taken.
  if (!core::isPlainFileName(answer + ".ERD")) core::raise(core::ErrorNumber::BadFileNameOrNumber);

  top.mリネーム対象リスト = nullptr;
  const std::vector<std::string> projectNames = listTexts(lstProfile);
  // p becomes the 1-based position of the old name in the Profile page list, which is also its
  // index in the project's Profiles. Without a match, nothing is changed.
  int p = 0;
  for (size_t i = 0; i < projectNames.size() && p == 0; ++i)
    if (core::uStrEqual(projectNames[i], oldName)) p = static_cast<int>(i) + 1;
  if (p == 0) return;

  const std::string folder = profileFolder();
  const std::string oldCopy = findFileIgnoringCase(folder, oldName + ".ERD");
  // The copy in the profile folder is renamed only when one exists, found by name regardless of
  // letter case.
  if (!oldCopy.empty()) core::uFileRename(oldCopy, core::flAddDirSep(folder) + answer + ".ERD");
  core::typProfile& renamed = loadedProject(top).Profiles[static_cast<size_t>(p)];
  renamed.FileName = answer + ".ERD";
  // The header's profile name follows, unless the user gave it a text of its own.
  if (core::uStrEqual(renamed.Info.RouteName, oldName)) renamed.Info.RouteName = answer;

  // EventStopLocal stays true while the lists are refilled; the catch in cmdProfileEdit_Click
  // resets it if a step raises.
  top.EventStopLocal = true;
  // In the project-order lists, entry p - 1 is the renamed profile; each list keeps its selection,
  // current row and colour-row height.
  for (QListWidget* list : projectOrderLists(top)) {
    std::vector<std::string> names = listTexts(list);
    if (p - 1 < static_cast<int>(names.size())) names[static_cast<size_t>(p - 1)] = answer;
    refillList(list, names, selectedRows(list), list->currentRow(), listRowPixels(top, list));
  }
  // These two lists are not in project order, so every entry equal to the old name is replaced.
  for (QListWidget* list : {top.page7->lst統計値, top.page14->lst相互相関}) {
    std::vector<std::string> names = listTexts(list);
    for (std::string& name : names)
      if (core::uStrEqual(name, oldName)) name = answer;
    refillList(list, names, selectedRows(list), list->currentRow());
  }
  top.EventStopLocal = false;
  // The header panel is shown again only when the renamed profile is the current one.
  if (core::gCurProfile == p) Disp緒元情報(top, renamed);
  core::gModified = true;
}

// ---- "登録解除"

// What a removal refreshes on one page: its list and how it is refilled, the pictures cleared,
// the export buttons disabled, the run button and the colour columns trimmed.
struct PageRefresh {
  // NothingSelected refills with no selection. Reselect selects again the remaining names that
  // were selected. KeepCurrent keeps the current entry when its name remains.
  enum class Refill { NothingSelected, Reselect, KeepCurrent };
  QListWidget* list = nullptr;
  Refill refill = Refill::Reselect;
  // When set, pictures are cleared and export buttons disabled even if the selection did not
  // change.
  bool picturesAlways = false;
  std::vector<GraphPicture*> pictures;
  std::vector<QPushButton*> exportButtons;
  // Enabled or disabled only when a Reselect page's selection changed.
  QPushButton* runButton = nullptr;
  std::vector<ControlArray<QPushButton>*> columns;
  // A list emptied when a Reselect page is left with nothing selected.
  QListWidget* emptiedWhenNoneSelected = nullptr;
  bool clearHeader = false;
};

// Every loaded element of the picture array, in indexes() order.
std::vector<GraphPicture*> allOf(ControlArray<GraphPicture>& pictures) {
  std::vector<GraphPicture*> result;
  for (int i : pictures.indexes()) result.push_back(pictures[i]);
  return result;
}

// Thirteen entries, one per page list, in the same order as pageLists. The fields are given in
// declaration order: list, refill, picturesAlways, pictures, exportButtons, runButton, columns,
// emptiedWhenNoneSelected, clearHeader. Only the Profile page entry clears the header panel.
std::vector<PageRefresh> refreshTable(frmTop& top) {
  using R = PageRefresh::Refill;
  auto* p1 = top.page1;
  auto* p3 = top.page3;
  auto* p4 = top.page4;
  auto* p6 = top.page6;
  auto* p10 = top.page10;
  auto* p11 = top.page11;
  auto* p12 = top.page12;
  auto* p13 = top.page13;
  std::vector<PageRefresh> table(13);
  table[0] = {
      p1->lstProfile, R::NothingSelected, true, {p1->picProfile}, {}, nullptr, {&p1->cmdColor_Prof}, nullptr, true};
  table[1] = {top.page2->lstFilter,
              R::KeepCurrent,
              false,
              {top.page2->picFilter},
              {top.cmdMakeErd[0], top.cmdProfile登録[0], top.cmdProfile登録[1]},
              nullptr,
              {},
              nullptr,
              false};
  table[2] = {p3->lstプロファイル分解,
              R::Reselect,
              false,
              allOf(p3->picプロファイル分解),
              {top.cmdMakeErd[1]},
              p3->cmdGo_OctBand,
              {&p3->cmdColor_OctBand},
              nullptr,
              false};
  table[3] = {p4->lstバンド別低減,
              R::Reselect,
              false,
              allOf(p4->picバンド別低減),
              {top.cmdMakeErd[2]},
              p4->cmdGo_バンド別低減,
              {&p4->cmdColor_バンド別低減},
              nullptr,
              false};
  table[4] = {top.page5->lstPSD,
              R::NothingSelected,
              true,
              {top.page5->picPSD},
              {top.cmdMakeErd[3]},
              nullptr,
              {&top.page5->cmdColor_PSD},
              nullptr,
              false};
  table[5] = {p6->lstIRI,          R::Reselect, false, allOf(p6->picIRI), {top.cmdMakeErd[4]}, nullptr,
              {&p6->cmdColor_IRI}, nullptr,     false};
  table[6] = {top.page7->lst統計値, R::Reselect, false, {}, {}, nullptr, {}, nullptr, false};
  table[7] = {top.page8->lstXls, R::NothingSelected, false, {}, {}, nullptr, {}, nullptr, false};
  table[8] = {p10->lst3波長分解,
              R::Reselect,
              false,
              allOf(p10->pic3波長分解),
              {top.cmdMakeErd[6]},
              p10->cmdGo_3波長分解,
              {&p10->cmdColor_3波長分解},
              nullptr,
              false};
  table[9] = {p12->lst短波長,
              R::Reselect,
              false,
              allOf(p12->pic短波長),
              {top.cmdMakeErd[5]},
              p12->cmdGo_短波長,
              {&p12->cmdColor_短波長_前, &p12->cmdColor_短波長_後},
              nullptr,
              false};
  table[10] = {p11->lst中波長,
               R::Reselect,
               false,
               allOf(p11->pic中波長),
               {top.cmdMakeErd[7]},
               p11->cmdGo_中波長,
               {&p11->cmdColor_中波長_前, &p11->cmdColor_中波長_後},
               top.lst_M波選択[0],
               false};
  table[11] = {p13->lst理想形状,
               R::Reselect,
               false,
               allOf(p13->pic理想形状),
               {top.cmdMakeErd[8], p13->cmdProfile登録_理想形状},
               p13->cmdGo_理想形状,
               {&p13->cmdColor_理想形状_前, &p13->cmdColor_理想形状_後},
               top.lst_M波選択[1],
               false};
  table[12] = {top.page14->lst相互相関, R::Reselect, false, {}, {}, nullptr, {}, nullptr, false};
  return table;
}

// Removes the colour buttons of the last n positions of each column of a page (button 0 is only
// hidden) and shortens the page's colour panel by n rows.
void trimColumns(const std::vector<ControlArray<QPushButton>*>& columns, int n) {
  if (columns.empty() || n <= 0) return;
  // The row height comes from button 0 of the first column and is the step the panel shrinks by
  // for each row.
  const double rowHeight = mainwindow::heightOf((*columns.front())[0]);
  for (ControlArray<QPushButton>* buttons : columns) {
    const int c = buttons->count();
    // Example: with 5 buttons and n = 2, buttons 3 and 4 are unloaded. With 2 buttons and n = 3,
    // button 0 is hidden and button 1 unloaded.
    for (int k = std::max(0, c - n); k <= c - 1; ++k) {
      if (k == 0)
        (*buttons)[0]->hide();
      else
        buttons->unload(k);
    }
  }
  // Only the parent of the first column's button 0 is resized, by n rows however many buttons each
  // column held.
  QWidget* panel = (*columns.front())[0]->parentWidget();
  mainwindow::setHeight(panel, mainwindow::heightOf(panel) - n * rowHeight);
}

void refreshPage(const PageRefresh& page, const std::vector<std::string>& remaining, int removedCount, frmTop& top) {
  using R = PageRefresh::Refill;
  QListWidget* list = page.list;
  // The row height is taken before the refill, from the page's colour column.
  const int rowPixels = listRowPixels(top, list);
  bool changed = false;
  switch (page.refill) {
    case R::NothingSelected:
      refillList(list, remaining, {}, -1, rowPixels);
      break;
    case R::KeepCurrent: {
      // The current entry's name is looked up among the remaining names. changed is true only when
      // there was a current entry and its profile was removed; it then has no current row.
      const int oldRow = list->currentRow();
      const std::string current = oldRow >= 0 ? list->item(oldRow)->text().toStdString() : std::string();
      int newRow = -1;
      for (size_t i = 0; i < remaining.size() && oldRow >= 0 && newRow < 0; ++i)
        if (core::uStrEqual(remaining[i], current)) newRow = static_cast<int>(i);
      refillList(list, remaining, {}, newRow, rowPixels);
      changed = oldRow >= 0 && newRow < 0;
      break;
    }
    case R::Reselect: {
      std::vector<std::string> before;
      // changed is true when fewer of the previously selected names remain, meaning a selected
      // profile was removed.
      for (int row : selectedRows(list)) before.push_back(list->item(row)->text().toStdString());
      std::set<int> rows;
      for (size_t i = 0; i < remaining.size(); ++i)
        if (isNamed(before, remaining[i])) rows.insert(static_cast<int>(i));
      refillList(list, remaining, rows, -1, rowPixels);
      changed = rows.size() != before.size();
      if (page.runButton && changed) page.runButton->setEnabled(!rows.empty());
      if (page.emptiedWhenNoneSelected && rows.empty()) page.emptiedWhenNoneSelected->clear();
      break;
    }
  }
  // A page refilled with nothing selected keeps no result: its export has nothing to write.
  if (page.picturesAlways || changed) {
    for (GraphPicture* picture : page.pictures) mainwindow::clearPicture(picture);
    for (QPushButton* button : page.exportButtons) button->setEnabled(false);
  }
  // Every page's colour columns lose as many rows as profiles were removed, whether or not its
  // selection changed.
  trimColumns(page.columns, removedCount);
  if (page.clearHeader) top.Clear緒元入力();
}

void removeProfiles(frmTop& top) {
  QListWidget* lstProfile = top.page1->lstProfile;
  // A list set in m解除対象リスト replaces the Profile page list as the source; it is reset only after
  // the user answers Yes.
  QListWidget* source = top.m解除対象リスト ? top.m解除対象リスト : lstProfile;
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  platform::subGetSelectList(source, count, positions, texts);
  if (count == 0) return;
  // Index 0 of texts is skipped; chosen holds the selected names only.
  const std::vector<std::string> chosen(texts.begin() + 1, texts.end());

  if (platform::msgBox("選択されているプロファイルをプロジェクトリストから解除します。\n\nよろしいですか？",
                       platform::Buttons::YesNo, platform::Icon::Exclamation, "警告") != platform::Answer::Yes)
    return;
  top.m解除対象リスト = nullptr;

  const std::string folder = profileFolder();
  for (const std::string& name : chosen) {
    // A name that is not a plain file name with ".ERD" is skipped, so no copy is deleted for it.
    if (!core::isPlainFileName(name + ".ERD")) continue;
    const std::string copy = findFileIgnoringCase(folder, name + ".ERD");
    if (!copy.empty()) core::DeleteFile(copy);
  }

  // Profile k is entry k - 1 of the Profile page list.
  core::typProject& project = loadedProject(top);
  const std::vector<std::string> names = listTexts(lstProfile);
  // work.Profiles starts with one default record, so kept profiles keep 1-based indexes.
  core::typProject work;
  work.Profiles.resize(1);
  std::vector<std::string> remaining;
  int removed = 0;
  // Example: with 4 profiles and the second removed, Profiles ends with 4 elements (placeholder
  // and 3 kept), ProfileCount is 3, and remaining holds names 1, 3 and 4.
  for (int k = 1; k <= project.ProfileCount; ++k) {
    core::typProfile& profile = project.Profiles[static_cast<size_t>(k)];
    const std::string& name =
        k - 1 < static_cast<int>(names.size()) ? names[static_cast<size_t>(k - 1)] : std::string();
    if (isNamed(chosen, name)) {
      // A removed record is cleared and then dropped with the old vector.
      core::ClearProfileRecord(profile);
      ++removed;
    } else {
      work.Profiles.push_back(std::move(profile));
      remaining.push_back(name);
    }
  }
  project.Profiles = std::move(work.Profiles);
  project.ProfileCount = static_cast<int>(project.Profiles.size()) - 1;

  // Buttons 2 to 4 (export, rename, remove) are disabled, as no selection is left.
  for (int i = 2; i <= 4; ++i) top.page1->cmdProfileEdit[i]->setEnabled(false);
  // Nothing is selected any more, so nothing can be moved.
  for (int i : top.page1->cmd上下移動.indexes()) top.page1->cmd上下移動[i]->setEnabled(false);

  top.EventStopLocal = true;
  // Each page is refilled from the same remaining names and trimmed by the same removed count.
  for (const PageRefresh& page : refreshTable(top)) refreshPage(page, remaining, removed, top);
  top.EventStopLocal = false;
  // No profile is current after a removal.
  core::gCurProfile = -1;
  core::gModified = true;
}

}  // namespace

void cmdProfileEdit_Click(frmTop& top, int index) {
  // The guard restores the working directory on a return and on an exception.
  WorkingDirectoryGuard directory;
  try {
    // Header edits not stored yet are kept before the list changes; a refused one stops the command.
    if (!top.commitProfileHeader()) return;
    switch (index) {
      case 0:
        addProfileFiles(top);
        break;
      case 2:
        exportProfiles(top);
        break;
      case 3:
        renameProfile(top);
        break;
      case 4:
        removeProfiles(top);
        break;
      // Index 1 and any unknown index only show the notice.
      default:
        notAvailable();
        break;
    }
  } catch (const std::exception& e) {
    // Reset here because a raise during a refill would otherwise leave EventStopLocal set.
    top.EventStopLocal = false;
    core::ShowErrorBox("cmdProfileEdit_Click", core::errorDescription(e));
  }
}

}  // namespace profiles
