/*
 * Fills every computed series, band array, wave set and auxiliary list of the profile records,
 * runs the core clearing routines, and checks what they release and what they keep. The fill and
 * expect helpers come in matching overloads and templates, so each check walks the members its
 * fill set. Band arrays are checked at indices 1 to 10 while element 0 is filled too; the check
 * expects clearing to leave element 0 alone.
 */
#include "core/record_housekeeping.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace core;

namespace {

// MaxValue is set so the test can see that clearing keeps it while the values go.
void fill(typSeries& s) {
  s.Values = {0, 1, 2, 3};
  s.Valid = true;
  s.MaxValue = 3;
}
void fill(typSeriesEx& s) {
  s.Values.resize(4);
  s.Valid = true;
}
// Fills every element, element 0 included.
template <class Bands>
void fillBands(Bands& bands) {
  for (auto& b : bands) fill(b);
}
template <class WaveSet>
void fillWaveSet(WaveSet& w) {
  fill(w.Wave);
  fillBands(w.Bands);
  // Only typ3WaveSet has ReducedBands; if constexpr keeps the typWaveSet instantiation from naming
  // it.
  if constexpr (std::is_same_v<WaveSet, typ3WaveSet>) fillBands(w.ReducedBands);
  fill(w.IRI);
  fillBands(w.BandIRI);
  fill(w.CombinedIRI);
  fill(w.LongSumIRI);
  fill(w.ShortSumIRI);
  // A nonzero IRIValue makes the reset to 0.0 visible.
  w.IRIValue = 2.5;
}
// The list sizes are one more than their counts; the check expects both lists emptied and Flag
// reset to 0.
void fill(typRepairAux& a) {
  a.PointCount = 2;
  a.Points.resize(3);
  a.ValleyCount = 1;
  a.Valleys.resize(2);
  a.Flag = 1;
}
// Name and Plan are set so the study-item test can see them survive Clear検討対象Record.
typMWaveStudy filledItem(const std::string& name) {
  typMWaveStudy item;
  item.Name = name;
  fill(item.Extremes);
  fillWaveSet(item.MDashSet);
  fillWaveSet(item.MDoubleDashSet);
  fillWaveSet(item.IdealSet);
  fill(item.Plan.PlanWave);
  fill(item.Plan.MarkedPlanPoints);
  item.Plan.ThicknessMode = true;
  return item;
}

// A profile with every computed series, mask and list filled.
typProfile filledProfile() {
  typProfile p;
  // NumSamples is 3 while Elevations holds 4 values; clearing empties the list but keeps the
  // number.
  p.ERDHeader.NumSamples = 3;
  p.ERDHeader.Elevations = {0, 1, 2, 3};
  typProfileAnalysis& a = p.Analysis;
  a.PointCount = 3;
  a.FilterCount = 3;
  a.FFTLength = 4;
  // These are the same 15 plain series the clearing test checks one by one.
  for (typSeries* s : {&a.Profile, &a.Filter, &a.PSD, &a.LongWaveSum, &a.ShortWaveSum, &a.BandReductionSum,
                       &a.IRIResponse.ProfileResponse, &a.IRIResponse.LongWave, &a.IRIResponse.ShortWave, &a.IRI10m,
                       &a.IRI10mBandRSS, &a.IRI10mLongWave, &a.IRI10mShortWave, &a.IRIFilter, &a.SlopeWork})
    fill(*s);
  fill(a.FilterEx);
  fillBands(a.OctaveBands);
  fillBands(a.BandReduction);
  fillBands(a.IRIResponse.Bands);
  fillBands(a.IRI10mBands);
  // Each gain list, element 0 included, gets three values; the test checks indices 1 to 10 for
  // emptiness.
  for (auto& g : a.BandGains) g.Gain = {0, 1, 1};
  typRepairStudy& r = a.RepairStudy;
  for (typWaveSet* w : {&r.ProfileSet, &r.MSet, &r.MDashSet, &r.MDoubleDashSet, &r.IdealSet}) fillWaveSet(*w);
  fillWaveSet(r.SSet);
  fillWaveSet(r.SDashSet);
  fill(r.LWave.Series);
  fill(r.Extremes);
  fill(r.WorkSeries1);
  fill(r.WorkSeries2);
  fill(r.WorkAux);
  // Count is 2 with three items: element 0 is an empty item and 1 and 2 are filled.
  r.StudyItems.Count = 2;
  r.StudyItems.Items = {typMWaveStudy{}, filledItem("A"), filledItem("B")};
  return p;
}

void expectCleared(const typSeries& s) {
  EXPECT_TRUE(s.Values.empty());
  EXPECT_FALSE(s.Valid);
}
void expectCleared(const typSeriesEx& s) {
  EXPECT_TRUE(s.Values.empty());
  EXPECT_FALSE(s.Valid);
}
template <class Bands>
void expectBandsCleared(const Bands& bands) {
  // Only indices 1 to 10 are bands, so the array must hold at least 11 elements.
  for (size_t k = 1; k <= 10; ++k) expectCleared(bands[k]);
  EXPECT_FALSE(bands[0].Values.empty());  // element 0 is not one of the bands
}
template <class WaveSet>
void expectWaveSetCleared(const WaveSet& w) {
  expectCleared(w.Wave);
  expectBandsCleared(w.Bands);
  if constexpr (std::is_same_v<WaveSet, typ3WaveSet>) expectBandsCleared(w.ReducedBands);
  expectCleared(w.IRI);
  expectBandsCleared(w.BandIRI);
  expectCleared(w.CombinedIRI);
  expectCleared(w.LongSumIRI);
  expectCleared(w.ShortSumIRI);
  EXPECT_EQ(w.IRIValue, 0.0);
}
void expectCleared(const typRepairAux& a) {
  EXPECT_TRUE(a.Points.empty());
  EXPECT_TRUE(a.Valleys.empty());
  EXPECT_EQ(a.Flag, 0);
}

}  // namespace

