#pragma once
// The print-options dialog: edits the print options of the report sheet on a working copy, keeps a
// backup copy of what was last loaded or saved to tell whether anything changed, opens and saves
// print-option files and applies the options to gPrintOption.
#include "core/print_option.h"
#include "mainwindow/controls.h"

#include <QDialog>

#include <string>

namespace reports {

class frmPrinOption : public QDialog {
  Q_OBJECT
 public:
  explicit frmPrinOption(QWidget* parent = nullptr);

  mainwindow::ControlArray<QPushButton> cmdProject{"cmdProject"};  // 0 new, 1 open, 2 save, 3 save as
  QLabel* lblFileName = nullptr;
  mainwindow::ControlArray<QLineEdit> txtScale{"txtScale"};  // profile min, max; IRI min, max
  mainwindow::ControlArray<QLineEdit> txt_バンド別{"txt_バンド別"};
  mainwindow::ControlArray<QLineEdit> txtHeader{"txtHeader"};
  mainwindow::ControlArray<QPushButton> cmd補修予測色{"cmd補修予測色"};
  mainwindow::ControlArray<QPushButton> cmdOctBackColor{"cmdOctBackColor"};
  mainwindow::ControlArray<QLabel> lbl_初期値{"lbl_初期値"};
  QCheckBox* chkLatout = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  // How a save ended: written, its file dialog cancelled, or failed (the failure was shown).
  enum class SaveOutcome { Saved, Cancelled, Failed };

  void ClearPrintoptionControls();
  void ShowPrintoption();
  void GetPrintoption(core::typPrintOption& record) const;
  // True when a field other than FileName differs. Numbers count as equal when they agree to the
  // five decimals the file keeps, so that values shown and read back never count as edits.
  static bool IsPrintoptionChanged(const core::typPrintOption& a, const core::typPrintOption& b);
  // Writes the values to the file (asking for one when the name is empty or the file is gone). Only
  // after the file is written do the working copy, the backup copy and gPrintOption take the
  // values, and does the dialog count as saved; a failure is shown with the routine name.
  SaveOutcome SavePrintoption(const core::typPrintOption& values, const std::string& fileName, bool withMessage,
                              const std::string& routineName);

  void cmdProject_Click(int index);
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmd補修予測色_Click(int index);
  void cmdOctBackColor_Click(int index);
  void lbl_初期値_Click(int index);

  const core::typPrintOption& workingCopy() const { return working_; }
  const core::typPrintOption& backupCopy() const { return backup_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  bool Form_QueryUnload();
  // The question before the values on display are dropped: true to go on (after a save when the
  // user asked for one), false when the user cancelled it or the save did not happen.
  bool saveChangesFirst(const core::typPrintOption& shown, const std::string& routineName);
  void showFileName(const std::string& caption);
  void selectColor(QPushButton* button);

  core::typPrintOption working_;
  core::typPrintOption backup_;
};

}  // namespace reports
