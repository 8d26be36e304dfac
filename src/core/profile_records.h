#pragma once
// The profile records: one registered profile (typProfile) with its ERD header, its measurement
// information and its analysis record, which caches every computed result series with a
// result-valid flag, the repair-study block included; and the result records of the
// accuracy-verification and statistics pages that the analysis routines fill.
//
// Arrays keep the documented indexing: data in elements 1..count, element 0 allocated and unused,
// counts stored beside them. Fixed arrays 0..10 are std::array<..., 11>. A fresh record is all
// zero and empty with every Valid flag False. Records copy whole (strings and arrays duplicated).
#include "core/erd_file.h"
#include "core/statistics.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

// A complex value; spectra are arrays of it (elements 1..N hold the frequency lines 0..N-1).
// The PSD smoothing and ratio use it as an (x, y) pair.
struct typComplex {
  double Re = 0.0;
  double Im = 0.0;
};

// One computed data series. Its count is kept beside it in the owning record.
struct typSeries {
  std::vector<double> Values;  // 0..count, data in 1..count, element 0 left zero
  double MinValue = 0.0;       // copy of Stat.Min, made whenever the series is computed
  double MaxValue = 0.0;       // copy of Stat.Max
  typStat Stat;                // of values 1..count
  bool Valid = false;          // result-valid flag: drivers skip a valid result unless forced
};

// Fills a computed series' statistics from its values 1..n, and the two copies of its extremes.
inline void setSeriesStatistics(int n, typSeries& series) {
  CalcMeanStdDev(n, series.Values, series.Stat);
  series.MinValue = series.Stat.Min;
  series.MaxValue = series.Stat.Max;
}

// One computed series with complex values: the real part is the value (mm), the imaginary part
// the residue of an inverse transform. Only the filter page's slot has this type.
struct typSeriesEx {
  std::vector<typComplex> Values;  // 0..count, data in 1..count, element 0 not set
  typComplex MinValue;             // smallest real part and, taken separately, smallest imaginary part
  typComplex MaxValue;             // largest real part and largest imaginary part
  typStat Stat;                    // of the real parts
  bool Valid = false;
};

// Octave bands: element k is band "k-OCT" (1..9); element 0 is not used, element 10 is cleared
// with the others. The split's band waves are real series too: the inverse transforms of a real
// profile's masked spectrum leave no imaginary part worth keeping.
using typBandSeries = std::array<typSeries, 11>;

// One octave band mask: 1 for an FFT line in the band, 0 otherwise; 0..N2, element 0 never set.
struct typBandGain {
  std::vector<std::uint8_t> Gain;
};
// Masks 1..9 are the octave bands, mask 10 passes every line; element 0 is never built.
using typBandGains = std::array<typBandGain, 11>;

// The quarter-car responses of the IRI computation.
struct typResultGroup {
  int Count = 0;  // number of response values
  typSeries ProfileResponse;
  typBandSeries Bands;
  typSeries LongWave;
  typSeries ShortWave;
};

// ---- Repair-study records -------------------------------------------------------------------

// One wave with its derived series. A wave set counts as computed while Wave.Valid is set.
// The last five fields are the IRI block, always filled together.
struct typWaveSet {
  typSeries Wave;         // values 1..n
  typBandSeries Bands;    // octave split of the wave, bands 1..9
  typSeries IRI;          // 10 m continuous IRI of the wave
  typBandSeries BandIRI;  // 10 m continuous IRI of each band 1..9
  typSeries CombinedIRI;  // root sum of squares of the nine band IRIs
  typSeries LongSumIRI;   // IRI derived from the long-wave sum slot (equals IRI here)
  typSeries ShortSumIRI;  // IRI derived from the short-wave sum slot (equals IRI here)
  double IRIValue = 0.0;  // the single value the IRI computation leaves beside its series
};

// A wave of the three-wavelength split with band-wise reduction.
struct typ3WaveSet {
  typSeries Wave;
  typBandSeries Bands;
  typBandSeries ReducedBands;  // bands 1..9 after the band-wise reduction
  typSeries IRI;
  typBandSeries BandIRI;
  typSeries CombinedIRI;
  typSeries LongSumIRI;
  typSeries ShortSumIRI;
  double IRIValue = 0.0;
};

// A record holding one series (the L wave).
struct typSeriesBox {
  typSeries Series;
};

// A top of the M wave, or a plan point.
struct typPeakPoint {
  int Index = 0;              // point number 1..n
  double Height = 0.0;        // value of the listed series there (M wave, or thickness change for plan points)
  std::uint8_t Excluded = 0;  // non-zero: the user left this point out of the line
  std::uint8_t Interval = 0;  // 1: laid by the interval linearisation
};

