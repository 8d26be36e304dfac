#pragma once
// The text and CSV import: the wizard frmImport ("テキスト ファイル ウィザード") that previews a
// delimited file with the separators the user ticks and checks the chosen block, and the deferred
// import timImport_Timer that turns each chosen column into a profile. A drop or the add command
// only arms the main window's one-shot timer; the wizard runs once that event has returned.
#include "mainwindow/controls.h"
#include "profiles/text_import.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <string>

class QTableView;

namespace mainwindow {
class frmTop;
}

namespace profiles {

// The preview grid's content: the split file, its heading row and row numbers.
class ImportPreviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void setTable(TextTable table, bool headings);
  const TextTable& table() const { return table_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  TextTable table_;
  bool headings_ = false;
};

class frmImport : public QDialog {
  Q_OBJECT
 public:
  // Form_Load: defaults and last-used values, the preview of gImportFile, the hints; the main
  // window's timImport is stopped. gDialogCancel = 1 until "完了".
  explicit frmImport(mainwindow::frmTop& top);

  // Boxes 0..4: pitch, first and last data row, first and last column.
  mainwindow::ControlArray<QLineEdit> txt緒元{"txt緒元"};
  mainwindow::ControlArray<QLabel> lblHint{"lblHint"};  // hints under boxes 1..4, index = box - 1
  QCheckBox* chkタイトル使用 = nullptr;
  QCheckBox* chkHeader = nullptr;
  mainwindow::ControlArray<QCheckBox> chk区切文字{"chk区切文字"};  // カンマ, タブ, セミコロン, スペース, その他
  QLineEdit* txtSep = nullptr;
  QLabel* lblInfo = nullptr;
  QTableView* ss = nullptr;
  QPushButton* cmd登録設定 = nullptr;  // "初期化"
  QPushButton* cmdNext = nullptr;      // "完了"
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdBefore = nullptr;  // "戻る": disabled, the wizard has one step

  void init登録設定();
  void getインポート前回値();
  void Dispプレビュー();
  // True when the chosen block may be imported; otherwise shows a "データ不正" warning, puts the
  // focus on the box concerned and returns false.
  bool chkDat_インポート設定();

  void chkHeader_Click();
  void chk区切文字_Click(int index);
  void cmd登録設定_Click();
  void cmdNext_Click();
  void cmdCancel_Click();
  // The preview's block selection: fills the row and column boxes.
  void ss_BlockSelected();

  // The grid as the import reads it.
  const TextTable& table() const { return model_->table(); }
  // The block of the boxes: a blank box is 1 for a first row or column, the grid's row or column
  // count for a last one.
  ImportBlock chosenBlock() const;
  // The heading of the title option counts only while the option is enabled and ticked.
  bool titleOptionCounts() const;

 protected:
  void reject() override;

 private:
  void buildControls();
  TextSeparators separators() const;

  mainwindow::frmTop& top_;
  ImportPreviewModel* model_ = nullptr;
  bool ignoreEvents_ = false;
};

// The deferred import: runs the wizard for gImportFile and registers one profile per column of
// the chosen block, named after the file with "(NNN)" (the first number 001..999 not listed).
void timImport_Timer(mainwindow::frmTop& top);

// Offers a file to the import: gImportFile becomes the path when it names an existing file whose
// extension is CSV or TXT (letter case ignored), or another extension but ERD when the user answers
// Yes to importing it as text; else "". A set gImportFile arms timImport (1 ms). A path that names
// no ordinary file (a folder, a named pipe, a device) is refused with a warning saying so.
void armImport(mainwindow::frmTop& top, const std::string& path);

}  // namespace profiles
