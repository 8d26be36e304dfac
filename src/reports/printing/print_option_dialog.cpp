/*
 * Edits the print options in a modal dialog. working_ is the option set the dialog stands for, and
 * backup_ is the last state loaded or saved. ShowPrintoption fills the controls from working_,
 * GetPrintoption reads them into a scratch record, and IsPrintoptionChanged compares that record
 * with backup_ to decide whether to ask about saving. A save writes a .prt file, updates working_,
 * backup_ and core::gPrintOption together, and sets gDialogCancel to 0. OK applies the shown
 * values to gPrintOption with or without a file. Every close passes through closeEvent, which can
 * keep the dialog open.
 */
#include "reports/printing/print_option_dialog.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/dialog_results.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "platform/working_directory.h"
#include "reports/printing/print_option_file.h"

#include <QCloseEvent>

namespace reports {
namespace {

using mainwindow::member;
using mainwindow::Twips;

// The section and key under which the folder last used by the file dialogs is remembered.
const char* const kFolderSection = "CommonDialogPath";
const char* const kFolderKey = "プリントオプション読込みフォルダ";
// Pairs of description and pattern separated by bars: print-option files, then all files.
const char* const kFilter = "プリントオプション (*.prt)|*.prt|すべてのファイル (*.*)|*.*";
const QString kNewCaption = QStringLiteral(" プリンターオプション : [ 新規作成 ]");
constexpr int kWhite = 0xFFFFFF;
constexpr int kMagenta = 0xFF00FF;
constexpr int kGreen = 0x00FF00;

// A number as the file keeps it: five decimals, no negative zero.
std::string fileText(double value) {
  // For example, -0.0000001 formats as "-0.00000" and is kept as "0.00000".
  std::string text = core::FormatNumber(value, "0.00000");
  if (text == "-0.00000") text.erase(0, 1);
  return text;
}

// A stored number in its box: the file's five decimals without trailing zeros; empty when unset.
QString boxText(double value) {
  // kUnset shows as an empty box.
  if (value == core::kUnset) return {};
  std::string text = fileText(value);
  // Trailing zeros go first, then a bare point. 12.50000 becomes "12.5", 3.00000 becomes "3", and
  // 0.00000 becomes "0" because the search stops at the point.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return QString::fromStdString(text);
}

std::string trimmed(const QString& text) { return core::Trim(text.toStdString()); }

// The folder the file dialogs start in: the last print-option folder, or the program folder.
std::string startFolder() {
  const std::string folder = core::Read前回値(kFolderSection, kFolderKey);
  // A remembered folder that no longer exists falls back to the program folder.
  return !folder.empty() && core::DirCheck(folder) ? folder : core::gAppPath;
}

platform::FileDialogRequest fileRequest(platform::FileDialogRequest::Kind kind) {
  platform::FileDialogRequest request;
  request.kind = kind;
  request.initialFolder = startFolder();
  request.filter = kFilter;
  request.filterIndex = 1;
  // The dialog is asked for no overwrite prompt.
  request.overwritePrompt = false;
  return request;
}

}  // namespace

frmPrinOption::frmPrinOption(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrinOption"));
  setWindowTitle(QStringLiteral(" プリンターオプション"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The size is given in twips and converted to pixels.
  setFixedSize(mainwindow::toPixels(9000), mainwindow::toPixels(9900));
  // Controls are built before the options are loaded, since ShowPrintoption writes into them.
  buildControls();

  // Form_Load
  working_ = core::gPrintOption;
  // backup_ starts equal to working_, so an untouched dialog counts as unchanged.
  backup_ = working_;
  // At 1 the dialog ends as Rejected unless a save sets it to 0.
  mainwindow::gDialogCancel = 1;
  // Clearing first supplies the state ShowPrintoption does not rewrite: disabled save buttons when
  // the options have no file name.
  ClearPrintoptionControls();
  ShowPrintoption();
  platform::uFormCenter(this);
}

void frmPrinOption::buildControls() {
  const auto label = [](QWidget* parent, const QString& caption, Twips g) {
    return mainwindow::makeLabel(parent, {}, caption, g);
  };
  const auto box = [](QWidget* parent, Twips g) {
    QLineEdit* b = mainwindow::makeText(parent, {}, g);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mainwindow::selectAllOnFocus(b);
    return b;
  };
  const auto colourButton = [](QWidget* parent, Twips g) {
    QPushButton* b = mainwindow::makeButton(parent, {}, {}, g);
    b->setAutoDefault(false);
    return b;
  };

  // Button index i is the case handled in cmdProject_Click: new, open, overwrite, then save as.
  const char* const commands[] = {"新規作成", "開く", "上書保存", "別名保存"};
  for (int i = 0; i < 4; ++i) {
    QPushButton* b =
        member(cmdProject, i,
               mainwindow::makeButton(this, {}, QString::fromUtf8(commands[i]), {120.0 + 1560 * i, 120, 1500, 420}));
    // Not auto-default, so Enter goes to the default OK button rather than to the focused command.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, i] { cmdProject_Click(i); });
  }
  lblFileName = mainwindow::makeLabel(this, QStringLiteral("lblFileName"), {}, {120, 660, 8760, 315});
  lblFileName->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  QGroupBox* scales = mainwindow::makeFrame(this, {}, QStringLiteral("グラフスケール"), {120, 1080, 8760, 3300});
  const auto scalePair = [&](const QString& title, double top, int first) {
    label(scales, title, {240, top, 4000, 300});
    label(scales, QStringLiteral("縦軸最小値"), {480, top + 330, 1200, 300});
    // txtScale 0 and 1 are the profile graph's minimum and maximum, and 2 and 3 the IRI graph's.
    // This matches the order ShowPrintoption and GetPrintoption use.
    member(txtScale, first, box(scales, {1700, top + 300, 1200, 315}));
    label(scales, QStringLiteral("縦軸最大値"), {3240, top + 330, 1200, 300});
    member(txtScale, first + 1, box(scales, {4460, top + 300, 1200, 315}));
  };
  scalePair(QStringLiteral("【プロファイル図】"), 300, 0);
  scalePair(QStringLiteral("【ＩＲＩ図】"), 1000, 2);
  label(scales, QStringLiteral("【バンド別プロファイル図】"), {240, 1700, 4000, 300});
  for (int i = 0; i < 9; ++i) {
    // Nine boxes fill a three-column grid. Index 4 lands in column 1, row 1, at left 3080 and top
    // 2430.
    const double left = 240.0 + 2840 * (i % 3), top = 2030.0 + 400 * (i / 3);
    label(scales, QStringLiteral("%1 Octave 縦軸最大値").arg(i + 1), {left, top + 30, 1800, 300});
    member(txt_バンド別, i, box(scales, {left + 1800, top, 900, 315}));
  }

  QGroupBox* headers = mainwindow::makeFrame(this, {}, QStringLiteral("【ヘッダー】"), {120, 4500, 8760, 1260});
  const char* const sides[] = {"左", "中央", "右・上", "右・下"};
  for (int i = 0; i < 4; ++i) {
    const double left = 240.0 + 4320 * (i % 2), top = 300.0 + 450 * (i / 2);
    label(headers, QString::fromUtf8(sides[i]), {left, top + 30, 780, 300});
    // Header boxes are left-aligned, unlike the right-aligned number boxes. In order they are
    // left, centre, right top and right bottom, stored in HeaderText 1..4.
    member(txtHeader, i, box(headers, {left + 780, top, 3300, 315}))->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

  QGroupBox* colours = mainwindow::makeFrame(this, {}, QStringLiteral("【表示色オプション】"), {120, 5880, 8760, 2460});
  label(colours, QStringLiteral("低減ライン値の表示色"), {240, 330, 2700, 300});
  // cmd補修予測色 0 and 1 carry ReductionLineColor 1 and 2 as their background colours.
  member(cmd補修予測色, 0, colourButton(colours, {2940, 300, 600, 315}));
  label(colours, QStringLiteral("低減ライン値適用後のグラフ表示色"), {3780, 330, 3600, 300});
  member(cmd補修予測色, 1, colourButton(colours, {7440, 300, 600, 315}));
  for (int i = 0; i < 9; ++i) {
    const double left = 240.0 + 2840 * (i % 3), top = 800.0 + 400 * (i / 3);
    label(colours, QStringLiteral("%1 Octave 背景色").arg(i + 1), {left, top + 30, 1800, 300});
    member(cmdOctBackColor, i, colourButton(colours, {left + 1800, top, 600, 315}));
  }
  for (int i = 0; i < 2; ++i) {
    QLabel* link = member(
        lbl_初期値, i,
        label(colours,
              i == 0 ? QStringLiteral("Octave背景色を 初期値に戻す") : QStringLiteral("Octave背景色を 無し(白)にする"),
              {240.0 + 4320 * i, 2040, 3600, 300}));
    link->setStyleSheet(QStringLiteral("QLabel { color: #0000ff; text-decoration: underline; }"));
    // Link 0 loads the default band colours; link 1 turns the band buttons white.
    mainwindow::onLabelClick(link, [this, i] { lbl_初期値_Click(i); });
  }
  for (int i = 0; i < 2; ++i)
    connect(cmd補修予測色[i], &QPushButton::clicked, this, [this, i] { cmd補修予測色_Click(i); });
  for (int i = 0; i < 9; ++i)
    connect(cmdOctBackColor[i], &QPushButton::clicked, this, [this, i] { cmdOctBackColor_Click(i); });

  QGroupBox* layout = mainwindow::makeFrame(this, {}, QStringLiteral("【レイアウト】"), {120, 8460, 8760, 720});
  chkLatout = mainwindow::makeCheck(layout, QStringLiteral("chkLatout"), QStringLiteral("右に統計値を印刷する"),
                                    {240, 300, 4000, 315});

  cmdOK = mainwindow::makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("適用"), {5460, 9300, 1650, 420});
  cmdCancel =
      mainwindow::makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("キャンセル"), {7230, 9300, 1650, 420});
  // Enter presses 適用.
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmPrinOption::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPrinOption::cmdCancel_Click);
}

void frmPrinOption::ClearPrintoptionControls() {
  lblFileName->clear();
  // Every box in the three box groups is emptied, whatever its index.
  for (auto* boxes : {&txtScale, &txt_バンド別, &txtHeader})
    for (int i : boxes->indexes()) (*boxes)[i]->clear();
  // These are display defaults only: magenta and green for the two reduction-line colours and
  // white for every octave background. working_ is left unchanged.
  mainwindow::setBackColor(cmd補修予測色[0], kMagenta);
  mainwindow::setBackColor(cmd補修予測色[1], kGreen);
  for (int i = 0; i < 9; ++i) mainwindow::setBackColor(cmdOctBackColor[i], kWhite);
  chkLatout->setChecked(false);
  // Overwrite and save-as are offered only once the options have a file name.
  cmdProject[2]->setEnabled(false);
  cmdProject[3]->setEnabled(false);
  setWindowTitle(kNewCaption);
}

void frmPrinOption::ShowPrintoption() {
  const core::typPrintOption& o = working_;
  lblFileName->setText(QString::fromStdString(o.FileName));
  const double scales[] = {o.ProfileScaleMin, o.ProfileScaleMax, o.IRIScaleMin, o.IRIScaleMax};
  for (int i = 0; i < 4; ++i) txtScale[i]->setText(boxText(scales[i]));
  for (int i = 0; i < 9; ++i) {
    // The record's arrays are 1-based and the controls 0-based, so box i shows element i + 1.
    txt_バンド別[i]->setText(boxText(o.OctaveScaleMax[static_cast<size_t>(i + 1)]));
    mainwindow::setBackColor(cmdOctBackColor[i],
                             static_cast<std::uint32_t>(o.OctaveBackColor[static_cast<size_t>(i + 1)]));
  }
  for (int i = 0; i < 4; ++i) txtHeader[i]->setText(QString::fromStdString(o.HeaderText[static_cast<size_t>(i + 1)]));
  for (int i = 0; i < 2; ++i)
    mainwindow::setBackColor(cmd補修予測色[i],
                             static_cast<std::uint32_t>(o.ReductionLineColor[static_cast<size_t>(i + 1)]));
  chkLatout->setChecked(o.PrintStatistics != 0);
  // Buttons are enabled here only when there is a file name; with none they keep the state left by
  // ClearPrintoptionControls.
  if (!o.FileName.empty()) {
    setWindowTitle(
        QStringLiteral(" プリンターオプション : [ %1 ]").arg(QString::fromStdString(core::flGetFileName(o.FileName))));
    cmdProject[2]->setEnabled(true);
    cmdProject[3]->setEnabled(true);
  } else {
    setWindowTitle(kNewCaption);
  }
}

void frmPrinOption::GetPrintoption(core::typPrintOption& r) const {
  // The file name is taken from the label as shown.
  r.FileName = trimmed(lblFileName->text());
  r.ProfileScaleMin = mainwindow::boxValue(txtScale[0]);
  r.ProfileScaleMax = mainwindow::boxValue(txtScale[1]);
  r.IRIScaleMin = mainwindow::boxValue(txtScale[2]);
  r.IRIScaleMax = mainwindow::boxValue(txtScale[3]);
  for (int i = 0; i < 9; ++i) {
    r.OctaveScaleMax[static_cast<size_t>(i + 1)] = mainwindow::boxValue(txt_バンド別[i]);
    // Colours are read from the buttons' backgrounds, so each colour is whatever its button last
    // showed.
    r.OctaveBackColor[static_cast<size_t>(i + 1)] = static_cast<int>(mainwindow::backColor(cmdOctBackColor[i]));
  }
  for (int i = 0; i < 4; ++i) r.HeaderText[static_cast<size_t>(i + 1)] = trimmed(txtHeader[i]->text());
  for (int i = 0; i < 2; ++i)
    r.ReductionLineColor[static_cast<size_t>(i + 1)] = static_cast<int>(mainwindow::backColor(cmd補修予測色[i]));
  r.PrintStatistics = chkLatout->isChecked() ? 1 : 0;
}

// Numbers are compared as the file would write them, so 1.000001 and 1.0, both "1.00000", count as
// equal. The file name is not compared.
bool frmPrinOption::IsPrintoptionChanged(const core::typPrintOption& a, const core::typPrintOption& b) {
  const auto differ = [](double x, double y) { return fileText(x) != fileText(y); };
  if (differ(a.ProfileScaleMin, b.ProfileScaleMin) || differ(a.ProfileScaleMax, b.ProfileScaleMax) ||
      differ(a.IRIScaleMin, b.IRIScaleMin) || differ(a.IRIScaleMax, b.IRIScaleMax))
    return true;
  for (size_t i = 1; i <= 9; ++i)
    if (differ(a.OctaveScaleMax[i], b.OctaveScaleMax[i]) || a.OctaveBackColor[i] != b.OctaveBackColor[i]) return true;
  for (size_t i = 1; i <= 4; ++i)
    if (a.HeaderText[i] != b.HeaderText[i]) return true;
  for (size_t i = 1; i <= 2; ++i)
    if (a.ReductionLineColor[i] != b.ReductionLineColor[i]) return true;
  // The check box shows any non-zero value as printing the statistics.
  return (a.PrintStatistics != 0) != (b.PrintStatistics != 0);
}

void frmPrinOption::showFileName(const std::string& caption) {
  // Called once the options have a file: both save buttons are enabled and the caption names the
  // file.
  cmdProject[2]->setEnabled(true);
  cmdProject[3]->setEnabled(true);
  lblFileName->setText(QString::fromStdString(working_.FileName));
  setWindowTitle(QString::fromStdString(caption + " : [ " + core::flGetFileName(working_.FileName) + " ]"));
}

frmPrinOption::SaveOutcome frmPrinOption::SavePrintoption(const core::typPrintOption& values,
                                                          const std::string& fileName, bool withMessage,
                                                          const std::string& routineName) {
  core::typPrintOption saved = values;
  saved.FileName = fileName;
  try {
    // No name, or a name flSearchPath does not find, leads to the save dialog. Cancelling there
    // returns Cancelled with nothing changed.
    if (fileName.empty() || !core::flSearchPath(fileName)) {
      const platform::FileDialogResult chosen =
          platform::fileDialog(fileRequest(platform::FileDialogRequest::Kind::Save));
      if (chosen.cancelled()) return SaveOutcome::Cancelled;
      saved.FileName = chosen.paths.front();
      // The chosen folder is remembered for the next dialog.
      core::Write前回値(kFolderSection, kFolderKey, core::flGetPathName(saved.FileName));
    }
    WritePrintoption(saved.FileName, saved);
  } catch (const std::exception& error) {
    core::ShowErrorBox(routineName, core::errorDescription(error));
    return SaveOutcome::Failed;
  }
  // All three copies take the saved values, file name included, so the shown values now count as
  // unchanged.
  working_ = saved;
  backup_ = saved;
  core::gPrintOption = saved;
  if (withMessage)
    platform::msgBox("プリンター設定ファイルを保存しました。", platform::Buttons::OK, platform::Icon::Information,
                     "確認");
  showFileName("プリンターオプション");
  // A save makes the dialog end as Accepted unless OK later resets the flag.
  mainwindow::gDialogCancel = 0;
  return SaveOutcome::Saved;
}

bool frmPrinOption::saveChangesFirst(const core::typPrintOption& shown, const std::string& routineName) {
  // Unchanged values go ahead without a question.
  if (!IsPrintoptionChanged(shown, backup_)) return true;
  const platform::Answer answer = platform::msgBox("データが変更されています。保存しますか？",
                                                   platform::Buttons::YesNoCancel, platform::Icon::Exclamation, "確認");
  if (answer == platform::Answer::Cancel) return false;
  if (answer == platform::Answer::No) return true;
  // Yes saves to the current file, or through the save dialog when there is none. Going ahead
  // needs the save to succeed, so a cancelled or failed save stops the caller.
  return SavePrintoption(shown, working_.FileName, false, routineName) == SaveOutcome::Saved;
}

void frmPrinOption::cmdProject_Click(int index) {
  platform::WorkingDirectoryGuard directory;
  try {
    core::typPrintOption shown;
    // The shown values are read before any branch, so each case works on what is on screen.
    GetPrintoption(shown);
    switch (index) {
      case 0:
        if (!saveChangesFirst(shown, "cmdProject_Click")) return;
        core::ClearPrintoption(working_);
        // backup_ takes the cleared record as the reference for later change checks.
        backup_ = working_;
        ClearPrintoptionControls();
        break;
      case 1: {
        if (!saveChangesFirst(shown, "cmdProject_Click")) return;
        const platform::FileDialogResult chosen =
            platform::fileDialog(fileRequest(platform::FileDialogRequest::Kind::Open));
        if (chosen.cancelled()) return;
        const std::string path = chosen.paths.front();
        core::Write前回値(kFolderSection, kFolderKey, core::flGetPathName(path));
        // Read into a scratch copy so that a file that fails half-way changes nothing on display.
        core::typPrintOption read = working_;
        // A file that cannot be read ends the command, with working_ and the display as before.
        if (!ReadPrintoption(path, read)) return;
        // The record keeps the path it was read from as its file name.
        read.FileName = path;
        working_ = read;
        backup_ = read;
        ShowPrintoption();
        showFileName(" プリンターオプション");
        break;
      }
      case 2:
        // Overwrites the current file, or asks for one when the options have no file name yet.
        SavePrintoption(shown, working_.FileName, true, "cmdProject_Click");
        break;
      case 3:
        // An empty name always leads to the save dialog.
        SavePrintoption(shown, std::string(), true, "cmdProject_Click");
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    core::ShowErrorBox("cmdProject_Click", core::errorDescription(error));
  }
}

void frmPrinOption::cmdOK_Click() {
  // Reset so that the dialog ends as Accepted only when this OK saves; a save made earlier in the
  // session does not count.
  mainwindow::gDialogCancel = 1;
  core::typPrintOption shown;
  GetPrintoption(shown);
  bool saved = false;
  // Only changed values are written, to the current file or through the save dialog.
  if (IsPrintoptionChanged(shown, backup_))
    saved = SavePrintoption(shown, working_.FileName, false, "cmdOK_Click") == SaveOutcome::Saved;
  // Applied whether or not a file took the values; a saved set also carries its file's name.
  if (!saved) {
    // Unsaved values keep the current file name and become working_.
    shown.FileName = working_.FileName;
    working_ = shown;
  }
  core::gPrintOption = working_;
  // close() runs closeEvent, which asks again about any values that differ from backup_.
  close();
}

void frmPrinOption::cmdCancel_Click() { close(); }

// Escape and other rejections go through close(), so they meet the same unsaved-changes question
// as the title-bar button.
void frmPrinOption::reject() { close(); }

bool frmPrinOption::Form_QueryUnload() {
  core::typPrintOption shown;
  GetPrintoption(shown);
  return saveChangesFirst(shown, "Form_QueryUnload");
}

void frmPrinOption::closeEvent(QCloseEvent* event) {
  // A Cancel in the question, or a save that does not succeed, ignores the event and keeps the
  // dialog open.
  if (!Form_QueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
  // The result follows gDialogCancel: Accepted only after a save set it to 0.
  done(mainwindow::gDialogCancel == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void frmPrinOption::selectColor(QPushButton* button) {
  const std::uint32_t current = mainwindow::backColor(button);
  try {
    // An empty result from the colour dialog means no colour was chosen, and the button keeps its
    // colour.
    if (const std::optional<std::uint32_t> chosen = platform::colorDialog(current))
      mainwindow::setBackColor(button, *chosen);
  } catch (const std::exception&) {
    // A failing colour dialog keeps the colour, as cancelling it does.
  }
}

void frmPrinOption::cmd補修予測色_Click(int index) { selectColor(cmd補修予測色[index]); }

void frmPrinOption::cmdOctBackColor_Click(int index) { selectColor(cmdOctBackColor[index]); }

void frmPrinOption::lbl_初期値_Click(int index) {
  if (index == 0) {
    if (!mainwindow::confirm("Octave背景色に規定値を読み込み適用します。")) return;
    for (int band = 1; band <= 9; ++band) {
      // The default colours are written into working_ as well as onto the buttons.
      working_.OctaveBackColor[static_cast<size_t>(band)] = core::gDefBand.Color[static_cast<size_t>(band)];
      mainwindow::setBackColor(cmdOctBackColor[band - 1],
                               static_cast<std::uint32_t>(core::gDefBand.Color[static_cast<size_t>(band)]));
    }
  } else if (index == 1) {
    if (!mainwindow::confirm("Octave背景色を無し(白)でに適用します。")) return;
    // Only the buttons turn white; working_ takes the white colours when GetPrintoption reads the
    // buttons back.
    for (int band = 1; band <= 9; ++band) mainwindow::setBackColor(cmdOctBackColor[band - 1], kWhite);
  }
}

}  // namespace reports
