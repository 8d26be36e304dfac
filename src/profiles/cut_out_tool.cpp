/*
 * Runs the profile cut-out dialog: the stretch is chosen either by start and end KP or by a start
 * position and an extent in points or a length unit, and a second frame picks how missing data is
 * filled. checkInput validates the enabled boxes; computeProfile builds a CutRequest from the same
 * trimmed texts, locates it with findCutRange and, when found, returns the request's name part
 * joined to cutOutProfile's result.
 */
#include "core/text_routines.h"
#include "mainwindow/dialog_controls.h"
#include "platform/qt/form_routines.h"
#include "profiles/profile_tools.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace profiles {
namespace {

// Trims the box text; both the checks and computeProfile read the boxes through it, so the value
// that passed the check is the one that gets parsed.
std::string boxText(const QLineEdit* box) { return core::Trim(box->text().toStdString()); }

// The check of one number box: empty, then not numeric, each with its message ("<item> が指定されて
// いません。", "<item> は数値で指定して下さい。").
bool checkNumberBox(QLineEdit* box, const std::string& item, void (*warn)(const std::string&, QWidget*)) {
  const std::string text = boxText(box);
  // The comma operator shows the warning first and then returns false, so the first failing box
  // stops the check.
  if (text.empty()) return warn(item + " が指定されていません。", box), false;
  if (!core::parseNumber(text)) return warn(item + " は数値で指定して下さい。", box), false;
  return true;
}

// Why a stretch that shares no stretch with the profile is skipped: the two ranges that missed each
// other.
std::string outsideReason(const CutRequest& request, const core::typERDHeader& header) {
  const ToolGeometry g = toolGeometry(header);
  return "切り出し範囲がプロファイルの範囲外のため、切り出しませんでした。\n切り出し範囲：" +
         kpRangeText(request.kA, request.kB) + "\nプロファイルの範囲：" + kpRangeText(g.s0, g.lastKP());
}

}  // namespace

frmTools_プロファイル切出し::frmTools_プロファイル切出し(mainwindow::frmTop& top, QWidget* parent)
    : frmProfileTool(top, "frmTools_プロファイル切出し", " プロファイル切出し", 10200, 5715, {120, 120, 3960, 4800},
                     5040, parent) {
  using namespace mainwindow;
  QGroupBox* position = makeFrame(this, QStringLiteral("fra切り出し位置指定"), QStringLiteral("切り出し位置指定"),
                                  {4200, 120, 5880, 3120});
  const char* positionCaptions[] = {"KP指定", "データ指定"};
  for (int i = 0; i < 2; ++i) {
    QRadioButton* option =
        member(opt位置指定, i,
               makeOption(position, {}, QString::fromUtf8(positionCaptions[i]), {240, 360.0 + 900 * i, 1500, 300}));
    // Index 0 is KP mode and 1 is data mode; clicked fires only on user clicks, which is why the
    // constructor calls the handler itself.
    connect(option, &QRadioButton::clicked, this, [this, i] { opt位置指定_Click(i); });
  }
  // KP row: 始点 [box] (KP)  終点 [box] (KP)
  const char* kpCaptions[] = {"始点", "(KP)", "終点", "(KP)"};
  const Twips kpLabels[] = {{600, 780, 480, 255}, {2580, 780, 540, 255}, {3240, 780, 480, 255}, {5220, 780, 540, 255}};
  for (int i = 0; i < 4; ++i)
    member(lbl_KP指定, i, makeLabel(position, {}, QString::fromUtf8(kpCaptions[i]), kpLabels[i]));
  for (int i = 0; i < 2; ++i)
    selectAllOnFocus(member(txtKP指定, i, makeText(position, {}, {1080.0 + 2640 * i, 750, 1440, 315})));

  // Data rows: the note; 単位 [unit]; 位置 [end] から [box] unit より、; [box] unit 切り出し
  const char* dataCaptions[] = {"単位", "位置", "から", "", "より、", "", "切り出し", "※データ反転はされません。"};
  const Twips dataLabels[] = {{600, 1710, 600, 255},  {600, 2190, 600, 255},  {2520, 2190, 480, 255},
                              {4320, 2190, 480, 255}, {4800, 2190, 720, 255}, {4320, 2670, 480, 255},
                              {4800, 2670, 960, 255}, {1800, 1290, 3600, 255}};
  for (int i = 0; i < 8; ++i)
    member(lbl_データ指定, i, makeLabel(position, {}, QString::fromUtf8(dataCaptions[i]), dataLabels[i]));
  // Index 0 counts points; indexes 1 to 3 are lengths, and computeProfile passes the index minus
  // one to distanceFactor, so m (index 2) gives distanceFactor(1).
  QComboBox* unit = member(cboデータ指定, 0, makeCombo(position, {}, {1260, 1680, 1200, 315}));
  unit->addItems({QStringLiteral("個"), QStringLiteral("km"), QStringLiteral("m"), QStringLiteral("mm")});
  QComboBox* end = member(cboデータ指定, 1, makeCombo(position, {}, {1260, 2160, 1200, 315}));
  end->addItems({QStringLiteral("始点"), QStringLiteral("終点")});
  for (int i = 0; i < 2; ++i) {
    // Both combos report changes, but the handler acts only on the unit combo.
    connect(cboデータ指定[i], &QComboBox::currentIndexChanged, this, [this, i] { cboデータ指定_Click(i); });
    selectAllOnFocus(member(txtデータ指定, i, makeText(position, {}, {3060, 2160.0 + 480 * i, 1200, 315})));
  }

  QGroupBox* fill =
      makeFrame(this, QStringLiteral("fra不足データ処理"), QStringLiteral("不足データ処理"), {4200, 3360, 5880, 1560});
  const char* fillCaptions[] = {"行わない", "ゼロ埋め", "始めまたは、終りの値", "反転折り返し"};
  // A two-by-two grid: i % 2 picks the column and i / 2 the row, so option 3 sits at (2760, 840);
  // the option index is the FillMode value that fillMode returns.
  for (int i = 0; i < 4; ++i)
    member(opt不足データ処理, i,
           makeOption(fill, {}, QString::fromUtf8(fillCaptions[i]),
                      {240.0 + 2520 * (i % 2), 360.0 + 480 * (i / 2), 2400, 300}));

  opt位置指定[0]->setChecked(true);
  // setChecked and setCurrentIndex do not emit clicked, and the combo already sat at index 0 when
  // its signal was connected, so the handlers are run by hand to set the enabled states and the
  // unit labels.
  opt位置指定_Click(0);
  cboデータ指定[0]->setCurrentIndex(0);
  cboデータ指定_Click(0);
  cboデータ指定[1]->setCurrentIndex(0);
  opt不足データ処理[0]->setChecked(true);
  loadFrame();
}

