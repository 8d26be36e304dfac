/*
 * Computes cut and fill quantities point by point along a profile. The layer bottoms are stacked
 * down from the ideal shape, and the cut is the height of the old surface above the lowest bottom.
 * Each step's area is the mean of its two end heights times the step. A first pass sets positions,
 * bottoms and cut; a second pass turns those bottoms into per-layer fills, and an optional CSV
 * dump writes every column in the same order.
 */
#include "planning/construction_quantity.h"

#include "analysis/debug_dump.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace planning {

bool LayerCovers(const typQuantityLayer& layer, double kp) {
  // Sorting the two ends lets a stretch be entered either way round, so 自 2.5 and 至 1.0 covers KP
  // 1.0..2.5.
  const double low = std::min(layer.自KP, layer.至KP);
  const double high = std::max(layer.自KP, layer.至KP);
  return kp >= low - kKpTolerance && kp <= high + kKpTolerance;
}

namespace {

void writeQuantityDump(const std::vector<typQuantityLayer>& layers, int m, int n,
                       const std::vector<typQuantityCalc>& result) {
  analysis::DumpWriter dump("施工数量算出.csv");
  dump.reserve(static_cast<std::size_t>(n) + 1);
  std::string header = "No, KP, 短距離, 補修前, 理想形状, ";
  for (int j = 1; j <= m; ++j) header += "層厚(" + layers[j].層名 + "), ";
  header += "最下層, 切削高さ, 切削平均高さ, 切削単面積, 切削面積_累加,";
  for (int j = 1; j <= m; ++j) {
    const std::string& name = layers[j].層名;
    header += "埋め(" + name + ")_高さ, 埋め(" + name + ")_高さ平均, 埋め(" + name + ")_単面積, 埋め(" + name +
              ")_面積_累加, ";
  }
  header += "埋め合計";
  dump.line(std::move(header));
  std::string line;
  const auto add = [&line](double v) {
    line += core::FormatNumber(v, "0.00000");
    line += ',';
  };
  for (int i = 1; i <= n; ++i) {
    const typQuantityCalc& r = result[i];
    line = std::to_string(i) + ",";
    add(r.KP);
    add(r.短距離);
    add(r.補修前);
    add(r.理想形状);
    for (int j = 1; j <= m; ++j) add(r.層厚[j]);
    add(r.最下層);
    add(r.切削高さ);
    add(r.切削平均高さ);
    add(r.切削単面積);
    add(r.切削面積_累加);
    for (int j = 1; j <= m; ++j) {
      add(r.埋め[j].高さ);
      add(r.埋め[j].高さ平均);
      add(r.埋め[j].単面積);
      add(r.埋め[j].面積_累加);
    }
    line += core::FormatNumber(r.埋め合計, "0.00000");
    dump.line(line);
  }
  dump.write();
}

}  // namespace

void Cal_施工数量算出(const mainwindow::typToolProfile& before, const mainwindow::typToolProfile& ideal,
                      const std::vector<typQuantityLayer>& layers, int m, std::vector<typQuantityCalc>& result) {
  const core::typERDHeader& h = before.Header;
  const int n = h.NumSamples;
  // Both vectors are indexed 0..m or 0..n, so their sizes must exceed m and n.
  if (m < 1 || static_cast<int>(layers.size()) <= m) throw std::invalid_argument("施工数量算出: no layer rows");
  if (n < 0 || static_cast<int>(h.Elevations.size()) <= n || static_cast<int>(ideal.Header.Elevations.size()) <= n)
    throw std::invalid_argument("施工数量算出: the elevations are shorter than the point count");
  const double dx = h.Step;
  // KPDirection 0 counts KP upward; any other value counts it downward.
  const double s = h.KPDirection == 0 ? 1.0 : -1.0;

  result.assign(static_cast<std::size_t>(n) + 1, typQuantityCalc{});
  // Which layers cover each point, found once per point.
  std::vector<char> covers(static_cast<std::size_t>(m) + 1);
  for (int i = 1; i <= n; ++i) {
    typQuantityCalc& r = result[i];
    // With start 10.0, step 0.005 and a downward direction, point 3 lies at 10.0 − 2 × 0.005 =
    // 9.990.
    r.KP = h.StartKP + s * static_cast<double>(i - 1) * dx;
    r.短距離 = dx;
    r.補修前 = h.Elevations[i];
    r.理想形状 = ideal.Header.Elevations[i];
    r.層厚.assign(static_cast<std::size_t>(m) + 1, 0.0);
    r.埋め.assign(static_cast<std::size_t>(m) + 1, typQuantityFill{});

    // Layer bottoms, stacked downward from the ideal shape; a layer that does not cover the point
    // has no thickness there.
    double c = r.理想形状;
    r.最下層 = r.理想形状;
    for (int j = 1; j <= m; ++j) {
      // c drops only at covered layers, so an uncovered layer's bottom equals the bottom above it.
      if (LayerCovers(layers[j], r.KP)) c -= layers[j].厚さ;
      r.層厚[j] = c;
      r.最下層 = std::min(r.最下層, c);
    }
    r.切削高さ = r.補修前 - r.最下層;
    // Point 1 has no preceding step, so its step and running values stay 0.
    if (i >= 2) {
      const typQuantityCalc& p = result[i - 1];
      r.切削平均高さ = (p.切削高さ + r.切削高さ) / 2.0;
      r.切削単面積 = r.切削平均高さ * dx;
      r.切削面積_累加 = p.切削面積_累加 + r.切削単面積;
    }
  }

  for (int i = 1; i <= n; ++i) {
    typQuantityCalc& r = result[i];
    double u = r.理想形状;
    for (int j = 1; j <= m; ++j) {
      // Each fill height is the distance from the bottom above (the ideal shape for j = 1) down to
      // this layer's bottom; it is 0 where the layer does not cover the point.
      r.埋め[j].高さ = u - r.層厚[j];
      u = r.層厚[j];
    }
    if (i == 1) continue;
    const typQuantityCalc& p = result[i - 1];
    for (int j = 1; j <= m; ++j) {
      typQuantityFill& f = r.埋め[j];
      f.高さ平均 = (p.埋め[j].高さ + f.高さ) / 2.0;
      f.単面積 = dx * f.高さ平均;
      f.面積_累加 = p.埋め[j].面積_累加 + f.単面積;
    }
    // Where the old surface lies below the lowest bottom the gap is filled with the lowest layer.
    if (r.切削単面積 < 0.0) {
      // A step with a cut area of −0.2 adds 0.2 to the lowest layer's step fill and its running
      // total, which carries into later points; the cut total stays net.
      r.埋め[m].単面積 += std::fabs(r.切削単面積);
      r.埋め[m].面積_累加 += std::fabs(r.切削単面積);
    }
    double total = 0.0;
    for (int j = 1; j <= m; ++j) total += r.埋め[j].単面積;
    // Holds this step's fills only, not the running sums.
    r.埋め合計 = total;
  }

  if (analysis::debugDumpsOn()) writeQuantityDump(layers, m, n, result);
}

}  // namespace planning
