#pragma once
// The Filter page's computation driver: moving-average, Fourier, IRI and slope filters run over the
// listed profiles with the progress panel, each result cached in its profile with a result-valid
// flag; the iterated Fourier filter; and the page handlers that start a run or change its options.
#include "core/profile_records.h"

#include <string>
#include <vector>

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace pages {

// A profile the chosen filter cannot take: its number (1-based), the length the filter needs and
// the profile's own length, in metres.
struct FilterLeftOut {
  int number = 0;
  double need = 0.0;
  double length = 0.0;
};
// Why it was left out, for the box at the end of a command over several profiles.
std::string filterTooShortReason(const FilterLeftOut& leftOut);
// The same as a message of its own, naming the profile.
std::string filterTooShortMessage(const std::string& profile, const FilterLeftOut& leftOut);

// Runs the chosen filter over the profiles selected in `list` (every profile without a list), or
// over the profiles numbered (1-based, in order). The moving-average and Fourier kinds skip valid
// results unless forced; the IRI and slope kinds always compute. A profile too short for the filter
// is left out, with its result emptied, and added to `leftOut` when given; the others are computed.
// False when an option is refused (after an "エラー" warning on its box) or the project holds no
// profile; true when the run was done or nothing was selected. A result is marked valid, with its
// point count, only when its filter succeeded.
bool Cal_フィルター処理(mainwindow::frmTop& top, QListWidget* list, bool force,
                        std::vector<FilterLeftOut>* leftOut = nullptr);
bool Cal_フィルター処理(mainwindow::frmTop& top, const std::vector<int>& numbers, bool force,
                        std::vector<FilterLeftOut>* leftOut = nullptr);

// The checks of the page's options alone, as the run makes them first: false after the warning on
// the refused box.
bool filterOptionsAccepted(mainwindow::frmTop& top);

// The iterated Fourier filter of one profile: the filter applied again to its own output until the
// removed part's standard deviation shrinks less than the settings' ratio, or the most passes.
// Shows its failures itself and returns false, leaving `result` as it was.
bool Cal_FFTフィルタ_収束計算(mainwindow::frmTop& top, int n, int N1, int N2, double step, int mode, double longCutoff,
                              double shortCutoff, const std::vector<double>& profile, core::typSeries& result);

// The process code and cut-off text of the page's options, as the driver reads them ("MABP" and
// "1-11" for a moving-average band-pass of 1 to 11 m; "IRI", "Slope" and "SLHC" carry no cut-off),
// and the suffix a registered result's name takes ("_MABP1-11m", "_IRI").
struct FilterProcessName {
  std::string code;
  std::string cut;
  std::string suffix;
  bool bandKind = false;  // moving average or Fourier transform: cut-off wavelengths apply
};
FilterProcessName filterProcessName(mainwindow::frmTop& top);

// The proposed name suffix of a filter result from the page's options ("_MAHP50m", "_FTBP10-50m",
// "_IRI_", "_Slope_", "_SLHC_").
std::string filterResultSuffix(mainwindow::frmTop& top);

void cmdGo_フィルター処理_Click(mainwindow::frmTop& top);
void lstFilter_Click(mainwindow::frmTop& top);
void optフィルター計算種別_Click(mainwindow::frmTop& top, int index);
void chk_FFT収束演算_Click(mainwindow::frmTop& top);

}  // namespace pages
