/*
 * Runs the statistics page of the main window: its check-box groups, the profile list, the two
 * order lists with their move buttons, the GO and save buttons, and eight result grids. A GO run
 * checks the selection and stores it in g統計値設定. It brings filtering, splitting and IRI up to date
 * through the page drivers and leaves out profiles that lack series. It then computes through
 * computeStatistics and lays out and fills the grids. Saving writes the grids of the visible tabs
 * as CSV. Per-window state lives in a StateHolder child of the window, found by name, and
 * installStatisticsPage must run once to connect the handlers.
 */
#include "verification/statistics_page.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/csv_file_writer.h"
#include "core/file_paths.h"
#include "core/file_templates.h"
#include "core/grid_routines.h"
#include "core/logs.h"
#include "core/profile_writes.h"
#include "core/run_time_error.h"
#include "core/save_folder.h"
#include "core/settings.h"
#include "graph/graph_records.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "pages/filter_driver.h"
#include "pages/octave_driver.h"
#include "pages/psd_iri_drivers.h"
#include "platform/message_box.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/form_routines.h"
#include "platform/qt/table_grid.h"
#include "platform/working_directory.h"
#include "profiles/position_display_options.h"
#include "profiles/profile_lists.h"
#include "verification/csv_file_names.h"
#include "verification/move_buttons.h"
#include "verification/page_messages.h"
#include "verification/statistics_tables.h"

#include <QCheckBox>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace verification {

