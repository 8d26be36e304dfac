/*
 * Builds the pre-repair sheet in one pass. The SheetBuild guard is set up first, so the device
 * context, print mode and font are put back whichever way the build ends; beginSheetPage then
 * opens the page file, and everything is drawn in page millimetres. The panel record from
 * preRepairSelection is refilled by a set…Panel call just before each drawPanel, so
 * Print_Profile_v01 always sees the series, scale and markers of the panel just set. The distance
 * axes are drawn after the profile panel, from the series it left in the record.
 */
#include "reports/sheets/pre_repair_sheet.h"

#include "core/checked_math.h"
#include "core/logs.h"
#include "core/print_option.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/picture_box.h"
#include "graph/shapes.h"
#include "graph/text_placement.h"
#include "graph/waveform_graphs.h"
#include "mainwindow/main_window.h"
#include "reports/sheets/pre_repair_panels.h"
#include "reports/sheets/printed_panels.h"
#include "reports/sheets/sheet_page.h"

#include <cmath>

namespace reports {
namespace {

constexpr double kX0 = 28;  // left edge of every graph area
constexpr double kH = 15;   // height of every graph area
constexpr int kBlack = 0;
constexpr int kWhite = 0xFFFFFF;

// Converts the 1-based int indices of the panel records to vector subscripts.
size_t at(int i) { return static_cast<size_t>(i); }

// Bottom of the graph area of row j (0 at the bottom, 10 at the top).
double rowBottom(int j) { return 25 + 18.5 * j + 1; }

// Drawing state shared by the sheet's helpers: the page file's device context (0 until
// beginSheetPage opens it, set back to 0 once it is ended), the picture drawn into and the picture
// used to measure text.
struct Sheet {
  int dc = 0;
  graph::PictureBox* report = nullptr;
  graph::PictureBox* measure = nullptr;
  double width = 370;  // of the graph areas and axes; 320 when the statistics are printed

