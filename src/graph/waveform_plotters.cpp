/*
 * Three entry points feed plot. Inside runPlotter's callback, plot gathers the y range over series
 * 1..count and picks y ticks, mirrored about zero when symmetric. It then derives each series' x
 * extent in kilometres from its start KP, direction and x range, and stores the axis origin and
 * span in gAxisView. Finally it picks x ticks and hands everything to the waveform or IRI box
 * body. Series and ticks are 1-based, so index 0 goes unused. DrawProfile builds the six labels
 * and the y range from a display option.
 */
#include "graph/waveform_plotters.h"

#include "core/logs.h"
#include "core/run_time_error.h"
#include "graph/picture_box.h"
#include "graph/plot_target.h"
#include "graph/waveform_graphs.h"

#include <algorithm>
#include <cmath>

namespace graph {

namespace {

// Marks an unset fixed x maximum in the scale.
constexpr double kUnset = -99999.0;

enum class Body { Waveform, IriBoxes };

void plot(Body body, const char* routine, PictureBox* picture, PictureBox* measure, int symmetric, int count,
          std::vector<typGraphSeries>& series, typGraphText& title, typGraphText& xCaption, typGraphText& yCaption,
          typGraphText& xUnit, typGraphText& yUnit, typGraphText& tickStyle, const typAxisScale& scale) {
  runPlotter(picture, count, "共通波形図", routine, [&](int dc) {
    // The series list must reach index count.
    if (static_cast<int>(series.size()) <= count) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    double low = series[1].YMin, high = series[1].YMax;
    for (int i = 1; i <= count; ++i) {
      low = std::min(low, series[static_cast<size_t>(i)].YMin);
      high = std::max(high, series[static_cast<size_t>(i)].YMax);
    }
    // IRI boxes rise from zero, so the y axis includes 0.
    if (body == Body::IriBoxes) low = 0;

    int nX = 0, nY = 0, unusedCount = 0;
    std::vector<double> xTicks, yTicks, unused;
    // The ticks come from 0..max(|high|, |low|) and are mirrored. With t[1..3] = a, b, c the list
    // is -c, -b, -a, b, c after the placeholder at index 0, so nY = 2n - 1.
    if (symmetric == 1) {
      high = std::max(std::abs(high), std::abs(low));
      int n = 0;
      std::vector<double> t;
      // Only the y outputs are used; the x outputs go to the unused variables.
      GetAxisTicks(0, 1, 0, high, 5, 5, scale, unusedCount, unused, n, t);
      yTicks.assign(1, 0.0);
      for (int i = n; i >= 1; --i) yTicks.push_back(-t[static_cast<size_t>(i)]);
      for (int i = 2; i <= n; ++i) yTicks.push_back(t[static_cast<size_t>(i)]);
      nY = 2 * n - 1;
    } else {
      GetAxisTicks(0, 1, low, high, 5, 5, scale, unusedCount, unused, nY, yTicks);
    }

    double start = 0, end = 0;
    for (int i = 1; i <= count; ++i) {
      const typGraphSeries& one = series[static_cast<size_t>(i)];
      // A descending series runs back from its start, so its extent is mirrored. For example,
      // StartKP 2 with XMin 0 and XMax 500 gives 1500..2000 m, which becomes 1.5..2.0 km. Under
      // the distance display every series starts at 0 and runs forward.
      double sign = one.KPDirection != 0 ? -1.0 : 1.0;
      double origin = one.StartKP * 1000;
      if (gAxisView.KP位置表示 != 0) {
        origin = 0;
        sign = 1;
      }
      const double from = sign > 0 ? origin + one.XMin : origin - one.XMax;
      const double to = sign > 0 ? origin + one.XMax : origin - one.XMin;
      start = i == 1 ? from : std::min(start, from);
      end = i == 1 ? to : std::max(end, to);
    }
    start /= 1000;
    end /= 1000;
    gAxisView.XOrigin = start;
    gAxisView.XSpan = std::abs(end - start);

    // Only the x outputs are used here.
    GetAxisTicks(start, end, 0, 1, 5, 5, scale, nX, xTicks, unusedCount, unused);
    // The axis ends at the data's ends; data at one position alone (a profile of one sample) keep
    // the widened range of the ticks, so that the axis has a length.
    if (!(scale.FixX != 0 && scale.XMax != kUnset) && end > start) {
      xTicks[1] = start;
      xTicks[static_cast<size_t>(nX)] = end;
    }

    if (body == Body::Waveform)
      drawWaveGraph_WithAPI(dc, picture, measure, symmetric, count, series, title, xCaption, yCaption, xUnit, yUnit,
                            tickStyle, nX, xTicks, nY, yTicks);
    else
      drawIriBoxGraph_WithAPI(dc, picture, measure, count, series, title, xCaption, yCaption, xUnit, yUnit, tickStyle,
                              nX, xTicks, nY, yTicks);
  });
}

}  // namespace

void DrawProfile(PictureBox* picture, PictureBox* measure, int count, std::vector<typGraphSeries>& series,
                 const core::typGraphOption& option) {
  try {
    typAxisScale scale;
    // A fixed range overrides the y extent found from the series.
    if (option.FixedRange) {
      scale.FixY = 1;
      scale.YMin = option.RangeMin;
      scale.YMax = option.RangeMax;
    }
    const std::string face = "ＭＳ ゴシック";
    // The KP display shows "(KP)"; otherwise the unit follows KP単位.
    const std::string xUnitText = gAxisView.KP位置表示 == 0 ? "(KP)" : (gAxisView.KP単位 != 0 ? "(km)" : "(m)");
    Draw波形図(picture, measure, 0, 0, count, series, {option.Caption3, face, 10, 0xFF0000},
               {option.Caption1, face, 10, 0}, {option.Caption2, face, 10, 0}, {xUnitText, face, 10, 0},
               {"(mm)", face, 10, 0}, {"", face, 9, 0}, scale);
  } catch (const std::exception&) {
    // Errors here are shown to the user rather than logged.
    core::ShowErrorBox("DrawProfile");
  }
}

// The fifth argument is ignored. The labels arrive by value, so the defaults the body writes into
// them reach only these copies.
void Draw波形図(PictureBox* picture, PictureBox* measure, int symmetric, int, int count,
                std::vector<typGraphSeries>& series, typGraphText title, typGraphText xCaption, typGraphText yCaption,
                typGraphText xUnit, typGraphText yUnit, typGraphText tickStyle, const typAxisScale& scale) {
  plot(Body::Waveform, "Draw波形図", picture, measure, symmetric, count, series, title, xCaption, yCaption, xUnit,
       yUnit, tickStyle, scale);
}

void DrawIRI10m(PictureBox* picture, PictureBox* measure, int count, std::vector<typGraphSeries>& series,
                typGraphText title, typGraphText xCaption, typGraphText yCaption, typGraphText xUnit,
                typGraphText yUnit, typGraphText tickStyle, const typAxisScale& scale) {
  // The IRI box graph is never symmetric.
  plot(Body::IriBoxes, "DrawIRI10m", picture, measure, 0, count, series, title, xCaption, yCaption, xUnit, yUnit,
       tickStyle, scale);
}

}  // namespace graph
