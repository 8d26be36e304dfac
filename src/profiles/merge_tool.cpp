/*
 * Dialog of the profile tool that merges each processed profile with a base profile. The base
 * comes either from a loaded tool profile or from a CSV file of distance and height columns. The
 * option buttons switch which controls are enabled, and checkInput validates only the CSV path.
 * prepareRun reads the base into points, checks them through prepareBase, and keeps the result in
 * base_ with its name in baseName_. computeProfile then merges that base into the header it is
 * given, so prepareRun has to succeed before computeProfile is called.
 */
#include "core/file_paths.h"
#include "core/text_routines.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/tool_inputs.h"
#include "platform/file_dialog.h"
#include "platform/qt/form_routines.h"
#include "platform/text_file.h"
#include "platform/working_directory.h"
#include "profiles/profile_tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace profiles {
namespace {

using mainwindow::gToolProfiles;

// Entries are pairs of caption and pattern, separated by '|'.
const char* const kCsvFilter = "ログ・ファイル (*.csv)|*.csv|CSVファイル (*.csv)|*.csv|全てのファイル (*.*)|*.*";

std::string csvPath(const QLineEdit* box) { return core::Trim(box->text().toStdString()); }

}  // namespace

frmTools_プロファイル合成::frmTools_プロファイル合成(mainwindow::frmTop& top, QWidget* parent)
    : frmProfileTool(top, "frmTools_プロファイル合成", " プロファイル合成", 9600, 5235, {120, 120, 3960, 4320}, 4560,
                     parent) {
  using namespace mainwindow;
  QGroupBox* frame = makeFrame(this, QStringLiteral("fra基準プロファイル"), QStringLiteral("基準プロファイル"),
                               {4200, 120, 5280, 4320});
  const char* captions[] = {"ERD", "CSV"};
  const double optionTops[] = {360, 1200};
  for (int i = 0; i < 2; ++i) {
    QRadioButton* option =
        member(opt基準Prof, i, makeOption(frame, {}, QString::fromUtf8(captions[i]), {240, optionTops[i], 1200, 300}));
    connect(option, &QRadioButton::clicked, this, [this, i] { opt基準Prof_Click(i); });
  }
  cbo基準プロファイル = makeCombo(frame, QStringLiteral("cbo基準プロファイル"), {600, 720, 4440, 315});
  txtFileName = makeText(frame, QStringLiteral("txtFileName"), {600, 1560, 3360, 315});
  cmd参照 = makeButton(frame, QStringLiteral("cmd参照"), QStringLiteral("参照 .."), {4080, 1530, 960, 375});
  chkヘッダー見出し = makeCheck(frame, QStringLiteral("chkヘッダー見出し"),
                                QStringLiteral("先頭行をデータの見出しとして使用する"), {600, 2040, 4440, 300});
  lbl_データ指定 = makeLabel(frame, QStringLiteral("lbl_データ指定"),
                             QStringLiteral("単位　　　距離　　　　　　　高さ"), {600, 2520, 4440, 255});
  for (int i = 0; i < 2; ++i) {
    QComboBox* unit = member(cboCSV単位, i, makeCombo(frame, {}, {1320.0 + 1800 * i, 2820, 1200, 315}));
    // The index chosen here is what distanceFactor and heightFactor receive in readCsvBase: 0 km,
    // 1 m, 2 mm.
    unit->addItems({QStringLiteral("km"), QStringLiteral("m"), QStringLiteral("mm")});
  }
  selectAllOnFocus(txtFileName);
  connect(cmd参照, &QPushButton::clicked, this, [this] { cmd参照_Click(); });

  opt基準Prof[0]->setChecked(true);
  // setChecked emits no clicked signal, so the handler runs directly to enable the ERD choice and
  // disable the CSV controls.
  opt基準Prof_Click(0);
  cboCSV単位[0]->setCurrentIndex(0);
  // Default units: distance in km, height in mm.
  cboCSV単位[1]->setCurrentIndex(2);
  cbo基準プロファイル->clear();
  // gToolProfiles is read 1-based, so combo entry i shows Items[i + 1]; prepareRun relies on the
  // same offset.
  for (int i = 1; i <= gToolProfiles.Count; ++i)
    cbo基準プロファイル->addItem(
        QString::fromStdString(core::flGetFileNameNonExt(gToolProfiles.Items[static_cast<size_t>(i)].Name)));
  if (cbo基準プロファイル->count() > 0) cbo基準プロファイル->setCurrentIndex(0);
  loadFrame();
}

