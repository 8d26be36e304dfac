/*
 * Checks Cal_補修形状_M波の再計算, which rebuilds a study item's M' wave from the M wave as a broken line
 * through anchor points. The anchors are each top not marked excluded, at its height, and each
 * valley whose adjustment is set, at its height plus that adjustment. itemWith turns plain top and
 * valley lists into the item's 1-based extremes, and recalculated runs the routine and returns the
 * M' values. The cases trace the anchor rules on a nine-point wave. One test ties the result to
 * the straightened wave when every top is kept, and one shows a rejected anchor leaving the item
 * untouched.
 */
#include "repair/study_recalculation.h"

#include "core/text_routines.h"
#include "repair/m_wave_straightening.h"
#include "repair_test_support.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::kUnset;
using repair_test::dataOf;
using repair_test::oneBased;

// A top as the routine reads it; an excluded top is never an anchor of the line.
struct Top {
  int index;
  double height;
  bool excluded = false;
};
struct Valley {
  int index;
  double height;
  // kUnset means no adjustment, so the valley is no anchor; 0 is a real adjustment and anchors the
  // valley at its own height.
  double adjustment = kUnset;
};

core::typMWaveStudy itemWith(const std::vector<Top>& tops, const std::vector<Valley>& valleys) {
  core::typMWaveStudy item;
  item.Extremes.PointCount = static_cast<int>(tops.size());
  // Slot 0 stays empty so the tops sit at 1..PointCount, the layout the routine reads; valleys are
  // laid out the same way.
  item.Extremes.Points.assign(1, {});
  for (const Top& t : tops) item.Extremes.Points.push_back({t.index, t.height, std::uint8_t(t.excluded ? 1 : 0), 0});
  item.Extremes.ValleyCount = static_cast<int>(valleys.size());
  item.Extremes.Valleys.assign(1, {});
  for (const Valley& v : valleys) item.Extremes.Valleys.push_back({v.index, v.height, 0.0, v.adjustment});
  return item;
}

std::vector<double> recalculated(const std::vector<double>& v, core::typMWaveStudy item) {
  // The count passed is one less than the vector's size, leaving out the empty slot 0 of the
  // 1-based series.
  EXPECT_TRUE(repair::Cal_補修形状_M波の再計算(static_cast<int>(v.size()) - 1, v, item));
  EXPECT_TRUE(item.MDashSet.Wave.Valid);
  return dataOf(item.MDashSet.Wave);
}

// M: tops at 2 (10), 5 (11), 8 (12); valleys at 3 (4) and 6 (2).
const std::vector<double> kM = oneBased({0, 10, 4, 6, 11, 2, 5, 12, 0});

// With tops (2,10) and (8,12) the line rises 1/3 per point, so point 3 is 10 + 1/3; points 1 and 9
// lie outside the first and last anchor and keep their M values. Adjusting valley 3 by 5 anchors
// it at 4 + 5 = 9, so point 4 is 10, the midpoint of 9 and 11, and everything after top 5 stays as
// M.
TEST(StudyItemRecalculation, LineThroughTheKeptTopsAndAdjustedValleys) {
  const struct {
    const char* what;
    std::vector<Top> tops;
    std::vector<Valley> valleys;
    std::vector<double> want;
  } cases[] = {
      {"all tops, no adjustment",
       {{2, 10}, {5, 11}, {8, 12}},
       {{3, 4}, {6, 2}},
       {0, 10, 10 + 1.0 / 3, 10 + 2.0 / 3, 11, 11 + 1.0 / 3, 11 + 2.0 / 3, 12, 0}},
      {"inner top excluded",
       {{2, 10}, {5, 11, true}, {8, 12}},
       {},
       {0, 10, 10 + 1.0 / 3, 10 + 2.0 / 3, 11, 11 + 1.0 / 3, 11 + 2.0 / 3, 12, 0}},
      {"valley adjusted +5", {{2, 10}, {5, 11}}, {{3, 4, 5}}, {0, 10, 9, 10, 11, 2, 5, 12, 0}},
      {"adjustment 0 is an adjustment", {{2, 10}, {5, 11}}, {{3, 4, 0}}, {0, 10, 4, 7.5, 11, 2, 5, 12, 0}},
      {"all tops excluded", {{2, 10, true}, {5, 11, true}, {8, 12, true}}, {{3, 4}}, {0, 10, 4, 6, 11, 2, 5, 12, 0}},
      {"one anchor: no line", {{5, 11}}, {}, {0, 10, 4, 6, 11, 2, 5, 12, 0}},
      {"anchors out of order are sorted",
       {{8, 12}, {2, 10}},
       {},
       {0, 10, 10 + 1.0 / 3, 10 + 2.0 / 3, 11, 11 + 1.0 / 3, 11 + 2.0 / 3, 12, 0}},
      {"two anchors on one point start no piece",
       {{2, 10}, {5, 11}, {5, 11}, {8, 12}},
       {},
       {0, 10, 10 + 1.0 / 3, 10 + 2.0 / 3, 11, 11 + 1.0 / 3, 11 + 2.0 / 3, 12, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> got = recalculated(kM, itemWith(c.tops, c.valleys));
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.want[i]) << "point " << i + 1;
  }
}

// With no exclusions and no adjustments the line runs through every top, as the straightened wave
// does; both start from the same M wave, so they must agree to rounding.
TEST(StudyItemRecalculation, WithAllTopsKeptEqualsTheStraightenedWave) {
  const std::vector<double> m = oneBased({1, 3, 0, 2, 7, 1, 1.5, 4, 2, 9, 0, 3, 2});
  core::typSeries straight;
  ASSERT_TRUE(repair::Cal_補修形状_M波の直線化(13, m, straight, 0, 0, 0, 1, kUnset, kUnset));
  core::typMWaveStudy item;
  ASSERT_TRUE(repair::Cal_補修形状_M波の山谷情報(13, m, 0, 0, 1, 0, kUnset, kUnset, item.Extremes));
  ASSERT_TRUE(repair::Cal_補修形状_M波の再計算(13, m, item));
  const std::vector<double> got = dataOf(item.MDashSet.Wave);
  const std::vector<double> want = dataOf(straight);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "point " << i + 1;
}

// Anchor 12 lies past the profile's last point, so the routine fails, reports once with its own
// name in the text, and leaves the existing M' values as they were.
TEST(StudyItemRecalculation, AnAnchorOffTheProfileIsReportedAndChangesNothing) {
  testing_support::MessageRecorder messages;
  core::typMWaveStudy item = itemWith({{2, 10}, {12, 11}}, {});
  item.MDashSet.Wave.Values = {0, 1, 2};
  EXPECT_FALSE(repair::Cal_補修形状_M波の再計算(8, kM, item));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("Cal_補修形状_M波の再計算"), std::string::npos);
  EXPECT_EQ(item.MDashSet.Wave.Values, (std::vector<double>{0, 1, 2}));
}

}  // namespace
