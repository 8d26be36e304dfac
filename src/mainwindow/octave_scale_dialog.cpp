/*
 * Edits the octave graph scales in a modal dialog and exchanges them with the main window through
 * the globals gOctGraphScale and gDialogCancel. cmgGraphScale_Click copies the open project's
 * scales into gOctGraphScale, runs the dialog, and copies them back only when gDialogCancel is 0.
 * The dialog holds a working copy and a backup taken at load. OK commits only when the boxes
 * differ from the backup, and closing goes through closeEvent, which offers to save unsaved edits.
 * Octaves 1–9 each have their own vertical setting, while the horizontal setting is read from
 * entry 1 and copied to entries 2–9.
 */
#include "mainwindow/octave_scale_dialog.h"

#include "mainwindow/dialog_controls.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_tools.h"
#include "mainwindow/pages.h"

#include "core/text_routines.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <QCloseEvent>

#include <string>

namespace mainwindow {

core::typOctGraphScale gOctGraphScale{};

namespace {

// Used for both display and change detection, so values printing alike at six decimals, e.g.
// 1.0000001 and 1.0000002, count as equal.
const char* const kScaleFormat = "0.000000";

void showValue(QLineEdit* box, double value) {
  box->setText(QString::fromStdString(core::uFormatD(value, kScaleFormat)));
}

}  // namespace

// Builds the controls, then loads: copies the global into working_ and backup_ and sets
// gDialogCancel to 1, so any close without a commit reads as cancelled.
frmGraphScale_OCT::frmGraphScale_OCT(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmGraphScale_OCT"));
  setWindowTitle(QStringLiteral(" グラフスケール"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(toPixels(7935), toPixels(8610));
  buildControls();

  // Form_Load
  working_ = gOctGraphScale;
  backup_ = working_;
  gDialogCancel = 1;
  DispScale();
  platform::uFormCenter(this);
}

// The lambdas give every frame, option, label and box the same font and size; labels go straight
// into lbl_Oct at the given index, 0–8 for the bands and 9 and 10 for the horizontal minimum and
// maximum.
void frmGraphScale_OCT::buildControls() {
  const QFont meiryo(QStringLiteral("メイリオ"));
  const auto frame = [&](QWidget* parent, const QString& name, const QString& caption, Twips g) {
    QGroupBox* box = makeFrame(parent, name, caption, g);
    box->setFont(meiryo);
    box->setStyleSheet(QStringLiteral("QGroupBox { color: #0000c0; }"));
    return box;
  };
  const auto option = [&](QWidget* parent, const QString& name, const QString& caption, double left, double top) {
    QRadioButton* b = makeOption(parent, name, caption, {left, top, 795, 300});
    b->setFont(meiryo);
    return b;
  };
  const auto label = [&](QWidget* parent, int index, const QString& caption, double left, double top) {
    QLabel* l = member(lbl_Oct, index, makeLabel(parent, {}, caption, {left, top, 735, 315}));
    l->setFont(meiryo);
  };
  const auto box = [&](QWidget* parent, double left, double top) {
    QLineEdit* b = makeText(parent, {}, {left, top, 1155, 315});
    b->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selectAllOnFocus(b);
    return b;
  };

  QGroupBox* frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("【縦軸スケール】"), {180, 120, 4935, 7575});
  // Each band frame is 780 below the previous one; band 9 (i = 8) spans 6600 to 7335, inside
  // frame1's 7575 height.
  for (int i = 0; i < 9; ++i) {
    QGroupBox* band = member(
        frameOctave, i, frame(frame1, {}, QStringLiteral("%1-Octave").arg(i + 1), {360, 360.0 + 780 * i, 4335, 735}));
    member(optAutVer, i, option(band, {}, QStringLiteral("自動"), 120, 300));
    member(optFixVer, i, option(band, {}, QStringLiteral("固定"), 1020, 300));
    label(band, i, QStringLiteral("最大値"), 2160, 300);
    member(txt_OctVer, i, box(band, 3000, 300));
  }
  QGroupBox* frame2 =
      frame(this, QStringLiteral("Frame2"), QStringLiteral("【横軸スケール】"), {5280, 120, 2475, 7575});
  optAutHol = option(frame2, QStringLiteral("optAutHol"), QStringLiteral("自動"), 600, 540);
  optFixHol = option(frame2, QStringLiteral("optFixHol"), QStringLiteral("固定"), 600, 840);
  label(frame2, 9, QStringLiteral("最小値"), 180, 1380);
  member(txt_OctHol, 0, box(frame2, 1020, 1380));
  label(frame2, 10, QStringLiteral("最大値"), 180, 1800);
  member(txt_OctHol, 1, box(frame2, 1020, 1800));

  cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), {2070, 7980, 1695, 375});
  cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("キャンセル"), {4170, 7980, 1695, 375});
  // With no default or auto-default button, Enter in a box presses neither button.
  cmdOK->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, &frmGraphScale_OCT::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmGraphScale_OCT::cmdCancel_Click);
}

