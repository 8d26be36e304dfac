#pragma once
// The PSD page: the spectra of the selected profiles, or their amplitude ratios against the first
// selected profile, on a logarithmic wave-number or wavelength axis, optionally smoothed in
// fractional-octave bands and shaded by octave band, with the octave legend.
#include "core/profile_records.h"
#include "graph/graph_records.h"

#include <vector>

namespace mainwindow {
class frmTop;
}

namespace pages {

// The stored spectrum of a profile as a curve: the lines of wave numbers 1/(N·dx) .. 1/(2·dx), N
// the stored spectrum's length, at their wave numbers (or wavelengths), with their x and y ranges.
// Raises SubscriptOutOfRange for a profile whose spectrum was never computed.
graph::typGraphSeries psdSeries(const core::typProfile& profile, bool waveNumberAxis, int colour);

// What the page smooths with: the window code (0 none, 1 Hann, 2 Hamming), the padding code
// (1 mirror, 0 zeros) and the bands per octave.
struct PsdSmoothing {
  bool on = false;
  int window = 0;
  int padding = 1;
  int bands = 0;
};

// Reads the page's smoothing options. False when smoothing is on and the bands per octave are not
// above 0: the warning is shown and the focus put on the box.
bool readPsdSmoothing(mainwindow::frmTop& top, PsdSmoothing& smoothing);

// The page's curves for the listed profiles, elements 1..count (element 0 empty): each profile's
// spectrum, or in ratio mode the amplitude ratio of each later profile to the first. A profile whose
// spectrum differs from the first one's in length, pitch or smoothed band count gets no ratio curve.
std::vector<graph::typGraphSeries> psdCurves(mainwindow::frmTop& top, const std::vector<int>& numbers,
                                             const PsdSmoothing& smoothing, bool ratio, bool waveNumberAxis);

// The colour of octave band n (1..9) in section "PSD_表示オプション" ("n-Oct_Color").
int octaveColour(int n);

// Redraws the page from its selection and options; clears the page's redraw flag when it has
// drawn. Errors are shown in a critical box ending in "Redraw_PSD".
void Redraw_PSD(mainwindow::frmTop& top);

// Writes the octave colours and band ranges (in the chosen axis unit) into the legend.
void Draw_PSD凡例(mainwindow::frmTop& top);

void optPsdUnit_Click(mainwindow::frmTop& top, int index);

// Installs the page's redraw and legend into the main window and connects its unit options.
void installPsdPage(mainwindow::frmTop& top);

}  // namespace pages
