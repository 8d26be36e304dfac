#pragma once
// Diagnostic views of the spreadsheet-report data: the debug grid window (profile rows and the
// 10 m, 100 m and 200 m section IRI tables) and the viewer of the report data grid.
#include <QDialog>

class QTabWidget;
class QTableWidget;

namespace platform {
class Grid;
}

namespace mainwindow {

class frmDebugSPREAD : public QDialog {
  Q_OBJECT
 public:
  explicit frmDebugSPREAD(QWidget* parent = nullptr);

  QTabWidget* SSTab = nullptr;
  QTableWidget* ss = nullptr;   // profile values
  QTableWidget* ssIRI[3] = {};  // 10 m, 100 m, 200 m section IRI

  // Fills the four grids from the prepared profiles as they are now.
  void DispDebugData();

 protected:
  void resizeEvent(QResizeEvent* event) override;  // Form_Resize: refill and resize
};

// The spreadsheet-data viewer "エクセル用DEBUG": its first grid gets the row and column counts and
// every cell text of the report data grid when it opens.
class frmExel : public QDialog {
  Q_OBJECT
 public:
  explicit frmExel(const platform::Grid& reportData, QWidget* parent = nullptr);

  QTabWidget* SSTab = nullptr;
  QTableWidget* ss[4] = {};

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The report page's hidden debug commands: 0 opens the debug grid window, 1 the data viewer over
// the report data grid; both modal. Other values do nothing.
void cmdDebugSPREAD_Click(QWidget* owner, const platform::Grid& ssExelData, int index);

}  // namespace mainwindow