// A valley of the M wave.
struct typValleyPoint {
  int Index = 0;
  double Height = 0.0;          // M-wave value there
  double Thickness = 0.0;       // M' - M there (0 until computed)
  double UserAdjustment = 0.0;  // thickness entered by the user; -99999.0 = none
};

// The top list and the valley list of an M wave (or a study item's plan points).
struct typRepairAux {
  int PointCount = 0;
  std::vector<typPeakPoint> Points;  // 0..PointCount, entries 1..PointCount
  int ValleyCount = 0;
  std::vector<typValleyPoint> Valleys;  // 0..ValleyCount, entries 1..ValleyCount
  int Flag = 0;                         // set to 0 by the clear routines
};

// The repair-plan block of a study item.
struct typMWaveSub {
  typSeries PlanWave;                 // thickness change M' - M per point
  typSeries PlanWaveCopy;             // copy of PlanWave made at the same time
  typRepairAux PlanPoints;            // line points of the straightening at the window's interval
  typRepairAux MarkedPlanPoints;      // the same with the user's exclusion marks
  typSeries AdjustedPlanWave;         // plan wave straightened through the marked points
  typSeries ThicknessAdjustedWave;    // M wave plus AdjustedPlanWave ("M'波(M+厚調整)")
  typWaveSet PlanMDashSet;            // wave set of that recomputation
  typWaveSet PlanMDoubleDashSet;      // shown for the item's M'' while ThicknessMode is set
  typWaveSet PlanIdealSet;            // shown for the item's ideal shape while ThicknessMode is set
  bool ThicknessMode = false;         // the item carries a repair plan; stored as "1"/"0"
  int EqualInterval = 0;              // the window's equal-interval check box
  int PlanLong2 = 0;                  // stored with the project
  int PlanLong3 = 0;                  // stored with the project
  double Interval = 0.0;              // straightening interval, m
  double RangeFrom = 0.0;             // km; -99999.0 when blank
  double RangeTo = 0.0;               // km; -99999.0 when blank
  bool StretchUnknown = false;        // read from a file that did not keep the stretch: the rows it was
                                      // saved with are checked when it is first laid again
  std::array<std::string, 11> Texts;  // text 1: the item's list name in the repair-plan window
};

// One named M-wave study item of a profile.
struct typMWaveStudy {
  std::string Name;
  typRepairAux Extremes;      // the item's copy of the profile's top and valley lists, with the user's marks
  typWaveSet MDashSet;        // the item's straightened wave M'
  typWaveSet MDoubleDashSet;  // M'' of L + M' + S split again
  typWaveSet IdealSet;        // the item's ideal shape
  typMWaveSub Plan;           // the repair-plan block
};

// The study items of a profile: Items 0..Count, items 1..Count in order of creation; element 0
// belongs to the no-adjustment row.
struct typMWaveStudyList {
  int Count = 0;
  std::vector<typMWaveStudy> Items;
};

// The repair-shape study results of one profile.
struct typRepairStudy {
  typWaveSet ProfileSet;         // the profile itself
  typ3WaveSet SSet;              // S wave (high-pass below the short-side boundary)
  typ3WaveSet SDashSet;          // S' wave (S after band-wise reduction)
  typWaveSet MSet;               // M wave (band-pass between the boundaries)
  typWaveSet MDashSet;           // M' wave (M straightened from top to top)
  typWaveSet MDoubleDashSet;     // M'' wave (band-pass part of L + M' + S)
  typSeriesBox LWave;            // L wave (low-pass above the long-side boundary)
  typWaveSet IdealSet;           // ideal shape M' + L + S'
  typRepairAux Extremes;         // tops and valleys of the M wave
  typMWaveStudyList StudyItems;  // named M-wave study items
  typSeries WorkSeries1;         // two series and a selection record released with the block
  typSeries WorkSeries2;
  typRepairAux WorkAux;
};

// ---- The analysis record and the profile ----------------------------------------------------

