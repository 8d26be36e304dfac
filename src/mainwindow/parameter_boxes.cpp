/*
 * Connects the pages' parameter boxes, default links and lists to handlers. installParameterBoxes
 * must run once all pages exist, because it reads top.page1 to top.page14 directly. Edits to a box
 * invalidate earlier results or disable the commands that depend on them. The default links read
 * or write default groups through core's Read規定値 and Write規定値. Delete and F2 in any page list are
 * passed on to the Profile page's edit commands, with that list briefly set as their target.
 */
#include "mainwindow/parameter_boxes.h"

#include "mainwindow/dialog_controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_tools.h"
#include "mainwindow/pages.h"

#include "core/calc_conditions.h"
#include "core/text_routines.h"
#include "platform/message_box.h"

#include <QEvent>
#include <QKeyEvent>

#include <functional>
#include <string>

namespace mainwindow {
namespace {

// Runs the handler for every key press that reaches the watched control (without consuming it).
class KeyPressFilter : public QObject {
 public:
  KeyPressFilter(QObject* parent, std::function<void(QKeyEvent*)> handler)
      : QObject(parent), handler_(std::move(handler)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) handler_(static_cast<QKeyEvent*>(event));
    // Returning false lets the control still receive the key after the handler has run.
    return false;
  }

 private:
  std::function<void(QKeyEvent*)> handler_;
};

void onKeyPress(QWidget* control, std::function<void(QKeyEvent*)> handler) {
  // The filter is parented to the control, so it is deleted together with it.
  control->installEventFilter(new KeyPressFilter(control, std::move(handler)));
}

// The Windows key code of the two keys the page lists answer; 0 for any other key.
int listKeyCode(const QKeyEvent* key) {
  if (key->key() == Qt::Key_Delete) return 46;
  if (key->key() == Qt::Key_F2) return 113;
  return 0;
}

std::vector<QLineEdit*> bandBoxes(frmTop& top) {
  std::vector<QLineEdit*> boxes;
  // Members 0 to 8 of page 4's band boxes, in order.
  for (int i = 0; i < 9; ++i) boxes.push_back(top.page4->txt_バンド別低減ライン[i]);
  return boxes;
}

template <class T>
void connectChange(frmTop& top, ControlArray<T>& boxes, void (*handler)(frmTop&, int)) {
  for (int i : boxes.indexes())
    QObject::connect(boxes[i], &QLineEdit::textChanged, &top, [&top, handler, i] { handler(top, i); });
}

template <class T>
void selectAllOnFocus(ControlArray<T>& boxes) {
  for (int i : boxes.indexes()) mainwindow::selectAllOnFocus(boxes[i]);
}

}  // namespace

void Disp規定値(frmTop& top, int pageFlags) {
  // Acts only when bit value 4 is set: pageFlags 5 shows the lines, 3 does nothing. Box i - 1 gets
  // gDefBand.Value[i] with five decimals.
  if ((pageFlags & 4) == 0) return;
  for (int i = 1; i <= 9; ++i)
    top.page4->txt_バンド別低減ライン[i - 1]->setText(
        QString::fromStdString(core::uFormatD(core::gDefBand.Value[i], "0.00000")));
}

void lbl_移動平均初期値_Click(frmTop& top, int index) {
  // Only member 0 answers, and only after the user confirms loading the defaults.
  if (index != 0 || !confirmLoadDefaults()) return;
  core::Read規定値(1);
  top.page2->txtBandFilter[0]->setText(QString::number(core::gDefCutOff.LongCutOff));
  top.page2->txtBandFilter[1]->setText(QString::number(core::gDefCutOff.ShortCutOff));
}

void lbl_バンド別低減初期値_Click(frmTop& top, int index) {
  if (index == 0) {
    if (!confirmLoadDefaults()) return;
    // Reads default group 3 and shows it through bit value 4.
    core::Read規定値(3);
    Disp規定値(top, 4);
  } else if (index == 1) {
    // A box holding no number would be stored as 0: it is marked and nothing is saved.
    if (!chkBandBoxes(bandBoxes(top))) {
      showInputError();
      return;
    }
    if (!confirmSaveDefaults()) return;
    // Each box goes back to Value[i], then group 3 is written.
    for (int i = 1; i <= 9; ++i) core::gDefBand.Value[i] = boxValue(top.page4->txt_バンド別低減ライン[i - 1]);
    core::Write規定値(3);
  }
}

void txtBandFilter_Change(frmTop& top, int) {
  core::typProject& project = top.loadedProject;
  // The loop is bounded by both ProfileCount and the vector's size, and index 0 is skipped: a
  // count of 5 with a size of 4 touches profiles 1 to 3.
  for (int p = 1; p <= project.ProfileCount && p < static_cast<int>(project.Profiles.size()); ++p)
    project.Profiles[p].Analysis.Filter.Valid = false;
}