  void text(const std::string& s, double x, double y, int size, int rotation, int anchor) const {
    std::string font = "ＭＳ ゴシック";
    int colour = kBlack;
    graph::typTextBox none;
    // A fresh empty text box is passed, so each call is placed without comparing it to earlier
    // texts.
    graph::DrawStringPos(dc, report, measure, s, x, y, font, size, colour, rotation, none, anchor);
  }
  // A frame over the sheet's width with the line closing its label column.
  void frame(double bottom, double top) const {
    // The box starts 11 mm left of the graph area to hold the turned label column and ends 5 mm
    // past it: 17 to 403 at width 370, 17 to 353 at 320.
    graph::drBox(dc, kX0 - 11, bottom, kX0 + width + 5, top, 0, 2, kBlack);
    graph::drLine(dc, kX0 - 5, bottom, kX0 - 5, top, 0, 2, kBlack);
  }
  void label(const std::string& s, double x, double y, int size = 20) const {
    text(s, x, y, size, graph::kTurnedUp, 4);
  }
};

// Indexed by band 1..9, holding the band's title and its wavelength range; row 0 only fills the
// zero slot so that the band number indexes the table directly.
const char* const kBandTitles[10][2] = {
    {"", ""},
    {"１ ＯＣＴ", "(波長51.2～102.4m)"},
    {"２ ＯＣＴ", "(波長25.6～51.2m)"},
    {"３ ＯＣＴ", "(波長12.8～25.6m)"},
    {"４ ＯＣＴ", "(波長6.4～12.8m)"},
    {"５ ＯＣＴ", "(波長3.2～6.4m)"},
    {"６ ＯＣＴ", "(波長1.6～3.2m)"},
    {"７ ＯＣＴ", "(波長0.8～1.6m)"},
    {"８ ＯＣＴ", "(波長0.4～0.8m)"},
    {"９ ＯＣＴ", "(波長0.2～0.4m)"},
};

// The two distance axes under the lowest panel and over the construction frame: ticks every 10 m
// from the smallest series start, labelled with their KP in kilometres.
void drawDistanceAxes(const Sheet& sheet, const PreRepairPanels& panels) {
  double origin = 0, end = 0;
  // Each series is shifted by its XOffset, so the axis runs from the earliest shifted start to the
  // latest shifted end, as the panels themselves do.
  for (int s = 1; s <= panels.seriesCount; ++s) {
    const graph::typGraphSeries& one = panels.series[at(s)];
    const double start = one.XOffset + one.XMin, stop = one.XOffset + one.XMax;
    // Series 1 seeds both bounds. For example, starts at 1200 and 1180 give an origin of 1180.
    origin = s == 1 ? start : core::uMinArray(std::array<double, 2>{origin, start});
    end = s == 1 ? stop : core::uMaxArray(std::array<double, 2>{end, stop});
  }
  const double span = std::abs(end - origin);
  // These are the same origin and span that Print_Profile_v01 writes for the panels, so the axes
  // line up with the panel grids.
  graph::gAxisView.XOrigin = origin;
  graph::gAxisView.XSpan = span;
  const std::vector<double> ticks = tenUnitTicks(span);
  const int nt = static_cast<int>(ticks.size()) - 1;
  // The last tick, which is the first multiple of 10 not below the span, maps to the full width. A
  // span of 95 gives ticks up to 100 and 3.7 mm per metre at width 370.
  const double sx = core::checkedDiv(sheet.width, ticks[at(nt)]);
  // The same axis is drawn twice: at 21, under the lowest octave panel, and at 250, above the
  // construction frame.
  for (const double y : {21.0, 250.0}) {
    graph::drLine(sheet.dc, kX0, y, kX0 + sheet.width, y, 0, 1, kBlack);
    for (int k = 1; k <= nt; ++k) {
      const double x = kX0 + ticks[at(k)] * sx;
      // Tick k = 1 is the origin itself. An origin of 1180 m with tick 20 is labelled "1.20".
      sheet.text(core::FormatNumber((origin + ticks[at(k)]) / 1000, "0.00"), x, y - 0.7, 12, graph::kTurnedUp, 1);
      graph::drLine(sheet.dc, x, y, x, y + 1, 0, 1, kBlack);
    }
  }
}

// Mode 0 gives a plain vertical scale; mode 1 gives the scale mirrored about zero that the octave
// panels use.
void drawPanel(const Sheet& sheet, PreRepairPanels& panels, int mode, double bottom) {
  Print_Profile_v01(sheet.dc, sheet.report, sheet.measure, mode, kX0, bottom, sheet.width, kH, panels.seriesCount,
                    panels.series, panels.scale);
}

}  // namespace

void Print_印刷パターン_v01(mainwindow::frmTop& form, graph::PictureBox* report, graph::PictureBox* measure,
                            core::typProject& project, const std::vector<int>& leftOut) {
  Sheet sheet;
  sheet.report = report;
  sheet.measure = measure;
  PreRepairPanels panels;
  // Built before anything is drawn and given sheet.dc by reference, so its exit action sees the
  // current context on every return and exception.
  const SheetBuild build(form, report, "印刷イメージの作成", sheet.dc);
  try {
    // Raising here sends a null picture to the catch below, before any member of it is used.
    if (!report) core::raise(core::ErrorNumber::InvalidProcedureCall);
    sheet.width = core::gPrintOption.PrintStatistics != 0 ? 320 : 370;

    // Without a page file there is nothing to draw into; the guard still restores the form and
    // print mode.
    if (!beginSheetPage(sheet.dc, report)) return;

    // Whites out the whole A3 page, 420 by 297, before the header.
    graph::flBox(sheet.dc, 0, 0, 420, 297, 0, 1, kWhite, kWhite);
    const core::typPrintOption& option = core::gPrintOption;
    sheet.text(option.HeaderText[1], 10, 280, 35, graph::kHorizontal, 3);
    sheet.text(option.HeaderText[2], 210, 280, 35, graph::kHorizontal, 4);
    sheet.text(option.HeaderText[3], 405, 282, 20, graph::kHorizontal, 5);
    sheet.text(option.HeaderText[4], 405, 279, 20, graph::kHorizontal, 5);
    sheet.frame(270, 276.5);
    sheet.label("現地", 19, 273.25);
    sheet.label("条件", 21.5, 273.25);
    sheet.frame(252, 269);
    sheet.label("補修前路面図", 20, 260.5);
    sheet.frame(228.5, 243.5);
    sheet.label("施工関連", 20, 236);

    // Read after the header and frames, so a sheet with no selected profile still carries them.
    panels = preRepairSelection(form, leftOut);
    if (panels.n >= 1) {
      setIriPanel(panels, project);
      sheet.frame(210, 227);
      sheet.label("10m IRI", 20, 218.5);
      // rowBottom(10) is 211, so the 15 mm panel fills 211 to 226 inside the frame 210 to 227.
      drawPanel(sheet, panels, 0, rowBottom(10));

      setProfilePanel(panels, project);
      sheet.frame(191.5, 208.5);
      sheet.label("Profile", 20, 200);
      drawPanel(sheet, panels, 0, rowBottom(9));

      // Must follow setProfilePanel, because the axes are taken from the series that call left in
      // the record.
      drawDistanceAxes(sheet, panels);
    }

    if (hasOctavePanels(panels)) {
      // Run once before the loop; every setOctavePanel call then draws from the reductions it
      // filled.
      prepareReductions(panels, project);
      for (int b = 1; b <= 9; ++b) {
        // Progress runs from about 11 % at band 1 to 100 % at band 9.
        form.subProgressValue(b / 9.0 * 100);
        setOctavePanel(panels, project, b);
        // Band 1 goes to row 8 (bottom 174) and band 9 to row 0 (bottom 26), so the bands run down
        // the page.
        const double y0 = rowBottom(9 - b);
        // The background colour is chosen per band from the print options; the fill is drawn
        // before the frame and the panel so that it lies underneath them.
        const int back = option.OctaveBackColor[at(b)];
        graph::flBox(sheet.dc, kX0 - 11, y0 - 1, kX0 + sheet.width + 5, y0 + 16, 0, 1, back, back);
        sheet.frame(y0 - 1, y0 + 16);
        sheet.label(kBandTitles[b][0], 19, y0 + 7.5);
        sheet.label(kBandTitles[b][1], 21.5, y0 + 7.5, 16);
        drawPanel(sheet, panels, 1, y0);
      }
    }

    graph::ClearGraphSeries(panels.seriesCount, panels.series);
    report->Refresh();
    // Once the page file is ended, dc is zeroed so that the guard does not release it a second
    // time.
    graph::EndDrawEMF(sheet.dc, "補修前路面図", false);
    sheet.dc = 0;
    form.lblProgress[1]->clear();
  } catch (const std::exception& error) {
    core::ShowErrorBox("Print_印刷パターン_v01", core::errorDescription(error));
  }
}

}  // namespace reports
