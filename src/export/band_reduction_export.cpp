// The band-wise reduction page's export: per profile the reduced bands (octave bands where a band
// has no reduction line) with their sums, as one CSV table or as ERD files.
#include "export/export_command.h"
#include "export/page_tables.h"

#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/octave_driver.h"
#include "platform/message_box.h"
#include "profiles/position_display_options.h"

namespace exporting {

// Box k-1 feeds band k (1..9); a missing box, a blank text or one that is not a number leaves that
// band unreduced. count is the number of bands given. For example, boxes "1.5", "" and "abc" give
// only band 1, with value 1.5 and count 1.
ReductionLines readReductionLines(const mainwindow::ControlArray<QLineEdit>& boxes) {
  ReductionLines lines;
  for (int k = 1; k <= 9; ++k) {
    const QLineEdit* box = boxes[k - 1];
    if (!box) continue;
    const std::string text = core::Trim(box->text().toStdString());
    if (text.empty() || !core::parseNumber(text)) continue;
    lines.has[static_cast<size_t>(k)] = true;
    lines.value[static_cast<size_t>(k)] = core::uCDbl(text);
    ++lines.count;
  }
  return lines;
}

namespace {

// The twelve value columns at point j: bands 1..9 (reduced where a line is given), their sum and
// the long-wave and short-wave sums.
struct ReducedColumns {
  const core::typProfileAnalysis& analysis;
  const ReductionLines& lines;
  // Both masks are read from the settings each time a ReducedColumns is built, so they follow the
  // current long-wave and short-wave band lists.
  std::array<bool, 10> inLong = bandsOfList(core::gGeneral.長波長合算Octave, core::gGeneral.長波長合算OctaveCount);
  std::array<bool, 10> inShort = bandsOfList(core::gGeneral.短波長合算Octave, core::gGeneral.短波長合算OctaveCount);

  // Index 0 of the result is unused. c[1..9] hold each band's value, taking the reduction series
  // where a line is given and the octave series otherwise. c[10] sums all nine, c[11] the
  // long-wave bands and c[12] the short-wave bands. A band in both lists adds to both sums; a band
  // in neither adds only to c[10].
  std::array<double, 13> at(size_t j) const {
    std::array<double, 13> c{};
    for (size_t k = 1; k <= 9; ++k) {
      const double v = lines.has[k] ? analysis.BandReduction[k].Values[j] : analysis.OctaveBands[k].Values[j];
      c[k] = v;
      c[10] += v;
      if (inLong[k]) c[11] += v;
      if (inShort[k]) c[12] += v;
    }
    return c;
  }
};

// Checks exactly the series that at() will read for each band, so a missing result raises before
// any file of the profile is written.
void requireBands(const core::typProfileAnalysis& analysis, const ReductionLines& lines, int n,
                  const std::string& name) {
  for (size_t k = 1; k <= 9; ++k) {
    if (lines.has[k])
      requireValues(analysis.BandReduction[k].Values.size(), n, "バンド別低減", name);
    else
      requireValues(analysis.OctaveBands[k].Values.size(), n, "オクターブ分解", name);
  }
}

}  // namespace

// Only reduced bands carry their line value. For example, a line of 2.5 on band 3 gives
// "OCT-3(2.500)(mm), ", while an unreduced band 1 stays "OCT-1, ".
std::string bandReductionCsvHeader(const std::string& distanceHeader, const ReductionLines& lines) {
  std::string header = distanceHeader + ", ";
  for (size_t k = 1; k <= 9; ++k) {
    header += "OCT-" + std::to_string(k);
    if (lines.has[k]) header += "(" + core::FormatNumber(lines.value[k], "0.000") + ")(mm)";
    header += ", ";
  }
  return header + "OCT-合算(mm), OCT-長波長(mm), OCT-短波長(mm)";
}

// One header line, then n rows. column.source(row) picks the point whose values stand on that row,
// so a reversed KP or a reversed axis moves the values together with the distances. Each row is
// the distance followed by c[1..12].
std::vector<std::string> bandReductionCsvLines(const core::typERDHeader& header,
                                               const core::typProfileAnalysis& analysis, int n,
                                               const ReductionLines& lines) {
  const ReducedColumns columns{analysis, lines};
  const DistanceColumn column(header, n);
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(n) + 1);
  out.push_back(bandReductionCsvHeader(column.header(), lines));
  std::string line;
  for (int row = 1; row <= n; ++row) {
    const std::array<double, 13> c = columns.at(static_cast<size_t>(column.source(row)));
    line.clear();
    appendDistance(line, column.distance(row));
    for (size_t k = 1; k <= 12; ++k) {
      line += ", ";
      appendValue(line, c[k]);
    }
    out.push_back(line);
  }
  return out;
}

// The single table holds every band, so the band-number token is removed rather than filled.
std::string bandReductionCsvName(const ExportRun& run, const std::string& profileName) {
  if (run.templateBlank()) return profileName + "_バンド別低減_" + timeStamp();
  // The word "Octave" goes from the template, never from the profile name put into it.
  return replaceTokens(run.fileTemplate, {{"$(PROFILENAME)$", profileName}, {"$(OctaveNum)$", ""}, {"Octave", ""}});
}

