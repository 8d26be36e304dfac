/*
 * Lays the chosen profiles' analysis results on one common table of positions for the template
 * report. buildExlProfiles takes each B parameter of kind 選択, resolves it to a project profile,
 * and merges their position ranges. It then requires one pitch and sizes the rows. fillEntry
 * places each profile's samples and 10 m IRI values on those rows, and fillSections derives the
 * 10, 100 and 200 m section tables. dropTrailingSections then trims the section counts alike for
 * every entry. Results go to gExlProfiles (element 0 unused) and gExlProfileCount. SetupExelData
 * reads the display options first and turns any exception into an error box.
 */
#include "reports/spreadsheet/template_report_data.h"

#include "analysis/continuous_iri.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "core/file_paths.h"
#include "graph/graph_records.h"
#include "mainwindow/main_window.h"
#include "platform/message_box.h"
#include "profiles/position_display_options.h"
#include "profiles/profile_lists.h"
#include "reports/script/cell_expression.h"
#include "reports/script/cell_functions.h"
#include "reports/spreadsheet/template_option.h"

#include <cmath>
#include <exception>

namespace reports {

namespace {

// Marks a value that is absent; a section that averages over one is itself absent.
constexpr double kUnset = -99999.0;
constexpr int kRowsWithoutQuestion = 30000;

// nearbyint, in the default rounding mode, rounds halves to even: 2.5 gives 2 and 3.5 gives 4. NaN
// fails the test and raises Overflow.
int roundEven(double value) {
  const double r = std::nearbyint(value);
  if (!(std::fabs(r) < 2147483647.0)) core::raise(core::ErrorNumber::Overflow);
  return static_cast<int>(r);
}

template <class T>
const T& item(const std::vector<T>& values, int index) {
  // A bad index raises SubscriptOutOfRange instead of reading outside the vector.
  if (index < 0 || index >= static_cast<int>(values.size())) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  return values[static_cast<size_t>(index)];
}

bool askToContinue(int rows, const std::string& last) {
  const std::string text =
      "データの行数が３万行を超えています。\n\n出力データ行数：" + std::to_string(rows) + "\n\n" + last;
  return platform::msgBox(text, platform::Buttons::OKCancel, platform::Icon::Exclamation, "警告", 2) ==
         platform::Answer::OK;
}

// The section tables of one length: starts from the first boundary at or after the first row, and
// the IRI of every 10 m window whose centre row is visited, averaged over runs for 100 m and 200 m.
void fillSections(typExlProfile& e, int length, double min, double max, double scale, double dx, int& count,
                  std::vector<typExlSection>& table) {
  const int n = e.RowCount;
  double a = min;
  int index = 0;
  analysis::AlignKpToSection(min, dx, length, 0, a, index);
  table.assign(static_cast<size_t>(n) + 1, typExlSection{});
  count = 0;
  double p = a;
  // Section starts go every length times scale from a, up to max and at most n of them. With
  // length 100 and scale 1/1000 they are 0.1 apart.
  for (int k = 1; k <= n && p <= max; ++k) {
    table[static_cast<size_t>(++count)].Start = p;
    p += length * scale;
  }
  // r0 stays 1 when no row reaches a.
  int r0 = 1;
  for (int r = 1; r <= n; ++r)
    if (e.Positions[static_cast<size_t>(r)] >= a) {
      r0 = r;
      break;
    }
  // A pitch above 20 m has no sample per 10 m: no window centre is visited.
  const int s10 = static_cast<int>(std::floor(10.0 / dx + 0.5));
  if (s10 < 1) return;
  // 10 m sections take one window, 100 m take 10, and 200 m take 20.
  const int runLength = length / 10;
  // With s10 40, r0 1 and n 1000, the visited rows run 21, 61 and so on, up to 980.
  const int first = roundEven(s10 / 2.0 + r0);
  const int last = roundEven(n - s10 / 2.0);
  int visited = 0;
  int run = 0;
  double sum = 0.0;
  bool unset = false;
  for (int r = first; r <= last; r += s10) {
    const double v = r >= 1 && r <= n ? e.Rows[static_cast<size_t>(r)].IRI10 : kUnset;
    ++visited;
    sum += v;
    unset = unset || v == kUnset;
    if (visited % runLength != 0) continue;
    ++run;
    // Runs past the last section start are not stored.
    if (run <= count) table[static_cast<size_t>(run)].Value = unset ? kUnset : sum / runLength;
    sum = 0.0;
    unset = false;
  }
}

void fillEntry(typExlProfile& e, const core::typProfile& profile, double origin, double scale, double min, double max,
               double step) {
  const core::typProfileAnalysis& a = profile.Analysis;
  const double dx = e.Pitch;
  const int c = a.PointCount;
  const int d = e.KPDirection;
  // When KP decreases, the first sample sits at origin and the others lie behind it, so rows are
  // filled in reverse from the lowest position.
  const double first = d == 0 ? origin : origin - (c - 1) * dx * scale;
  // o is the row of the lowest sample. A first equal to min gives row 1, and min + 2·step gives
  // row 3.
  const int o = roundEven((first - min + 1e-10) / step + 1);
  for (int i = 1; i <= c; ++i) {
    const int r = d == 0 ? o + i - 1 : o + c - i;
    if (r < 1 || r > e.RowCount) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    typExlRowValues& row = e.Rows[static_cast<size_t>(r)];
    row.ALL = item(a.Profile.Values, i);
    row.LONG = item(a.LongWaveSum.Values, i);
    row.SHORT = item(a.ShortWaveSum.Values, i);
    for (int b = 1; b <= 9; ++b) row.OCT[b] = item(a.OctaveBands[static_cast<size_t>(b)].Values, i);
  }
  // Each 10 m continuous value stands at the row 5 m from the start of its window.
  for (int j = 1; j <= a.IRI10mCount; ++j) {
    // The offset is 5/dx rows, for example 20 rows for dx 0.25. Rows off the table are skipped.
    const int r = d == 0 ? roundEven(o + j - 1 + 5.0 / dx + 1e-10) : roundEven(o + c - j - 5.0 / dx + 1e-10);
    if (r >= 1 && r <= e.RowCount) e.Rows[static_cast<size_t>(r)].IRI10 = item(a.IRI10m.Values, j);
  }
  fillSections(e, 10, min, max, scale, dx, e.Section10Count, e.Section10);
  fillSections(e, 100, min, max, scale, dx, e.Section100Count, e.Section100);
  fillSections(e, 200, min, max, scale, dx, e.Section200Count, e.Section200);
}

// Drops the sections at the end that no entry has a value for, from every entry alike.
void dropTrailingSections(int typExlProfile::*count, std::vector<typExlSection> typExlProfile::*table) {
  // Starts from entry 1's count and walks back while no entry has a value there. If the counts are
  // 12 and sections 11 and 12 are unset everywhere, each entry gets 10.
  int c = gExlProfiles[1].*count;
  auto anySet = [&](int k) {
    for (int e = 1; e <= gExlProfileCount; ++e)
      if (k <= gExlProfiles[static_cast<size_t>(e)].*count &&
          (gExlProfiles[static_cast<size_t>(e)].*table)[static_cast<size_t>(k)].Value != kUnset)
        return true;
    return false;
  };
  while (c >= 1 && !anySet(c)) --c;
  for (int e = 1; e <= gExlProfileCount; ++e) gExlProfiles[static_cast<size_t>(e)].*count = c;
}

}  // namespace

bool buildExlProfiles(const core::typProject& project, const ExlPositionMode& mode) {
  // Element 0 is a placeholder so that entries count from 1.
  gExlProfiles.assign(1, typExlProfile{});
  gExlProfileCount = 0;
  // scale 1/1000 turns metres into km for KP display or the km unit.
  const double scale = mode.kpDisplay || mode.kilometres ? 1.0 / 1000.0 : 1.0;
  double min = 1e30;
  double max = -1e30;
  for (int k = 1; k <= gExlSetting.ParamCount && k < static_cast<int>(gExlSetting.Params.size()); ++k) {
    const typExlCell& param = gExlSetting.Params[static_cast<size_t>(k)];
    if (param.Kind.find("選択") == std::string::npos) continue;
    const int n = funGetProfileChoice(param.Key);
    // A choice that names no loaded profile is skipped without a message.
    if (n <= 0 || n > project.ProfileCount || n >= static_cast<int>(project.Profiles.size())) continue;
    const core::typProfile& p = project.Profiles[static_cast<size_t>(n)];
    typExlProfile e;
    e.ParamName = param.Key;
    e.ProfileNo = n;
    e.StartKP = core::uUnset2Zero(p.ERDHeader.StartKP);
    e.Pitch = p.ERDHeader.Step;
    e.KPDirection = mode.kpDisplay ? p.ERDHeader.KPDirection : 0;
    const double origin = mode.kpDisplay ? e.StartKP : 0.0;
    const double length = (p.Analysis.PointCount - 1) * e.Pitch * scale;
    // A forward profile covers origin to origin + length, a reverse one origin − length to origin.
    // min and max take the union of all of them.
    const double low = e.KPDirection == 0 ? origin : origin - length;
    const double high = e.KPDirection == 0 ? origin + length : origin;
    min = core::uMin(min, low);
    max = core::uMax(max, high);
    gExlProfiles.push_back(std::move(e));
    ++gExlProfileCount;
  }
  // Set before the empty check, so a failed build still changes the unit label.
  gScriptContext.unitLabel = mode.kpDisplay ? "KP" : mode.kilometres ? "km" : "m";
  if (gExlProfileCount == 0) {
    platform::msgBox("出力対象プロファイルが一個も指定されていません。", platform::Buttons::OK,
                     platform::Icon::Exclamation, "警告");
    return false;
  }
  // Every profile's samples must fall on the common rows: one pitch for all of them.
  const double pitch = gExlProfiles[static_cast<size_t>(gExlProfileCount)].Pitch;
  for (int k = 1; k <= gExlProfileCount; ++k) {
    const typExlProfile& e = gExlProfiles[static_cast<size_t>(k)];
    // Each pitch is compared with the last entry's pitch, within 1e-9. A zero, negative or
    // non-finite pitch is refused too.
    if (!(e.Pitch > 0.0) || !std::isfinite(e.Pitch) || std::fabs(e.Pitch - pitch) > 1e-9) {
      std::string text = "出力対象プロファイルのデータ間隔が一致していないため、出力できません。\n";
      for (int j = 1; j <= gExlProfileCount; ++j) {
        const typExlProfile& f = gExlProfiles[static_cast<size_t>(j)];
        text += "\n" + core::flGetFileNameNonExt(project.Profiles[static_cast<size_t>(f.ProfileNo)].FileName) + "：" +
                core::uFormatTrimZero(f.Pitch) + " m";
      }
      platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
      return false;
    }
  }
  const double step = pitch * scale;
  // With min 0, max 1 (km) and step 0.00025, n is 4001.
  const int n = roundEven((max - min + 1e-10) / step + 1);
  // Above 30000 rows the user must confirm twice; Cancel on either question ends the build.
  if (n > kRowsWithoutQuestion &&
      (!askToContinue(n, "処理を継続しますか？") || !askToContinue(n, "本当に処理を継続しますか？")))
    return false;
  for (int k = 1; k <= gExlProfileCount; ++k) {
    typExlProfile& e = gExlProfiles[static_cast<size_t>(k)];
    e.RowCount = n;
    // Every entry gets the same positions, and its rows are cleared before fillEntry writes them.
    e.Positions.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int r = 1; r <= n; ++r) e.Positions[static_cast<size_t>(r)] = min + (r - 1) * step;
    e.Rows.assign(static_cast<size_t>(n) + 1, typExlRowValues{});
    const core::typProfile& p = project.Profiles[static_cast<size_t>(e.ProfileNo)];
    const double origin = mode.kpDisplay ? e.StartKP : 0.0;
    fillEntry(e, p, origin, scale, min, max, step);
  }
  // Trimming runs after every entry is filled, because it compares across entries.
  dropTrailingSections(&typExlProfile::Section10Count, &typExlProfile::Section10);
  dropTrailingSections(&typExlProfile::Section100Count, &typExlProfile::Section100);
  dropTrailingSections(&typExlProfile::Section200Count, &typExlProfile::Section200);
  return true;
}

bool SetupExelData(mainwindow::frmTop& top) {
  try {
    profiles::getParam_表示オプション(top);
    ExlPositionMode mode;
    // gAxisView is read after getParam_表示オプション has refreshed it; KP位置表示 of 0 selects KP positions.
    mode.kpDisplay = graph::gAxisView.KP位置表示 == 0;
    mode.kilometres = graph::gAxisView.KP単位 != 0;
    return buildExlProfiles(profiles::loadedProject(top), mode);
  } catch (const std::exception&) {
    core::ShowErrorBox("SetupExelData");
    return false;
  }
}

}  // namespace reports
