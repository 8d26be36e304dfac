// The octave decomposition page's export: the ticked octave bands with their sum and the long-wave
// and short-wave sums, as ERD files (per band and per sum, or the sums alone) or one CSV table per
// profile.
#include "export/export_command.h"
#include "export/page_tables.h"

#include "core/settings.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/octave_driver.h"
#include "platform/message_box.h"

#include <algorithm>

namespace exporting {

// An unticked band is written as an empty field and counts as 0 in all three sums, so the total,
// long-wave and short-wave columns hold ticked bands only. With bands 1 and 2 ticked at 0.3 and
// -0.1, band 2 on the long-wave list and band 1 on the short-wave list, a row reads total 0.2,
// long -0.1, short 0.3.
std::vector<std::string> octaveCsvLines(const core::typERDHeader& header, const core::typProfileAnalysis& analysis,
                                        int n, const std::array<bool, 10>& ticked) {
  const std::array<bool, 10> inLong =
      bandsOfList(core::gGeneral.長波長合算Octave, core::gGeneral.長波長合算OctaveCount);
  const std::array<bool, 10> inShort =
      bandsOfList(core::gGeneral.短波長合算Octave, core::gGeneral.短波長合算OctaveCount);
  const DistanceColumn column(header, n);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(n) + 1);
  lines.push_back(column.header() +
                  ", OCT-1(mm), OCT-2(mm), OCT-3(mm), OCT-4(mm), OCT-5(mm), OCT-6(mm), OCT-7(mm), OCT-8(mm), "
                  "OCT-9(mm), OCT-合算(mm), OCT-長波長(mm), OCT-短波長(mm)");
  std::string line;
  for (int row = 1; row <= n; ++row) {
    // Each row reads the point that the distance column maps it to, which need not be the row
    // number.
    const size_t j = static_cast<size_t>(column.source(row));
    double total = 0.0, longSum = 0.0, shortSum = 0.0;
    line.clear();
    appendDistance(line, column.distance(row));
    for (size_t b = 1; b <= 9; ++b) {
      line += ", ";
      const double v = ticked[b] ? analysis.OctaveBands[b].Values[j] : 0.0;
      if (ticked[b]) appendValue(line, v);
      total += v;
      if (inLong[b]) longSum += v;
      if (inShort[b]) shortSum += v;
    }
    for (const double sum : {total, longSum, shortSum}) {
      line += ", ";
      appendValue(line, sum);
    }
    lines.push_back(line);
  }
  return lines;
}