namespace {

using mainwindow::frmTop;

// Object name by which holderOf finds the page's state among the window's direct children.
constexpr const char* kStateName = "statisticsState";
// Labels of the eight result tabs in order, 0..3 for the profile side and 4..7 for the IRI side;
// they go into the CSV file names.
const char* const kOutputKinds[] = {"全区間(Prof)", "10m(Prof)", "100m(Prof)", "200m(Prof)",
                                    "全区間(IRI)",  "10m(IRI)",  "100m(IRI)",  "200m(IRI)"};

// The page's state for the lifetime of the window.
class StateHolder : public QObject {
 public:
  // Parented to the window, so Qt deletes it along with the window.
  explicit StateHolder(QObject* parent) : QObject(parent) { setObjectName(kStateName); }
  // True for the length of a GO run; GO and save return at once while it is set.
  bool busy = false;
  // The tab last shown, so the tab handler knows which tab it came from.
  int currentResultTab = 0;
  // The companion grids of the last run, written into their grids while the debug view is on.
  std::array<StatTableSet, 8> tables;
};

StateHolder& holderOf(frmTop& top) {
  auto* holder = static_cast<StateHolder*>(top.findChild<QObject*>(kStateName, Qt::FindDirectChildrenOnly));
  // Made on first use; later calls find it by name.
  if (!holder) holder = new StateHolder(&top);
  return *holder;
}

// page7 must be set before any handler runs.
mainwindow::StatisticsPage& page(frmTop& top) { return *top.page7; }

// A box's value as the page stores it: 0 unticked, 1 ticked, 2 grayed.
int boxValue(const QCheckBox* box) {
  const Qt::CheckState state = box->checkState();
  return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

void setGroup(const QCheckBox* top, mainwindow::ControlArray<QCheckBox>& members) {
  // A grayed top box counts as ticked: the members are all ticked unless the top box is unticked.
  const Qt::CheckState v = top->checkState() == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
  for (int i : members.indexes()) members[i]->setCheckState(v);
}

bool anySelected(mainwindow::ControlArray<QCheckBox>& boxes) {
  // Grayed members count as selected.
  for (int i : boxes.indexes())
    if (boxValue(boxes[i]) != 0) return true;
  return false;
}

std::vector<std::string> orderItems(const QListWidget* list) {
  // Element 0 is empty so that the entries are 1-based, like typStatList::Order.
  std::vector<std::string> items{std::string()};
  for (const std::string& text : profiles::listTexts(list)) items.push_back(text);
  return items;
}

// Sets a flag for the time of a scope.
class FlagScope {
 public:
  // The flag is cleared on every way out of the scope, an exception included.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// What the statistics read of one profile: views of its series.
void gather(const core::typProfile& profile, StatProfileInput& in) {
  const core::typProfileAnalysis& a = profile.Analysis;
  // The inputs are spans over the profile's own series, not copies, so those series must stay
  // unchanged until the computation ends. Bands 1..3 are the profile and its long- and short-wave
  // sums, and 4..12 are the octave bands 1..9; IRI and response use the same order.
  in.StartKP = profile.ERDHeader.StartKP;
  in.Direction = profile.ERDHeader.KPDirection;
  in.Pitch = core::checkedDiv(1.0, a.InvPitch);
  in.PointCount = a.PointCount;
  in.Bands[1] = a.Profile.Values;
  in.Bands[2] = a.LongWaveSum.Values;
  in.Bands[3] = a.ShortWaveSum.Values;
  in.IRICount = a.IRI10mCount;
  in.IRI[1] = a.IRI10m.Values;
  in.IRI[2] = a.IRI10mLongWave.Values;
  in.IRI[3] = a.IRI10mShortWave.Values;
  in.ResponseCount = a.IRIResponse.Count;
  in.Response[1] = a.IRIResponse.ProfileResponse.Values;
  in.Response[2] = a.IRIResponse.LongWave.Values;
  in.Response[3] = a.IRIResponse.ShortWave.Values;
  for (size_t k = 1; k <= 9; ++k) {
    in.Bands[k + 3] = a.OctaveBands[k].Values;
    in.IRI[k + 3] = a.IRI10mBands[k].Values;
    in.Response[k + 3] = a.IRIResponse.Bands[k].Values;
  }
}

// What a profile lacks for its statistics after the drivers ran: "フィルター処理" when its filter
// did not run, "プロファイル分解" when its split did not, with every band series of its points;
// nullptr when it has them all.
const char* missingSeries(const core::typProfile& profile) {
  const core::typProfileAnalysis& a = profile.Analysis;
  // Series are 1-based, so PointCount points need PointCount + 1 values: 100 points need 101.
  const auto holds = [&](const core::typSeries& s) { return s.Values.size() > static_cast<size_t>(a.PointCount); };
  // The filter is checked first, so a profile lacking both series is reported as lacking the
  // filter.
  if (!a.Filter.Valid || !holds(a.Profile)) return "フィルター処理";
  if (!a.OctaveBands[1].Valid || !holds(a.LongWaveSum) || !holds(a.ShortWaveSum)) return "プロファイル分解";
  for (size_t k = 1; k <= 9; ++k)
    if (!holds(a.OctaveBands[k])) return "プロファイル分解";
  return nullptr;
}

// Why a profile lacking a series (missingSeries) has no statistics: the reason of the computation
// it is too short for, with the setting that asks for it; else that the computation failed (its
// driver has said why).
std::string missingReason(const core::typProfile& profile, int index, const char* missing,
                          const std::vector<pages::FilterLeftOut>& filterShort) {
  // The filter reason is looked up by the profile's number among those the filter driver left out.
  // When there is no entry, the generic message at the end is returned.
  if (std::string(missing) == "フィルター処理") {
    for (const pages::FilterLeftOut& f : filterShort)
      if (f.number == index)
        return pages::filterTooShortReason(f) +
               "\n統計値の計算には「フィルター」ページの設定によるフィルター処理が必要です。";
  } else if (const std::string reason = pages::octaveTooShortReason(profile); !reason.empty()) {
    // An empty reason means the profile was long enough for the split, so the failure itself is
    // reported.
    return reason + "\n統計値の計算には「プロファイル分解」ページのオクターブ分解が必要です。";
  }
  return std::string(missing) + "ができなかったため、統計値を計算できません。";
}

void fillGrid(QTableWidget* table, const GridLayout& layout, bool activeFirstCell) {
  platform::TableGrid grid(table);
  fillStatisticsGrid(grid, layout, activeFirstCell);
}

void emptyGrid(QTableWidget* table) {
  platform::TableGrid grid(table);
  // Zero rows clears the grid.
  grid.setMaxRows(0);
}

// The debug view counts as on while the first sort companion is shown; the gesture shows all
// sixteen companions together.
bool debugViewOn(mainwindow::StatisticsPage& p) { return !p.ss統計_DebugSort[0]->isHidden(); }

void fillCompanions(frmTop& top) {
  mainwindow::StatisticsPage& p = page(top);
  const StateHolder& st = holderOf(top);
  for (int i = 0; i < 8; ++i) {
    fillGrid(p.ss統計_DebugSort[i], st.tables[static_cast<size_t>(i)].sort, false);
    fillGrid(p.ss統計_DebugData[i], st.tables[static_cast<size_t>(i)].data, true);
  }
}

// Runs the pressed mouse buttons of a result grid to the debug gesture.
class GridMouseFilter : public QObject {
 public:
  GridMouseFilter(frmTop& top, int index, QObject* parent) : QObject(parent), top_(top), index_(index) {}
  // Only presses are passed on, and the base filter's result is returned, so the grid still gets
  // the press.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      ss統計値_MouseDown(top_, index_, mouse->button(), mouse->modifiers());
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  frmTop& top_;
  int index_;
};

void moveOrderItem(frmTop& top, int list, int index) {
  // Ignored while top.EventStopLocal is set, like the page's other list handlers.
  if (top.EventStopLocal) return;
  mainwindow::StatisticsPage& p = page(top);
  auto& buttons = list == 0 ? p.cmd上下移動_統計値Prof : p.cmd上下移動_統計値IRI;
  // With no current row, currentRow gives -1, so P is 0 and nothing moves.
  const int P = p.lst並順[list]->currentRow() + 1;
  if (P == 0) return;
  moveListEntry(top, p.lst並順[list], buttons[0], buttons[1], index, P);
}

}  // namespace

void chk帯域_proTop_Click(frmTop& top) { setGroup(page(top).chk帯域_proTop, page(top).chk帯域_pro); }
void chk統計値_proTop_Click(frmTop& top) { setGroup(page(top).chk統計値_proTop, page(top).chk統計値_pro); }
void chk帯域_iriTop_Click(frmTop& top) { setGroup(page(top).chk帯域_iriTop, page(top).chk帯域_IRI); }
void chk統計値_iriTop_Click(frmTop& top) { setGroup(page(top).chk統計値_iriTop, page(top).chk統計値_IRI); }
// The basis top box drives the chk評価帳_IRI group.
void chk評価延長_iriTop_Click(frmTop& top) { setGroup(page(top).chk評価延長_iriTop, page(top).chk評価帳_IRI); }

bool Check統計値条件(frmTop& top) {
  mainwindow::StatisticsPage& p = page(top);
  // Both sides start allowed; each empty group below clears the flag of its side.
  p.StatProfOK = true;
  p.StatIRIOK = true;
  int selected = 0, last = 0;
  selectionFacts(p.lst統計値, selected, last);
  // With no profile selected, neither side can run: the first tab comes forward with the focus on
  // the list.
  if (selected == 0) {
    p.SSTab_統計値->setCurrentIndex(0);
    platform::uSetFocus(p.lst統計値);
    warn("表示用プロファイルが選択されていません。");
    return false;
  }
  struct Group {
    mainwindow::ControlArray<QCheckBox>* boxes;
    bool iri;
    const char* message;
    QCheckBox* top;
  };
  const Group groups[] = {
      {&p.chk帯域_pro, false, "帯域(プロファイル)は１個以上選択してください。", p.chk帯域_proTop},
      {&p.chk統計値_pro, false, "統計値(プロファイル)は１個以上選択してください。", p.chk統計値_proTop},
      {&p.chk帯域_IRI, true, "帯域(IRI)は１個以上選択してください。", p.chk帯域_iriTop},
      {&p.chk統計値_IRI, true, "統計値(IRI)は１個以上選択してください。", p.chk統計値_iriTop},
      {&p.chk評価帳_IRI, true, "IRI算出基準長(IRI)は１個以上選択してください。", p.chk評価延長_iriTop},
  };
  // Holds the first empty group of each side in the order of groups: index 0 for the profile side,
  // 1 for the IRI side.
  const Group* firstFailure[2] = {nullptr, nullptr};
  for (const Group& g : groups) {
    if (anySelected(*g.boxes)) continue;
    (g.iri ? p.StatIRIOK : p.StatProfOK) = false;
    if (!firstFailure[g.iri]) firstFailure[g.iri] = &g;
  }
  // One side with a full selection is enough: the other side drops out of the run without a
  // warning.
  if (p.StatProfOK || p.StatIRIOK) return true;
  // Both sides failed here, so both entries are set. The warning concerns the side of the shown
  // tab: tab 0 for the profile side, any other for the IRI side. Example: with no profile band and
  // no IRI statistic ticked, tab 0 warns about the profile bands.
  const Group* failure = firstFailure[p.SSTab_統計値->currentIndex() == 0 ? 0 : 1];
  platform::uSetFocus(failure->top);
  warn(failure->message);
  return false;
}

void get統計値組合せ(frmTop& top, typStatSettings& settings) {
  mainwindow::StatisticsPage& p = page(top);
  std::vector<int> positions;
  std::vector<std::string> names;
  int count = 0;
  platform::subGetSelectList(p.lst統計値, count, positions, names);
  settings.ProfileCount = count;
  settings.ProfileName.assign(1, std::string());
  settings.ProfileIndex.assign(1, 0);
  const std::vector<std::string> listed = profiles::listTexts(top.page1->lstProfile);
  for (int k = 1; k <= count; ++k) {
    const std::string& name = names[static_cast<size_t>(k)];
    // The first listed profile of that name wins. A name that is not listed gets index 0, which
    // makes the GO run stop with an error.
    const auto it = std::find(listed.begin(), listed.end(), name);
    settings.ProfileName.push_back(name);
    settings.ProfileIndex.push_back(it == listed.end() ? 0 : static_cast<int>(it - listed.begin()) + 1);
  }
  auto fill = [](typStatList& side, mainwindow::ControlArray<QCheckBox>& bands,
                 mainwindow::ControlArray<QCheckBox>& stats, const QListWidget* order) {
    // The side is reset first, so Basis is empty here; it is set afterwards for the IRI side only.
    side = typStatList{};
    // The controls are 0-based and the arrays 1-based.
    for (int i = 0; i < kBandCount; ++i) side.Band[static_cast<size_t>(i) + 1] = boxValue(bands[i]);
    for (int i = 0; i < kStatCount; ++i) side.Stat[static_cast<size_t>(i) + 1] = boxValue(stats[i]);
    side.Order = orderItems(order);
    side.OrderCount = static_cast<int>(side.Order.size()) - 1;
  };
  fill(settings.Prof, p.chk帯域_pro, p.chk統計値_pro, p.lst並順[0]);
  fill(settings.IRI, p.chk帯域_IRI, p.chk統計値_IRI, p.lst並順[1]);
  for (int i = 0; i < kBasisCount; ++i) settings.IRI.Basis[static_cast<size_t>(i) + 1] = boxValue(p.chk評価帳_IRI[i]);
}

void cmdGO統計値_Click(frmTop& top) {
  StateHolder& st = holderOf(top);
  // A press while a run is under way is ignored.
  if (st.busy) return;
  FlagScope busy(st.busy);
  try {
    if (!Check統計値条件(top)) return;
    // The global selection is overwritten before anything is computed; it is narrowed below to the
    // profiles that get statistics.
    get統計値組合せ(top, g統計値設定);
    mainwindow::StatisticsPage& p = page(top);
    const bool profileSide = p.StatProfOK, iriSide = p.StatIRIOK;
    // Tabs 0..3 follow the profile side and 4..7 the IRI side; the first tab of a side that runs
    // is shown.
    for (int i = 0; i < 8; ++i) p.SSTab_統計値結果->setTabVisible(i, i < 4 ? profileSide : iriSide);
    p.SSTab_統計値結果->setCurrentIndex(profileSide ? 0 : 4);
    profiles::getParam_表示オプション(top);
    // Any non-zero KP位置表示 means zero-start display: positions start at 0 and every profile runs
    // with the KP.
    const bool zeroStart = graph::gAxisView.KP位置表示 != 0;

    // The tables of an earlier run go before anything is computed: a run that ends early leaves
    // no table of other profiles to be taken for the chosen ones, on screen or by 保存.
    for (int i = 0; i < 8; ++i) {
      emptyGrid(p.ss統計値[i]);
      p.ss統計値[i]->hide();
    }

    // The hourglass and the disabled page tabs are put back on every way out, errors included.
    platform::BusyCursor hourglass;
    mainwindow::LongWork work(top, top.SSTab1);
    QListWidget* list = p.lst統計値;
    // The statistics take no PSD: a profile too short for one does not concern them. A profile too
    // short for the filter or the split is named once, at the end of the run.
    std::vector<pages::FilterLeftOut> filterShort;
    // A driver returning false ends the run with every grid hidden; filterShort collects the
    // profiles the filter left out.
    if (!pages::Cal_フィルター処理(top, list, false, &filterShort)) return;
    if (!pages::Cal_プロファイル分解(top, list, false, false)) return;
    // The IRI side names the profiles too short for the IRI page's length and goes on without their
    // IRI. Without that side the IRI is only brought up to date, when the box holds a length, and
    // neither the box nor a short profile stops the run.
    std::vector<pages::ProfileLeftOut> iriTooShort;
    const bool iriComputed = pages::Cal_IRI(top, list, iriTooShort, iriSide);
    // The IRI side cannot go on without the IRI.
    if (iriSide && !iriComputed) return;

    typStatSettings& settings = g統計値設定;
    core::typProject& project = profiles::loadedProject(top);
    core::ProfileWrites leftOut;
    // kept starts as a copy with only the placeholder entries of names and indices, and it
    // collects the profiles that get statistics.
    typStatSettings kept = settings;
    kept.ProfileName.resize(1);
    kept.ProfileIndex.resize(1);
    // inputs runs in step with kept: input k belongs to kept profile k, and element 0 is a
    // placeholder.
    std::vector<StatProfileInput> inputs(1);
    for (int k = 1; k <= settings.ProfileCount; ++k) {
      const int index = settings.ProfileIndex[static_cast<size_t>(k)];
      const std::string& name = settings.ProfileName[static_cast<size_t>(k)];
      // An index outside the project's profiles, including the 0 given to a name that is not
      // listed, ends the run with an error.
      if (index < 1 || index > project.ProfileCount || index >= static_cast<int>(project.Profiles.size()))
        core::raise(core::ErrorNumber::SubscriptOutOfRange);
      const core::typProfile& profile = project.Profiles[static_cast<size_t>(index)];
      // A profile its driver could not filter or split has no series to take statistics of: it is
      // named with the reason and left out of the tables.
      if (const char* missing = missingSeries(profile)) {
        leftOut.leaveOut(name, missingReason(profile, index, missing, filterShort));
        continue;
      }
      // A profile too short for the IRI is named but stays in the run for the statistics it can
      // still get.
      if (iriSide)
        for (const pages::ProfileLeftOut& s : iriTooShort)
          if (s.profile == index) leftOut.leaveOut(name, s.reason);
      kept.ProfileName.push_back(name);
      kept.ProfileIndex.push_back(index);
      gather(profile, inputs.emplace_back());
      // With IRICount 0, the whole-range start falls back to the profile's own start.
      if (!iriComputed) inputs.back().IRICount = 0;  // no IRI of this run's length
    }
    kept.ProfileCount = static_cast<int>(kept.ProfileName.size()) - 1;
    // From here on, the global selection lists only the computed profiles, in step with inputs and
    // the tables.
    settings = std::move(kept);
    // With nothing to compute, the left-out profiles are named and the grids stay hidden.
    if (settings.ProfileCount == 0) {
      leftOut.showEnd({}, core::kNotComputedHeading);
      return;
    }
    const StatisticsResults results =
        computeStatistics(inputs, zeroStart, profileSide, iriSide, settings, core::g計算条件.IRI.EvalLength);
    // The option box chooses the arrangement; all eight table sets are kept for the debug view.
    st.tables = layoutStatisticsTables(settings, results, profileSide, iriSide, !p.opt統計値配置[1]->isChecked());

    const bool companions = debugViewOn(p);
    for (int i = 0; i < 8; ++i) {
      p.ss統計値[i]->show();
      fillGrid(p.ss統計値[i], st.tables[static_cast<size_t>(i)].result, false);
      // With the debug view off, the companions are left empty; the gesture fills them from
      // st.tables when it shows them.
      if (!companions) {
        emptyGrid(p.ss統計_DebugSort[i]);
        emptyGrid(p.ss統計_DebugData[i]);
      }
    }
    if (companions) fillCompanions(top);
    // Left-out profiles are named only after the grids are filled.
    leftOut.showEnd({}, core::kNotComputedHeading);
  } catch (const std::exception& e) {
    // An error ends the run with a box; FlagScope, the busy cursor and LongWork undo themselves as
    // the stack unwinds.
    core::ShowErrorBox("cmdGo統計値", core::errorDescription(e));
  }
}

void cmdSave統計値_Click(frmTop& top) {
  StateHolder& st = holderOf(top);
  // No saving during a GO run.
  if (st.busy) return;
  try {
    platform::WorkingDirectoryGuard currentFolder;
    // The selection is checked again, so a selection emptied since the run stops the save.
    if (!Check統計値条件(top)) return;
    mainwindow::StatisticsPage& p = page(top);
    // GO hides every grid before computing and shows them only on success, so a hidden first grid
    // means no finished run.
    if (p.ss統計値[0]->isHidden()) {
      warn("統計値が計算されていません。");
      return;
    }
    const std::string fileTemplate =
        core::uDateMacro(core::GetIniPath(core::settingsFilePath(), "FileExportName", "統計値"));
    const std::string folder = core::chooseCsvFolder();
    // An empty folder means the choice was cancelled.
    if (folder.empty()) return;
    for (int i = 0; i < 8; ++i) {
      // Only the tabs of the sides computed by the last run are written.
      if (!p.SSTab_統計値結果->isTabVisible(i)) continue;
      const std::string name = csvExportFileName(fileTemplate, kOutputKinds[i], "統計値_") + ".CSV";
      // A refused name stops the save; files written before it stay in place.
      if (!csvFileNameAccepted(name)) return;
      const platform::TableGrid grid(p.ss統計値[i]);
      core::writeCsvFile(core::flAddDirSep(folder) + name, gridCsvLines(grid));
    }
    core::showSavedMessage("CSV", folder);
  } catch (const std::exception& e) {
    core::ShowErrorBox("cmdSave統計値_Click", core::errorDescription(e));
  }
}

void lst統計値_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  mainwindow::StatisticsPage& p = page(top);
  int selected = 0, last = 0;
  selectionFacts(p.lst統計値, selected, last);
  QPushButton* up = p.cmd上下移動_統計値Disp[0];
  QPushButton* down = p.cmd上下移動_統計値Disp[1];
  // The move buttons act on a single selected entry only; last is its 1-based position.
  if (selected == 1) {
    setMoveButtons(up, down, last, p.lst統計値->count());
  } else {
    up->setEnabled(false);
    down->setEnabled(false);
  }
}

void cmd上下移動_統計値Disp_Click(frmTop& top, int index) {
  if (top.EventStopLocal) return;
  mainwindow::StatisticsPage& p = page(top);
  int selected = 0, position = 0;
  selectionFacts(p.lst統計値, selected, position);
  // Nothing moves when no entry or several entries are selected.
  if (selected != 1) return;
  moveListEntry(top, p.lst統計値, p.cmd上下移動_統計値Disp[0], p.cmd上下移動_統計値Disp[1], index, position);
}

void lst並順_Click(frmTop& top, int index) {
  if (top.EventStopLocal) return;
  mainwindow::StatisticsPage& p = page(top);
  auto& buttons = index == 0 ? p.cmd上下移動_統計値Prof : p.cmd上下移動_統計値IRI;
  QListWidget* list = p.lst並順[index];
  // currentRow is -1 when there is no current entry, which gives position 0.
  setMoveButtons(buttons[0], buttons[1], list->currentRow() + 1, list->count());
}

void cmd上下移動_統計値Prof_Click(frmTop& top, int index) { moveOrderItem(top, 0, index); }
void cmd上下移動_統計値IRI_Click(frmTop& top, int index) { moveOrderItem(top, 1, index); }

void SSTab_統計値結果_Click(frmTop& top, int previousTab) {
  mainwindow::StatisticsPage& p = page(top);
  const int tab = p.SSTab_統計値結果->currentIndex();
  if (tab == previousTab) return;
  // Only the panel of the current tab is enabled; panel indexes match tab indexes.
  for (int i : p.pnl_統計値結果.indexes()) p.pnl_統計値結果[i]->setEnabled(i == tab);
}

void ss統計値_MouseDown(frmTop& top, int, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (button != Qt::RightButton) return;
  // Both Ctrl and Shift must be held; other modifiers are not checked.
  if ((modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) != (Qt::ControlModifier | Qt::ShiftModifier)) return;
  mainwindow::StatisticsPage& p = page(top);
  for (int i = 0; i < 8; ++i) {
    p.ss統計_DebugSort[i]->show();
    p.ss統計_DebugData[i]->show();
  }
  fillCompanions(top);
  // The page is laid out again now that the companion grids are shown.
  top.layoutPage(7);
}

void installStatisticsPage(frmTop& top) {
  frmTop* window = &top;
  mainwindow::StatisticsPage& p = page(top);
  StateHolder& st = holderOf(top);
  // Seeds the previous tab for the first tab change.
  st.currentResultTab = p.SSTab_統計値結果->currentIndex();

  const std::pair<QCheckBox*, void (*)(frmTop&)> groups[] = {{p.chk帯域_proTop, chk帯域_proTop_Click},
                                                             {p.chk統計値_proTop, chk統計値_proTop_Click},
                                                             {p.chk帯域_iriTop, chk帯域_iriTop_Click},
                                                             {p.chk統計値_iriTop, chk統計値_iriTop_Click},
                                                             {p.chk評価延長_iriTop, chk評価延長_iriTop_Click}};
  // Connected to clicked, so only clicks regroup the members; setCheckState called in code does
  // not trigger the handler.
  for (const auto& [box, handler] : groups)
    QObject::connect(box, &QCheckBox::clicked, window, [window, handler = handler] { handler(*window); });

  // window is the context object, so these connections end when the window is destroyed.
  QObject::connect(p.cmdGO統計値, &QPushButton::clicked, window, [window] { cmdGO統計値_Click(*window); });
  QObject::connect(p.cmdSave統計値, &QPushButton::clicked, window, [window] { cmdSave統計値_Click(*window); });

  // Both signals refresh the move buttons.
  QObject::connect(p.lst統計値, &QListWidget::itemSelectionChanged, window, [window] { lst統計値_Click(*window); });
  QObject::connect(p.lst統計値, &QListWidget::itemClicked, window, [window] { lst統計値_Click(*window); });
  for (int i : p.cmd上下移動_統計値Disp.indexes())
    QObject::connect(p.cmd上下移動_統計値Disp[i], &QPushButton::clicked, window,
                     [window, i] { cmd上下移動_統計値Disp_Click(*window, i); });
  for (int list : p.lst並順.indexes())
    QObject::connect(p.lst並順[list], &QListWidget::itemClicked, window,
                     [window, list] { lst並順_Click(*window, list); });
  for (int i : p.cmd上下移動_統計値Prof.indexes())
    QObject::connect(p.cmd上下移動_統計値Prof[i], &QPushButton::clicked, window,
                     [window, i] { cmd上下移動_統計値Prof_Click(*window, i); });
  for (int i : p.cmd上下移動_統計値IRI.indexes())
    QObject::connect(p.cmd上下移動_統計値IRI[i], &QPushButton::clicked, window,
                     [window, i] { cmd上下移動_統計値IRI_Click(*window, i); });

  QObject::connect(p.SSTab_統計値結果, &QTabWidget::currentChanged, window, [window](int index) {
    // The holder records the new tab before the handler runs, and the handler gets the previous
    // tab to compare with.
    StateHolder& holder = holderOf(*window);
    const int previous = holder.currentResultTab;
    holder.currentResultTab = index;
    SSTab_統計値結果_Click(*window, previous);
  });
  for (int i : p.ss統計値.indexes()) {
    QTableWidget* grid = p.ss統計値[i];
    // Result grids are read-only. The filter goes on the viewport, which receives the mouse
    // presses, and the grid owns it.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->viewport()->installEventFilter(new GridMouseFilter(top, i, grid));
    p.ss統計_DebugSort[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.ss統計_DebugData[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }
}

}  // namespace verification
