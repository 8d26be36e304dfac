#pragma once
// The main window's parameter boxes and page-list keys: a changed box invalidates the results (or
// disables the exports) that depend on it, default links load and save parameter groups of
// "Default.ini", numeric boxes select their text on focus, and Delete and F2 in every page list run
// the remove and rename commands on that list.
class QListWidget;

namespace mainwindow {

class frmTop;

// With the flags holding 4 (the band-wise reduction page): the band defaults in its boxes.
void Disp規定値(frmTop& top, int pageFlags);

void lbl_移動平均初期値_Click(frmTop& top, int index);
void lbl_バンド別低減初期値_Click(frmTop& top, int index);

void txtBandFilter_Change(frmTop& top, int index);
void txt_相互相関_Change(frmTop& top, int index);
void txt_バンド別低減ライン_Change(frmTop& top, int index);
void txt_短波長ライン_Change(frmTop& top, int index);
void txt_3波長分解波長_Change(frmTop& top, int index);
void txt_平滑化処理_KeyPress(frmTop& top, int& keyAscii);
void lstIRI_Click(frmTop& top);

// The key handler of the twelve page lists (Windows key codes: 46 Delete, 113 F2).
void pageList_KeyDown(frmTop& top, QListWidget* list, int keyCode, int shift);

}  // namespace mainwindow