void txt_相互相関_Change(frmTop& top, int) { top.xcorrResultsValid = false; }

void txt_バンド別低減ライン_Change(frmTop& top, int) { top.cmdMakeErd[2]->setEnabled(false); }

void txt_短波長ライン_Change(frmTop& top, int) { top.cmdMakeErd[5]->setEnabled(false); }

void txt_3波長分解波長_Change(frmTop& top, int) {
  top.cmdMakeErd[6]->setEnabled(false);
  top.page10->cmdProfile登録_3波分解->setEnabled(false);
}

void txt_平滑化処理_KeyPress(frmTop& top, int& keyAscii) {
  // Only 13 (Enter) acts; keyAscii is left unchanged.
  if (keyAscii != 13) return;
  top.setStatusPanel(1, QStringLiteral("描画中です・・・・・"));
  if (top.routines.Redraw_PSD) top.routines.Redraw_PSD();
  top.setStatusPanel(1, QString());
}

void lstIRI_Click(frmTop& top) {
  // While EventStopLocal is set, selection changes leave the commands as they are.
  if (top.EventStopLocal) return;
  top.page6->cmdGo_IRI->setEnabled(true);
  top.cmdMakeErd[4]->setEnabled(false);
}

void pageList_KeyDown(frmTop& top, QListWidget* list, int keyCode, int) {
  if (top.EventStopLocal) return;
  QPushButton* command = nullptr;
  if (keyCode == 46) {
    // 46 is Delete; 113 is F2.
    command = top.page1->cmdProfileEdit[4];
  } else if (keyCode == 113) {
    // The filter list holds one selection at most; the others rename only a single selected profile.
    if (list == top.page2->lstFilter || list->selectedItems().size() == 1) command = top.page1->cmdProfileEdit[3];
  }
  if (!command) return;
  // The list is the target of this one command only; afterwards the Profile page's own buttons act
  // on the Profile page's list again.
  top.m解除対象リスト = list;
  top.mリネーム対象リスト = list;
  Q_EMIT command->clicked(false);  // the command runs whatever its button's state
  top.m解除対象リスト = nullptr;
  top.mリネーム対象リスト = nullptr;
}

void installParameterBoxes(frmTop& top) {
  // Only link 0 of lbl_移動平均初期値 gets a click handler.
  onLabelClick(top.page2->lbl_移動平均初期値[0], [&top] { lbl_移動平均初期値_Click(top, 0); });
  for (int i : top.page4->lbl_バンド別低減初期値.indexes())
    onLabelClick(top.page4->lbl_バンド別低減初期値[i], [&top, i] { lbl_バンド別低減初期値_Click(top, i); });

  connectChange(top, top.page2->txtBandFilter, &txtBandFilter_Change);
  connectChange(top, top.page14->txt_相互相関, &txt_相互相関_Change);
  connectChange(top, top.page4->txt_バンド別低減ライン, &txt_バンド別低減ライン_Change);
  connectChange(top, top.page12->txt_短波長ライン, &txt_短波長ライン_Change);
  connectChange(top, top.page10->txt_3波長分解波長, &txt_3波長分解波長_Change);

  selectAllOnFocus(top.page2->txtBandFilter);
  mainwindow::selectAllOnFocus(top.page2->txtTitle移動平均);
  selectAllOnFocus(top.page4->txt_バンド別低減ライン);
  selectAllOnFocus(top.page12->txt_短波長ライン);
  selectAllOnFocus(top.page10->txt_3波長分解波長);
  mainwindow::selectAllOnFocus(top.page5->txt_平滑化処理);

  onKeyPress(top.page5->txt_平滑化処理, [&top](QKeyEvent* key) {
    // Both Return and the keypad's Enter map to 13; every other key maps to 0, which the handler
    // ignores.
    int keyAscii = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13 : 0;
    txt_平滑化処理_KeyPress(top, keyAscii);
  });
  QObject::connect(top.page6->lstIRI, &QListWidget::itemSelectionChanged, &top, [&top] { lstIRI_Click(top); });

  QListWidget* lists[] = {top.page1->lstProfile,      top.page2->lstFilter,  top.page3->lstプロファイル分解,
                          top.page4->lstバンド別低減, top.page5->lstPSD,     top.page6->lstIRI,
                          top.page14->lst相互相関,    top.page7->lst統計値,  top.page10->lst3波長分解,
                          top.page11->lst中波長,      top.page12->lst短波長, top.page13->lst理想形状};
  for (QListWidget* list : lists)
    onKeyPress(list, [&top, list](QKeyEvent* key) {
      // Keys other than Delete and F2 give 0 and are not passed on.
      if (const int code = listKeyCode(key)) pageList_KeyDown(top, list, code, 0);
    });
}

}  // namespace mainwindow
