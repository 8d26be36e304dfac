#include "pages/iri_evaluation_value.h"

#include "analysis/quarter_car_iri.h"
#include "core/checked_math.h"
#include "core/project_records.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace pages {

bool chkDat_IRI評価値(mainwindow::frmTop& top, int kind, double& value) {
  // The step bounds the length from below; the samples left after the quarter car's 0.25 m base
  // length bound it from above.
  double largestStep = 0.0, lastStep = 0.0;
  int smallestAvailable = std::numeric_limits<int>::max();
  for (int k = 1; k <= top.loadedProject.ProfileCount; ++k) {
    const core::typProfile* p = profileAt(top, k);
    if (!p) continue;
    const double step = p->ERDHeader.Step;
    const int base = std::max(analysis::uRoundHalf(core::checkedDiv(0.25, step)), 1);
    largestStep = k == 1 ? step : std::max(largestStep, step);
    smallestAvailable = std::min(smallestAvailable, p->ERDHeader.NumSamples - base);
    lastStep = step;
  }
  QLineEdit* box = kind == 1 ? top.page6->txt_IRI評価値 : kind == 2 ? top.page12->txt_IRI評価値_短波長 : nullptr;
  if (!box) return true;

  const std::string text = box->text().toStdString();
  std::string message;
  const double v = core::uCDbl(text);
  const double upper = (static_cast<double>(smallestAvailable) - 1) * lastStep;
  if (core::Trim(text).empty()) {
    message = "IRIの評価値が指定されていません。";
  } else if (!core::parseNumber(text)) {
    message = "IRIの評価値は数値で指定して下さい。";
  } else if (v < largestStep) {
    message = "IRIの評価値は " + core::uFormatTrimZero(largestStep) + " 以上で指定して下さい。";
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

}  // namespace pages
