/*
 * Slide-out condition panels on the main window's pages: each slide button index 0..10 selects a
 * row in slideRows_, built on first use. A click animates the panel's width between the shut and
 * open widths. finishSlide then shows or hides the row's controls, lays out the page's graph area
 * beside the panel and redraws the page. slide_ holds the running animation, so a second click is
 * ignored until the first slide ends.
 */
#include "core/app_globals.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

#include <QTabWidget>
#include <QVariantAnimation>

namespace mainwindow {
namespace {

// Elements first..last inclusive, as widgets.
template <class T>
std::vector<QWidget*> members(const ControlArray<T>& array, int first, int last) {
  std::vector<QWidget*> result;
  for (int i = first; i <= last; ++i) result.push_back(array[i]);
  return result;
}

}  // namespace

void frmTop::buildSlideRows() {
  // Row position is the slide button index. The last field is the graph stack that follows the
  // panel; -1 means finishSlide lays out the page itself (PSD, statistics, cross-correlation).
  slideRows_ = {
      {3, page3->picFrame_プロファイル分解, page3->frame_プロファイル分解[0], members(page3->frame_プロファイル分解, 0, 2),
       {page3->cmdGo_OctBand, cmdMakeErd[1]}, 0},
      {4, page4->picFrame_バンド低減, page4->frame_バンド別低減[0], members(page4->frame_バンド別低減, 0, 2),
       {page4->cmdGo_バンド別低減}, 1},
      {5, page5->picFrame_PSD, page5->Frame_PSD[0], members(page5->Frame_PSD, 0, 3), {cmdMakeErd[3]}, -1},
      {6, page6->picFrame_IRI, page6->Frame_IRI[0], members(page6->Frame_IRI, 0, 1), {page6->cmdGo_IRI, cmdMakeErd[4]},
       2},
      {7, page7->picFrame_統計値, page7->frame_統計値[0], members(page7->frame_統計値, 0, 0),
       {page7->SSTab_統計値, page7->cmdGO統計値, page7->cmdSave統計値, page7->opt統計値配置[0], page7->opt統計値配置[1]},
       -1},
      {12, page12->picFrame_短波長, page12->frame_短波長[0], members(page12->frame_短波長, 0, 2),
       {page12->cmdGo_短波長, cmdMakeErd[5]}, 3},
      {10, page10->picFrame_3波長分解, page10->frame_3波長分解[0], members(page10->frame_3波長分解, 0, 1),
       {page10->cmdGo_3波長分解, cmdMakeErd[6], page10->cmdProfile登録_3波分解}, 4},
      {11, page11->picFrame_中波長[0], page11->frame_中波長[0], members(page11->frame_中波長, 0, 1),
       {page11->cmdGo_中波長, cmdMakeErd[7]}, 5},
      {13, page13->picFrame_理想形状, page13->frame_理想形状[0], members(page13->frame_理想形状, 0, 1),
       {page13->cmdGo_理想形状, cmdMakeErd[8], page13->cmdProfile登録_理想形状}, 6},
      // The adjustment panel has no condition frames: its controls switch after the animation.
      {11, page11->picFrame_中波長[1], page11->lst検討対象, {},
       {Frame_Comm[29], lbl_Comm[10], page11->lst検討対象, page11->SSTab_調整波長, page11->cmd調整波長[0],
        page11->cmd調整波長[1], page11->cmd調整波長[2]},
       5},
      {14, page14->picFrame_相互相関, page14->frame_相互相関[0], members(page14->frame_相互相関, 0, 5),
       {page14->cmdGO相互相関, page14->cmdSave相互相関}, -1},
  };
}

void frmTop::cmdSrideer_Click(int index) {
  // Out-of-range indices and clicks during a running slide are ignored.
  if (index < 0 || index > 10 || slide_) return;
  if (slideRows_.empty()) buildSlideRows();
  const SlideRow& row = slideRows_[static_cast<size_t>(index)];
  // A visible state widget means the panel is open, so this click shuts it.
  const bool shut = !row.state->isHidden();
  // Opening shows the condition frames first, so that they appear as the panel widens.
  if (!shut)
    for (QWidget* w : row.frames) w->show();
  // Deletes itself when stopped; slide_ points to it until finishSlide clears it.
  auto* animation = new QVariantAnimation(this);
  animation->setDuration(slideMilliseconds);
  animation->setStartValue(shut ? kConditionOpenWidth : kConditionShutWidth);
  animation->setEndValue(shut ? kConditionShutWidth : kConditionOpenWidth);
  QFrame* panel = row.panel;
  connect(animation, &QVariantAnimation::valueChanged, panel,
          [panel](const QVariant& width) { setWidth(panel, width.toDouble()); });
  connect(animation, &QAbstractAnimation::finished, this, [this, index, shut] { finishSlide(index, shut); });
  slide_ = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void frmTop::finishSlide(int index, bool shut) {
  slide_ = nullptr;
  const SlideRow& row = slideRows_[static_cast<size_t>(index)];
  QPushButton* button = cmdSrideer[index];
  // Shutting hides the frames and other controls only after the width has shrunk; opening shows
  // the other controls only at the end.
  if (shut) {
    for (QWidget* w : row.frames) w->hide();
    for (QWidget* w : row.others) w->hide();
    setWidth(row.panel, kConditionShutWidth);
    setLeft(button, kSlideButtonShutLeft);
    button->setText(QStringLiteral(">"));
  } else {
    for (QWidget* w : row.others) w->show();
    setWidth(row.panel, kConditionOpenWidth);
    setLeft(button, kSlideButtonOpenLeft);
    button->setText(QStringLiteral("<"));
  }

  // The page's graph area follows the panel's new width. A scroll range beyond the scroll bar's
  // 16 bits is reported like any run-time error of a command; the page is then not redrawn.
  try {
    if (row.stack >= 0) {
      placeStack(row.stack, row.panel);
    } else if (index == 2) {
      GraphPicture* picture = page5->picPSD;
      setLeft(picture, rightOf(row.panel) + 50);
      // The graph fills the tab panel beside the condition panel, keeping the panel's top offset
      // as the margin on both sides.
      setWidth(picture, widthOf(pnlTab[5]) - widthOf(row.panel) - 2 * topOf(row.panel));
      setWidth(page5->Frame_PSD色分け, widthOf(picture));
      setTop(page5->Frame_PSD色分け, bottomOf(picture));
    } else if (index == 4) {
      layoutStatisticsResults(rightOf(row.panel));
    } else if (index == 10) {
      QTableWidget* grid = page14->ss相互相関;
      setLeft(grid, rightOf(row.panel) + 50);
      setWidth(grid, widthOf(SSTab1) - leftOf(grid) - 200);
    }
  } catch (const std::exception& error) {
    core::ShowErrorBox("cmdSrideer_Click", core::errorDescription(error));
    return;
  }
  // Statistics and cross-correlation are only laid out here, not redrawn; after an error the
  // function returns before this point.
  if (index != 4 && index != 10) redrawPage(row.page);
}

}  // namespace mainwindow
