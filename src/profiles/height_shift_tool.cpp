/*
 * Dialog of the profile tool that raises or lowers a profile's heights from one reference point:
 * the start, the end or a KP typed by the user. The option buttons choose the point and enable the
 * KP box only for the third. checkInput validates the boxes. computeProfile asks
 * heightShiftReference for the reference, then either shifts the header's heights by the typed
 * height or returns the reason it did not.
 */
#include "core/text_routines.h"
#include "mainwindow/dialog_controls.h"
#include "platform/qt/form_routines.h"
#include "profiles/profile_tools.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace profiles {
namespace {

// The trimmed text of a box.
std::string boxText(const QLineEdit* box) { return core::Trim(box->text().toStdString()); }

}  // namespace

frmTools_高さシフト::frmTools_高さシフト(mainwindow::frmTop& top, QWidget* parent)
    : frmProfileTool(top, "frmTools_高さシフト", " プロファイルの高さシフト", 7800, 5235, {120, 120, 3960, 4320}, 4560,
                     parent) {
  using namespace mainwindow;
  QGroupBox* position =
      makeFrame(this, QStringLiteral("fra調整位置"), QStringLiteral("調整位置"), {4200, 120, 3480, 2400});
  const char* captions[] = {"始点", "終点", "指定KP"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* option = member(
        opt調整位置, i, makeOption(position, {}, QString::fromUtf8(captions[i]), {240, 360.0 + 420 * i, 1500, 300}));
    connect(option, &QRadioButton::clicked, this, [this, i] { opt調整位置_Click(i); });
  }
  txtKP = makeText(position, QStringLiteral("txtKP"), {600, 1620, 2000, 315});
  lblKP = makeLabel(position, QStringLiteral("lblKP"), QStringLiteral("(KP)"), {2700, 1650, 600, 255});
  QGroupBox* height =
      makeFrame(this, QStringLiteral("fra調整高さ"), QStringLiteral("調整高さ"), {4200, 2640, 3480, 1080});
  txt高さ = makeText(height, QStringLiteral("txt高さ"), {600, 480, 2000, 315});
  makeLabel(height, QStringLiteral("lbl高さ"), QStringLiteral("(mm)"), {2700, 510, 600, 255});
  selectAllOnFocus(txtKP);
  selectAllOnFocus(txt高さ);

  loadFrame();
  opt調整位置[0]->setChecked(true);
  // setChecked emits no clicked signal, so the handler is called directly to disable the KP box
  // for the first option.
  opt調整位置_Click(0);
}

void frmTools_高さシフト::opt調整位置_Click(int index) {
  txtKP->setEnabled(index == 2);
  lblKP->setEnabled(index == 2);
  if (index == 2) platform::uSetFocus(txtKP);
}

ShiftMode frmTools_高さシフト::mode() const {
  // A checked KP option wins; with neither of the other two checked, the mode falls back to Start.
  if (opt調整位置[2]->isChecked()) return ShiftMode::KP;
  return opt調整位置[1]->isChecked() ? ShiftMode::End : ShiftMode::Start;
}

bool frmTools_高さシフト::checkInput() {
  if (mode() == ShiftMode::KP) {
    // The comma operator shows the warning and then returns false; the KP box is only checked in
    // KP mode.
    if (boxText(txtKP).empty()) return warnInput("KP が指定されていません。", txtKP), false;
    if (!core::parseNumber(boxText(txtKP))) return warnInput("KP は数値で指定して下さい。", txtKP), false;
  }
  if (boxText(txt高さ).empty()) return warnInput("調整高さ が指定されていません。", txt高さ), false;
  if (!core::parseNumber(boxText(txt高さ))) return warnInput("調整高さ は数値で指定して下さい。", txt高さ), false;
  return true;
}

ToolOutcome frmTools_高さシフト::computeProfile(const std::string&, const mainwindow::typToolProfile&,
                                                core::typERDHeader& header) {
  const ShiftMode shift = mode();
  // Both boxes are read in every mode, but only KP mode uses the KP value, and checkInput has
  // validated that box for it.
  const double kp = core::uCDbl(boxText(txtKP));
  const double height = core::uCDbl(boxText(txt高さ));
  const int reference = heightShiftReference(header, shift, kp);
  // A zero reference means there is nothing to shift from. Only in KP mode with at least one
  // sample is this reported as out of range, naming the KP and the profile's span.
  if (reference == 0 && shift == ShiftMode::KP && header.NumSamples >= 1) {
    // A KP beside the profile leaves it out, named at the end with both positions.
    const ToolGeometry g = toolGeometry(header);
    const std::string reason = "指定KPがプロファイルの範囲外のため、高さシフトしませんでした。\n指定KP：KP " +
                               core::uFormatTrimZero(kp) + "\nプロファイルの範囲：" + kpRangeText(g.s0, g.lastKP());
    return {false, {}, reason};
  }
  if (reference == 0) return {};
  // A negative reference gets the shared not-reached outcome. A positive one goes to shiftHeights
  // with the height, and the suffix names the mode, KP and height.
  if (reference < 0) return kpNotReached();
  shiftHeights(header, reference, height);
  return {true, heightShiftSuffix(shift, kp, height), {}};
}

}  // namespace profiles
