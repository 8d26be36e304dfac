/*
 * Two modal dialogs let the user pick up to kMaxChosenProfiles entries copied from the Filter
 * page's list. One registers filtered profiles under a generated name; the other exports them as
 * ERD or CSV. Both build the same frame, list and buttons through addChoiceControls and start with
 * gDialogCancel at 1. On OK with a selection, they write the count, positions and texts into
 * gProfileChoice, then close with gDialogCancel 0. The register dialog also previews the name that
 * registeredProfileName builds from the first selected entry.
 */
#include "profiles/profile_choice_dialogs.h"

#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/file_templates.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

namespace profiles {

namespace {

// Width in the same units as the control rectangles, converted by toPixels.
constexpr double kDialogWidth = 5220;
constexpr int kHorizontalExtentPixels = 800;

// The dialog's list takes the items of the Filter page list, its current item selected.
void fillFromFilterList(QListWidget* list, const QListWidget* source) {
  list->clear();
  for (int i = 0; i < source->count(); ++i) list->addItem(source->item(i)->text());
  const int current = source->currentRow();
  // With no current row, or a current row beyond the copy, the dialog opens with nothing selected.
  if (current >= 0 && current < list->count()) {
    // NoUpdate moves the current row without touching the selection, so the next line is what
    // selects the entry.
    list->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    list->item(current)->setSelected(true);
  }
  list->setProperty("horizontalExtent", kHorizontalExtentPixels);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Stores the selection into gProfileChoice; false (after the warning when more than 50 are
// selected) when nothing is to be stored, and the dialog stays open.
bool storeChoice(const QListWidget* list, const char* title, const char* tooMany) {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  platform::subGetSelectList(list, count, positions, texts);
  if (count > kMaxChosenProfiles) {
    platform::msgBox(std::string(tooMany) + "\n\n調整してください。", platform::Buttons::OK,
                     platform::Icon::Exclamation, title);
    return false;
  }
  // An empty selection returns false without a message, so OK does nothing and the dialog stays
  // open.
  if (count == 0) return false;
  // Slot 50 holds the count, and slots 51 onward hold the picks, read 1-based from
  // subGetSelectList: three picks fill 51 to 53. Slots 1 and 2 stay free for the register dialog's
  // flags.
  gProfileChoice.Numbers[50] = count;
  for (int k = 1; k <= count; ++k) {
    gProfileChoice.Numbers[static_cast<size_t>(50 + k)] = positions[static_cast<size_t>(k)];
    gProfileChoice.Texts[static_cast<size_t>(50 + k)] = texts[static_cast<size_t>(k)];
  }
  return true;
}

// The part both dialogs share: the frame "ファイル名" with its list at `top` twips and the two
// buttons at `buttonsTop`; the dialog's size follows.
struct ChoiceControls {
  QGroupBox* frame = nullptr;
  QListWidget* list = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
};

ChoiceControls addChoiceControls(QDialog* dialog, const QString& frameName, double top, double buttonsTop,
                                 const QString& okCaption) {
  using namespace mainwindow;
  ChoiceControls c;
  c.frame = makeFrame(dialog, frameName, QStringLiteral("ファイル名"), {120, top, 4980, 3000});
  c.list = makeList(c.frame, QStringLiteral("lstFilter"), {120, 300, 4740, 2580}, true);
  c.ok = makeButton(dialog, QStringLiteral("cmdOK"), okCaption, {2340, buttonsTop, 1275, 375});
  c.cancel =
      makeButton(dialog, QStringLiteral("cmdCancel"), QStringLiteral("キャンセル"), {3720, buttonsTop, 1275, 375});
  c.ok->setDefault(true);
  c.cancel->setAutoDefault(false);
  // The height is the buttons' top plus their 375 height and a 205 margin: 4920 + 580 = 5500 for
  // the register dialog, 4140 + 580 = 4720 for the output dialog.
  dialog->setFixedSize(toPixels(kDialogWidth), toPixels(buttonsTop + 375 + 205));
  return c;
}

// OK with a choice stored (result 0) or Cancel (result 1): the dialog closes either way.
void closeWith(QDialog* dialog, int dialogCancel) {
  mainwindow::gDialogCancel = dialogCancel;
  // gDialogCancel is set before done, so it is already in place when exec returns.
  dialog->done(dialogCancel == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void fixedDialog(QDialog* dialog, const char* objectName, const char* caption) {
  dialog->setObjectName(QString::fromUtf8(objectName));
  dialog->setWindowTitle(QString::fromUtf8(caption));
  dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
}

}  // namespace

std::string registeredProfileName(const std::string& name, const RegisteredNameForm& form,
                                  const std::string& timeStamp) {
  // A non-blank template replaces the whole name: "$(PROFILENAME)$" becomes the name and
  // "$(CUTOFF)$" becomes the process code. The two flags and the time stamp are ignored.
  if (!core::Trim(form.fileTemplate).empty())
    return core::uReplaceI(core::uReplaceI(form.fileTemplate, "$(PROFILENAME)$", name), "$(CUTOFF)$", form.processCode);
  std::string result = name;
  if (form.withProcess) result += form.processSuffix;
  // Without a template, name "A", suffix "_X" and stamp "T" with both flags set give "A_X_T".
  if (form.withTime) result += "_" + timeStamp;
  return result;
}

// ---- frmプロファイル登録

frmプロファイル登録::frmプロファイル登録(mainwindow::frmTop& top, const RegisteredNameForm& form)
    : QDialog(&top), top_(top), form_(form) {
  using namespace mainwindow;
  fixedDialog(this, "frmプロファイル登録", "フィルター対象プロファイル選択");
  const ChoiceControls c = addChoiceControls(this, QStringLiteral("Frame1"), 120, 4920, QStringLiteral("登録"));
  Frame1 = c.frame;
  lstFilter = c.list;
  cmdOK = c.ok;
  cmdCancel = c.cancel;
  Frame2 =
      makeFrame(this, QStringLiteral("Frame2"), QStringLiteral("【登録ファイル名サンプル】"), {120, 3240, 4980, 720});
  lblSample = makeLabel(Frame2, QStringLiteral("lblSample"), {}, {120, 320, 4740, 300});
  member(chk登録種別, 0,
         makeCheck(this, {}, QStringLiteral("登録するプロファイル名に処理名を付加する"), {240, 4080, 4860, 300}));
  member(
      chk登録種別, 1,
      makeCheck(this, {}, QStringLiteral("登録するプロファイル名に\"日付・時刻\"を付加する"), {240, 4440, 4860, 300}));
  connect(lstFilter, &QListWidget::itemSelectionChanged, this, [this] { lstFilter_Click(); });
  for (int i : chk登録種別.indexes())
    connect(chk登録種別[i], &QCheckBox::clicked, this, [this, i] { chk登録種別_Click(i); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  Form_Load();
}

void frmプロファイル登録::Form_Load() {
  // Set first so that any close other than OK reads as a cancel.
  mainwindow::gDialogCancel = 1;
  setFixedWidth(mainwindow::toPixels(kDialogWidth));
  fillFromFilterList(lstFilter, top_.page2->lstFilter);
  // A template fixes the whole name, so the two parts of the default form are not offered then.
  const bool defaultForm = core::Trim(form_.fileTemplate).empty();
  chk登録種別[0]->setChecked(form_.withProcess);
  chk登録種別[1]->setChecked(form_.withTime);
  for (int i : chk登録種別.indexes()) chk登録種別[i]->setEnabled(defaultForm);
  showSample();
  platform::uFormCenter(this);
}

void frmプロファイル登録::showSample() {
  // The first selected entry in list order.
  std::string name;
  // With nothing selected the name is empty, and the sample shows only what the form adds to it.
  for (int i = 0; i < lstFilter->count() && name.empty(); ++i)
    if (lstFilter->item(i)->isSelected()) name = lstFilter->item(i)->text().toStdString();
  RegisteredNameForm form = form_;
  form.withProcess = chk登録種別[0]->isChecked();
  form.withTime = chk登録種別[1]->isChecked();
  // The sample is redrawn on each list or check change, so the stamp shows the time of the latest
  // change.
  const std::string stamp = core::formatDateTime(core::currentLocalDateTime(), "YYYYMMDDHHNNSS");
  lblSample->setText(QString::fromStdString(registeredProfileName(name, form, stamp)));
}

void frmプロファイル登録::lstFilter_Click() { showSample(); }
void frmプロファイル登録::chk登録種別_Click(int) { showSample(); }

void frmプロファイル登録::cmdOK_Click() {
  if (!storeChoice(lstFilter, "プロファイル登録", "同時に登録できるプロファイル数は５０個までです。")) return;
  // Flags for the two name parts, kept in slots 1 and 2 below the choice slots.
  gProfileChoice.Numbers[1] = chk登録種別[0]->isChecked() ? 1 : 0;
  gProfileChoice.Numbers[2] = chk登録種別[1]->isChecked() ? 1 : 0;
  closeWith(this, 0);
}

void frmプロファイル登録::cmdCancel_Click() { closeWith(this, 1); }

// Closing by the frame leaves gDialogCancel at 1 from the load.
void frmプロファイル登録::reject() { done(QDialog::Rejected); }

// ---- frmプロファイル出力

frmプロファイル出力::frmプロファイル出力(mainwindow::frmTop& top) : QDialog(&top), top_(top) {
  using namespace mainwindow;
  fixedDialog(this, "frmプロファイル出力", "プロファイル出力");
  Frame1 = makeFrame(this, QStringLiteral("Frame1"), QStringLiteral("出力形式"), {120, 120, 4980, 720});
  member(optExport, 0, makeOption(Frame1, {}, QStringLiteral("ERD形式"), {240, 320, 1800, 300}));
  member(optExport, 1, makeOption(Frame1, {}, QStringLiteral("CSV形式"), {2160, 320, 1800, 300}));
  const ChoiceControls c = addChoiceControls(this, QStringLiteral("Frame2"), 960, 4140, QStringLiteral("保存"));
  Frame2 = c.frame;
  lstFilter = c.list;
  cmdOK = c.ok;
  cmdCancel = c.cancel;
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  Form_Load();
}

void frmプロファイル出力::Form_Load() {
  mainwindow::gDialogCancel = 1;
  // The dialog starts from the main window's export format and writes it back only on OK, so
  // Cancel leaves it unchanged.
  optExport[top_.optExport[1]->isChecked() ? 1 : 0]->setChecked(true);
  fillFromFilterList(lstFilter, top_.page2->lstFilter);
  platform::uFormCenter(this);
}

void frmプロファイル出力::cmdOK_Click() {
  if (!storeChoice(lstFilter, "プロファイル出力", "同時に出力できるプロファイル数は５０個までです。")) return;
  top_.optExport[optExport[1]->isChecked() ? 1 : 0]->setChecked(true);
  closeWith(this, 0);
}

void frmプロファイル出力::cmdCancel_Click() { closeWith(this, 1); }

// As in the register dialog, closing by the frame leaves gDialogCancel at 1.
void frmプロファイル出力::reject() { done(QDialog::Rejected); }

void showProfileRegisterDialog(mainwindow::frmTop& top, const RegisteredNameForm& form) {
  // The dialog is modal and lives only for this call; its result stays in gDialogCancel and
  // gProfileChoice.
  frmプロファイル登録 dialog(top, form);
  dialog.exec();
}

void showProfileOutputDialog(mainwindow::frmTop& top) {
  frmプロファイル出力 dialog(top);
  dialog.exec();
}

}  // namespace profiles
