/*
 * Reads the nine reduction-line boxes, checks them as one set, and copies them out only when every
 * band passes.
 */
#include "pages/reduction_lines.h"

#include "analysis/band_reduction.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <QLineEdit>

namespace pages {

bool getReductionLines(const mainwindow::ControlArray<QLineEdit>& boxes, std::array<std::string, 10>& texts) {
  std::array<std::string, 10> read;
  for (int k = 1; k <= 9; ++k) {
    QLineEdit* box = boxes[k - 1];
    if (!box) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    read[k] = core::Trim(box->text().toStdString());
  }
  // A nonzero result is the first failing band (1..9), whose box sits at index band − 1.
  if (const int band = analysis::FirstInvalidReductionLine(read); band != 0) {
    platform::msgBox(analysis::ReductionLineWarning(band), platform::Buttons::OK, platform::Icon::Exclamation, "警告");
    platform::uSetFocus(boxes[band - 1]);
    return false;
  }
  texts = read;
  return true;
}

}  // namespace pages
