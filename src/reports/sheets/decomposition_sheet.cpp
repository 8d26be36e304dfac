/*
 * Builds the profile decomposition sheet. It first draws a static frame of nine band rows with
 * legends and an empty statistics grid. It then draws one graph per octave band for the profiles
 * selected on the band-wise reduction page. Slots 1..c of the series vector hold the selected
 * profiles' band waves. When the band has a reduction line, slots c+1..2c hold their reduced waves
 * and a single marker sits at the line's value. All slots are emptied and refilled for each band
 * before Print_Profile draws them. Nothing is graphed unless at least one profile is selected and
 * at least one band's box holds a number.
 */
#include "reports/sheets/decomposition_sheet.h"

#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/graph_records.h"
#include "graph/picture_box.h"
#include "graph/shapes.h"
#include "graph/text_placement.h"
#include "graph/waveform_graphs.h"
#include "mainwindow/controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "platform/qt/form_routines.h"
#include "reports/sheets/printed_panels.h"
#include "reports/sheets/sheet_page.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <optional>

namespace reports {
namespace {

constexpr int kBlack = 0;
constexpr int kGreen = 255 * 256;
constexpr int kMagenta = 255 + 65536 * 255;
// The frame runs from y 19 to 257, so 238 units are split into nine equal band rows.
constexpr double kRow = 238.0 / 9;

size_t at(int i) { return static_cast<size_t>(i); }

// Halving per band: k 0 gives 102.4 m and k 9 gives 0.2 m. Band n spans wavelength(n-1) to
// wavelength(n), so band 1 spans 102.4 to 51.2 m.
double wavelength(int k) { return 102.4 / std::pow(2.0, k); }

// The band's reduction-line box: its number, or nothing when blank or not a number.
std::optional<double> reductionLine(mainwindow::frmTop& form, int band) {
  // The boxes are zero-based while bands count from 1; a missing box gives no line.
  const QLineEdit* box = form.page4->txt_バンド別低減ライン[band - 1];
  if (!box) return std::nullopt;
  const std::string text = core::Trim(box->text().toStdString());
  // The text is checked with parseNumber first, so only text that parses as a number yields a
  // line.
  if (text.empty() || !core::parseNumber(text)) return std::nullopt;
  return core::uCDbl(text);
}

void drawStaticPage(int dc, const graph::PictureBox* report, const graph::PictureBox* measure) {
  auto text = [&](const std::string& s, double x, double y, int size, int anchor, int orientation = 0) {
    sheetText(dc, report, measure, s, x, y, size, orientation, anchor);
  };
  for (int i = 1; i <= 9; ++i) {
    // Rows are drawn from y 19 upward, so i 1 is band 9 at the bottom and band 1 takes the top
    // row.
    const int n = 10 - i;
    const double y0 = 19 + (i - 1) * kRow;
    const int colour = core::gDefBand.Color[at(n)];
    graph::flBox(dc, 52, y0, 81, y0 + kRow, 0, 1, colour, colour);
    text(std::to_string(n) + "Octave", 53, y0 + 20, 30, 3);
    // The upper label is the longer limit. For band 9 the labels read "2.50(Hz) 0.4(m)" above
    // "5.00(Hz) 0.2(m)".
    text(bandLimitLabel(wavelength(n - 1)), 53, y0 + 15, 20, 3);
    text(bandLimitLabel(wavelength(n)), 53, y0 + 6, 20, 3);
    graph::drLine(dc, 57, y0 + 10, 57, y0 + 12, 0, 2, kBlack);
  }
  text("帳票No　帳票例", 45, 274, 40, 3);
  text("◆プロファイル分割", 45, 264, 40, 3);
  graph::drBox(dc, 46, 19, 288, 257, 0, 5, kBlack);
  graph::drLine(dc, 52, 19, 52, 257, 0, 5, kBlack);
  for (int j = 1; j <= 9; ++j) graph::drLine(dc, 52, 19 + j * kRow, 288, 19 + j * kRow, 0, 5, kBlack);
  text("オクターブバンド別プロファイル　Octaveband Profile", 49, 138, 40, 4, graph::kTurnedUp);
  // The statistics table: per band an open cell at the foot and four strips above it.
  for (int i = 1; i <= 9; ++i) {
    const double y0 = 19 + (i - 1) * kRow;
    const double y1 = y0 + 9;
    // The four strips share what is left of a row after the 9-unit foot cell: (238/9 - 9)/4, about
    // 4.36 each.
    const double q = (kRow - 9) / 4;
    graph::drBox(dc, 293, y0, 348, y0 + kRow, 0, 5, kBlack);
    graph::drLine(dc, 293, y1, 348, y1, 0, 1, kBlack);
    graph::drLine(dc, 293, y1 + 2 * q, 348, y1 + 2 * q, 0, 1, kBlack);
    graph::drLine(dc, 304, y1 + q, 348, y1 + q, 0, 1, kBlack);
    graph::drLine(dc, 304, y1 + 3 * q, 348, y1 + 3 * q, 0, 1, kBlack);
    for (const double x : {304.0, 319.0, 334.0}) graph::drLine(dc, x, y1, x, y0 + kRow, 0, 1, kBlack);
  }
  // The table header sits under the top of the frame, from 257 to 271, with one column each for
  // Prof, 区間, σ and Δ.
  graph::drBox(dc, 293, 257, 348, 271, 0, 5, kBlack);
  graph::drLine(dc, 293, 261, 348, 261, 0, 1, kBlack);
  for (const double x : {304.0, 319.0, 334.0}) graph::drLine(dc, x, 257, x, 261, 0, 1, kBlack);
  text("Prof", 298, 259, 30, 4);
  text("区間", 313, 259, 30, 4);
  text("σ", 327, 259, 30, 4);
  text("Δ", 342, 259, 30, 4);
  text("OctaveBand 統計値", 320, 267, 30, 4);
}

void fillSeries(graph::typGraphSeries& s, int n, double dx, const std::vector<double>& y, double yMin, double yMax) {
  s.PointCount = n;
  // Points are 1-based and slot 0 stays empty. Sample j sits at j*dx, so y must hold at least n+1
  // values.
  s.Points.assign(at(n) + 1, graph::typGraphPoint{});
  for (int j = 1; j <= n; ++j) s.Points[at(j)] = {j * dx, y[at(j)]};
  s.XMin = 0;
  s.XMax = n * dx;
  s.YMin = yMin;
  s.YMax = yMax;
}

// Empties a record's points and ranges; its colour and line width stay.
void emptySeries(graph::typGraphSeries& s) {
  // This is applied to every slot before each band, so the reduced slots of a band without a line
  // do not carry the previous band's curves.
  s.PointCount = 0;
  s.Points.clear();
  s.XMin = s.XMax = s.YMin = s.YMax = 0;
}

}  // namespace

// The frequency is the reciprocal of the wavelength, shown to two decimals; the wavelength is
// shown to one decimal.
std::string bandLimitLabel(double wavelength) {
  return core::FormatNumber(1 / wavelength, "0.00") + "(Hz) " + core::FormatNumber(wavelength, "0.0") + "(m)";
}

void Print_プロファイル分解(mainwindow::frmTop& form, graph::PictureBox* report, graph::PictureBox* measure,
                            core::typProject& project) {
  int dc = 0;
  int seriesCount = 0;
  std::vector<graph::typGraphSeries> series;
  const SheetBuild build(form, report, "プロファイル分割図の印刷イメージの作成", dc);
  try {
    if (!report) core::raise(core::ErrorNumber::InvalidProcedureCall);
    // When no page is started the build returns without drawing anything.
    if (!beginSheetPage(dc, report)) return;
    drawStaticPage(dc, report, measure);

    int c = 0;
    std::vector<int> positions;
    std::vector<std::string> names;
    // Fills c and the 1-based project positions of the selected profiles; the names are not read
    // here.
    platform::subGetSelectList(form.page4->lstバンド別低減, c, positions, names);
    bool anyLine = false;
    // The scan stops reading boxes once a line has been found.
    for (int band = 1; band <= 9; ++band) anyLine = anyLine || reductionLine(form, band).has_value();
    if (c > 0 && anyLine) {
      // Two slots are kept per profile even for bands without a line; those upper slots then stay
      // empty.
      seriesCount = 2 * c;
      series.assign(at(seriesCount) + 1, graph::typGraphSeries{});
      for (int m = 1; m <= c; ++m) {
        // Each profile's colour comes from its zero-based colour button on the page, and black is
        // used when the button is missing.
        const QPushButton* button = form.page4->cmdColor_バンド別低減[positions[at(m)] - 1];
        series[at(m)].LineColor = button ? static_cast<int>(mainwindow::backColor(button)) : kBlack;
        series[at(m)].LineWidth = 2;
      }
      // Two elements are allocated so that index 1 exists; slot 0 is unused.
      graph::gMarkers.assign(2, graph::typMarker{});
      for (int n = 1; n <= 9; ++n) {
        // Progress goes by band: band 3 gives 33.3.
        form.subProgressValue(n / 9.0 * 100);
        for (int s = 1; s <= seriesCount; ++s) emptySeries(series[at(s)]);
        for (int m = 1; m <= c; ++m) {
          const core::typProfileAnalysis& a = project.Profiles.at(at(positions[at(m)])).Analysis;
          const core::typSeries& wave = a.OctaveBands[at(n)];
          const int count = a.PointCount;
          // A band never computed has no values: the build stops with its error box.
          if (static_cast<int>(wave.Values.size()) <= count) core::raise(core::ErrorNumber::SubscriptOutOfRange);
          fillSeries(series[at(m)], count, core::checkedDiv(1.0, a.InvPitch), wave.Values, wave.MinValue,
                     wave.MaxValue);
        }
        const std::optional<double> line = reductionLine(form, n);
        // The marker is reset for each band so that one band's line does not appear on the next
        // band's graph.
        graph::gMarkerCount = 0;
        if (line) {
          for (int m = 1; m <= c; ++m) {
            const core::typProfileAnalysis& a = project.Profiles.at(at(positions[at(m)])).Analysis;
            const core::typSeries& reduced = a.BandReduction[at(n)];
            if (static_cast<int>(reduced.Values.size()) <= a.PointCount)
              core::raise(core::ErrorNumber::SubscriptOutOfRange);
            // Reduced waves go into the upper half of the slots, after the c band waves, in one
            // colour for all profiles.
            graph::typGraphSeries& s = series[at(c + m)];
            fillSeries(s, a.PointCount, core::checkedDiv(1.0, a.InvPitch), reduced.Values, reduced.MinValue,
                       reduced.MaxValue);
            s.LineColor = kGreen;
            s.LineWidth = 2;
          }
          graph::gMarkerCount = 1;
          graph::gMarkers[1] = {*line, kMagenta};
        }
        // Each graph is 200 wide and 18 high at x 81, raised 4 units inside its band's row.
        Print_Profile(dc, report, measure, 81, 19 + (9 - n) * kRow + 4, 200, 18, seriesCount, series);
      }
    }
    // The records are cleared only after all nine bands have been drawn.
    graph::ClearGraphSeries(seriesCount, series);
    report->Refresh();
    graph::EndDrawEMF(dc, "プロファイル分割図", false);
    dc = 0;
    if (QLabel* second = form.lblProgress[1]) second->clear();
  } catch (const std::exception& error) {
    core::ShowErrorBox("Print_プロファイル分解", core::errorDescription(error));
  }
}

}  // namespace reports
