#include "pages/iri_evaluation_value.h"

#include "analysis/quarter_car_iri.h"
#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/file_paths.h"
#include "core/profile_writes.h"
#include "core/project_records.h"
#include "core/text_routines.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"
#include "pages/iri_page.h"
#include "pages/psd_iri_drivers.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pages {

using mainwindow::frmTop;

namespace {

// The longest evaluation length that still gives one continuous value on a series of n points at
// pitch dx: the quarter car leaves n − base responses, and a window of L / dx + 0.5 responses
// (whole part) must leave one response after it.
double longestEvaluationLength(int n, double dx) { return (n - analysis::IRIBaseSamples(dx) - 1) * dx; }

// The length (m) of the shortest series at pitch dx whose longest evaluation length reaches L.
double shortestProfileFor(double L, double dx) {
  const int n = analysis::IRIBaseSamples(dx) + 1 + static_cast<int>(std::ceil(core::checkedDiv(L, dx) - 1e-9));
  return (n - 1) * dx;
}

// A profile's own bound: the longest evaluation length it computes, as the warning names it.
double boundOf(const core::typProfile& p) {
  return core::trimZeroValue(longestEvaluationLength(p.ERDHeader.NumSamples, p.ERDHeader.Step));
}

// The bounds of the evaluation length over the profiles a run works on: at least one step of
// each, and at most the longest length each leaves a continuous value with. A profile whose own
// bound lies below the least length takes no length at all: it is too short.
struct LengthBounds {
  double lower = 0.0;
  double upper = 0.0;
  int tooShort = 0;  // the first such profile (its number), 0 when none
};

LengthBounds boundsOf(frmTop& top, const std::vector<int>& numbers) {
  LengthBounds b;
  for (int k : numbers) b.lower = std::max(b.lower, profileAt(top, k)->ERDHeader.Step);
  b.lower = core::trimZeroValue(b.lower);
  bool first = true;
  for (int k : numbers) {
    const double length = boundOf(*profileAt(top, k));
    b.upper = first ? length : std::min(b.upper, length);
    first = false;
    if (!b.tooShort && length < b.lower) b.tooShort = k;
  }
  return b;
}

// The warning for the box's text against the least length; empty, with the value, when the text is
// a number of at least that length.
std::string textRefusal(const std::string& text, double lower, double& value) {
  if (core::Trim(text).empty()) return "IRIの評価値が指定されていません。";
  if (!core::parseNumber(text)) return "IRIの評価値は数値で指定して下さい。";
  value = core::uCDbl(text);
  if (value < lower) return "IRIの評価値は " + core::uFormatTrimZero(lower) + " 以上で指定して下さい。";
  return {};
}

// Why profile k is too short for the length L, as the run names it.
std::string tooShortFor(frmTop& top, int k, double L, bool asMessage) {
  const core::typERDHeader& h = profileAt(top, k)->ERDHeader;
  const double need = shortestProfileFor(L, h.Step), length = core::profileLength(h.NumSamples, h.Step);
  return asMessage ? core::tooShortMessage(profileName(top, k), "IRIを計算", "IRIの計算", need, length)
                   : core::tooShortReason("IRIを計算", "IRIの計算", need, length);
}

std::vector<int> profilesChecked(frmTop& top, const QListWidget* list) {
  std::vector<int> numbers = profilesToProcess(top, list);
  return numbers.empty() ? profilesToProcess(top, nullptr) : numbers;
}

void refuse(QLineEdit* box, const std::string& message) {
  platform::msgBox(message, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  platform::uSetFocus(box);
}

}  // namespace

bool chkDat_IRI評価値(frmTop& top, int kind, double& value, const QListWidget* list) {
  QLineEdit* box = kind == 1 ? top.page6->txt_IRI評価値 : kind == 2 ? top.page12->txt_IRI評価値_短波長 : nullptr;
  if (!box) return true;
  const LengthBounds b = boundsOf(top, profilesChecked(top, list));
  double v = 0.0;
  std::string message;
  if (b.tooShort) {
    message = tooShortFor(top, b.tooShort, b.lower, true);
  } else if (message = textRefusal(box->text().toStdString(), b.lower, v); message.empty()) {
    if (v <= b.upper) {
      value = v;
      return true;
    }
    message = "IRIの評価値は " + core::uFormatTrimZero(b.upper) + " 以下で指定して下さい。";
  }
  refuse(box, message);
  return false;
}

bool chkDat_IRI評価値(frmTop& top, double& value, const QListWidget* list, std::vector<ProfileLeftOut>& tooShort,
                      bool warnUser) {
  QLineEdit* box = top.page6->txt_IRI評価値;
  const std::vector<int> numbers = profilesChecked(top, list);
  const LengthBounds b = boundsOf(top, numbers);
  double v = 0.0;
  if (const std::string message = textRefusal(box->text().toStdString(), b.lower, v); !message.empty()) {
    if (warnUser) refuse(box, message);
    return false;
  }
  for (int k : numbers)
    if (boundOf(*profileAt(top, k)) < v) tooShort.push_back({k, tooShortFor(top, k, v, false)});
  value = v;
  return true;
}

bool chkDat_IRI評価値_選択(frmTop& top, double& value, const QListWidget* list, std::vector<ProfileLeftOut>& leftOut) {
  QLineEdit* box = top.page6->txt_IRI評価値;
  const std::vector<int> numbers = profilesChecked(top, list);
  const LengthBounds b = boundsOf(top, numbers);
  double longest = 0.0;
  for (int k : numbers) longest = std::max(longest, boundOf(*profileAt(top, k)));
  // No chosen profile takes any length: each is named with the least length it would need.
  if (!numbers.empty() && longest < b.lower) {
    if (numbers.size() == 1) {
      refuse(box, tooShortFor(top, numbers.front(), b.lower, true));
    } else {
      core::ProfileWrites named;
      for (int k : numbers) named.leaveOut(profileName(top, k), tooShortFor(top, k, b.lower, false));
      named.showEnd({}, core::kNotComputedHeading);
      platform::uSetFocus(box);
    }
    return false;
  }
  double v = 0.0;
  std::vector<ProfileLeftOut> tooShort;
  if (!chkDat_IRI評価値(top, v, list, tooShort, true)) return false;
  // No chosen profile takes the typed length: the longest one of them takes is named once.
  if (v > longest) {
    refuse(box, "IRIの評価値は " + core::uFormatTrimZero(longest) + " 以下で指定して下さい。");
    return false;
  }
  leftOut.insert(leftOut.end(), tooShort.begin(), tooShort.end());
  value = v;
  return true;
}

bool takesIriLength(const core::typProfile& profile, double evaluationLength) {
  return boundOf(profile) >= evaluationLength;
}

std::string iriTooShortReason(const core::typProfile& profile, double evaluationLength) {
  if (takesIriLength(profile, evaluationLength)) return {};
  const core::typERDHeader& h = profile.ERDHeader;
  return core::tooShortReason("IRIを計算", "IRIの計算", shortestProfileFor(evaluationLength, h.Step),
                              core::profileLength(h.NumSamples, h.Step));
}

bool chkDat_IRI評価値(frmTop& top, int kind, double& value) {
  const QListWidget* list = kind == 1 ? top.page6->lstIRI : kind == 2 ? top.page12->lst短波長 : nullptr;
  return chkDat_IRI評価値(top, kind, value, list);
}

void txt_IRI評価値_KeyPress(frmTop& top, int keyAscii) {
  if (top.EventStopLocal || keyAscii != 13) return;
  reportingFailures("txt_IRI評価値_KeyPress", [&] {
    const double typed = core::uCDbl(top.page6->txt_IRI評価値->text().toStdString());
    const bool changed = typed != core::g計算条件.IRI.EvalLength;
    // The redraw runs the driver again and names the profiles left out then.
    if (Cal_IRI(top, top.page6->lstIRI, !changed) && changed) ReDraw_IRI(top);
  });
}

double shortestProfileForIRI(double evaluationLength, double pitch) {
  return shortestProfileFor(evaluationLength, pitch);
}

void installIriEvaluationBoxes(frmTop& top) {
  frmTop* window = &top;
  QLineEdit* box = top.page6->txt_IRI評価値;
  QObject::connect(box, &QLineEdit::returnPressed, &top, [window] { txt_IRI評価値_KeyPress(*window, 13); });
  mainwindow::selectAllOnFocus(box);
  mainwindow::selectAllOnFocus(top.page12->txt_IRI評価値_短波長);
}

}  // namespace pages