void exportOctave(ExportRun& run) {
  mainwindow::frmTop& top = run.top;
  mainwindow::OctavePage& page = *top.page3;
  // A profile too short to be decomposed is named by the command, with those it cannot write.
  if (!pages::Cal_プロファイル分解(top, page.lstプロファイル分解, false, false)) return;
  run.readTemplate();
  std::vector<ChosenProfile> chosen = selectedProfiles(top, page.lstプロファイル分解);

  std::array<bool, 10> ticked{};
  int tickedCount = 0;
  for (int b = 1; b <= 9; ++b)
    if (page.chkOct[b - 1] && page.chkOct[b - 1]->isChecked()) {
      ticked[static_cast<size_t>(b)] = true;
      ++tickedCount;
    }
  // With no band ticked, a warning is shown and the command stops before the selection is checked
  // or any folder is asked for.
  if (tickedCount == 0) {
    platform::msgBox("バンド別表示が１個も指定されていません。\n\nファイル出力を中止します。", platform::Buttons::OK,
                     platform::Icon::Exclamation, "警告");
    return;
  }
  if (chosen.empty()) return;
  if (run.leaveOutTooShort(chosen, pages::octaveTooShortReason)) return;

  const bool csv = top.optExport[4] && top.optExport[4]->isChecked();
  // The sums-only choice is read only for ERD output; CSV always writes every column.
  const bool sumsOnly = !csv && top.optExport[3] && top.optExport[3]->isChecked();
  const OutputForm form = csv ? OutputForm::Csv : OutputForm::Erd;
  if (!run.chooseFolder(form)) return;

  // A profile whose files cannot be written is named at the end; the others are written.
  const auto writeProfile = [&](const ChosenProfile& p) {
    const core::typProfileAnalysis& analysis = p.profile->Analysis;
    const int n = analysis.PointCount;
    auto name = [&](const std::string& suffix, const std::string& token) {
      // `token` replaces "$(OctaveNum)$" in the template; the CSV file passes an empty token.
      return run.baseName(p.name, "$(OctaveNum)$", token, p.name + suffix + timeStamp());
    };
    if (csv) {
      run.writeCsv(name("_Octave_", ""), octaveCsvLines(p.profile->ERDHeader, analysis, n, ticked));
      return;
    }
    const std::string& t = p.profile->ERDHeader.Title;
    core::typERDHeader band = erdCopy(p.profile->ERDHeader, n);
    // `sum` starts as the same copy as `band` and adds each ticked band's values onto its
    // elevations, while `band` is overwritten point by point for each band.
    core::typERDHeader sum = band;
    std::string bandList;
    for (int b = 1; b <= 9; ++b) {
      if (!ticked[static_cast<size_t>(b)]) continue;
      const std::vector<double>& values = analysis.OctaveBands[static_cast<size_t>(b)].Values;
      for (size_t j = 1; j <= static_cast<size_t>(n); ++j) {
        band.Elevations[j] = values[j];
        sum.Elevations[j] += values[j];
      }
      if (!sumsOnly) {
        band.Title = t + " Octave " + std::to_string(b);
        run.writeErd(name("_Octave" + std::to_string(b) + "_", std::to_string(b)), band);
      }
      bandList += (bandList.empty() ? "" : ",") + std::to_string(b);
    }
    // The title lists the ticked bands, so with bands 2 and 5 ticked it reads "<title> Octave
    // 2,5"; the sum file is written in the sums-only mode too.
    sum.Title = t + " Octave " + bandList;
    run.writeErd(name("_Octave合算値_", "合算値"), sum);
    // The long-wave and short-wave files reuse the `band` buffer and take the stored sums whatever
    // bands are ticked, unlike the CSV sum columns.
    std::copy(analysis.LongWaveSum.Values.begin() + 1, analysis.LongWaveSum.Values.begin() + n + 1,
              band.Elevations.begin() + 1);
    band.Title = t + " Octave 長波長";
    run.writeErd(name("_Octave長波長_", "長波長"), band);
    std::copy(analysis.ShortWaveSum.Values.begin() + 1, analysis.ShortWaveSum.Values.begin() + n + 1,
              band.Elevations.begin() + 1);
    band.Title = t + " Octave 短波長";
    run.writeErd(name("_Octave短波長_", "短波長"), band);
  };
  // Results never computed are a fault of the command, which stops there.
  const auto requireResults = [&](const ChosenProfile& p) {
    const core::typProfileAnalysis& analysis = p.profile->Analysis;
    const int n = analysis.PointCount;
    for (size_t b = 1; b <= 9; ++b)
      if (ticked[b]) requireValues(analysis.OctaveBands[b].Values.size(), n, "オクターブ分解", p.name);
    // CSV needs only the ticked bands, since its sums are recomputed from them.
    if (csv) return;
    requireValues(analysis.LongWaveSum.Values.size(), n, "長波長合算", p.name);
    requireValues(analysis.ShortWaveSum.Values.size(), n, "短波長合算", p.name);
  };
  for (const ChosenProfile& p : chosen) {
    // The check runs outside run.writes.attempt, after the earlier profiles' files have been
    // written.
    requireResults(p);
    run.writes.attempt(p.name, [&] { writeProfile(p); });
  }
  run.showCompleted(form);
}

}  // namespace exporting
