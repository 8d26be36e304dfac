/*
 * Builds the statistics page's controls: the display-profile list, a two-tab choice area (profile
 * and IRI) of check-box groups with an ordering list on each tab, the run and save buttons and the
 * arrangement options, and, to the panel's right, a tab widget of eight result tabs. Controls go
 * into page members or numbered member arrays, and every geometry is given in twips.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

namespace mainwindow {
namespace {

const char* kBands[] = {"全波長", "長波長", "短波長", "1-OCT", "2-OCT", "3-OCT", "4-OCT",
                        "5-OCT", "6-OCT", "7-OCT", "8-OCT", "9-OCT"};
const char* kStats[] = {"平均 μ", "標準偏差 σ", "最大値", "最小値", "最大最小差"};

// A group of check boxes with the check box that ticks or unticks the whole group above it.
QCheckBox* checkGroup(QWidget* base, const char* topCaption, ControlArray<QCheckBox>& boxes, const char* const* captions,
                      int count, int columns) {
  // Members start one row lower and 180 twips further in than the group's own box, at column i %
  // columns and row i / columns: with 3 columns, member 4 lands at 240 + 1350 = 1590 across and
  // 420 + 340 = 760 down.
  QCheckBox* all = makeCheck(base, {}, QString::fromUtf8(topCaption), {60, 40, 2000, 330});
  for (int i = 0; i < count; ++i)
    member(boxes, i,
           makeCheck(base, {}, QString::fromUtf8(captions[i]),
                     {240 + (i % columns) * 1350.0, 420 + (i / columns) * 340.0, 1300, 330}));
  return all;
}

}  // namespace

StatisticsPage::StatisticsPage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 7) {
  picFrame_統計値 = makeConditionPanel(QStringLiteral("picFrame_統計値"), 4);
  QFrame* p = picFrame_統計値;
  QGroupBox* files = member(frame_統計値, 0, makeFrame(p, {}, QStringLiteral("表示プロファイル"), {60, 60, 4380, 2700}));
  lst統計値 = makeList(files, QStringLiteral("lst統計値"), {120, 240, 3700, 2340}, true);
  member(cmd上下移動_統計値Disp, 0, makeButton(files, {}, QStringLiteral("▲"), {3880, 240, 420, 450}))->setEnabled(false);
  member(cmd上下移動_統計値Disp, 1, makeButton(files, {}, QStringLiteral("▼"), {3880, 760, 420, 450}))->setEnabled(false);

  SSTab_統計値 = new QTabWidget(p);
  SSTab_統計値->setObjectName(QStringLiteral("SSTab_統計値"));
  setGeometryTwips(SSTab_統計値, 60, 2820, 4380, 5500);
  for (int tab = 0; tab < 2; ++tab) {
    auto* holder = new QWidget;
    SSTab_統計値->addTab(holder, tab == 0 ? QStringLiteral("プロファイル") : QStringLiteral("IRI"));
    QFrame* panel = member(pnl_統計値, tab, makePanel(holder, {}, {20, 20, 4260, 5000}));
    // base_統計値 is numbered by tab: 0 and 1 are the profile tab's band and statistic panels, 2 and
    // 3 are the IRI tab's, and 4 is the IRI basis panel.
    QFrame* bands = member(base_統計値, tab * 2, makePanel(panel, {}, {60, 60, 4140, 1900}));
    QFrame* stats = member(base_統計値, tab * 2 + 1, makePanel(panel, {}, {60, 2000, 4140, 1180}));
    if (tab == 0) {
      chk帯域_proTop = checkGroup(bands, "帯域", chk帯域_pro, kBands, 12, 3);
      chk統計値_proTop = checkGroup(stats, "統計値", chk統計値_pro, kStats, 5, 3);
    } else {
      chk帯域_iriTop = checkGroup(bands, "帯域", chk帯域_IRI, kBands, 12, 3);
      chk統計値_iriTop = checkGroup(stats, "統計値", chk統計値_IRI, kStats, 5, 3);
      QFrame* basis = member(base_統計値, 4, makePanel(panel, {}, {60, 3220, 4140, 800}));
      const char* bases[] = {"10m連続", "10m固定", "100m固定", "200m固定"};
      chk評価延長_iriTop = checkGroup(basis, "IRI算出基準長", chk評価帳_IRI, bases, 4, 3);
    }
    // The order frame always ends at 4960, so it is 1720 twips high on the profile tab and 900 on
    // the IRI tab, where it starts below the basis panel.
    const double orderTop = tab == 0 ? 3240 : 4060;
    QGroupBox* order = makeFrame(panel, {}, QStringLiteral("並び順序"), {60, orderTop, 4140, 4960 - orderTop});
    // The list is 300 twips shorter than its frame, whose height is read back from the geometry
    // just set.
    member(lst並順, tab, makeList(order, {}, {120, 240, 3000, heightOf(order) - 300}, false));
    auto& moves = tab == 0 ? cmd上下移動_統計値Prof : cmd上下移動_統計値IRI;
    member(moves, 0, makeButton(order, {}, QStringLiteral("▲"), {3200, 240, 420, 300}));
    member(moves, 1, makeButton(order, {}, QStringLiteral("▼"), {3660, 240, 420, 300}));
  }
  cmdGO統計値 = makeButton(p, QStringLiteral("cmdGO統計値"), QStringLiteral("実行"), {60, 8400, 2130, 480});
  cmdSave統計値 = makeButton(p, QStringLiteral("cmdSave統計値"), QStringLiteral("保存"), {2310, 8400, 2130, 480});
  QFrame* arrangement = makePanel(p, {}, {60, 8940, 4380, 420});
  setBorderNone(arrangement);
  member(opt統計値配置, 0, makeOption(arrangement, {}, QStringLiteral("縦に配置する"), {60, 40, 2000, 330}))->setChecked(true);
  member(opt統計値配置, 1, makeOption(arrangement, {}, QStringLiteral("横に配置する"), {2160, 40, 2000, 330}));

  // The result tables, one per tab, each with its two debug companions.
  SSTab_統計値結果 = new QTabWidget(this);
  SSTab_統計値結果->setObjectName(QStringLiteral("SSTab_統計値結果"));
  setGeometryTwips(SSTab_統計値結果, rightOf(p) + 50, 60, 9900, kPageHeight - 200);
  // Tabs 0 to 3 are the profile results and 4 to 7 the IRI results; j indexes the panel, the main
  // grid and both debug grids alike.
  const char* results[] = {"全区間(Prof)", "10m(Prof)", "100m(Prof)", "200m(Prof)",
                           "全区間(IRI)",  "10m(IRI)",  "100m(IRI)",  "200m(IRI)"};
  for (int j = 0; j < 8; ++j) {
    auto* holder = new QWidget;
    SSTab_統計値結果->addTab(holder, QString::fromUtf8(results[j]));
    QFrame* panel = member(pnl_統計値結果, j, makePanel(holder, {}, {20, 20, 9750, 9000}));
    member(ss統計値, j, makeGrid(panel, {}, {60, 60, 9630, 8880}))->hide();
    // The two debug grids split the lower part of the main grid's area, and all three grids start
    // hidden.
    member(ss統計_DebugSort, j, makeGrid(panel, {}, {60, 4600, 3000, 4350}))->hide();
    member(ss統計_DebugData, j, makeGrid(panel, {}, {3160, 4600, 6530, 4350}))->hide();
  }
}

}  // namespace mainwindow
