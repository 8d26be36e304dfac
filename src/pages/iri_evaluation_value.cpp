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

// The quarter car's 0.25 m base length in samples at pitch dx, at least 1.
int baseSamples(double dx) { return std::max(analysis::uRoundHalf(core::checkedDiv(analysis::kIRIBaseLength, dx)), 1); }

// The longest evaluation length that still gives one continuous value on a series of n points at
// pitch dx: the quarter car leaves n − base responses, and a window of L / dx + 0.5 responses
// (whole part) must leave one response after it.
double longestEvaluationLength(int n, double dx) { return (n - baseSamples(dx) - 1) * dx; }

// The length (m) of the shortest series at pitch dx whose longest evaluation length reaches L.
double shortestProfileFor(double L, double dx) {
  const int n = baseSamples(dx) + 1 + static_cast<int>(std::ceil(core::checkedDiv(L, dx) - 1e-9));
  return (n - 1) * dx;
}

}  // namespace

double shortestProfileForIRI(double L, double dx) { return shortestProfileFor(L, dx); }

bool chkDat_IRI評価値(frmTop& top, int kind, double& value, const QListWidget* list) {
  QLineEdit* box = kind == 1 ? top.page6->txt_IRI評価値 : kind == 2 ? top.page12->txt_IRI評価値_短波長 : nullptr;
  if (!box) return true;
  std::vector<int> numbers = profilesToProcess(top, list);
  if (numbers.empty()) numbers = profilesToProcess(top, nullptr);
  // One evaluation window needs at least one step and must leave a continuous value on every
  // profile it is used for. A profile whose own bound lies below the least length takes no
  // length at all: it is too short.
  double lower = 0.0, upper = 0.0;
  for (int k : numbers) lower = std::max(lower, profileAt(top, k)->ERDHeader.Step);
  lower = core::trimZeroValue(lower);
  const core::typProfile* tooShort = nullptr;
  bool first = true;
  for (int k : numbers) {
    const core::typProfile* p = profileAt(top, k);
    const double length = core::trimZeroValue(longestEvaluationLength(p->ERDHeader.NumSamples, p->ERDHeader.Step));
    upper = first ? length : std::min(upper, length);
    first = false;
    if (!tooShort && length < lower) tooShort = p;
  }

  const std::string text = box->text().toStdString();
  std::string message;
  if (tooShort) {
    const core::typERDHeader& h = tooShort->ERDHeader;
    message = core::tooShortMessage(core::flGetFileName(tooShort->FileName), "IRIを計算", "IRIの計算",
                                    shortestProfileFor(lower, h.Step), core::profileLength(h.NumSamples, h.Step));
  } else if (core::Trim(text).empty()) {
    message = "IRIの評価値が指定されていません。";
  } else if (!core::parseNumber(text)) {
    message = "IRIの評価値は数値で指定して下さい。";
  } else if (const double v = core::uCDbl(text); v < lower) {
    message = "IRIの評価値は " + core::uFormatTrimZero(lower) + " 以上で指定して下さい。";
  } else if (v > upper) {
    message = "IRIの評価値は " + core::uFormatTrimZero(upper) + " 以下で指定して下さい。";
  } else {
    value = v;
    return true;
  }
  platform::msgBox(message, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  platform::uSetFocus(box);
  return false;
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
    if (Cal_IRI(top, top.page6->lstIRI) && changed) ReDraw_IRI(top);
  });
}

void installIriEvaluationBoxes(frmTop& top) {
  frmTop* window = &top;
  QLineEdit* box = top.page6->txt_IRI評価値;
  QObject::connect(box, &QLineEdit::returnPressed, &top, [window] { txt_IRI評価値_KeyPress(*window, 13); });
  mainwindow::selectAllOnFocus(box);
  mainwindow::selectAllOnFocus(top.page12->txt_IRI評価値_短波長);
}

}  // namespace pages
