#pragma once
// The output-format dialogs: before an export the user chooses one file per profile or one
// combined file. The three dialogs behave alike and differ only in their texts; the outcome goes to
// gDialogCancel and gExportLayout (dialog_results.h).
#include "mainwindow/controls.h"

#include <QDialog>

namespace mainwindow {

enum class OutputFormatKind {
  Csv,  // frmファイル出力形式: the PSD export, one CSV file per profile or one combined CSV file
  Erd,  // frmファイル出力形式v2: the profile list's export, one ERD file per profile or one combined CSV file
  Iri,  // frmファイル出力形式_IRI: the IRI export, the per-profile tables or the combined tables
};

class OutputFormatDialog : public QDialog {
  Q_OBJECT
 public:
  // Opens with option 0 chosen and gDialogCancel = 1, centred on the screen.
  explicit OutputFormatDialog(OutputFormatKind kind, QWidget* parent = nullptr);

  QGroupBox* Frame1 = nullptr;
  ControlArray<QRadioButton> optExport{"optExport"};  // 0: one file per profile, 1: combined
  QLabel* Label1 = nullptr;                           // the IRI dialog's description lines
  QLabel* Label2 = nullptr;
  QPushButton* cmdOK = nullptr;      // default button (Enter)
  QPushButton* cmdCancel = nullptr;  // cancel button (Esc)

  // gExportLayout = 2 when option 1 is chosen, else 1; gDialogCancel = 0; closes.
  void cmdOK_Click();
  // gDialogCancel = 1; closes.
  void cmdCancel_Click();

 protected:
  void reject() override;
};

// Shows the dialog modally over the owner; the caller then reads gDialogCancel and gExportLayout.
void showOutputFormatDialog(OutputFormatKind kind, QWidget* owner);

}  // namespace mainwindow