// Any non-zero VerticalMode shows as fixed. Horizontal values come from entry 1 only, and the
// first box's text is selected so typing replaces it.
void frmGraphScale_OCT::DispScale() {
  for (int k = 1; k <= 9; ++k) {
    const auto& entry = working_[k];
    (entry.VerticalMode != 0 ? optFixVer[k - 1] : optAutVer[k - 1])->setChecked(true);
    showValue(txt_OctVer[k - 1], entry.VerticalMax);
  }
  const auto& first = working_[1];
  (first.HorizontalMode != 0 ? optFixHol : optAutHol)->setChecked(true);
  showValue(txt_OctHol[0], first.HorizontalMin);
  showValue(txt_OctHol[1], first.HorizontalMax);
  txt_OctVer[0]->selectAll();
}

// Fixed reads as mode 1 and automatic as 0; only the record passed in is written.
void frmGraphScale_OCT::GetScale(core::typOctGraphScale& record) const {
  for (int k = 1; k <= 9; ++k) {
    record[k].VerticalMode = optFixVer[k - 1]->isChecked() ? 1 : 0;
    record[k].VerticalMax = boxValue(txt_OctVer[k - 1]);
  }
  record[1].HorizontalMode = optFixHol->isChecked() ? 1 : 0;
  record[1].HorizontalMin = boxValue(txt_OctHol[0]);
  record[1].HorizontalMax = boxValue(txt_OctHol[1]);
  // Every band gets entry 1's horizontal values, matching the single horizontal setting the dialog
  // shows.
  for (int k = 2; k <= 9; ++k) {
    record[k].HorizontalMode = record[1].HorizontalMode;
    record[k].HorizontalMin = record[1].HorizontalMin;
    record[k].HorizontalMax = record[1].HorizontalMax;
  }
}

// Values are compared as the boxes show them, so an untouched dialog never counts as changed.
bool frmGraphScale_OCT::IsDataChanged(const core::typOctGraphScale& candidate) const {
  // Modes compare only as fixed or not. E.g. a backup maximum of 12.3456789 and a box reading
  // 12.345679 both show 12.345679, so they count as unchanged.
  const auto shown = [](double value) { return core::uFormatD(value, kScaleFormat); };
  for (int k = 1; k <= 9; ++k) {
    const auto& a = backup_[k];
    const auto& b = candidate[k];
    if ((a.VerticalMode != 0) != (b.VerticalMode != 0)) return true;
    if ((a.HorizontalMode != 0) != (b.HorizontalMode != 0)) return true;
    if (shown(a.VerticalMax) != shown(b.VerticalMax)) return true;
    if (shown(a.HorizontalMin) != shown(b.HorizontalMin)) return true;
    if (shown(a.HorizontalMax) != shown(b.HorizontalMax)) return true;
  }
  return false;
}

// Resetting backup_ lets the close that follows find nothing to ask; gDialogCancel 0 tells the
// caller to take the result.
void frmGraphScale_OCT::CommitScale() {
  gOctGraphScale = working_;
  backup_ = working_;
  gDialogCancel = 0;
}

// gDialogCancel is set to 1 first, so an OK with no edits still ends as cancelled. chkDat_Scale
// always passes. After a commit, close() compares against the new backup and asks nothing.
void frmGraphScale_OCT::cmdOK_Click() {
  gDialogCancel = 1;
  if (!chkDat_Scale()) return;
  GetScale(working_);
  if (IsDataChanged(working_)) CommitScale();
  close();
}

void frmGraphScale_OCT::cmdCancel_Click() { close(); }

// Esc also goes through close(), so the save prompt in closeEvent covers it.
void frmGraphScale_OCT::reject() { close(); }

// Reads the boxes into a scratch record, so answering No or Cancel leaves working_ untouched.
// Returns false only for Cancel, which keeps the dialog open; Yes commits before closing.
bool frmGraphScale_OCT::Form_QueryUnload() {
  core::typOctGraphScale scratch{};
  GetScale(scratch);
  if (!IsDataChanged(scratch)) return true;
  const platform::Answer answer = platform::msgBox("データが変更されています。保存しますか？",
                                                   platform::Buttons::YesNoCancel, platform::Icon::Question, "確認");
  if (answer == platform::Answer::Cancel) return false;
  if (answer == platform::Answer::Yes) {
    GetScale(working_);
    CommitScale();
  }
  return true;
}

void frmGraphScale_OCT::closeEvent(QCloseEvent* event) {
  if (!Form_QueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
  // Maps gDialogCancel to the exec result: 0, set only by CommitScale, gives Accepted.
  done(gDialogCancel == 0 ? QDialog::Accepted : QDialog::Rejected);
}

// The dialog is destroyed at the end of the block, before gDialogCancel is read.
void cmgGraphScale_Click(frmTop& top, int) {
  gOctGraphScale = top.loadedProject.OctGraphScale;
  {
    frmGraphScale_OCT dialog(&top);
    dialog.exec();
  }
  if (gDialogCancel == 0) top.loadedProject.OctGraphScale = gOctGraphScale;
}

void installOctaveGraphScale(frmTop& top) {
  // The octave page's command, hidden in the window's design.
  QPushButton* button = makeButton(top.page3->picFrame_プロファイル分解, QStringLiteral("cmgGraphScale(0)"),
                                   QStringLiteral("グラフスケール"), {120, 8640, 2055, 435});
  button->hide();
  // Clicks go to cmgGraphScale_Click with index 0.
  QObject::connect(button, &QPushButton::clicked, &top, [&top] { cmgGraphScale_Click(top, 0); });
}

}  // namespace mainwindow
