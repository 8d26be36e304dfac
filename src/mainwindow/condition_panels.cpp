#include "core/app_globals.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"

#include <QTabWidget>

#include <cmath>

namespace mainwindow {
namespace {

// One row of the slide: the condition panel, the control whose visibility is the panel's state,
// the condition frames (shown before the panel opens) and the other controls (shown after).
struct SlideRow {
  int page = 0;
  QFrame* panel = nullptr;
  QWidget* state = nullptr;
  std::vector<QWidget*> frames;
  std::vector<QWidget*> others;
  int stack = -1;  // graph stack to the right, -1 for the PSD, statistics and verification pages
};

template <class T>
std::vector<QWidget*> members(const ControlArray<T>& array, int first, int last) {
  std::vector<QWidget*> result;
  for (int i = first; i <= last; ++i) result.push_back(array[i]);
  return result;
}

}  // namespace

void frmTop::cmdSrideer_Click(int index) {
  if (index < 0 || index > 10 || sliding_) return;
  SlideRow row;
  switch (index) {
    case 0:
      row = {3, page3->picFrame_プロファイル分解, page3->frame_プロファイル分解[0], members(page3->frame_プロファイル分解, 0, 2),
             {page3->cmdGo_OctBand, cmdMakeErd[1]}, 0};
      break;
    case 1:
      row = {4, page4->picFrame_バンド低減, page4->frame_バンド別低減[0], members(page4->frame_バンド別低減, 0, 2),
             {page4->cmdGo_バンド別低減}, 1};
      break;
    case 2: row = {5, page5->picFrame_PSD, page5->Frame_PSD[0], members(page5->Frame_PSD, 0, 3), {cmdMakeErd[3]}, -1}; break;
    case 3:
      row = {6, page6->picFrame_IRI, page6->Frame_IRI[0], members(page6->Frame_IRI, 0, 1),
             {page6->cmdGo_IRI, cmdMakeErd[4]}, 2};
      break;
    case 4:
      row = {7, page7->picFrame_統計値, page7->frame_統計値[0], members(page7->frame_統計値, 0, 0),
             {page7->SSTab_統計値, page7->cmdGO統計値, page7->cmdSave統計値, page7->opt統計値配置[0], page7->opt統計値配置[1]},
             -1};
      break;
    case 5:
      row = {12, page12->picFrame_短波長, page12->frame_短波長[0], members(page12->frame_短波長, 0, 2),
             {page12->cmdGo_短波長, cmdMakeErd[5]}, 3};
      break;
    case 6:
      row = {10, page10->picFrame_3波長分解, page10->frame_3波長分解[0], members(page10->frame_3波長分解, 0, 1),
             {page10->cmdGo_3波長分解, cmdMakeErd[6], page10->cmdProfile登録_3波分解}, 4};
      break;
    case 7:
      row = {11, page11->picFrame_中波長[0], page11->frame_中波長[0], members(page11->frame_中波長, 0, 1),
             {page11->cmdGo_中波長, cmdMakeErd[7]}, 5};
      break;
    case 8:
      row = {13, page13->picFrame_理想形状, page13->frame_理想形状[0], members(page13->frame_理想形状, 0, 1),
             {page13->cmdGo_理想形状, cmdMakeErd[8], page13->cmdProfile登録_理想形状}, 6};
      break;
    case 9:
      row = {11, page11->picFrame_中波長[1], page11->lst検討対象, {},
             {Frame_Comm[29], lbl_Comm[10], page11->lst検討対象, page11->SSTab_調整波長, page11->cmd調整波長[0],
              page11->cmd調整波長[1], page11->cmd調整波長[2]},
             5};
      break;
    case 10:
      row = {14, page14->picFrame_相互相関, page14->frame_相互相関[0], members(page14->frame_相互相関, 0, 5),
             {page14->cmdGO相互相関, page14->cmdSave相互相関}, -1};
      break;
  }
  // Clicks on a slide button while a slide runs are ignored.
  sliding_ = true;
  const int step = static_cast<int>(std::nearbyint((kConditionOpenWidth - kConditionShutWidth) / 10));
  QPushButton* button = cmdSrideer[index];
  if (!row.state->isHidden()) {
    for (double w = kConditionOpenWidth; w >= kConditionShutWidth; w -= step) {
      setWidth(row.panel, w);
      platform::sleepMs(25);
      platform::doEvents();
    }
    for (QWidget* w : row.frames) w->hide();
    for (QWidget* w : row.others) w->hide();
    setWidth(row.panel, kConditionShutWidth);
    setLeft(button, kSlideButtonShutLeft);
    button->setText(QStringLiteral(">"));
  } else {
    for (QWidget* w : row.frames) w->show();
    for (double w = kConditionShutWidth; w <= kConditionOpenWidth; w += step) {
      setWidth(row.panel, w);
      platform::sleepMs(25);
      platform::doEvents();
    }
    for (QWidget* w : row.others) w->show();
    setWidth(row.panel, kConditionOpenWidth);
    setLeft(button, kSlideButtonOpenLeft);
    button->setText(QStringLiteral("<"));
  }
  platform::doEvents();
  sliding_ = false;

  // The page's graph area follows the panel's new width. A scroll range beyond the scroll bar's
  // 16 bits is reported like any run-time error of a command; the page is then not redrawn.
  try {
    if (row.stack >= 0) {
      placeStack(row.stack, row.panel);
    } else if (index == 2) {
      GraphPicture* picture = page5->picPSD;
      setLeft(picture, rightOf(row.panel) + 50);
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
  if (index != 4 && index != 10) redrawPage(row.page);
}

}  // namespace mainwindow