bool frmTools_プロファイル合成::csvState() const { return opt基準Prof[1]->isChecked(); }

void frmTools_プロファイル合成::opt基準Prof_Click(int index) {
  const bool csv = index == 1;
  cbo基準プロファイル->setEnabled(!csv);
  for (QWidget* w : std::initializer_list<QWidget*>{txtFileName, cmd参照, lbl_データ指定, cboCSV単位[0], cboCSV単位[1],
                                                    chkヘッダー見出し})
    w->setEnabled(csv);
  if (csv) platform::uSetFocus(txtFileName);
}

void frmTools_プロファイル合成::cmd参照_Click() {
  const platform::WorkingDirectoryGuard folder;
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Open;
  request.filter = kCsvFilter;
  request.filterIndex = 1;
  const platform::FileDialogResult result = platform::fileDialog(request);
  if (result.cancelled()) return;
  // A dialog that is not cancelled is taken to hold at least one path.
  txtFileName->setText(QString::fromStdString(result.paths.front()));
  platform::uTextSelectAll(txtFileName);
}

bool frmTools_プロファイル合成::checkInput() {
  // The ERD base needs no check here; a missing combo choice is caught in prepareRun.
  if (!csvState()) return true;
  const std::string path = csvPath(txtFileName);
  if (path.empty()) return warnInput("CSVデータが指定されていません。", txtFileName), false;
  if (!core::flSearchPath(path)) return warnInput("指定されたファイルが見つかりません。", txtFileName), false;
  return true;
}

bool frmTools_プロファイル合成::readCsvBase(std::vector<MergePoint>& points) {
  const std::string path = csvPath(txtFileName);
  std::string bytes;
  if (!platform::readWholeFile(core::nativePath(path), bytes)) {
    warnInput("CSVデータを読み込めませんでした。\nファイル名：" + path + "\n\n確認してください。", txtFileName);
    return false;
  }
  const CsvBaseResult csv =
      parseBaseCsv(platform::splitCp932Lines(bytes), chkヘッダー見出し->isChecked(),
                   distanceFactor(cboCSV単位[0]->currentIndex()), heightFactor(cboCSV単位[1]->currentIndex()));
  // A positive badLine names a line with an item that is not a number, and it stops the run with
  // that line in the warning.
  if (csv.badLine > 0) {
    warnInput("CSVデータに数値ではない項目があります。\n行：" + std::to_string(csv.badLine) + "\nファイル名：" + path +
                  "\n\n確認してください。",
              txtFileName);
    return false;
  }
  points = csv.points;
  return true;
}

bool frmTools_プロファイル合成::prepareRun() {
  std::vector<MergePoint> points;
  // box is the control the warnings below point at: the file name box for CSV, the combo for ERD.
  QWidget* box = txtFileName;
  if (csvState()) {
    if (!readCsvBase(points)) return false;
    baseName_ = core::flGetFileNameNonExt(csvPath(txtFileName));
  } else {
    const int index = cbo基準プロファイル->currentIndex();
    // No combo choice, or one beyond the loaded profiles, stops the run without a message.
    if (index < 0 || index + 1 > gToolProfiles.Count) return false;
    points = profilePoints(gToolProfiles.Items[static_cast<size_t>(index) + 1].Header);
    baseName_ = cbo基準プロファイル->currentText().toStdString();
    box = cbo基準プロファイル;
  }
  double sameKP = 0.0;
  // prepareBase takes the points and fills base_; on a repeated KP it also sets sameKP to that KP
  // for the warning.
  switch (prepareBase(std::move(points), base_, sameKP)) {
    case BaseProblem::None:
      return true;
    case BaseProblem::TooFewPoints:
      warnInput("基準プロファイルのデータが2点未満のため合成できません。\n基準プロファイル：" + baseName_ +
                    "\n\n確認してください。",
                box);
      return false;
    case BaseProblem::SameKP:
      warnInput("基準プロファイルに同じKPのデータが複数あります。\nKP：" + core::uFormatTrimZero(sameKP) +
                    "\n基準プロファイル：" + baseName_ + "\n\n確認してください。",
                box);
      return false;
  }
  // Reached only for a BaseProblem value that the switch does not list.
  return false;
}

ToolOutcome frmTools_プロファイル合成::computeProfile(const std::string&, const mainwindow::typToolProfile&,
                                                      core::typERDHeader& header) {
  mergeProfile(header, base_);
  // The suffix names the base: a base named "A" gives "_A_合成".
  return {true, "_" + baseName_ + "_合成", {}};
}

}  // namespace profiles
