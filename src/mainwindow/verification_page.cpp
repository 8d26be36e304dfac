/*
 * Builds the verification page: the display-profile list with its move buttons, five option groups
 * stacked down the condition panel, the run, save and shift-registration buttons, and the result
 * grid filling the page to the panel's right. All option groups come from one local lambda that
 * places radio buttons in rows and stores each one in opt_相互相関 under its own index.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

namespace mainwindow {

VerificationPage::VerificationPage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 14) {
  picFrame_相互相関 = makeConditionPanel(QStringLiteral("picFrame_相互相関"), 10, kPageHeight - 2 * kConditionTop + 50);
  QFrame* p = picFrame_相互相関;
  QGroupBox* files =
      member(frame_相互相関, 0, makeFrame(p, {}, QStringLiteral("表示プロファイル"), {60, 60, 4380, 2900}));
  lst相互相関 = makeList(files, QStringLiteral("lst相互相関"), {120, 240, 3700, 2540}, true);
  // The move buttons wait for a single selected entry.
  member(cmd上下移動_相互相関Disp, 0, makeButton(files, {}, QStringLiteral("▲"), {3880, 240, 420, 450}))
      ->setEnabled(false);
  member(cmd上下移動_相互相関Disp, 1, makeButton(files, {}, QStringLiteral("▼"), {3880, 760, 420, 450}))
      ->setEnabled(false);

  struct Option {
    int index;
    const char* caption;
    bool selected;
  };
  // The options of a group in rows of `columns`, over the group's width.
  auto group = [&](int frame, const char* caption, double top, double height, std::initializer_list<Option> options,
                   int columns = 3) {
    QGroupBox* box =
        member(frame_相互相関, frame, makeFrame(p, {}, QString::fromUtf8(caption), {60, top, 4380, height}));
    // The columns share 4200 twips. With 3 columns each step is 1400, so the fifth option (n = 4)
    // sits at 120 + 1400 = 1520 across and 260 + 360 = 620 down; each button is 50 twips narrower
    // than its step.
    const double step = 4200.0 / columns;
    int n = 0;
    for (const Option& o : options) {
      // The array index comes from the option, not from its position, so 算出値 stores its fifth and
      // sixth options at 10 and 11.
      QRadioButton* b = member(opt_相互相関, o.index,
                               makeOption(box, {}, QString::fromUtf8(o.caption),
                                          {120 + (n % columns) * step, 260 + (n / columns) * 360.0, step - 50, 330}));
      b->setChecked(o.selected);
      ++n;
    }
    return box;
  };
  QGroupBox* shift = group(1, "最大ずらし量", 3020, 1000, {{0, "MAX/2", false}, {1, "データ数指定", true}}, 2);
  member(txt_相互相関, 0, makeText(shift, {}, {2220, 600, 1200, 330}))->setText(QStringLiteral("10"));
  // The unit label is kept in the main window's lbl_Comm array, at index 11.
  member(top.lbl_Comm, 11, makeLabel(shift, {}, QStringLiteral("個"), {3480, 640, 400, 300}));
  group(2, "算出値", 4080, 1000,
        {{2, "相互相関値", false},
         {3, "一致度", true},
         {4, "ずらし量", false},
         {5, "標準偏差比", false},
         {10, "IRI誤差率", false},
         {11, "PSD誤差率", false}});
  group(3, "フィルタ処理", 5140, 640, {{6, "なし", false}, {7, "IRI", true}});
  QGroupBox* display = group(4, "表示オプション", 5840, 1000, {{8, "クロス表", true}, {9, "単一表", false}});
  member(chk相互相関_表示オプション, 0, makeCheck(display, {}, QStringLiteral("IRI値表示"), {120, 620, 1800, 330}));
  member(chk相互相関_表示オプション, 1, makeCheck(display, {}, QStringLiteral("PSD値表示"), {1950, 620, 1800, 330}));
  group(5, "合わせ位置", 6900, 640, {{12, "先頭", true}, {13, "中央", false}, {14, "KP", false}});
  cmdGO相互相関 = makeButton(p, QStringLiteral("cmdGO相互相関"), QStringLiteral("実行"), {60, 7640, 2130, 480});
  cmdSave相互相関 = makeButton(p, QStringLiteral("cmdSave相互相関"), QStringLiteral("保存"), {2310, 7640, 2130, 480});
  cmd精度検証ずらし量登録 = makeButton(p, QStringLiteral("cmd精度検証ずらし量登録"), QStringLiteral("ずらし量適用登録"),
                                       {60, 8200, 4380, 480});
  cmdGO相互相関->setEnabled(false);
  cmdSave相互相関->setEnabled(false);
  cmd精度検証ずらし量登録->setEnabled(false);

  // The grid starts 50 twips right of the panel and ends 60 twips short of the page's width.
  ss相互相関 = makeGrid(this, QStringLiteral("ss相互相関"),
                        {rightOf(p) + 50, 60, kPageWidth - rightOf(p) - 110, kPageHeight - 200});
}

}  // namespace mainwindow
