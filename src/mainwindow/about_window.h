#pragma once
// frmAbout: the program's name and version, shown modally from the About menu.
#include "mainwindow/controls.h"

#include <QDialog>

namespace mainwindow {

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent = nullptr);
  ControlArray<QLabel> lblAbout{"lblAbout"};
  QLabel* Label1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QPushButton* cmdClose = nullptr;

  void Form_Load();
  void cmdClose_Click();
};

}  // namespace mainwindow