TEST(RecordHousekeeping, ClearProfileRecordReleasesEveryComputedSeries) {
  typProfile p = filledProfile();
  ClearProfileRecord(p);
  const typProfileAnalysis& a = p.Analysis;
  for (const typSeries* s :
       {&a.Profile, &a.Filter, &a.PSD, &a.LongWaveSum, &a.ShortWaveSum, &a.BandReductionSum,
        &a.IRIResponse.ProfileResponse, &a.IRIResponse.LongWave, &a.IRIResponse.ShortWave, &a.IRI10m, &a.IRI10mBandRSS,
        &a.IRI10mLongWave, &a.IRI10mShortWave, &a.IRIFilter, &a.SlopeWork})
    expectCleared(*s);
  expectCleared(a.FilterEx);
  expectBandsCleared(a.OctaveBands);
  expectBandsCleared(a.BandReduction);
  expectBandsCleared(a.IRIResponse.Bands);
  expectBandsCleared(a.IRI10mBands);
  // Every band gain from 1 to 10 must be emptied, just as the series are.
  for (size_t k = 1; k <= 10; ++k) EXPECT_TRUE(a.BandGains[k].Gain.empty());
  EXPECT_TRUE(p.ERDHeader.Elevations.empty());
  // The plain numbers stay.
  EXPECT_EQ(a.PointCount, 3);
  EXPECT_EQ(a.FilterCount, 3);
  EXPECT_EQ(a.FFTLength, 4);
  EXPECT_EQ(p.ERDHeader.NumSamples, 3);
  // MaxValue was 3 before clearing and must stay 3 although the values are gone.
  EXPECT_EQ(a.Profile.MaxValue, 3);

  const typRepairStudy& r = a.RepairStudy;
  for (const typWaveSet* w : {&r.ProfileSet, &r.MSet, &r.MDashSet, &r.MDoubleDashSet, &r.IdealSet})
    expectWaveSetCleared(*w);
  expectWaveSetCleared(r.SSet);
  expectWaveSetCleared(r.SDashSet);
  expectCleared(r.LWave.Series);
  expectCleared(r.Extremes);
  expectCleared(r.WorkSeries1);
  expectCleared(r.WorkSeries2);
  expectCleared(r.WorkAux);
  // Both the count and the item list are reset, so no empty element 0 remains.
  EXPECT_EQ(r.StudyItems.Count, 0);
  EXPECT_TRUE(r.StudyItems.Items.empty());
}

TEST(RecordHousekeeping, ClearStudyItemKeepsItsNameAndPlan) {
  // A name with brackets and non-ASCII characters must come back byte for byte.
  typMWaveStudy item = filledItem("[厚]A");
  Clear検討対象Record(item);
  expectCleared(item.Extremes);
  expectWaveSetCleared(item.MDashSet);
  expectWaveSetCleared(item.MDoubleDashSet);
  expectWaveSetCleared(item.IdealSet);
  EXPECT_EQ(item.Name, "[厚]A");
  EXPECT_TRUE(item.Plan.ThicknessMode);
  // The plan wave keeps its values and the marked points keep all 3 entries.
  EXPECT_FALSE(item.Plan.PlanWave.Values.empty());
  EXPECT_EQ(item.Plan.MarkedPlanPoints.Points.size(), 3u);
}

TEST(RecordHousekeeping, ClearProfileListEmptiesTheProject) {
  typProject project;
  project.ProfileCount = 3;
  // Element 0 is an empty profile, followed by three filled ones that match ProfileCount 3.
  project.Profiles = {typProfile{}, filledProfile(), filledProfile(), filledProfile()};
  ClearProfileList(project);
  EXPECT_EQ(project.ProfileCount, 0);
  EXPECT_TRUE(project.Profiles.empty());
  ClearProfileList(project);  // again: nothing more happens
  EXPECT_EQ(project.ProfileCount, 0);
  EXPECT_TRUE(project.Profiles.empty());
}
