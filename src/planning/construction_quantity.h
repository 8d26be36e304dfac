#pragma once
// Construction quantities of a planned repair: the cut between the surface before repair and the
// bottom of the lowest layer laid under the ideal shape, and the fill of every layer, as
// longitudinal section areas (mm x km = m²) summed along the profile.
#include "mainwindow/tool_inputs.h"

#include <string>
#include <vector>

namespace planning {

// One pavement layer of the construction-quantity grid; layers stack downward from the ideal shape
// in row order.
struct typQuantityLayer {
  std::string 層名;
  double 厚さ = 0.0;  // mm
  double 自KP = 0.0;  // km; either end of the stretch, in any order
  double 至KP = 0.0;
};

// The fill of one layer at one point.
struct typQuantityFill {
  double 高さ = 0.0;       // layer thickness at this point, mm
  double 高さ平均 = 0.0;   // mean over the step ending here, mm
  double 単面積 = 0.0;     // fill area of that step, m²
  double 面積_累加 = 0.0;  // fill area from point 1 to here, m²
};

// The quantities at one point; the step values belong to the step that ends at the point.
struct typQuantityCalc {
  double KP = 0.0;
  double 短距離 = 0.0;
  double 補修前 = 0.0;
  double 理想形状 = 0.0;
  std::vector<double> 層厚;  // bottom of each layer 1..m, mm
  double 最下層 = 0.0;
  double 切削高さ = 0.0;
  double 切削平均高さ = 0.0;
  double 切削単面積 = 0.0;
  double 切削面積_累加 = 0.0;         // net: steps below the lowest bottom lower it
  std::vector<typQuantityFill> 埋め;  // 1..m
  double 埋め合計 = 0.0;
};

// KP tolerance of the layer coverage, km.
inline constexpr double kKpTolerance = 1e-9;

// True when the KP lies between the layer's two ends (either order), ends included within the
// tolerance.
bool LayerCovers(const typQuantityLayer& layer, double kp);

// Computes the result rows 1..n (element 0 unused) from the surface before repair (its elevations
// 1..n, step in km, start KP, KP direction) and the ideal shape (elevations 1..n) under layers
// 1..m (element 0 unused). The KP of point i is start ± (i - 1) × step. A gap below the lowest
// layer bottom (negative cut area) is added to the fill of the lowest layer. With DebugLevel of 1
// or more writes "施工数量算出.csv" into the Debug folder. Throws std::invalid_argument when the
// ideal shape is shorter than the surface or there is no layer.
void Cal_施工数量算出(const mainwindow::typToolProfile& before, const mainwindow::typToolProfile& ideal,
                      const std::vector<typQuantityLayer>& layers, int m, std::vector<typQuantityCalc>& result);

}  // namespace planning
