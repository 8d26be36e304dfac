#pragma once
// The two profile choice dialogs: up to 50 profiles of the Filter page list chosen for registering
// their filter results as new profiles (with a sample of the proposed name), or for writing them
// to files (with the output format). The choice goes to gProfileChoice, the outcome to
// gDialogCancel (1 cancelled, 0 chosen).
#include "mainwindow/controls.h"
#include "profiles/profile_globals.h"

#include <QDialog>

#include <string>

namespace mainwindow {
class frmTop;
}

namespace profiles {

// The most profiles one choice may hold.
inline constexpr int kMaxChosenProfiles = 50;

// How a filter result registered as a profile is named.
struct RegisteredNameForm {
  std::string processSuffix;  // "_MABP1-11m", "_IRI": follows the profile's name
  std::string processCode;    // "MABP1-11": stands for "$(CUTOFF)$" in a template
  std::string fileTemplate;   // the settings' template, date tokens replaced; empty: the default form
  bool withProcess = true;    // the default form appends the process suffix
  bool withTime = true;       // the default form appends "_" and the time stamp
};

// The name a registered filter result gets: the template with "$(PROFILENAME)$" and "$(CUTOFF)$"
// replaced (letter case ignored), or, without a template, the profile's name followed by the parts
// the form asks for. `timeStamp` is the time formatted YYYYMMDDHHNNSS.
std::string registeredProfileName(const std::string& name, const RegisteredNameForm& form,
                                  const std::string& timeStamp);

// "フィルター対象プロファイル選択": profiles whose filter results are registered.
class frmプロファイル登録 : public QDialog {
 public:
  // Runs Form_Load: the list is the main window's Filter list with its current entry selected, the
  // sample and the two check boxes follow the naming form.
  frmプロファイル登録(mainwindow::frmTop& top, const RegisteredNameForm& form);

  QGroupBox* Frame1 = nullptr;  // "ファイル名"
  QListWidget* lstFilter = nullptr;
  QGroupBox* Frame2 = nullptr;  // "【登録ファイル名サンプル】"
  QLabel* lblSample = nullptr;
  mainwindow::ControlArray<QCheckBox> chk登録種別{"chk登録種別"};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void Form_Load();
  void lstFilter_Click();
  void chk登録種別_Click(int index);
  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  void reject() override;

 private:
  void showSample();
  mainwindow::frmTop& top_;
  RegisteredNameForm form_;
};

// "プロファイル出力": profiles whose filter results are written, and the format.
class frmプロファイル出力 : public QDialog {
 public:
  // Runs Form_Load: the format is the Filter page's, the list as in the register dialog.
  explicit frmプロファイル出力(mainwindow::frmTop& top);

  QGroupBox* Frame1 = nullptr;                                    // "出力形式"
  mainwindow::ControlArray<QRadioButton> optExport{"optExport"};  // 0 "ERD形式", 1 "CSV形式"
  QGroupBox* Frame2 = nullptr;                                    // "ファイル名"
  QListWidget* lstFilter = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void Form_Load();
  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  void reject() override;

 private:
  mainwindow::frmTop& top_;
};

// Show the dialogs modally over the main window.
void showProfileRegisterDialog(mainwindow::frmTop& top, const RegisteredNameForm& form);
void showProfileOutputDialog(mainwindow::frmTop& top);

}  // namespace profiles
