/*
 * Builds one of three file-output-format dialogs, chosen by OutputFormatKind, and reports the
 * choice through the globals gExportLayout and gDialogCancel. textsOf supplies the object name and
 * the two option captions. The constructor places the options side by side, or stacked with
 * descriptions for IRI, and sizes the dialog from the frame height. OK stores layout 2 for the
 * second option and 1 otherwise, and sets gDialogCancel to 0. Cancel, Esc and the close box leave
 * it at 1.
 */
#include "mainwindow/output_format_dialogs.h"

#include "mainwindow/dialog_results.h"
#include "platform/qt/form_routines.h"

namespace mainwindow {

namespace {

struct DialogTexts {
  const char* objectName;
  const char* option0;
  const char* option1;
};

// Any kind other than Csv or Erd, Iri included, falls through to the IRI texts.
DialogTexts textsOf(OutputFormatKind kind) {
  switch (kind) {
    case OutputFormatKind::Csv:
      return {"frmファイル出力形式", "CSV個別出力", "CSV一括出力"};
    case OutputFormatKind::Erd:
      return {"frmファイル出力形式v2", "ERD個別出力", "CSV一括出力"};
    case OutputFormatKind::Iri:
      break;
  }
  return {"frmファイル出力形式_IRI", "CSV個別出力 (10m連続、10m固定、100m固定、200m固定)", "CSV一括出力 (10m連続)"};
}

}  // namespace

OutputFormatDialog::OutputFormatDialog(OutputFormatKind kind, QWidget* parent) : QDialog(parent) {
  const DialogTexts texts = textsOf(kind);
  setObjectName(QString::fromUtf8(texts.objectName));
  setWindowTitle(QStringLiteral("ファイル出力形式"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  const bool iri = kind == OutputFormatKind::Iri;
  // The first two dialogs set their options side by side; the IRI dialog stacks them, each with
  // its description line.
  const double width = iri ? 6000 : 4500;
  const double frameHeight = iri ? 1980 : 900;
  Frame1 = makeFrame(this, QStringLiteral("Frame1"), QStringLiteral("出力形式"), {120, 120, width - 240, frameHeight});
  if (iri) {
    member(optExport, 0, makeOption(Frame1, {}, QString::fromUtf8(texts.option0), {240, 360, 5400, 300}));
    Label1 = makeLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("IRI ＋ １～９oct ＋ 長波長 ＋ 短波長"),
                       {600, 690, 5040, 255});
    member(optExport, 1, makeOption(Frame1, {}, QString::fromUtf8(texts.option1), {240, 1140, 5400, 300}));
    Label2 = makeLabel(Frame1, QStringLiteral("Label2"), QStringLiteral("IRI 、全区間"), {600, 1470, 5040, 255});
  } else {
    member(optExport, 0, makeOption(Frame1, {}, QString::fromUtf8(texts.option0), {240, 420, 1920, 300}));
    member(optExport, 1, makeOption(Frame1, {}, QString::fromUtf8(texts.option1), {2220, 420, 1920, 300}));
  }
  // Buttons sit 180 below the frame: for IRI at 120 + 1980 + 180 = 2280 with a dialog height of
  // 2280 + 375 + 180 = 2835 twips; otherwise at 1200 with a height of 1755.
  const double buttonsTop = 120 + frameHeight + 180;
  // Cancel ends at width − 240, level with the frame's right edge, and OK ends 90 to its left.
  cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), {width - 2880, buttonsTop, 1275, 375});
  cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("キャンセル"),
                         {width - 1515, buttonsTop, 1275, 375});
  cmdOK->setDefault(true);
  cmdCancel->setAutoDefault(false);
  setFixedSize(toPixels(width), toPixels(buttonsTop + 375 + 180));
  connect(cmdOK, &QPushButton::clicked, this, &OutputFormatDialog::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &OutputFormatDialog::cmdCancel_Click);

  // Form_Load
  optExport[0]->setChecked(true);
  gDialogCancel = 1;
  platform::uFormCenter(this);
}

void OutputFormatDialog::cmdOK_Click() {
  // Layout 2 means the second option was chosen, 1 the first.
  gExportLayout = optExport[1]->isChecked() ? 2 : 1;
  gDialogCancel = 0;
  done(QDialog::Accepted);
}

void OutputFormatDialog::cmdCancel_Click() {
  gDialogCancel = 1;
  done(QDialog::Rejected);
}

// Esc and the close box cancel.
void OutputFormatDialog::reject() { cmdCancel_Click(); }

// Blocks until closed; callers read the result from gDialogCancel and gExportLayout, not from a
// return value.
void showOutputFormatDialog(OutputFormatKind kind, QWidget* owner) {
  OutputFormatDialog dialog(kind, owner);
  dialog.exec();
}

}  // namespace mainwindow
