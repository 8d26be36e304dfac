#pragma once
// The calculation-conditions dialog: IRI parameters, repair-prediction lines and their colours,
// the short-section option. Works on a copy of g計算条件 and writes it back on OK.
#include "core/calc_conditions.h"
#include "core/project_records.h"

#include "mainwindow/controls.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QTabWidget;

namespace mainwindow {

// No Q_OBJECT: moc cannot read the Japanese class name, and the dialog declares no signals or slots.
class frm計算条件 : public QDialog {
 public:
  explicit frm計算条件(QWidget* parent = nullptr);

  // Controls, with their documented names as object names ("txt_IRI(0)" for array members).
  QTabWidget* SSTab1 = nullptr;
  ControlArray<QFrame> pnlTab{"pnlTab"};
  ControlArray<QLineEdit> txtBandFilter{"txtBandFilter"};
  ControlArray<QLineEdit> txt_IRI{"txt_IRI"};
  ControlArray<QRadioButton> optIRI_PW{"optIRI_PW"};
  ControlArray<QRadioButton> opt_IRI算出区間条件{"opt_IRI算出区間条件"};
  ControlArray<QLineEdit> txt_バンド別低減ライン{"txt_バンド別低減ライン"};
  ControlArray<QPushButton> cmd補修予測色{"cmd補修予測色"};  // graphical: the background is the value
  QLabel* lbl_IRI_初期値 = nullptr;
  ControlArray<QLabel> lbl_補修予測初期値{"lbl_補修予測初期値"};
  ControlArray<QLabel> lbl_補修予測色{"lbl_補修予測色"};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void InitTabPanels();
  void Disp計算条件();
  void Get計算条件(core::typCalcCond& record) const;
  bool chkDat_計算条件(bool showMessage);
  bool IsDataChanged(const core::typCalcCond& backup, const core::typCalcCond& candidate) const;
  void Commit計算条件();
  std::uint32_t SelectColor(std::uint32_t colour);

  void cmdOK_Click();
  void cmdCancel_Click();
  void cmd補修予測色_Click(int index);
  void lbl_IRI_初期値_Click();
  void lbl_補修予測初期値_Click(int index);
  void lbl_補修予測色_Click(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;  // the closing question, whatever the reason
  void reject() override;                        // Esc closes through the same question

 private:
  void buildControls();
  std::vector<QLineEdit*> bandBoxes() const;
  bool Form_QueryUnload();  // true when the dialog may close

  core::typCalcCond working_;
  core::typCalcCond backup_;
};

class frmTop;

// Shows the dialog modally; when a change was applied, discards the results that depend on the
// conditions in every profile of the window's loaded project, marks the pages that show them for
// redrawing and shows the values the dialog changed in the window's condition boxes.
void Show計算条件(frmTop& top);

// Fills the window's condition boxes from g計算条件 (frmTop::set計算条件表示). Given the conditions
// the boxes were filled from, refills only the boxes of values that differ from those, so that
// what was typed in the others stays.
void show計算条件(frmTop& top, const core::typCalcCond* previous);

// The results that depend on the calculation conditions, emptied and marked invalid in every
// profile 1..count of the project.
void Discard計算条件依存結果(core::typProject& project);

}  // namespace mainwindow
