/*
 * Prepares the graph series for the pre-repair panels from the profiles selected on the band-wise
 * reduction page. preRepairSelection reads the selection, the colours and the nine reduction-line
 * boxes once into a PreRepairPanels. setIriPanel, setProfilePanel and setOctavePanel each
 * overwrite panels.series, panels.scale and the global markers for one panel, so a caller draws
 * each panel before setting the next. Octave panels pair each profile's band wave (slots 1..n)
 * with its reduced wave (n+1..2n). The reduced wave is taken from the profile's stored band
 * reduction when every band with a line is valid there; otherwise prepareReductions computes it
 * and panels.computed owns it. Missing or short results raise run-time errors naming the profile.
 */
#include "reports/sheets/pre_repair_panels.h"

#include "analysis/band_reduction.h"
#include "core/print_option.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/qt/form_routines.h"
#include "reports/sheets/report_profiles.h"

namespace reports {
namespace {

size_t at(int i) { return static_cast<size_t>(i); }

// The analysis record of selected profile i, with the sample spacing and count it needs.
struct Source {
  // Held by reference, so a Source is valid only while the project is.
  const core::typProfile& profile;
  double dx = 0;
  int count = 0;
  double offset = 0;  // metres: the start KP
};
Source sourceOf(const PreRepairPanels& panels, const core::typProject& project, int i) {
  const int k = panels.positions[at(i)];
  // The position must be 1..ProfileCount and also lie inside the vector.
  if (k < 1 || k > project.ProfileCount || at(k) >= project.Profiles.size())
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  const core::typProfile& profile = project.Profiles[at(k)];
  const core::typProfileAnalysis& a = profile.Analysis;
  // A spacing that is not a positive number would put every point at one place (or nowhere).
  if (!(a.InvPitch > 0) || !std::isfinite(1 / a.InvPitch))
    core::raise(core::ErrorNumber::InvalidProcedureCall, "ピッチが正しくないプロファイルです：" + profile.FileName);
  // dx is 1/InvPitch, and a StartKP of 1.5 gives an offset of 1500 m.
  return {profile, 1 / a.InvPitch, a.PointCount, core::uUnset2Zero(profile.ERDHeader.StartKP) * 1000};
}

// Values 1..count of a stored result, refused with its name when the record holds fewer.
template <class Values>
void requireValues(const Values& values, int count, const Source& source, const char* what) {
  // Index count is read, so the size must exceed count; a negative count is refused as well.
  if (count < 0 || values.size() <= at(count))
    core::raise(core::ErrorNumber::SubscriptOutOfRange,
                std::string(what) + "が計算されていません。\nプロファイル：" + source.profile.FileName);
}

void startSeries(graph::typGraphSeries& s, const Source& source, int colour, int points, double yLow, double yHigh) {
  // The series is reset to its defaults first; Points gets points+1 slots and slot 0 stays empty.
  s = graph::typGraphSeries{};
  s.LineColor = colour;
  s.LineWidth = 2;
  // The start in metres travels in XOffset, while the X values stay relative to the profile's
  // first sample.
  s.XOffset = source.offset;
  s.PointCount = points;
  s.Points.resize(at(points) + 1);
  s.XMin = 0;
  // The x range is the whole profile length, even for the shorter IRI series.
  s.XMax = source.count * source.dx;
  s.YMin = yLow;
  s.YMax = yHigh;
}

void fillSeries(graph::typGraphSeries& s, const Source& source, double shift, const auto& valueAt) {
  // Point k sits at k*dx + shift: with dx 0.25 and shift 5, point 4 is at 6.
  for (int k = 1; k <= s.PointCount; ++k) s.Points[at(k)] = {k * source.dx + shift, valueAt(k)};
}

// The fixed vertical range of a panel from two print-option values (either may be unset).
graph::typAxisScale rangeOf(double low, double high) {
  graph::typAxisScale scale;
  // When both values are unset the scale stays at its defaults; when only one is set, the other
  // keeps the unset value inside the fixed range.
  if (low != core::kUnset || high != core::kUnset) {
    scale.FixY = 1;
    scale.YMin = low;
    scale.YMax = high;
  }
  return scale;
}

// An IRI or profile panel: no markers, the print options' range, one empty series per profile.
void beginPanel(PreRepairPanels& panels, double low, double high) {
  // Clearing the markers keeps an octave panel's reduction line off the IRI and profile panels.
  graph::gMarkerCount = 0;
  panels.scale = rangeOf(low, high);
  panels.seriesCount = panels.n;
  // Any octave pairs from an earlier panel are discarded; only slots 1..n are rebuilt.
  panels.series.assign(at(panels.n) + 1, graph::typGraphSeries{});
}

}  // namespace

PreRepairPanels preRepairSelection(mainwindow::frmTop& form, const std::vector<int>& leftOut) {
  mainwindow::BandReductionPage& page = *form.page4;
  PreRepairPanels panels;
  std::vector<std::string> texts;
  platform::subGetSelectList(page.lstバンド別低減, panels.n, panels.positions, texts);
  dropLeftOut(panels.n, panels.positions, leftOut);
  panels.colours.assign(at(panels.n) + 1, 0);
  for (int i = 1; i <= panels.n; ++i) {
    QPushButton* button = page.cmdColor_バンド別低減[panels.positions[at(i)] - 1];
    // A selected profile without a colour button stops the selection with a range error.
    if (!button) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    panels.colours[at(i)] = static_cast<int>(mainwindow::backColor(button));
  }
  for (int b = 1; b <= 9; ++b) {
    QLineEdit* box = page.txt_バンド別低減ライン[b - 1];
    const std::string text = box ? core::Trim(box->text().toStdString()) : std::string();
    // Only boxes that parse as numbers set both lines[b] and lineTexts[b]; other bands stay
    // without a line.
    if (!text.empty() && core::parseNumber(text)) {
      panels.lines[at(b)] = core::uCDbl(text);
      panels.lineTexts[at(b)] = text;
    }
  }
  return panels;
}

void setIriPanel(PreRepairPanels& panels, const core::typProject& project) {
  beginPanel(panels, core::gPrintOption.IRIScaleMin, core::gPrintOption.IRIScaleMax);
  for (int i = 1; i <= panels.n; ++i) {
    const Source source = sourceOf(panels, project, i);
    const core::typProfileAnalysis& a = source.profile.Analysis;
    requireValues(a.IRI10m.Values, a.IRI10mCount, source, "10m IRI");
    graph::typGraphSeries& s = panels.series[at(i)];
    startSeries(s, source, panels.colours[at(i)], a.IRI10mCount, a.IRI10m.MinValue, a.IRI10m.MaxValue);
    // There are IRI10mCount points, each moved 5 m to its window centre.
    fillSeries(s, source, 5.0, [&](int k) { return a.IRI10m.Values[at(k)]; });
  }
}

void setProfilePanel(PreRepairPanels& panels, const core::typProject& project) {
  beginPanel(panels, core::gPrintOption.ProfileScaleMin, core::gPrintOption.ProfileScaleMax);
  for (int i = 1; i <= panels.n; ++i) {
    const Source source = sourceOf(panels, project, i);
    const core::typSeries& profile = source.profile.Analysis.Profile;
    requireValues(profile.Values, source.count, source, "プロファイル");
    graph::typGraphSeries& s = panels.series[at(i)];
    startSeries(s, source, panels.colours[at(i)], source.count, profile.MinValue, profile.MaxValue);
    fillSeries(s, source, 0.0, [&](int k) { return profile.Values[at(k)]; });
  }
}

bool hasOctavePanels(const PreRepairPanels& panels) {
  // True only when at least one profile is selected and at least one band has a line.
  if (panels.n < 1) return false;
  for (int b = 1; b <= 9; ++b)
    if (panels.lines[at(b)]) return true;
  return false;
}

void prepareReductions(PreRepairPanels& panels, const core::typProject& project) {
  panels.reductions.assign(at(panels.n) + 1, nullptr);
  // Results computed by an earlier call are dropped, and reductions is rebuilt from nullptr in the
  // line above.
  panels.computed.clear();
  for (int i = 1; i <= panels.n; ++i) {
    const Source source = sourceOf(panels, project, i);
    const core::typProfileAnalysis& a = source.profile.Analysis;
    bool stored = true;
    // The stored result is used only when every band with a line is valid and long enough; bands
    // without a line are not checked.
    for (int b = 1; b <= 9; ++b)
      if (panels.lines[at(b)] &&
          (!a.BandReduction[at(b)].Valid || a.BandReduction[at(b)].Values.size() <= at(source.count)))
        stored = false;
    if (stored) {
      panels.reductions[at(i)] = &a.BandReduction;
      continue;
    }
    // A non-zero band number marks a refused line, and its warning becomes the error text.
    if (const int refused = analysis::FirstInvalidReductionLine(panels.lineTexts))
      core::raise(core::ErrorNumber::InvalidProcedureCall, analysis::ReductionLineWarning(refused));
    // All nine octave waves must be present before the reduction is computed.
    for (int b = 1; b <= 9; ++b) requireValues(a.OctaveBands[at(b)].Values, source.count, source, "オクターブ分解");
    auto reduced = std::make_unique<core::typBandSeries>();
    core::typSeries total;
    if (!analysis::Cal_バンド別低減(panels.lineTexts, source.count, a.OctaveBands, *reduced, total, false, 1,
                                    source.count))
      core::raise(core::ErrorNumber::InvalidProcedureCall, "バンド別低減を計算できませんでした。");
    // The pointer is taken before the move; moving the unique_ptr keeps the object where it is, so
    // the pointer stays valid while computed holds it.
    panels.reductions[at(i)] = reduced.get();
    panels.computed.push_back(std::move(reduced));
  }
}

void setOctavePanel(PreRepairPanels& panels, const core::typProject& project, int band) {
  const double maximum = core::gPrintOption.OctaveScaleMax[at(band)];
  // Only the top of the range can be fixed; the bottom is left to the scale's default.
  panels.scale = graph::typAxisScale{};
  if (maximum != core::kUnset) {
    panels.scale.FixY = 1;
    panels.scale.YMax = maximum;
  }
  const int n = panels.n;
  panels.seriesCount = 2 * n;
  // There are 2n+1 slots: band waves first, then their reduced partners.
  panels.series.resize(at(2 * n) + 1);
  const std::optional<double> line = panels.lines[at(band)];
  for (int i = 1; i <= n; ++i) {
    const Source source = sourceOf(panels, project, i);
    const core::typSeries& wave = source.profile.Analysis.OctaveBands[at(band)];
    requireValues(wave.Values, source.count, source, "オクターブ分解");
    graph::typGraphSeries& s = panels.series[at(i)];
    startSeries(s, source, panels.colours[at(i)], source.count, wave.MinValue, wave.MaxValue);
    fillSeries(s, source, 0.0, [&](int k) { return wave.Values[at(k)]; });

    graph::typGraphSeries& reduced = panels.series[at(n + i)];
    if (!line) {
      // Without a line, the reduced slot repeats the band wave, so both halves still hold data.
      reduced = s;
      continue;
    }
    // Reductions are prepared the first time a band with a line needs them, and then for every
    // selected profile at once.
    if (panels.reductions.size() <= at(i) || !panels.reductions[at(i)]) prepareReductions(panels, project);
    const core::typSeries& result = (*panels.reductions[at(i)])[at(band)];
    requireValues(result.Values, source.count, source, "バンド別低減");
    // Reduced waves take ReductionLineColor[2], while the marker below takes
    // ReductionLineColor[1].
    startSeries(reduced, source, core::gPrintOption.ReductionLineColor[2], source.count, result.MinValue,
                result.MaxValue);
    fillSeries(reduced, source, 0.0, [&](int k) { return result.Values[at(k)]; });
  }
  if (line) {
    graph::gMarkerCount = 1;
    // Two elements are needed so that index 1 exists.
    graph::gMarkers.resize(2);
    graph::gMarkers[1] = {*line, core::gPrintOption.ReductionLineColor[1]};
  } else {
    graph::gMarkerCount = 0;
  }
}

}  // namespace reports
