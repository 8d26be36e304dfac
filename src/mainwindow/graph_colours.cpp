/*
 * Lets the user pick profile colours and keeps the position display options in step. A colour
 * button click opens the colour dialog, copies the result to the same-index button of every page
 * showing that column, and marks those pages stale. The position options refresh the Profile page
 * through the installed routines and mark the graph pages stale. Each handler does nothing while
 * EventStopLocal is set, except the colour ones.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/file_dialog.h"

namespace mainwindow {

// A cancelled dialog or one that throws gives back the initial colour, so the caller can apply the
// result either way.
std::uint32_t frmTop::SelectColor(std::uint32_t initial) {
  try {
    const std::optional<std::uint32_t> chosen = platform::colorDialog(initial);
    return chosen ? *chosen : initial;
  } catch (const std::exception&) {
    return initial;
  }
}

void frmTop::SetProfileColor(int index, std::uint32_t colour) {
  // Index k is the same profile on every page; an array without a member k yields null and is
  // skipped.
  for (ControlArray<QPushButton>* buttons :
       {&page1->cmdColor_Prof, &page3->cmdColor_OctBand, &page4->cmdColor_バンド別低減, &page5->cmdColor_PSD,
        &page6->cmdColor_IRI, &page10->cmdColor_3波長分解, &page11->cmdColor_中波長_前, &page12->cmdColor_短波長_前,
        &page13->cmdColor_理想形状_前})
    if (QPushButton* button = (*buttons)[index]) setBackColor(button, colour);
  markPages({1, 3, 4, 5, 6, 10, 11, 12, 13});
}

void frmTop::SetProfileColor_後(int index, std::uint32_t colour) {
  for (ControlArray<QPushButton>* buttons :
       {&page11->cmdColor_中波長_後, &page12->cmdColor_短波長_後, &page13->cmdColor_理想形状_後})
    if (QPushButton* button = (*buttons)[index]) setBackColor(button, colour);
  markPages({11, 12, 13});
}

void frmTop::cmdColor_Click(ControlArray<QPushButton>& buttons, int index) {
  QPushButton* button = buttons[index];
  if (!button) return;
  const ColourColumn* column = nullptr;
  // The clicked array decides the column: it is either the column's first or its second array.
  for (const ColourColumn& c : colourColumns)
    if (c.first == &buttons || c.second == &buttons) column = &c;
  if (!column) return;
  const std::uint32_t old = backColor(button);
  setBackColor(button, SelectColor(old));
  if (column->second == &buttons)
    SetProfileColor_後(index, backColor(button));
  else
    SetProfileColor(index, backColor(button));
  // The other pages were only marked stale; the clicked page redraws now, and only when the colour
  // actually changed.
  if (old != backColor(button)) redrawPage(column->page);
}

// ---- Position display options

void frmTop::chkX軸反転_Click() {
  if (EventStopLocal) return;
  if (routines.lstProfile_Click) routines.lstProfile_Click();
  markPages({2, 3, 4, 6, 10, 11, 12, 13});
}

void frmTop::chk統計値_Click(int) {
  if (EventStopLocal) return;
  if (routines.ReDraw_Profile) routines.ReDraw_Profile();
  markPages({2, 3, 4, 6, 10, 11, 12, 13});
}

void frmTop::optKP位置表示_Click(int index) {
  if (EventStopLocal) return;
  const bool distance = index == 1;
  page1->pivMKM->setEnabled(distance);
  page1->optKP単位[0]->setEnabled(distance);
  page1->optKP単位[1]->setEnabled(distance);
  // Unchecking the reversal box emits toggled, which also runs chkX軸反転_Click when EventStopLocal
  // is off.
  if (page1->optKP位置表示[1]->isChecked()) {
    page1->chkX軸反転->setChecked(false);
    page1->chkX軸反転->setEnabled(false);
  } else {
    page1->chkX軸反転->setEnabled(true);
  }
  optKP単位_Click(index);
}

void frmTop::optKP単位_Click(int) {
  if (EventStopLocal) return;
  if (routines.lstProfile_Click) routines.lstProfile_Click();
  markPages({2, 3, 4, 6, 10, 11, 12, 13});
}

void frmTop::optKP_Click(int) {
  if (EventStopLocal) return;
  if (routines.lstProfile_Click) routines.lstProfile_Click();
  markPages({2, 3, 4, 6, 10, 11, 12, 13});
  // Refreshes the position text in header box 9 and the ERD overwrite check.
  opt上下_Click(0);
}

void frmTop::opt上下_Click(int) {
  if (EventStopLocal) return;
  if (routines.get位置情報) page1->txt緒元[9]->setText(QString::fromStdString(routines.get位置情報()));
  if (routines.chkDat_ERD上書き) routines.chkDat_ERD上書き();
}

}  // namespace mainwindow