// The reduction lines are checked first, so the warning comes before any selection or folder
// dialog. The sum-only option matters only for ERD output.
void exportBandReduction(ExportRun& run) {
  mainwindow::frmTop& top = run.top;
  mainwindow::BandReductionPage& page = *top.page4;
  const ReductionLines lines = readReductionLines(page.txt_バンド別低減ライン);
  if (lines.count == 0) {
    platform::msgBox("バンド別低減ライン値が１個も指定されていません。\n\nファイル出力を中止します。",
                     platform::Buttons::OK, platform::Icon::Exclamation, "警告");
    return;
  }
  std::vector<ChosenProfile> chosen = selectedProfiles(top, page.lstバンド別低減);
  if (chosen.empty()) return;
  // A profile too short to be decomposed has no bands to reduce: it is named, the others written.
  if (run.leaveOutTooShort(chosen, pages::octaveTooShortReason)) return;
  // A missing option button counts as unchecked.
  const bool sumOnly = top.optExport[6] && top.optExport[6]->isChecked();
  const bool csv = top.optExport[7] && top.optExport[7]->isChecked();
  run.readTemplate();
  const OutputForm form = csv ? OutputForm::Csv : OutputForm::Erd;
  if (!run.chooseFolder(form)) return;

  // A profile whose files cannot be written is named at the end; the others are written.
  const auto writeProfile = [&](const ChosenProfile& p) {
    const core::typProfileAnalysis& analysis = p.profile->Analysis;
    const int n = analysis.PointCount;
    if (csv) {
      profiles::getParam_表示オプション(top);
      run.writeCsv(bandReductionCsvName(run, p.name), bandReductionCsvLines(p.profile->ERDHeader, analysis, n, lines));
      return;
    }
    // The token value fills "$(OctaveNum)$" of the template. The default name is the profile name,
    // "_バンド別低減_Octave", the suffix and a fresh time stamp.
    auto name = [&](const std::string& suffix, const std::string& token) {
      return run.baseName(p.name, "$(OctaveNum)$", token, p.name + "_バンド別低減_Octave" + suffix + timeStamp());
    };
    const std::string& t = p.profile->ERDHeader.Title;
    // band is reused, first for each reduced band's file and later for the long-wave file. sum
    // starts at zero and adds only the reduced bands. For example, lines on bands 2 and 5 give sum
    // = BandReduction[2] + BandReduction[5], titled "… バンド別低減 2,5".
    core::typERDHeader band = erdCopy(p.profile->ERDHeader, n);
    core::typERDHeader sum = band;
    std::string bandList;
    for (size_t k = 1; k <= 9; ++k) {
      if (!lines.has[k]) continue;
      const std::vector<double>& values = analysis.BandReduction[k].Values;
      for (size_t j = 1; j <= static_cast<size_t>(n); ++j) {
        band.Elevations[j] = values[j];
        sum.Elevations[j] += values[j];
      }
      const std::string number = std::to_string(k);
      // In sum-only mode no per-band file is written, but each reduced band is still added into
      // sum above.
      if (!sumOnly) {
        band.Title = t + " バンド別低減 " + number + "-Octave=" + core::FormatNumber(lines.value[k], "0.00") + "mm";
        run.writeErd(name(number + "_", number), band);
      }
      bandList += (bandList.empty() ? "" : ",") + number;
    }
    sum.Title = t + " バンド別低減 " + bandList;
    run.writeErd(name("合算値_", "合算値"), sum);
    if (sumOnly) return;
    // Unlike the sum file, the long-wave and short-wave files take unreduced bands at their octave
    // values, through ReducedColumns.
    const ReducedColumns columns{analysis, lines};
    // Copied after the loop, so it keeps the header values; elevations 1..n are all overwritten
    // below and element 0 stays zero.
    core::typERDHeader shortWave = band;
    for (size_t j = 1; j <= static_cast<size_t>(n); ++j) {
      const std::array<double, 13> c = columns.at(j);
      band.Elevations[j] = c[11];
      shortWave.Elevations[j] = c[12];
    }
    band.Title = t + " バンド別低減(長波長)";
    run.writeErd(name("長波長_", "長波長"), band);
    shortWave.Title = t + " バンド別低減(短波長)";
    run.writeErd(name("短波長_", "短波長"), shortWave);
  };
  // Results never computed are a fault of the command, which stops there.
  for (const ChosenProfile& p : chosen) {
    // Called outside attempt, so its error reaches cmdMakeErd_Click.
    requireBands(p.profile->Analysis, lines, p.profile->Analysis.PointCount, p.name);
    // A failure inside writeProfile is kept by writes and the loop goes on with the next profile.
    run.writes.attempt(p.name, [&] { writeProfile(p); });
  }
  run.showCompleted(form);
}

}  // namespace exporting
