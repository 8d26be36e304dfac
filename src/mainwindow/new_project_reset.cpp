/*
 * Returns the main window to a blank new-project state. Init_新規作成画面 clears the project records and
 * the current profile and resets the project buttons. It then calls resetPage for pages 1 to 14,
 * selects page 1, and sizes the graph panels and their scroll bars. resetPage first empties and
 * lays out again every colour column registered for that page, then restores that page's own
 * lists, graphs, enable states and combo items. Clear緒元入力 is called from page 1's reset and blanks
 * the profile header inputs.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/qt/form_routines.h"

#include <QDate>
#include <QHeaderView>
#include <QTabWidget>

#include <cmath>

namespace mainwindow {
namespace {

// QListWidget has no built-in property by this name, so setProperty stores it as a dynamic
// property on the list.
constexpr int kHorizontalExtentPixels = 800;

// A list emptied by the reset; the main profile lists also scroll sideways for long names.
void emptyList(QListWidget* list, bool profileList) {
  list->clear();
  if (profileList) {
    list->setProperty("horizontalExtent", kHorizontalExtentPixels);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
}

// Walks the indexes the control array reports rather than a fixed count, so it works for stacks of
// any size.
void clearStack(ControlArray<GraphPicture>& pictures) {
  for (int i : pictures.indexes()) clearPicture(pictures[i]);
}

void buttonFace(QWidget* w) { setBackColor(w, kButtonFace); }

}  // namespace

// Unloads every button above index 0 in the column's one or two arrays and keeps index 0 only
// hidden, then sizes those index-0 buttons to fill the panel: one full-width button, or two side
// by side at half width each. The row height is the list height divided by its row count, less 2,
// rounded; e.g. a list 3000 high with 10 rows gives 298, which is also kept in listRowHeight.
void frmTop::resetColourColumn(const ColourColumn& column) {
  for (ControlArray<QPushButton>* buttons : {column.first, column.second}) {
    // A null second array is skipped here and selects the single-button layout below.
    if (!buttons) continue;
    for (int i : buttons->indexes())
      if (i > 0) buttons->unload(i);
    (*buttons)[0]->hide();
  }
  buttonFace(column.base);
  setBorderNone(column.panel);
  // The panel ends up 4 pixels narrower than its base, converted to twips.
  setWidth(column.panel, widthOf(column.base) - 4 * kTwipsPerPixel);
  const double rowHeight = std::nearbyint(heightOf(column.list) / column.rows - 2);
  listRowHeight = rowHeight;
  const double width = widthOf(column.panel);
  QPushButton* first = (*column.first)[0];
  if (!column.second) {
    setWidth(first, width);
    setHeight(first, rowHeight);
  } else {
    QPushButton* second = (*column.second)[0];
    setWidth(first, width / 2);
    setHeight(first, rowHeight);
    setLeft(second, width / 2);
    // The second button copies the width just given to the first, so both halves match.
    setWidth(second, widthOf(first));
    setHeight(second, rowHeight);
  }
}

// Pages with no case below only get their registered colour columns reset.
void frmTop::resetPage(int page) {
  for (const ColourColumn& column : colourColumns)
    if (column.page == page) {
      // Colour-column lists get the sideways-scroll setup, and are emptied before their buttons
      // are rearranged.
      emptyList(column.list, true);
      resetColourColumn(column);
    }
  switch (page) {
    case 1:
      // Restores the two elevation choices; Clear緒元入力 below selects index 0 again because the
      // combo is no longer empty.
      page1->cbo緒元[0]->clear();
      page1->cbo緒元[0]->addItem(QStringLiteral("Left Elevation"));
      page1->cbo緒元[0]->addItem(QStringLiteral("Right Elevation"));
      page1->cbo緒元[0]->setCurrentIndex(0);
      Clear緒元入力();
      page1->cmd上下移動[0]->setEnabled(false);
      page1->cmd上下移動[1]->setEnabled(false);
      for (int i : page1->frame_Profile情報.indexes()) page1->frame_Profile情報[i]->setFlat(true);
      clearPicture(page1->picProfile);
      break;
    case 2:
      emptyList(page2->lstFilter, true);
      clearPicture(page2->picFilter);
      // Each cut-off box keeps its caption and unit in view, enabled and disabled with it.
      for (int i = 0; i <= 3; ++i) page2->lblFilter[i]->show();
      // Labels 0 and 1 go with the enabled first box; labels 2 and 3 stay disabled with boxes 1
      // and 2.
      page2->lblFilter[0]->setEnabled(true);
      page2->lblFilter[1]->setEnabled(true);
      page2->lblFilter[2]->setEnabled(false);
      page2->lblFilter[3]->setEnabled(false);
      page2->txtBandFilter[0]->setEnabled(true);
      page2->txtBandFilter[1]->setEnabled(false);
      page2->txtBandFilter[2]->setEnabled(false);
      // Frame_Comm[30] is placed exactly over Frame_Comm[5] and hidden, so showing it later covers
      // that frame.
      moveTo(Frame_Comm[30], leftOf(Frame_Comm[5]), topOf(Frame_Comm[5]));
      Frame_Comm[30]->hide();
      page2->optFilter[4]->setChecked(true);
      break;
    case 3:
      clearStack(page3->picプロファイル分解);
      for (int i = 0; i < 9; ++i) page3->chkOct[i]->setChecked(true);
      break;
    case 4: clearStack(page4->picバンド別低減); break;
    case 5:
      clearPicture(page5->picPSD);
      // Puts cmdMakeErd[3] back to its fixed geometry in twips and its output caption.
      setLeft(cmdMakeErd[3], 120);
      setWidth(cmdMakeErd[3], 4275);
      setHeight(cmdMakeErd[3], 1035);
      cmdMakeErd[3]->setText(QStringLiteral("ファイル出力"));
      break;
    case 6:
      clearStack(page6->picIRI);
      set計算条件表示();
      break;
    case 7: {
      emptyList(page7->lst統計値, true);
      // Each result-panel index is also used on ss統計値, ss統計_DebugSort and ss統計_DebugData, so all
      // three need at least as many entries as pnl_統計値結果.
      for (int i : page7->base_統計値.indexes()) setBorderNone(page7->base_統計値[i]);
      for (int i : page7->pnl_統計値.indexes()) {
        setBorderNone(page7->pnl_統計値[i]);
        buttonFace(page7->pnl_統計値[i]);
      }
      for (int i : page7->pnl_統計値結果.indexes()) {
        setBorderNone(page7->pnl_統計値結果[i]);
        buttonFace(page7->pnl_統計値結果[i]);
        page7->ss統計値[i]->hide();
        page7->ss統計_DebugSort[i]->hide();
        page7->ss統計_DebugData[i]->hide();
      }
      page7->SSTab_統計値->setCurrentIndex(0);
      page7->SSTab_統計値結果->setCurrentIndex(0);
      // Both sort-order lists get their fixed keys back; the second list has one key more than the
      // first.
      QListWidget* order0 = page7->lst並順[0];
      order0->clear();
      order0->addItems({QStringLiteral("プロファイル"), QStringLiteral("帯域"), QStringLiteral("統計値")});
      QListWidget* order1 = page7->lst並順[1];
      order1->clear();
      order1->addItems({QStringLiteral("プロファイル"), QStringLiteral("IRI算出基準長"), QStringLiteral("帯域"),
                        QStringLiteral("統計値")});
      break;
    }
    case 8:
      page8->ssExelParam->hide();
      // lstXls is emptied without the sideways-scroll setup.
      emptyList(page8->lstXls, false);
      break;
    case 9:
      page9->cboPrintOut->clear();
      page9->cboPrintOut->addItem(QStringLiteral("帳票形式(1)"));
      page9->cboPrintOut->setCurrentIndex(0);
      break;
    case 10: clearStack(page10->pic3波長分解); break;
    case 11: {
      clearStack(page11->pic中波長);
      page11->cmd形状調整[0]->setEnabled(false);
      page11->cmd形状調整[1]->setEnabled(false);
      // picFrame_中波長[1] is placed over picFrame_中波長[0] and hidden.
      QFrame* adjust = page11->picFrame_中波長[1];
      moveTo(adjust, leftOf(page11->picFrame_中波長[0]), topOf(page11->picFrame_中波長[0]));
      adjust->hide();
      emptyList(page11->lst検討対象, false);
      emptyList(lst_M波選択[0], false);
      buttonFace(page11->pnl調整波長[0]);
      buttonFace(page11->pnl調整波長[1]);
      QTableWidget* valleys = page11->ss調整波長[1];
      // The table is widened first because Qt ignores header items past the column count, and the
      // item is created only if absent, so the blue background is never set through a null
      // pointer.
      if (valleys->columnCount() < 2) valleys->setColumnCount(2);
      if (!valleys->horizontalHeaderItem(1)) valleys->setHorizontalHeaderItem(1, new QTableWidgetItem);
      valleys->horizontalHeaderItem(1)->setBackground(QColor(0, 0, 255));
      break;
    }
    case 12: clearStack(page12->pic短波長); break;
    case 13:
      clearStack(page13->pic理想形状);
      emptyList(lst_M波選択[1], false);
      page13->cmd施工数量算出->setEnabled(false);
      break;
    case 14:
      emptyList(page14->lst相互相関, true);
      page14->ss相互相関->setEnabled(false);
      break;
    default: break;
  }
}

// Order: project records and the current profile are reset first, then each page, then the
// window-wide tab, panel and scroll layout.
void frmTop::Init_新規作成画面() {
  resetProjectRecords();
  m解除対象リスト = nullptr;
  mリネーム対象リスト = nullptr;
  EventStopLocal = false;
  resetCurrentProfile();
  picProgress[0]->hide();
  picProgress[1]->hide();
  // Project commands 0–3 start enabled and 4–6 disabled.
  for (int i = 0; i <= 3; ++i) page0->cmdProject[i]->setEnabled(true);
  for (int i = 4; i <= 6; ++i) page0->cmdProject[i]->setEnabled(false);
  for (int page : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 13, 14}) resetPage(page);
  setCurrentPage(1);
  for (int i = 0; i < SSTab1->count(); ++i) {
    setBorderNone(pnlTab[i]);
    buttonFace(pnlTab[i]);
  }
  standardGraphHeight = std::nearbyint(heightOf(page3->picプロファイル分解[0]));
  for (int k = 0; k < 7; ++k) {
    const GraphStack& stack = stacks[k];
    // Each panel fits its stack's graphs at the first picture's height plus 100, plus a 100
    // margin; e.g. 3 graphs 1500 high give (1500 + 100) * 3 + 100 = 4900. Only stacks 0–6 are
    // sized.
    setHeight(picPanel[k], (heightOf((*stack.pictures)[0]) + 100) * stack.graphs + 100);
    buttonFace(picBase[k]);
    buttonFace(picPanel[k]);
  }
  // Scroll bar 0 carries the minimum and step sizes and bars 1–6 copy them, so these three calls
  // set all seven.
  VScroll[0]->setMin(0);
  VScroll[0]->setLargeChange(2000);
  VScroll[0]->setSmallChange(200);
  for (int k = 1; k < 7; ++k) {
    VScroll[k]->setMin(VScroll[0]->Min());
    VScroll[k]->setLargeChange(VScroll[0]->largeChange());
    VScroll[k]->setSmallChange(VScroll[0]->smallChange());
  }
  saveRerun = false;
  setWindowTitle(QStringLiteral(" veltrane : [ 新規作成 ]"));
}

// Blanks the page-1 header inputs and restores their defaults: normal text colour, the first
// up/down option, today's date, the first combo entry, an empty unit label and cmdERD上書き disabled.
void frmTop::Clear緒元入力() {
  // Every field, the header's sample count included: no field keeps a value of a profile no longer shown.
  for (int i = 0; i <= 10; ++i) {
    QLineEdit* box = page1->txt緒元[i];
    box->clear();
    platform::uTextColorNormal(box);
  }
  page1->opt上下[0]->setChecked(true);
  const QDate today = QDate::currentDate();
  page1->dtp緒元->setDate(today);
  // The count check leaves an empty combo untouched.
  if (page1->cbo緒元[0]->count() > 0) page1->cbo緒元[0]->setCurrentIndex(0);
  page1->lbl緒元単位[1]->setText(QString());
  page1->cmdERD上書き->setEnabled(false);
}

}  // namespace mainwindow
