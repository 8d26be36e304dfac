#pragma once
// The four profile tool windows of the Tools menu: merge onto a base, height shift, start/end
// reversal and cut-out. Each offers the profiles of gToolProfiles in its list, derives one new
// profile per selected profile, registers the new files in one call and offers the new profiles
// in its own list at once, so they can be processed further in the same window.
#include "core/erd_file.h"
#include "mainwindow/controls.h"
#include "profiles/profile_tool_computations.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace mainwindow {
class frmTop;
struct typToolProfile;
}  // namespace mainwindow

namespace profiles {

// What a tool makes of one selected profile: write it (with the suffix of its new name) or skip it;
// a profile skipped with a reason is named with it in the box at the end of the run.
struct ToolOutcome {
  bool write = false;
  std::string suffix;
  std::string reason;
};

// The frame the four windows share: the list of offered profiles, the register and cancel
// buttons, and the run loop.
class frmProfileTool : public QDialog {
  Q_OBJECT
 public:
  QGroupBox* fraProfile = nullptr;
  QListWidget* lstProfile = nullptr;
  QPushButton* cmdProfile登録 = nullptr;
  QPushButton* cmdCancel = nullptr;

  void lstProfile_Click();
  void cmdProfile登録_Click();
  void cmdCancel_Click();

 protected:
  // The frame's controls at their twip geometry (the list frame at `listFrame`, the buttons below it).
  frmProfileTool(mainwindow::frmTop& top, const char* name, const char* title, double width, double height,
                 mainwindow::Twips listFrame, double buttonTop, QWidget* parent);

  // The load steps of the frame: register button disabled and captioned, list filled, window centred.
  void loadFrame();

  // The window's input check; false after its warning (nothing runs).
  virtual bool checkInput() { return true; }
  // Work done once before the profiles of a run (the merge reads its base); false stops the run.
  virtual bool prepareRun() { return true; }
  // Computes the new profile of one selected entry into `header`, a copy of the entry's header.
  virtual ToolOutcome computeProfile(const std::string& name, const mainwindow::typToolProfile& source,
                                     core::typERDHeader& header) = 0;

  // An input warning titled "Error"; then the box gets the focus with its whole text selected.
  static void warnInput(const std::string& text, QWidget* box);
  // A KP inside a profile that no point reached: the profile is skipped with this reason.
  static ToolOutcome kpNotReached();

 private:
  void runTool();
  // Writes one new profile and keeps the list and gToolProfiles in step; false when its name cannot
  // name a file (it is skipped after a warning).
  bool writeNewProfile(const std::string& newName, core::typERDHeader&& header, std::vector<std::string>& paths);

  mainwindow::frmTop& top_;
  bool running_ = false;  // a run lets window events run; a second press meanwhile is ignored
};

// Start/end reversal: " プロファイルの反転".
class frmTools_始終点逆転 : public frmProfileTool {
 public:
  explicit frmTools_始終点逆転(mainwindow::frmTop& top, QWidget* parent = nullptr);

 protected:
  ToolOutcome computeProfile(const std::string& name, const mainwindow::typToolProfile& source,
                             core::typERDHeader& header) override;
};

// Height shift: " プロファイルの高さシフト".
class frmTools_高さシフト : public frmProfileTool {
 public:
  explicit frmTools_高さシフト(mainwindow::frmTop& top, QWidget* parent = nullptr);

  mainwindow::ControlArray<QRadioButton> opt調整位置{"opt調整位置"};  // 始点, 終点, 指定KP
  QLineEdit* txtKP = nullptr;
  QLabel* lblKP = nullptr;
  QLineEdit* txt高さ = nullptr;

  void opt調整位置_Click(int index);

 protected:
  bool checkInput() override;
  ToolOutcome computeProfile(const std::string& name, const mainwindow::typToolProfile& source,
                             core::typERDHeader& header) override;

 private:
  ShiftMode mode() const;
};

// Merge onto a base profile or a base CSV file: " プロファイル合成".
class frmTools_プロファイル合成 : public frmProfileTool {
 public:
  explicit frmTools_プロファイル合成(mainwindow::frmTop& top, QWidget* parent = nullptr);

  mainwindow::ControlArray<QRadioButton> opt基準Prof{"opt基準Prof"};  // ERD, CSV
  QComboBox* cbo基準プロファイル = nullptr;
  QLineEdit* txtFileName = nullptr;
  QPushButton* cmd参照 = nullptr;
  QCheckBox* chkヘッダー見出し = nullptr;
  mainwindow::ControlArray<QComboBox> cboCSV単位{"cboCSV単位"};  // distance unit, height unit
  QLabel* lbl_データ指定 = nullptr;

  void opt基準Prof_Click(int index);
  void cmd参照_Click();

 protected:
  bool checkInput() override;
  bool prepareRun() override;
  ToolOutcome computeProfile(const std::string& name, const mainwindow::typToolProfile& source,
                             core::typERDHeader& header) override;

 private:
  bool csvState() const;
  bool readCsvBase(std::vector<MergePoint>& points);

  MergeBase base_;
  std::string baseName_;
};

// Cut-out by KP, point count or length: " プロファイル切出し".
class frmTools_プロファイル切出し : public frmProfileTool {
 public:
  explicit frmTools_プロファイル切出し(mainwindow::frmTop& top, QWidget* parent = nullptr);

  mainwindow::ControlArray<QRadioButton> opt位置指定{"opt位置指定"};  // KP指定, データ指定
  mainwindow::ControlArray<QLineEdit> txtKP指定{"txtKP指定"};
  mainwindow::ControlArray<QLabel> lbl_KP指定{"lbl_KP指定"};
  mainwindow::ControlArray<QComboBox> cboデータ指定{"cboデータ指定"};  // unit, reference end
  mainwindow::ControlArray<QLineEdit> txtデータ指定{"txtデータ指定"};
  mainwindow::ControlArray<QLabel> lbl_データ指定{"lbl_データ指定"};
  mainwindow::ControlArray<QRadioButton> opt不足データ処理{"opt不足データ処理"};

  void opt位置指定_Click(int index);
  void cboデータ指定_Click(int index);

 protected:
  bool checkInput() override;
  ToolOutcome computeProfile(const std::string& name, const mainwindow::typToolProfile& source,
                             core::typERDHeader& header) override;

 private:
  bool kpState() const;
  FillMode fillMode() const;
};

// Opens the tool windows from the Tools menu (indexes 0 to 3); other indexes go to the routine
// installed before.
void installProfileTools(mainwindow::frmTop& top);

}  // namespace profiles