bool frmTools_プロファイル切出し::kpState() const { return !opt位置指定[1]->isChecked(); }

FillMode frmTools_プロファイル切出し::fillMode() const {
  // Option 0 is never tested: with none of options 1 to 3 checked, the result is None.
  for (int i = 1; i < 4; ++i)
    if (opt不足データ処理[i]->isChecked()) return static_cast<FillMode>(i);
  return FillMode::None;
}

void frmTools_プロファイル切出し::opt位置指定_Click(int index) {
  // Any index other than 1 enables the KP row and disables every data control; the focus moves
  // only for 0 or 1.
  const bool kp = index != 1;
  for (int i = 0; i < 4; ++i) lbl_KP指定[i]->setEnabled(kp);
  for (int i = 0; i < 8; ++i) lbl_データ指定[i]->setEnabled(!kp);
  for (int i = 0; i < 2; ++i) {
    txtKP指定[i]->setEnabled(kp);
    cboデータ指定[i]->setEnabled(!kp);
    txtデータ指定[i]->setEnabled(!kp);
  }
  if (index == 0) platform::uSetFocus(txtKP指定[0]);
  if (index == 1) platform::uSetFocus(txtデータ指定[0]);
}

void frmTools_プロファイル切出し::cboデータ指定_Click(int index) {
  if (index != 0) return;
  lbl_データ指定[3]->setText(cboデータ指定[0]->currentText());
  lbl_データ指定[5]->setText(cboデータ指定[0]->currentText());
}

bool frmTools_プロファイル切出し::checkInput() {
  if (kpState())
    return checkNumberBox(txtKP指定[0], "KP始点", warnInput) && checkNumberBox(txtKP指定[1], "KP終点", warnInput);
  if (!checkNumberBox(txtデータ指定[0], "開始位置", warnInput) ||
      !checkNumberBox(txtデータ指定[1], "終了位置", warnInput))
    return false;
  // An extent of nothing would put the end before the start and cut a stretch nobody asked for.
  const double extent = core::uCDbl(boxText(txtデータ指定[1]));
  // Points are floored: 0.9 floors to 0 and is refused, while 1.5 floors to 1 and passes. Lengths
  // need a value above zero, and !(extent > 0) refuses NaN as well.
  if (cboデータ指定[0]->currentIndex() == 0 && std::floor(extent) < 1)
    return warnInput("終了位置 は1以上で指定して下さい。", txtデータ指定[1]), false;
  if (cboデータ指定[0]->currentIndex() != 0 && !(extent > 0))
    return warnInput("終了位置 はゼロより大きく指定して下さい。", txtデータ指定[1]), false;
  return true;
}

ToolOutcome frmTools_プロファイル切出し::computeProfile(const std::string&, const mainwindow::typToolProfile&,
                                                        core::typERDHeader& header) {
  CutRequest request;
  if (kpState()) {
    request = kpRequest(core::uCDbl(boxText(txtKP指定[0])), core::uCDbl(boxText(txtKP指定[1])));
  } else {
    const ToolGeometry g = toolGeometry(header);
    const int unit = cboデータ指定[0]->currentIndex();
    const bool fromEnd = cboデータ指定[1]->currentIndex() == 1;
    const double start = core::uCDbl(boxText(txtデータ指定[0]));
    const double extent = core::uCDbl(boxText(txtデータ指定[1]));
    request = unit == 0 ? pointRequest(g, fromEnd, start, extent)
                        : lengthRequest(g, fromEnd, start, extent, distanceFactor(unit - 1),
                                        cboデータ指定[0]->currentText().toStdString());
  }
  CutRange range;
  // Outside fails with both ranges in the message; NotReached takes kpNotReached's outcome; only
  // Found goes on to the cut.
  switch (findCutRange(header, request.kA, request.kB, range)) {
    case CutSearch::Outside:
      return {false, {}, outsideReason(request, header)};
    case CutSearch::NotReached:
      return kpNotReached();
    case CutSearch::Found:
      break;
  }
  return {true, request.namePart + cutOutProfile(header, range, fillMode()), {}};
}

}  // namespace profiles
