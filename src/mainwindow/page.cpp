/*
 * Builds the parts that every page of the main window shares and records each of them in frmTop's
 * control arrays, so that frmTop code can reach them by number. The Page constructor enters the
 * page as pnlTab(index). makeConditionPanel enters the slide button in cmdSrideer, and
 * makeGraphStack enters the base, scroll bar and content panel in picBase, VScroll and picPanel
 * under the stack number k. It also stores the stack's description in top.stacks[k], which keeps a
 * pointer to the page's picture array. makeColourColumn builds a list's colour column, whose
 * template buttons serve the first profile.
 */
#include "mainwindow/page.h"

#include "mainwindow/main_window.h"

namespace mainwindow {

// Puts the page at frmTop's panel position inside the tab page and files it as pnlTab(index),
// which is the name frmTop uses for it, for example when it enables only the shown page.
Page::Page(frmTop& top_, QWidget* tabPage, int index_) : QFrame(tabPage), top(top_), index(index_) {
  setFrameShape(QFrame::StyledPanel);
  setGeometryTwips(this, frmTop::kPanelLeft, frmTop::kPanelTop, kPageWidth, kPageHeight);
  top.pnlTab.add(index, this);
}

QFrame* Page::makeConditionPanel(const QString& name, int slideIndex, double height) {
  QFrame* panel = makePanel(this, name, {kConditionLeft, kConditionTop, kConditionOpenWidth, height});
  // The slide button sits at the open panel's right edge and is centred vertically: with the
  // default height 9700 - 120 = 9580, its top is (9580 - 915) / 2 = 4332.5.
  QPushButton* slide = makeButton(panel, {}, QStringLiteral("<"),
                                  {kSlideButtonOpenLeft, (height - kSlideButtonHeight) / 2, kSlideButtonWidth,
                                   kSlideButtonHeight});
  top.cmdSrideer.add(slideIndex, slide);
  return panel;
}

void Page::makeGraphStack(int k, double top_, ControlArray<GraphPicture>& pictures, int graphs, QFrame* slideFrame,
                          int slideButton) {
  constexpr double kScrollWidth = 255;
  constexpr double kGraphHeight = 2800;
  // The stack sits 50 twips right of the open condition panel: left = 60 + 4815 + 50 = 4925, width
  // = 15020 - 4815 - 120 = 10085, and the height runs from top_ to 50 twips above the page's
  // bottom.
  const double left = kConditionLeft + kConditionOpenWidth + 50;
  const double width = kPageWidth - kConditionOpenWidth - 2 * kConditionTop;
  const double height = kPageHeight - top_ - 50;
  QFrame* base = makePanel(this, {}, {left, top_, width, height});
  top.picBase.add(k, base);
  ScrollBar* scroll = makeVScroll(base, {}, {width - kScrollWidth - 70, 0, kScrollWidth, height - 80});
  top.VScroll.add(k, scroll);
  scrollWithWheel(base, scroll);
  // The content panel is sized for all graphs and scrolls inside the base: each graph takes 2800
  // plus a 100 gap, plus 100 at the top, so 3 graphs give 8800 twips.
  QFrame* panel = makePanel(base, {}, {0, 0, width - kScrollWidth - 70, (kGraphHeight + 100) * graphs + 100});
  setBorderNone(panel);
  top.picPanel.add(k, panel);
  pictures.add(0, makePicture(panel, {}, {100, 100, widthOf(panel) - 200, kGraphHeight}));
  // Members added later are built by this factory on the template's parent with zero geometry.
  pictures.setFactory([](GraphPicture* templ) { return makePicture(templ->parentWidget(), {}, {0, 0, 0, 0}); });
  // frmTop holds a pointer to `pictures`, so the array must stay alive as long as the stack is
  // used.
  top.stacks[k] = {index, &pictures, graphs, slideFrame, slideButton};
}

QGroupBox* Page::makeBandLines(QWidget* panel, double top_, ControlArray<QLabel>& captions,
                               ControlArray<QLineEdit>& boxes, ControlArray<QLabel>& defaults) {
  QGroupBox* lines = makeFrame(panel, {}, QStringLiteral("バンド別低減ライン"), {60, top_, 4380, kBandLinesHeight});
  for (int i = 0; i < 9; ++i) {
    // i % 2 picks the column (x 120 or 2270) and i / 2 picks the row, 380 twips apart. For
    // example, i = 8 gives x 120 and y 1800, so "9 Octave" stands alone in the last row, and the
    // two links go beside it at y 1840 and 2160.
    const double x = 120 + (i % 2) * 2150.0;
    const double y = 280 + (i / 2) * 380.0;
    // The caption sits 40 twips below its box's top so that the texts line up.
    member(captions, i, makeLabel(lines, {}, QStringLiteral("%1 Octave").arg(i + 1), {x, y + 40, 1000, 300}));
    member(boxes, i, makeText(lines, {}, {x + 1050, y, 900, 330}));
  }
  member(defaults, 0, makeLabel(lines, {}, QStringLiteral("初期値に戻す"), {2270, 1840, 1990, 300}));
  member(defaults, 1, makeLabel(lines, {}, QStringLiteral("初期値として保存する"), {2270, 2160, 1990, 300}));
  return lines;
}

QGroupBox* Page::makeBoundaryBoxes(QWidget* panel, const QString& caption, double top_,
                                   ControlArray<QLineEdit>& boxes, ControlArray<QLabel>& defaults) {
  QGroupBox* bounds = makeFrame(panel, {}, caption, {60, top_, 4380, kBoundaryBoxesHeight});
  const char* names[] = {"長波側境界値", "短波側境界値"};
  for (int i = 0; i < 2; ++i) {
    // Rows are 400 twips apart; the name and unit labels are not stored.
    makeLabel(bounds, {}, QString::fromUtf8(names[i]), {120, 320 + i * 400.0, 1600, 300});
    member(boxes, i, makeText(bounds, {}, {1760, 280 + i * 400.0, 1200, 330}));
    makeLabel(bounds, {}, QStringLiteral("(m)"), {3000, 320 + i * 400.0, 500, 300});
  }
  member(defaults, 0, makeLabel(bounds, {}, QStringLiteral("初期値に戻す"), {120, 1040, 1300, 300}));
  member(defaults, 1, makeLabel(bounds, {}, QStringLiteral("初期値として保存する"), {1760, 1040, 2400, 300}));
  return bounds;
}

ColourColumn makeColourColumn(QWidget* parent, const QString& suffix, int page, QListWidget* list, int rows,
                              Twips base, ControlArray<QPushButton>& first, ControlArray<QPushButton>* second) {
  ColourColumn column;
  column.page = page;
  column.list = list;
  column.rows = rows;
  column.base = makePanel(parent, QStringLiteral("picColorBase_") + suffix, base);
  // The panel scrolls inside the base's border, so that a button scrolled out of sight does not
  // show over the border.
  auto* inside = new QWidget(column.base);
  // The inner widget takes the base's contents rectangle once, at creation.
  inside->setGeometry(column.base->contentsRect());
  column.panel = makePanel(inside, QStringLiteral("picColorPanel_") + suffix, {0, 0, base.width - 60, base.height - 60});
  // One button row matches one list row: a list 3660 high with 12 rows gives 3660 / 12 - 2 = 303;
  // without a list the row is 300.
  const double rowHeight = list ? heightOf(list) / rows - 2 : 300;
  const double width = widthOf(column.panel);
  // With two arrays, each template takes half the panel's width, side by side.
  if (second) {
    member(first, 0, makeButton(column.panel, {}, {}, {0, 0, width / 2, rowHeight}));
    member(*second, 0, makeButton(column.panel, {}, {}, {width / 2, 0, width / 2, rowHeight}));
  } else {
    member(first, 0, makeButton(column.panel, {}, {}, {0, 0, width, rowHeight}));
  }
  // The column keeps pointers to the caller's arrays, so they must outlive it.
  column.first = &first;
  column.second = second;
  return column;
}

}  // namespace mainwindow
