#include "profiles/header_panel.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <optional>

namespace profiles {
namespace {

constexpr const char* kFiveDecimals = "0.00000";

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string text(const QLineEdit* box) { return box->text().toStdString(); }

// The header fields and the range boxes whose saved texts follow their texts.
std::vector<QWidget*> taggedBoxes(mainwindow::ProfilePage& page) {
  std::vector<QWidget*> boxes;
  for (int i : page.txt緒元.indexes()) boxes.push_back(page.txt緒元[i]);
  for (int i : page.txt補修計画範囲.indexes()) boxes.push_back(page.txt補修計画範囲[i]);
  return boxes;
}

// The warning colour of a header field's trimmed text, or none.
std::optional<std::uint32_t> invalidColour(int box, const std::string& t) {
  constexpr std::uint32_t kGreen = 0x008000;  // RGB(0, 128, 0)
  constexpr std::uint32_t kBlue = 0xFF0000;   // RGB(0, 0, 255)
  constexpr std::uint32_t kRed = 0x0000FF;    // RGB(255, 0, 0)
  std::optional<std::uint32_t> colour;
  switch (box) {
    case 3:
    case 4:
    case 6:
    case 7:
      if (core::uCDbl(t) <= 0) colour = kGreen;
      if (!core::parseNumber(t)) colour = kBlue;
      if (t.empty()) colour = kRed;
      break;
    case 5:
      if (t.find("｜") != std::string::npos) colour = kGreen;
      break;
    default:
      break;
  }
  return colour;
}

// Box i of the header fields in its standard colours, then, when it is enabled, not locked and one
// of the first eight, in the warning colour of what it holds (white text on it).
void colourField(mainwindow::ProfilePage& page, int i) {
  QLineEdit* box = page.txt緒元[i];
  platform::uTextColorNormal(box);
  if (i > 7 || !mainwindow::enabledFlag(box) || box->isReadOnly()) return;
  if (const auto colour = invalidColour(i, core::Trim(text(box)))) platform::uTextColorSet(box, *colour, 0xFFFFFF);
}

// The value of an editable number box: the record's own value while the box still shows it as
// displayed (so a value with more than five decimals is not rounded by a mere page change),
// otherwise the box's number (blank gives the unset value).
double editedNumber(const std::string& box, double recordValue) {
  if (box == core::uFormatD(recordValue, kFiveDecimals)) return recordValue;
  return core::uCDblUnset(box);
}

// The text of an editable text box: the record's own text while the box shows it as displayed,
// otherwise the box's text without surrounding blanks.
std::string editedText(const std::string& box, const std::string& recordText) {
  if (box == recordText || box == core::Trim(recordText)) return recordText;
  return core::Trim(box);
}

// The elevation choice that shows the record: 1 "Right Elevation" for the short name "RElev".
int elevationItem(const core::typERDHeader& h) { return core::uStrEqual(h.ShortName[1], "RElev") ? 1 : 0; }

}  // namespace

std::string positionText(const std::string& startKP, bool addKP, int laneOption, const std::string& rangeStart,
                         const std::string& rangeEnd) {
  if (core::Trim(startKP).empty()) return {};
  std::string result = core::FormatNumber(core::uCDbl(startKP), kFiveDecimals);
  result += addKP ? "+" : "-";
  result += laneOption == 0 ? "+" : laneOption == 1 ? "-" : "0";
  const bool hasStart = !core::Trim(rangeStart).empty();
  const bool hasEnd = !core::Trim(rangeEnd).empty();
  if (hasStart || hasEnd) {
    auto range = [](bool given, const std::string& box) {
      return given ? core::FormatNumber(core::uCDbl(box), kFiveDecimals) : core::FormatNumber(core::kUnset, "0");
    };
    result += "｜" + range(hasStart, rangeStart) + "," + range(hasEnd, rangeEnd);
  }
  return result;
}

void Disp緒元情報(mainwindow::frmTop& top, const core::typProfile& profile) {
  mainwindow::ProfilePage& page = *top.page1;
  const core::typERDHeader& h = profile.ERDHeader;
  top.EventStopLocal = true;
  page.txt緒元[1]->setText(q(core::Trim(h.GenName)));
  page.txt緒元[2]->setText(q(core::Trim(h.XLabel)));
  page.txt緒元[3]->setText(q(core::uFormatD(h.Step, kFiveDecimals)));
  page.txt緒元[4]->setText(q(core::uFormatL(h.NumSamples)));
  page.txt緒元[10]->setText(q(core::uFormatL(h.NumSamplesHeader)));
  page.lbl緒元単位[1]->setText(q("⇒ 距離：" + core::FormatNumber((h.NumSamples - 1) * h.Step, kFiveDecimals) + "(m)"));
  page.txt緒元[5]->setText(q(h.Title));
  page.txt緒元[9]->setText(q(h.PositionText + (h.RangeText.empty() ? std::string() : "｜" + h.RangeText)));
  page.txt緒元[9]->setEnabled(false);
  page.cmdERD上書き->setEnabled(false);
  page.txt緒元[6]->setText(q(core::uFormatL(h.NumChannels)));
  page.cbo緒元[0]->setCurrentIndex(elevationItem(h));
  page.txt緒元[7]->setText(q(core::uFormatD(h.StartKP, kFiveDecimals)));
  page.optKP[h.KPDirection == 0 ? 0 : 1]->setChecked(true);
  page.opt上下[h.Lane == -1 ? 1 : h.Lane == 1 ? 0 : 2]->setChecked(true);
  page.chk補修計画範囲->setChecked(h.RangeSwitch != 0);
  page.txt補修計画範囲[0]->setText(q(core::uFormatD(h.RangeStart, kFiveDecimals)));
  page.txt補修計画範囲[1]->setText(q(core::uFormatD(h.RangeEnd, kFiveDecimals)));
  page.txt緒元[0]->setText(q(core::Trim(profile.Info.RouteName)));
  page.txt緒元[8]->setText(q(profile.Info.Comment));
  // The overwrite command keeps the path of the profile's file while that file exists.
  platform::setTextTag(page.cmdERD上書き, q(core::flSearchPath(profile.FullPath) ? profile.FullPath : std::string()));
  platform::uSetTagFromText(taggedBoxes(page));
  page.cmdERD上書き->setEnabled(false);
  chkDat_不正項目の色表示(top, 1);
  top.EventStopLocal = false;
}

void get緒元情報(mainwindow::frmTop& top, core::typProfile& profile) {
  mainwindow::ProfilePage& page = *top.page1;
  core::typERDHeader& h = profile.ERDHeader;
  // Only the editable fields are stored. The locked boxes (names, step, counts) only show the
  // record: reading them back would round the step to five decimals and parse counts from text.
  // A field still showing what the record holds keeps the record's own text, so that showing and
  // storing a profile is no change to it (a title with outer blanks, a short name other than the
  // two the choice writes).
  h.Title = editedText(text(page.txt緒元[5]), h.Title);
  profile.Info.RouteName = editedText(text(page.txt緒元[0]), profile.Info.RouteName);
  profile.Info.Comment = editedText(text(page.txt緒元[8]), profile.Info.Comment);
  h.StartKP = editedNumber(text(page.txt緒元[7]), h.StartKP);
  h.RangeStart = editedNumber(text(page.txt補修計画範囲[0]), h.RangeStart);
  h.RangeEnd = editedNumber(text(page.txt補修計画範囲[1]), h.RangeEnd);
  const int elevation = page.cbo緒元[0]->currentIndex() == 0 ? 0 : 1;
  if (elevation != elevationItem(h)) h.ShortName[1] = elevation == 0 ? "LElev." : "RElev";
  h.KPDirection = page.optKP[1]->isChecked() ? 1 : 0;
  h.Lane = 0;
  if (page.opt上下[0]->isChecked()) h.Lane = 1;
  if (page.opt上下[1]->isChecked()) h.Lane = -1;
  // The position text now carries the range as well.
  h.PositionText = core::Trim(text(page.txt緒元[7])).empty() ? std::string() : get位置情報(top);
  h.RangeText.clear();
  h.RangeSwitch = page.chk補修計画範囲->isChecked() ? 1 : 0;
}

std::string get位置情報(mainwindow::frmTop& top) {
  mainwindow::ProfilePage& page = *top.page1;
  const int lane = page.opt上下[0]->isChecked() ? 0 : page.opt上下[1]->isChecked() ? 1 : 2;
  return positionText(text(page.txt緒元[7]), page.optKP[0]->isChecked(), lane, text(page.txt補修計画範囲[0]),
                      text(page.txt補修計画範囲[1]));
}

void chkDat_不正項目の色表示(mainwindow::frmTop& top, int pages) {
  try {
    if ((pages & 1) == 0) return;
    for (int i = 0; i <= 9; ++i) colourField(*top.page1, i);
  } catch (const std::exception& e) {
    core::ShowErrorBox("chkDat_不正項目の色表示", core::errorDescription(e));
  }
}

void colourHeaderField(mainwindow::frmTop& top, int index) {
  try {
    if (index >= 0 && index <= 9) colourField(*top.page1, index);
  } catch (const std::exception& e) {
    core::ShowErrorBox("chkDat_不正項目の色表示", core::errorDescription(e));
  }
}

}  // namespace profiles
