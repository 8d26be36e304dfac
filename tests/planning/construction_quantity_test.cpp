#include "planning/construction_quantity.h"

#include "analysis/iri_test_support.h"
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using planning::typQuantityCalc;
using planning::typQuantityLayer;

mainwindow::typToolProfile toolProfile(std::vector<double> elevations, double stepKm, double startKp, int direction) {
  mainwindow::typToolProfile p;
  p.Header.NumSamples = static_cast<int>(elevations.size());
  p.Header.Step = stepKm;
  p.Header.StartKP = startKp;
  p.Header.KPDirection = direction;
  elevations.insert(elevations.begin(), 0.0);
  p.Header.Elevations = std::move(elevations);
  return p;
}

std::vector<typQuantityLayer> layersOf(std::vector<typQuantityLayer> rows) {
  rows.insert(rows.begin(), typQuantityLayer{});
  return rows;
}

// Five points every 10 m from KP 1.00 on a flat ideal shape. The surface layer (50 mm) lies from
// exactly KP 1.01 to exactly KP 1.03, the base layer (100 mm, entered high to low) over all points.
// Points 3 and 4 lie below the lowest bottom, so steps 4 and 5 have negative cut areas.
struct TwoLayerCase {
  mainwindow::typToolProfile before = toolProfile({10, 20, -200, -300, 0}, 0.01, 1.0, 0);
  mainwindow::typToolProfile ideal = toolProfile({0, 0, 0, 0, 0}, 0.01, 1.0, 0);
  std::vector<typQuantityLayer> layers = layersOf({{"表層", 50, 1.01, 1.03}, {"基層", 100, 1.04, 1.00}});
};

TEST(ConstructionQuantity, TwoLayersGiveTheExactCutAndFill) {
  TwoLayerCase c;
  std::vector<typQuantityCalc> r;
  planning::Cal_施工数量算出(c.before, c.ideal, c.layers, 2, r);
  ASSERT_EQ(r.size(), 6u);

  // The layer ends hit points 2 and 4 exactly: both are covered.
  const double layer1Height[] = {0, 0, 50, 50, 50, 0};
  const double bottom[] = {0, -100, -150, -150, -150, -100};
  const double cut[] = {0, 110, 170, -50, -150, 100};
  const double cutStep[] = {0, 0, 1.4, 0.6, -1.0, -0.25};
  const double cutSum[] = {0, 0, 1.4, 2.0, 1.0, 0.75};
  const double fill1Sum[] = {0, 0, 0.25, 0.75, 1.25, 1.5};
  const double fill2Step[] = {0, 0, 1.0, 1.0, 2.0, 1.25};  // 1.0 per step plus the gaps of steps 4, 5
  const double fill2Sum[] = {0, 0, 1.0, 2.0, 4.0, 5.25};
  const double fillTotal[] = {0, 0, 1.25, 1.5, 2.5, 1.5};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(r[i].KP, 1.0 + 0.01 * (i - 1), 1e-12);
    EXPECT_EQ(r[i].短距離, 0.01);
    EXPECT_EQ(r[i].埋め[1].高さ, layer1Height[i]);
    EXPECT_EQ(r[i].埋め[2].高さ, 100.0);
    EXPECT_EQ(r[i].最下層, bottom[i]);
    EXPECT_EQ(r[i].層厚[2], bottom[i]);
    EXPECT_EQ(r[i].切削高さ, cut[i]);
    EXPECT_NEAR(r[i].切削単面積, cutStep[i], 1e-12);
    EXPECT_NEAR(r[i].切削面積_累加, cutSum[i], 1e-12);
    EXPECT_NEAR(r[i].埋め[1].面積_累加, fill1Sum[i], 1e-12);
    EXPECT_NEAR(r[i].埋め[2].単面積, fill2Step[i], 1e-12);
    EXPECT_NEAR(r[i].埋め[2].面積_累加, fill2Sum[i], 1e-12);
    EXPECT_NEAR(r[i].埋め合計, fillTotal[i], 1e-12);
  }
}

