#pragma once
// The octave graph-scale dialog: per octave band an automatic or fixed vertical axis with its
// maximum, and one horizontal-axis setting shared by all bands.
#include "core/project_records.h"
#include "mainwindow/controls.h"

#include <QDialog>

namespace mainwindow {

// The exchange record between the main window and the dialog.
extern core::typOctGraphScale gOctGraphScale;

class frmGraphScale_OCT : public QDialog {
  Q_OBJECT
 public:
  explicit frmGraphScale_OCT(QWidget* parent = nullptr);

  ControlArray<QGroupBox> frameOctave{"frameOctave"};  // band i + 1
  ControlArray<QRadioButton> optAutVer{"optAutVer"};
  ControlArray<QRadioButton> optFixVer{"optFixVer"};
  ControlArray<QLineEdit> txt_OctVer{"txt_OctVer"};
  QRadioButton* optAutHol = nullptr;
  QRadioButton* optFixHol = nullptr;
  ControlArray<QLineEdit> txt_OctHol{"txt_OctHol"};
  ControlArray<QLabel> lbl_Oct{"lbl_Oct"};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void DispScale();
  void GetScale(core::typOctGraphScale& record) const;
  bool chkDat_Scale() const { return true; }
  bool IsDataChanged(const core::typOctGraphScale& candidate) const;
  void CommitScale();

  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  bool Form_QueryUnload();

  core::typOctGraphScale working_{};
  core::typOctGraphScale backup_{};
};

class frmTop;

// The octave page's "グラフスケール" command: edits the open project's first scale set.
void cmgGraphScale_Click(frmTop& top, int index);

}  // namespace mainwindow