// All derived data and cached results of one profile.
struct typProfileAnalysis {
  double InvPitch = 0.0;        // 1 / pitch (m); every routine takes dx back as 1 / InvPitch
  int PointCount = 0;           // n
  int FFTLength = 0;            // N1: smallest power of two not below n, at least 4
  int FFTLength2 = 0;           // N2: smallest power of two not below 2n, at least 4
  int FilterCount = 0;          // values of Filter
  int IRI10mCount = 0;          // continuous IRI values
  int IRIFilterCount = 0;       // IRI filter values
  typSeries Profile;            // elevations, mm, 1..n
  typSeries Filter;             // the Filter page's result, 1..FilterCount
  typSeriesEx FilterEx;         // complex series after the filter result (cleared with it)
  typSeries PSD;                // power spectral density
  typBandSeries OctaveBands;    // bands 1..9; OctaveBands[1].Valid marks the decomposition done
  typSeries LongWaveSum;        // sum of the bands listed in 長波長合算Octave, 1..n
  typSeries ShortWaveSum;       // sum of the bands listed in 短波長合算Octave, 1..n
  typBandSeries BandReduction;  // band-wise reduced waves 1..9; BandReduction[1].Valid marks them done
  typSeries BandReductionSum;
  std::array<std::string, 10> BandReductionLines;  // line texts 1..9 the reduction was made with
  typBandGains BandGains;                          // octave band masks, 0..N2 each
  typResultGroup IRIResponse;                      // quarter-car responses
  typSeries IRI10m;                                // continuous IRI, 1..IRI10mCount
  typBandSeries IRI10mBands;
  typSeries IRI10mBandRSS;
  typSeries IRI10mLongWave;
  typSeries IRI10mShortWave;
  double IRIWhole = 0.0;       // IRI of the whole profile
  double IRIEvalLength = 0.0;  // evaluation length (m) the IRI results were computed with
  typSeries IRIFilter;         // IRI filter response, 1..IRIFilterCount
  typSeries SlopeWork;         // working result of the slope filter, 1..n
  typRepairStudy RepairStudy;
};

// Measurement information of one profile.
struct typProfileInfo {
  std::string RouteName;
  int MeasureDate = 0;  // whole day number (the date without a time of day)
  std::string Comment;  // may hold line breaks
};

// What one ERD file holds of a profile: its header lines as the writer renders them and a
// fingerprint of its elevations. No lines: not known.
struct typHeldContent {
  std::vector<std::string> HeaderLines;
  std::uint64_t ElevationHash = 0;
};

// What the user's ERD files hold of a profile, kept in memory only, so that the closing can name
// the profiles that only the work folder holds (it is emptied at the next start). An ERD file holds
// the header lines and the elevations; of the measurement information only what registering it
// gives: the profile's name as route name, no comment, the day of registration.
struct typProfileHeld {
  typHeldContent Source;   // the file it was registered from, as read or as the program last rewrote it
  typHeldContent Written;  // the file the profile export last wrote it to
  int RegisteredDate = 0;  // the measurement date its registration (or the project it came from) gave
};

// One registered profile.
struct typProfile {
  int Reserved = 0;      // set to 0 at registration
  int FileType = 0;      // 0 ERD, 1 PMS
  std::string FullPath;  // the file the profile was registered from
  std::string FileName;  // its name with extension, also the name of the project's copy
  typERDHeader ERDHeader;
  typProfileInfo Info;
  typProfileAnalysis Analysis;
  typProfileHeld Held;  // not stored in the project
};

// ---- Result records of the accuracy-verification and statistics pages -------------------------

// The best value of one cross-correlation series over the shifts.
struct typXCorrPeak {
  double Value = 0.0;
  int Lag = 0;  // samples; the first one when several are equal
};

// The result of one compared pair; the kernel writes the seven peaks, the page the rest.
struct typXCorrResult {
  typXCorrPeak ProductSum;             // S(l)
  typXCorrPeak OverlapMean;            // S(l) / (N - |l|)
  typXCorrPeak FullMean;               // S(l) / N
  typXCorrPeak NormalizedSum;          // S(l) / (sa sb)
  typXCorrPeak Correlation;            // S(l) / (sa sb N): "相互相関値", its Lag "ずらし量"
  typXCorrPeak WeightedNormalizedSum;  // r S(l) / (sa sb)
  typXCorrPeak MatchDegree;            // r S(l) / (sa sb N): "一致度"
  double SDRatio = 0.0;                // r = min(sa, sb) / max(sa, sb): "標準偏差比"
  int Computed = 0;                    // 1 when the pair was computed
};

// One continuous IRI value with its position.
struct typIRIRow {
  double FromPos = 0.0;  // km
  double ToPos = 0.0;    // km
  double Value = 0.0;    // mm/m
};
using typIRIPoint = typIRIRow;

// The IRI section tables of one continuous IRI series.
struct typSectionTable {
  double StartPos = 0.0;                   // km; the unset value is stored as 0
  double Step = 0.0;                       // signed pitch, m: negative when the KP decreases
  int PointCount = 0;                      // rows
  std::vector<typIRIRow> Points;           // 0..PointCount, element 0 empty
  int SectionCount = 0;                    // length of all three section tables
  std::vector<typIRISection> Sections10;   // sections of one evaluation length, 0..SectionCount
  std::vector<typIRISection> Sections100;  // sparse: at the first 10 m section each contains
  std::vector<typIRISection> Sections200;  // sparse, likewise
};

}  // namespace core