// Coverage does not depend on the order of the two ends or on the KP direction, and a point
// exactly at an end is covered even where the sum of steps would miss it.
TEST(ConstructionQuantity, CoverageIgnoresEndOrderAndDirection) {
  const double start = 0.1;
  const double step = 0.0001;  // 0.1 m: repeated addition drifts off the decimal KPs
  std::vector<double> flat(101, 0.0);
  for (int direction : {0, 1}) {
    const auto before = toolProfile(flat, step, start, direction);
    std::vector<typQuantityCalc> a, b;
    // The KPs of points 38 and 92 as the user types them.
    const double p1 = direction == 0 ? 0.1037 : 0.0963;
    const double p2 = direction == 0 ? 0.1091 : 0.0909;
    planning::Cal_施工数量算出(before, before, layersOf({{"A", 10, p1, p2}}), 1, a);
    planning::Cal_施工数量算出(before, before, layersOf({{"A", 10, p2, p1}}), 1, b);
    for (int i = 1; i <= 101; ++i) {
      SCOPED_TRACE(testing::Message() << "direction " << direction << " point " << i);
      EXPECT_EQ(a[i].埋め[1].高さ, i >= 38 && i <= 92 ? 10.0 : 0.0);
      EXPECT_EQ(a[i].埋め[1].高さ, b[i].埋め[1].高さ);
    }
  }
}

TEST(ConstructionQuantity, OnePointAndUncoveredLayersGiveZero) {
  // One point: no step ends, every area stays 0.
  std::vector<typQuantityCalc> r;
  planning::Cal_施工数量算出(toolProfile({12}, 0.01, 0, 0), toolProfile({3}, 0.01, 0, 0), layersOf({{"A", 40, 0, 1}}),
                             1, r);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].切削高さ, 12 - (3 - 40));
  EXPECT_EQ(r[1].切削面積_累加, 0.0);
  EXPECT_EQ(r[1].埋め[1].面積_累加, 0.0);
  EXPECT_EQ(r[1].埋め合計, 0.0);

  // A layer off the profile has no height; the layer under it is unaffected; no layer covers a
  // point whose old surface lies above the ideal shape: the cut is the difference of the surfaces.
  planning::Cal_施工数量算出(toolProfile({5, 7, 9}, 0.01, 2.0, 0), toolProfile({1, 1, 1}, 0.01, 2.0, 0),
                             layersOf({{"off", 30, 5.0, 6.0}, {"B", 20, 2.0, 2.01}}), 2, r);
  EXPECT_EQ(r[3].埋め[1].面積_累加, 0.0);
  EXPECT_NEAR(r[3].埋め[2].面積_累加, (20 + 20) / 2.0 * 0.01 + (20 + 0) / 2.0 * 0.01, 1e-12);
  EXPECT_EQ(r[3].切削高さ, 9 - 1);
  EXPECT_EQ(r[3].埋め[2].高さ, 0.0);
}

TEST(ConstructionQuantity, DiagnosticFileWithDebugLevel) {
  TwoLayerCase c;
  std::vector<typQuantityCalc> r;
  planning::Cal_施工数量算出(c.before, c.ideal, c.layers, 2, r);  // DebugLevel 0: nothing written
  iri_test::DumpsOn dumps;
  EXPECT_TRUE(dumps.file("施工数量算出.csv").empty());
  planning::Cal_施工数量算出(c.before, c.ideal, c.layers, 2, r);
  const std::string text = platform::fromCp932(dumps.file("施工数量算出.csv"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
  const std::string header =
      "No, KP, 短距離, 補修前, 理想形状, 層厚(表層), 層厚(基層), 最下層, 切削高さ, 切削平均高さ, 切削単面積, "
      "切削面積_累加,埋め(表層)_高さ, 埋め(表層)_高さ平均, 埋め(表層)_単面積, 埋め(表層)_面積_累加, "
      "埋め(基層)_高さ, 埋め(基層)_高さ平均, 埋め(基層)_単面積, 埋め(基層)_面積_累加, 埋め合計\r\n";
  EXPECT_EQ(text.substr(0, header.size()), header);
  const std::string line5 =
      "5,1.04000,0.01000,0.00000,0.00000,0.00000,-100.00000,-100.00000,100.00000,-25.00000,-0.25000,0.75000,"
      "0.00000,25.00000,0.25000,1.50000,100.00000,100.00000,1.25000,5.25000,1.50000\r\n";
  EXPECT_NE(text.find(line5), std::string::npos) << text;
}

}  // namespace
