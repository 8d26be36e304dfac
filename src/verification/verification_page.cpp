/*
 * Handles the comparison page of the window: reading and checking its conditions, running the
 * comparison, showing the result table, writing the value tables as CSV files and registering
 * lag-shifted copies of the compared profiles. The page's state lives in a named child object of
 * the window, created on first use, so each window keeps its own results. A run stores its
 * conditions with a fingerprint of each compared profile. Showing, exporting or registering first
 * compares these fingerprints with the profiles as they stand now and drops the results on any
 * difference. The export reruns the comparison quietly without the IRI filter to get unfiltered
 * IRI and PSD values, then puts the displayed results back.
 */
#include "verification/verification_page.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/csv_file_writer.h"
#include "core/date_time.h"
#include "core/erd_file.h"
#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/file_templates.h"
#include "core/grid_routines.h"
#include "core/logs.h"
#include "core/plain_names.h"
#include "core/run_time_error.h"
#include "core/save_folder.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "core/profile_writes.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "platform/qt/table_grid.h"
#include "platform/text_file.h"
#include "profiles/list_swap.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_registration.h"
#include "verification/comparison_tables.h"
#include "verification/csv_file_names.h"
#include "verification/move_buttons.h"
#include "verification/page_messages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>

namespace verification {

namespace {

using mainwindow::frmTop;

// The holder is found by this object name among the window's direct children, so no global is
// needed and state cannot be shared between windows.
constexpr const char* kStateName = "verificationState";

// Holds the page's state for the lifetime of the window.
class StateHolder : public QObject {
 public:
  // The name set here is what lets holderOf find this object again. Parenting it to the window
  // makes Qt delete it together with the window.
  explicit StateHolder(QObject* parent) : QObject(parent) { setObjectName(kStateName); }
  VerificationState state;
  // Set while a zero-delay check is queued, so a burst of list-model signals queues only one
  // check.
  bool checkPending = false;
};

StateHolder& holderOf(frmTop& top) {
  // The first call finds nothing and creates the holder; every later call finds that same object.
  auto* holder = static_cast<StateHolder*>(top.findChild<QObject*>(kStateName, Qt::FindDirectChildrenOnly));
  if (!holder) holder = new StateHolder(&top);
  return *holder;
}

mainwindow::VerificationPage& page(frmTop& top) { return *top.page14; }

// The 1-based position of the first entry of the profile list with exactly this text; 0 when none.
int profileIndexByName(frmTop& top, const std::string& name) {
  // Unlike listedIndex, the match here is exact text. Example: for the list "A", "B" and the name
  // "B" the result is 2.
  const std::vector<std::string> names = profiles::listTexts(top.page1->lstProfile);
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
}

// The position of the profile-list entry that a registration under this name would replace
// (letter case and surrounding blanks ignored); 0 when none.
int listedIndex(frmTop& top, const std::string& name) {
  const std::vector<std::string> names = profiles::listTexts(top.page1->lstProfile);
  for (size_t i = 0; i < names.size(); ++i)
    if (core::uStrEqual(names[i], name)) return static_cast<int>(i) + 1;
  return 0;
}

core::typProfile& profileAt(frmTop& top, int index) {
  core::typProject& project = profiles::loadedProject(top);
  // Profiles is 1-based with slot 0 unused, so the index must also be below the vector's size. An
  // index of 0 (a name profileIndexByName did not find) raises here rather than reading slot 0.
  if (index < 1 || index > project.ProfileCount || index >= static_cast<int>(project.Profiles.size()))
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  return project.Profiles[static_cast<size_t>(index)];
}

std::size_t hashOf(const std::vector<double>& values) {
  // Hashes the raw bytes of the doubles, so any change to a value, even to its sign bit, changes
  // the hash unless two hashes happen to collide.
  const std::string_view bytes(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
  return std::hash<std::string_view>{}(bytes);
}

// The name is part of the fingerprint, so a renamed profile no longer matches even when its data
// is unchanged.
ProfileFingerprint fingerprintOf(const std::string& name, const core::typProfile& p) {
  return {name,
          p.ERDHeader.NumSamples,
          p.ERDHeader.Step,
          p.ERDHeader.StartKP,
          p.ERDHeader.KPDirection,
          p.Analysis.PointCount,
          p.Analysis.InvPitch,
          hashOf(p.ERDHeader.Elevations),
          hashOf(p.Analysis.Profile.Values)};
}

// The fingerprints of the named profiles as they stand now; empty when one of them is gone.
std::vector<ProfileFingerprint> currentFingerprints(frmTop& top, const std::vector<std::string>& names) {
  // Slot 0 holds a default fingerprint so the vector is 1-based like Names. The stored
  // fingerprints carry the same default in slot 0, so the vectors compare equal.
  std::vector<ProfileFingerprint> out(1);
  for (size_t k = 1; k < names.size(); ++k) {
    const int index = profileIndexByName(top, names[k]);
    // An empty vector never equals the stored one, so a profile that is gone drops the results.
    if (index == 0) return {};
    out.push_back(fingerprintOf(names[k], profileAt(top, index)));
  }
  return out;
}

bool checked(const mainwindow::ControlArray<QRadioButton>& options, int index) { return options[index]->isChecked(); }

void clearGrid(QTableWidget* table) {
  platform::TableGrid grid(table);
  // Redraw stays off while every cell's span is removed, so the grid is not repainted for each
  // call. Without removing them, merged blocks of the old table would hide cells of the next one.
  grid.setRedraw(false);
  for (int row = 1; row <= grid.maxRows(); ++row)
    for (int col = 1; col <= grid.maxCols(); ++col) grid.removeSpan(col, row);
  grid.setRedraw(true);
  core::SS_ClearSheet(grid);
}

// Does not clear the grid first; every caller runs clearGrid before this.
void fillGrid(QTableWidget* table, const TableLayout& layout) {
  platform::TableGrid grid(table);
  grid.setRedraw(false);
  grid.setMaxCols(layout.cols);
  grid.setMaxRows(layout.rows);
  for (const TableCell& cell : layout.cells) grid.setText(cell.col, cell.row, cell.text);
  // Names and averages readable whatever their length. Measured before the cells are merged: Qt
  // measures a merged cell net of the column to its right, which left a column of averages short.
  table->resizeColumnsToContents();
  for (const TableSpan& span : layout.spans) grid.addSpan(span.col, span.row, span.cols, span.rows);
  grid.setRedraw(true);
}

// Resolves the conditions' names to the profiles' current positions and records.
std::vector<const core::typProfile*> comparedProfiles(frmTop& top, ComparisonConditions& c) {
  // Slot 0 stays null. The indexes are looked up again because profiles may have moved since the
  // conditions were read; the quiet export run reuses stored conditions. A name no longer listed
  // raises in profileAt.
  std::vector<const core::typProfile*> out(static_cast<size_t>(c.ProfileCount) + 1, nullptr);
  c.ProfileIndexes.assign(static_cast<size_t>(c.ProfileCount) + 1, 0);
  for (int k = 1; k <= c.ProfileCount; ++k) {
    const int index = profileIndexByName(top, c.Names[static_cast<size_t>(k)]);
    c.ProfileIndexes[static_cast<size_t>(k)] = index;
    out[static_cast<size_t>(k)] = &profileAt(top, index);
  }
  return out;
}

// A note on the cells left empty, shown after the run that left them so.
void showMissingValues(const std::vector<std::string>& notes) {
  if (notes.empty()) return;
  std::string text = "空欄の値は計算できなかったもので、平均には含めていません。\n";
  // Shows at most 20 notes. Example: 25 notes give 20 lines followed by "…".
  const size_t shown = std::min<size_t>(notes.size(), 20);
  for (size_t i = 0; i < shown; ++i) text += "\n" + notes[i];
  if (notes.size() > shown) text += "\n…";
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Information, "案内");
}

// The shift typed in the box as the check reads it; 0 for text that is no number in range.
int typedShift(const QLineEdit* box) {
  try {
    return core::uCLng(box->text().toStdString());
  } catch (const core::RunTimeError&) {
    // A 0 fails the range check in get相互相関条件, so text that is not a usable number gets the range
    // warning.
    return 0;  // a number beyond the integer range is as far out of range as any
  }
}

// Leaves out of the conditions (and of `inputs`) each profile too short to be compared, with the
// reason the user is told: too short for the typed shift while two or more profiles can take it,
// else too short for any shift (the shift's range then follows from the others).
void leaveOutTooShort(ComparisonConditions& c, std::vector<AlignmentInput>& inputs, int shift) {
  // The filter flag is passed because the least sample count includes the IRI filter's extra
  // sample.
  const bool filter = c.IRIFilter == 1;
  const auto least = [&](const AlignmentInput& in, int s) {
    return leastComparedSamples(c.MaxShiftMode, s, filter, in.Pitch);
  };
  // Counts the profiles long enough for the typed shift.
  int taking = 0;
  for (int k = 1; k <= c.ProfileCount; ++k)
    if (inputs[static_cast<size_t>(k)].Count >= least(inputs[static_cast<size_t>(k)], shift)) ++taking;
  // Example: with three profiles and a typed shift of 50, if only one can take it, the shift is
  // treated as 0. Only profiles too short for any shift are then left out, and the later range
  // warning shows the shift that is reachable.
  if (taking < 2) shift = 0;
  // The new 1-based vectors start with a placeholder in slot 0.
  std::vector<std::string> names{std::string()};
  std::vector<int> indexes{0};
  std::vector<AlignmentInput> kept(1);
  for (int k = 1; k <= c.ProfileCount; ++k) {
    const AlignmentInput& in = inputs[static_cast<size_t>(k)];
    if (const int need = least(in, shift); in.Count < need) {
      // need samples span need − 1 pitches. Example: need 101 at pitch 0.25 gives a required
      // length of 25.
      c.LeftOut.push_back({c.Names[static_cast<size_t>(k)],
                           core::tooShortReason("比較", "比較", (need - 1) * in.Pitch,
                                                core::profileLength(in.Count, in.Pitch))});
      continue;
    }
    names.push_back(c.Names[static_cast<size_t>(k)]);
    indexes.push_back(c.ProfileIndexes[static_cast<size_t>(k)]);
    kept.push_back(in);
  }
  c.Names = std::move(names);
  c.ProfileIndexes = std::move(indexes);
  inputs = std::move(kept);
  // The count follows the kept names, minus the placeholder in slot 0.
  c.ProfileCount = static_cast<int>(c.Names.size()) - 1;
}

// The box naming the profiles a run left out, when it left any out.
void showLeftOut(const ComparisonConditions& c) {
  core::ProfileWrites leftOut;
  for (const ComparisonConditions::LeftOutProfile& p : c.LeftOut) leftOut.leaveOut(p.Name, p.Reason);
  leftOut.showEnd({}, core::kNotComputedHeading);
}

void staleResultsMessage() {
  warn("比較したプロファイルが変更されたため、比較結果を破棄しました。\n\n再度実行してください。");
}

// Sets a flag for the time of a scope.
class FlagScope {
 public:
  // The previous value is saved and restored on destruction, including on exceptions, so nested
  // scopes on the same flag unwind correctly.
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

VerificationState& verificationState(frmTop& top) { return holderOf(top).state; }

void opt_相互相関_Click(frmTop& top, int index) {
  mainwindow::VerificationPage& p = page(top);
  // These option changes alter the conditions of the results, so saving is disabled at once. The
  // clear below disables it as well for any other change whenever results exist.
  if ((index >= 0 && index <= 7) || index == 10 || index == 11) p.cmdSave相互相関->setEnabled(false);
  // The shift range, value kind, filter and alignment made the table: results of other conditions
  // are dropped. The table form only arranges the kept results.
  if (index == 8 || index == 9)
    showComparisonTable(top);
  else if (verificationState(top).HasResults)
    clearComparisonResults(top);
  // Option 7 is checked for indexes 2 to 5 and 11; for 10, option 6 replaces 7. Checking a radio
  // button fires its toggled signal, so opt_相互相関_Click runs again for the new filter option.
  const bool needsFilter = index == 2 || index == 3 || index == 4 || index == 5 || index == 11;
  if (needsFilter && !checked(p.opt_相互相関, 7)) {
    p.opt_相互相関[7]->setChecked(true);
    platform::msgBox("フィルタ処理を　[IRI]　に変更しました。", platform::Buttons::OK, platform::Icon::Information,
                     "確認");
  } else if (index == 10 && checked(p.opt_相互相関, 7)) {
    p.opt_相互相関[6]->setChecked(true);
    platform::msgBox("フィルタ処理を　[なし]　に変更しました。", platform::Buttons::OK, platform::Icon::Information,
                     "確認");
  }
}

bool get相互相関条件(frmTop& top, ComparisonConditions& c) {
  mainwindow::VerificationPage& p = page(top);
  const auto& opt = p.opt_相互相関;
  // Resets every field, so nothing from an earlier call survives.
  c = ComparisonConditions{};
  c.MaxShiftMode = checked(opt, 1) ? 1 : 0;
  c.ValueKind = kCorrelation;
  // The value kind stays correlation when none of these options is checked.
  const std::pair<int, int> kinds[] = {{3, kMatchDegree}, {4, kShift}, {5, kSDRatio}, {10, kIRIRate}, {11, kPSDRate}};
  for (const auto& [option, kind] : kinds)
    if (checked(opt, option)) c.ValueKind = kind;
  c.IRIFilter = checked(opt, 7) ? 1 : 0;
  c.TableForm = checked(opt, 9) ? 1 : 0;
  c.IRIDisplay = p.chk相互相関_表示オプション[0]->isChecked() ? 1 : 0;
  c.PSDDisplay = p.chk相互相関_表示オプション[1]->isChecked() ? 1 : 0;
  // Option 13 gives middle alignment, 14 gives KP alignment, anything else aligns on the first
  // sample.
  c.AlignmentMode = checked(opt, 13) ? kAlignMiddle : checked(opt, 14) ? kAlignKP : kAlignFirst;

  std::vector<int> positions;
  platform::subGetSelectList(p.lst相互相関, c.ProfileCount, positions, c.Names);
  // The resize keeps Names 1-based with slot 0 unused, matching ProfileCount + 1 slots.
  c.Names.resize(static_cast<size_t>(c.ProfileCount) + 1);
  c.ProfileIndexes.assign(static_cast<size_t>(c.ProfileCount) + 1, 0);
  std::vector<AlignmentInput> inputs(static_cast<size_t>(c.ProfileCount) + 1);
  for (int k = 1; k <= c.ProfileCount; ++k) {
    const int index = profileIndexByName(top, c.Names[static_cast<size_t>(k)]);
    const core::typERDHeader& h = profileAt(top, index).ERDHeader;
    c.ProfileIndexes[static_cast<size_t>(k)] = index;
    inputs[static_cast<size_t>(k)] = {h.NumSamples, h.Step, h.StartKP, h.KPDirection};
  }
  QLineEdit* box = p.txt_相互相関[0];
  // The typed shift counts only when option 1 selects a maximum shift; otherwise shift 0 is used.
  leaveOutTooShort(c, inputs, c.MaxShiftMode == 1 ? typedShift(box) : 0);
  // Here the left-out box is the only message the user gets.
  if (!c.LeftOut.empty() && c.ProfileCount < 2) {
    showLeftOut(c);  // nothing is left to compare
    return false;
  }

  // Pitches are compared as exact doubles. Checking neighbours is enough, because equality carries
  // along the chain.
  for (int k = 2; k <= c.ProfileCount; ++k) {
    const AlignmentInput& a = inputs[static_cast<size_t>(k - 1)];
    const AlignmentInput& b = inputs[static_cast<size_t>(k)];
    if (a.Pitch == b.Pitch) continue;
    warn("対象プロファイルのサンプルピッチは全て同じにしてください。\n\n" + c.Names[static_cast<size_t>(k - 1)] +
         " ： " + core::FormatNumber(a.Pitch, "0.0000") + "\n" + c.Names[static_cast<size_t>(k)] + " ： " +
         core::FormatNumber(b.Pitch, "0.0000") + "\n\n確認してください。");
    return false;
  }

  // alignProfiles sets CommonCount and the alignment results in c.
  alignProfiles(c.AlignmentMode, inputs, c);
  if (c.CommonCount <= 0) {
    warn("全プロファイルで共通なプロファイル部がありませんでした。\n\n確認してください。");
    return false;
  }

  if (c.MaxShiftMode == 1) {
    const int S = typedShift(box);
    c.MaxShift = S;
    // Computed for shift 0 so the limit below does not depend on the typed value.
    const int least = leastComparedSamples(c.MaxShiftMode, 0, c.IRIFilter == 1, inputs[1].Pitch);
    if (c.CommonCount < least) {
      // No shift could be typed: the common part, not the box, is what needs changing.
      warn("全プロファイルで共通なプロファイル部が短すぎるため、比較できません。\n\n比較には共通部に " +
           core::uFormatTrimZero((least - 1) * inputs[1].Pitch) + " m 以上の長さが必要です（共通部は " +
           core::uFormatTrimZero(core::profileLength(c.CommonCount, inputs[1].Pitch)) +
           " m）。\n\n確認してください。");
      return false;
    }
    // The largest shift leaves the fewest samples compared (least counts a shift of one), with the
    // IRI filter's extra sample.
    const int largest = c.CommonCount - least + 1;
    if (!(S > 0 && S <= largest)) {
      warn("０ < [最大ずらし量] <= " + std::to_string(largest) + "　の範囲で指定してください");
      // Puts the focus back in the box so the user can correct the value.
      platform::uSetFocus(box);
      return false;
    }
  }
  return true;
}

void clearComparisonResults(frmTop& top) {
  VerificationState& st = verificationState(top);
  st.m相互相関結果 = ComparisonResults{};
  st.HasResults = false;
  st.Fingerprints.clear();
  // The window-wide flag is cleared along with the page's own state. Conditions are kept, but
  // HasResults being false makes every later check fail.
  top.xcorrResultsValid = false;
  mainwindow::VerificationPage& p = page(top);
  p.cmdSave相互相関->setEnabled(false);
  p.cmd精度検証ずらし量登録->setEnabled(false);
  clearGrid(p.ss相互相関);
}

void showComparisonTable(frmTop& top) {
  // Stale results are dropped by this check, and nothing is drawn.
  if (!checkComparisonResults(top)) return;
  VerificationState& st = verificationState(top);
  mainwindow::VerificationPage& p = page(top);
  // The table form and display options are read from the controls now, not from the stored
  // conditions. This is why toggling them redraws the table without a new run.
  const TableRequest request{&st.m相互相関結果,
                             &st.Conditions.Names,
                             st.Conditions.ValueKind,
                             checked(p.opt_相互相関, 9) ? 1 : 0,
                             p.chk相互相関_表示オプション[0]->isChecked(),
                             p.chk相互相関_表示オプション[1]->isChecked()};
  clearGrid(p.ss相互相関);
  fillGrid(p.ss相互相関, comparisonTable(request));
}

bool checkComparisonResults(frmTop& top) {
  VerificationState& st = verificationState(top);
  if (!st.HasResults) return false;
  // Equal only when the same names in the same order still match in every field.
  if (currentFingerprints(top, st.Conditions.Names) == st.Fingerprints) return true;
  clearComparisonResults(top);
  return false;
}

void cmdGO相互相関_Click(frmTop& top) {
  VerificationState& st = verificationState(top);
  // The export sets saveRerun around its call, making this a quiet run.
  const bool quiet = top.saveRerun;
  try {
    // A quiet run is started by the export, which has already checked Busy itself.
    if (st.Busy && !quiet) return;
    ComparisonConditions c;
    core::typIRIParam param = core::g計算条件.IRI;
    if (quiet) {
      c = st.Conditions;
      param = st.IRIParam;
    } else if (!get相互相関条件(top, c)) {
      return;
    }
    // A quiet run never uses the IRI filter.
    const bool filter = !quiet && c.IRIFilter == 1;
    mainwindow::VerificationPage& p = page(top);
    std::vector<std::string> notes;
    {
      FlagScope busy(st.Busy, true);
      mainwindow::LongWork work(top, top.SSTab1, "相互相関値の集計中です", "しばらくお待ちください。", true);
      // Lets the progress panel paint before the long computation starts.
      platform::doEvents();
      // A quiet run leaves the displayed table as it is.
      if (!quiet) clearGrid(p.ss相互相関);
      const std::vector<const core::typProfile*> profiles = comparedProfiles(top, c);
      ComparisonResults results =
          runComparison(profiles, c, filter, !quiet, param, [&top](double percent) { top.subProgressValue(percent); });
      // A quiet run stops here. Its results replace the displayed ones until the export's Restore
      // puts those back; the busy flag and progress panel end with the scope.
      st.m相互相関結果 = std::move(results);
      if (quiet) return;

      st.Conditions = c;
      st.IRIParam = param;
      // Taken after the run, from the profiles as they stand now.
      st.Fingerprints = currentFingerprints(top, c.Names);
      st.HasResults = true;
      top.xcorrResultsValid = true;
      const TableRequest request{&st.m相互相関結果, &c.Names,          c.ValueKind,
                                 c.TableForm,       c.IRIDisplay == 1, c.PSDDisplay == 1};
      fillGrid(p.ss相互相関, comparisonTable(request));
      // Registration is offered only for KP alignment with the shift value kind.
      p.cmd精度検証ずらし量登録->setEnabled(c.AlignmentMode == kAlignKP && c.ValueKind == kShift);
      p.ss相互相関->setEnabled(true);
      p.cmdSave相互相関->setEnabled(true);
      // The notes are collected inside the scope but shown after it, so the message boxes appear
      // once the busy flag and the progress panel are gone.
      notes = missingValueNotes(st.m相互相関結果, c.Names, c.ValueKind, c.IRIDisplay == 1, c.PSDDisplay == 1);
    }
    showLeftOut(c);
    showMissingValues(notes);
  } catch (const std::exception& e) {
    // The export's own catch reports the error, and its Restore has already put the displayed
    // results back.
    if (quiet) throw;
    core::ShowErrorBox("cmdGO相互相関_Click", core::errorDescription(e));
  }
}

void lst相互相関_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  mainwindow::VerificationPage& p = page(top);
  int selected = 0, last = 0;
  // Gives the number of selected entries and the last selected position.
  selectionFacts(p.lst相互相関, selected, last);
  // A comparison needs at least two selected profiles.
  p.cmdGO相互相関->setEnabled(selected >= 2);
  p.cmdSave相互相関->setEnabled(false);
  p.cmd精度検証ずらし量登録->setEnabled(false);
  QPushButton* up = p.cmd上下移動_相互相関Disp[0];
  QPushButton* down = p.cmd上下移動_相互相関Disp[1];
  if (selected != 1) {
    up->setEnabled(false);
    down->setEnabled(false);
  } else {
    // With exactly one selection, the buttons follow its position and the list length.
    setMoveButtons(up, down, last, p.lst相互相関->count());
  }
}

void cmd上下移動_相互相関Disp_Click(frmTop& top, int index) {
  if (top.EventStopLocal) return;
  mainwindow::VerificationPage& p = page(top);
  QListWidget* list = p.lst相互相関;
  int selected = 0, position = 0;
  selectionFacts(list, selected, position);
  if (selected != 1) return;
  moveListEntry(top, list, p.cmd上下移動_相互相関Disp[0], p.cmd上下移動_相互相関Disp[1], index, position);
}

void cmdSave相互相関_Click(frmTop& top) {
  VerificationState& st = verificationState(top);
  if (st.Busy) return;
  try {
    ComparisonConditions now;
    // Read again: the table form and display options of the files come from the controls now. A
    // refusal warning stops the export even when results exist.
    if (!get相互相関条件(top, now)) return;
    if (!st.HasResults) return;
    if (!checkComparisonResults(top)) {
      staleResultsMessage();
      return;
    }
    // The displayed results, put back on every way out whatever the quiet run leaves.
    struct Restore {
      VerificationState& st;
      ComparisonResults kept;
      ~Restore() { st.m相互相関結果 = std::move(kept); }
    } restore{st, st.m相互相関結果};
    ComparisonResults unfiltered = restore.kept;
    // When the displayed run used the IRI filter, the quiet run recomputes the IRI and PSD values
    // without it. Only those values are taken into the unfiltered copy, and the displayed results
    // are put back at once.
    if (st.Conditions.IRIFilter == 1) {
      {
        FlagScope rerun(top.saveRerun, true);
        cmdGO相互相関_Click(top);
      }
      unfiltered.iri = st.m相互相関結果.iri;
      unfiltered.psd = st.m相互相関結果.psd;
      st.m相互相関結果 = restore.kept;
    }

    const std::string fileTemplate =
        core::uDateMacro(core::GetIniPath(core::settingsFilePath(), "FileExportName", "相互相関"));
    const std::string folder = core::chooseCsvFolder();
    // A cancelled folder choice writes nothing.
    if (folder.empty()) return;

    // Writes one file per value kind; only the IRI-rate table is built from the unfiltered copy.
    for (int kind = 0; kind < kValueKindCount; ++kind) {
      const std::string name = csvExportFileName(fileTemplate, valueKindName(kind), "CC_");
      // A refused name stops the export; files already written stay.
      if (!csvFileNameAccepted(name + ".CSV")) return;
      const TableRequest request{kind == kIRIRate ? &unfiltered : &restore.kept,
                                 &st.Conditions.Names,
                                 kind,
                                 now.TableForm,
                                 now.IRIDisplay == 1,
                                 now.PSDDisplay == 1};
      core::writeCsvFile(core::flAddDirSep(folder) + name + ".CSV", comparisonCsvLines(request));
    }
    core::showSavedMessage("CSV", folder);
  } catch (const std::exception& e) {
    core::ShowErrorBox("cmdSave相互相関_Click", core::errorDescription(e));
  }
}

void cmd精度検証ずらし量登録_Click(frmTop& top) {
  VerificationState& st = verificationState(top);
  if (st.Busy || !st.HasResults) return;
  if (!checkComparisonResults(top)) {
    staleResultsMessage();
    return;
  }
  // Registering changes the profile list, which can drop the kept results, so the loop works from
  // copies.
  const ComparisonConditions c = st.Conditions;
  const ComparisonResults results = st.m相互相関結果;
  std::vector<std::string> written;
  std::vector<bool> ask;  // per written file: the name belongs to a profile this command did not make
  // Automatic removal is off so the files survive until registered. They and the folder are
  // removed explicitly at the end.
  QTemporaryDir folder(QString::fromStdString(core::flAddDirSep(core::gTempPath) + "shift-XXXXXX"));
  folder.setAutoRemove(false);
  // A copy that cannot be written is named at the end; the others are registered.
  core::ProfileWrites writes;
  try {
    if (!folder.isValid()) core::raise(core::ErrorNumber::PathNotFound);
    for (int k = 2; k <= c.ProfileCount; ++k) {
      // Element (k, 1) holds partner k against base profile 1.
      const core::typXCorrResult& r = results.at(k, 1);
      const int L = r.Correlation.Lag;
      // Pairs that were not computed, and pairs with zero lag, get no copy.
      if (r.Computed == 0 || L == 0) continue;
      const std::string& source = c.Names[static_cast<size_t>(k)];
      const core::typProfile& profile = profileAt(top, profileIndexByName(top, source));
      const std::string magnitude = std::to_string(std::abs(L));
      // Example: source "R1" with lag 3 becomes "R1-3P"; with lag −3 it becomes "R1+3P".
      const std::string name = source + (L > 0 ? "-" : "+") + magnitude + "P";
      core::typERDHeader header = profile.ERDHeader;
      // Moves the start by L steps. Example: L = 3 and Step 250 lower StartKP by 0.75.
      header.StartKP = core::uUnset2Zero(header.StartKP) - L * header.Step / 1000;
      const int N = profile.Analysis.PointCount;
      // The copy takes values 0..N of the working profile, so N + 1 values must exist.
      if (N < 1 || profile.Analysis.Profile.Values.size() < static_cast<size_t>(N) + 1)
        core::raise(core::ErrorNumber::SubscriptOutOfRange);
      // The copy's elevations are the working profile values, not the source's stored elevations.
      header.Elevations.assign(profile.Analysis.Profile.Values.begin(),
                               profile.Analysis.Profile.Values.begin() + N + 1);
      header.NumSamples = N;
      header.Title += (L > 0 ? "(-" : "(+") + magnitude + "P)";
      const std::string path = core::flAddDirSep(folder.path().toStdString()) + name + ".ERD";
      // A failed write is recorded by writes and skipped; the other copies go on.
      if (!writes.attemptOwnFile(source, [&] { core::WriteERD(path, header); })) continue;
      written.push_back(path);
      // A copy registered before by this command is replaced silently; any other profile of that
      // name only after the replace question.
      const int existing = listedIndex(top, name);
      // A copy counts as one this command registered only if its lower-case name was recorded and
      // the listed title, which carries the lag suffix, still matches.
      const bool ours = existing > 0 && st.ShiftCopies.count(core::LCase(core::Trim(name))) > 0 &&
                        profileAt(top, existing).ERDHeader.Title == header.Title;
      ask.push_back(existing > 0 && !ours);
    }
    // Consecutive files with the same answer to "ask before replacing" are registered together.
    for (size_t first = 0; first < written.size();) {
      size_t end = first;
      while (end < written.size() && ask[end] == ask[first]) ++end;
      // The path list is 1-based, with an empty slot 0.
      std::vector<std::string> paths{std::string()};
      paths.insert(paths.end(), written.begin() + static_cast<std::ptrdiff_t>(first),
                   written.begin() + static_cast<std::ptrdiff_t>(end));
      const bool ok = profiles::AddProfileList(top, static_cast<int>(end - first), paths, ask[first]);
      for (size_t i = first; i < end; ++i)
        st.ShiftCopies.insert(core::LCase(core::Trim(core::flGetFileNameNonExt(written[i]))));
      // A failed registration stops the groups that follow it.
      if (!ok) break;
      first = end;
    }
  } catch (const std::exception& e) {
    core::ShowErrorBox("cmd精度検証ずらし量登録_Click", core::errorDescription(e));
  }
  // Written files are deleted once registration has finished.
  for (const std::string& path : written) core::DeleteFile(path);
  std::error_code ignored;
  // Removing a directory succeeds only when it is empty; any error is ignored.
  std::filesystem::remove(folder.path().toStdString(), ignored);  // only when nothing else is in it
  // Names the copies that could not be written.
  writes.showEnd({}, core::kNotRegisteredHeading);
}

void installVerificationPage(frmTop& top) {
  frmTop* window = &top;
  mainwindow::VerificationPage& p = page(top);
  // Creates the holder before any handler can need it.
  holderOf(top);
  // Lets other parts of the window drop this page's results through the routine.
  top.routines.clearVerificationResults = [window] { clearComparisonResults(*window); };
  // The result grid cannot be edited.
  p.ss相互相関->setEditTriggers(QAbstractItemView::NoEditTriggers);

  for (int i : p.opt_相互相関.indexes()) {
    // toggled fires on both check and uncheck; only the button being checked runs the rules.
    QObject::connect(p.opt_相互相関[i], &QRadioButton::toggled, window, [window, i](bool on) {
      if (on) opt_相互相関_Click(*window, i);
    });
  }
  QObject::connect(p.lst相互相関, &QListWidget::itemSelectionChanged, window, [window] { lst相互相関_Click(*window); });
  // The compared profiles made the table too. (Moving an entry needs a single selection, which
  // has already dropped the results of a comparison.)
  auto dropResults = [window] {
    if (!window->EventStopLocal && verificationState(*window).HasResults) clearComparisonResults(*window);
  };
  QObject::connect(p.lst相互相関, &QListWidget::itemSelectionChanged, window, dropResults);
  // The typed shift matters only in the maximum-shift mode (option 1).
  QObject::connect(p.txt_相互相関[0], &QLineEdit::textChanged, window, [window, dropResults] {
    if (checked(page(*window).opt_相互相関, 1)) dropResults();
  });
  for (int i : p.chk相互相関_表示オプション.indexes())
    QObject::connect(p.chk相互相関_表示オプション[i], &QCheckBox::toggled, window,
                     [window] { showComparisonTable(*window); });
  QObject::connect(p.lst相互相関, &QListWidget::itemClicked, window, [window] { lst相互相関_Click(*window); });
  for (int i : p.cmd上下移動_相互相関Disp.indexes()) {
    QObject::connect(p.cmd上下移動_相互相関Disp[i], &QPushButton::clicked, window,
                     [window, i] { cmd上下移動_相互相関Disp_Click(*window, i); });
  }
  QObject::connect(p.cmdGO相互相関, &QPushButton::clicked, window, [window] { cmdGO相互相関_Click(*window); });
  QObject::connect(p.cmdSave相互相関, &QPushButton::clicked, window, [window] { cmdSave相互相関_Click(*window); });
  QObject::connect(p.cmd精度検証ずらし量登録, &QPushButton::clicked, window,
                   [window] { cmd精度検証ずらし量登録_Click(*window); });

  // A renamed, removed or replaced compared profile drops the results: checked once the command
  // that changed the lists has finished, and whenever the page is shown.
  auto scheduleCheck = [window] {
    StateHolder& holder = holderOf(*window);
    if (holder.checkPending || !holder.state.HasResults) return;
    holder.checkPending = true;
    QTimer::singleShot(0, &holder, [window] {
      holderOf(*window).checkPending = false;
      checkComparisonResults(*window);
    });
  };
  QAbstractItemModel* model = p.lst相互相関->model();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, window, scheduleCheck);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, window, scheduleCheck);
  QObject::connect(model, &QAbstractItemModel::dataChanged, window, scheduleCheck);
  QObject::connect(model, &QAbstractItemModel::modelReset, window, scheduleCheck);
  QObject::connect(top.SSTab1, &QTabWidget::currentChanged, window, [window](int) {
    // The results are checked each time the page becomes the current page.
    if (window->currentPage() == 14) checkComparisonResults(*window);
  });
}

}  // namespace verification
