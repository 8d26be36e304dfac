#pragma once
// What the computation drivers and the page redraws share: the profiles a run works on, the
// progress panel's two lines, and the convergence limits of the settings file.
#include "core/profile_records.h"

#include <exception>
#include <string>
#include <vector>

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace pages {

// Profile k (1-based) of the loaded project; nullptr outside 1..count.
core::typProfile* profileAt(mainwindow::frmTop& top, int k);

// The profile numbers a run works on, in order: every profile of the project without a list, the
// entries selected in the list otherwise, each the profile whose entry in the profile list has the
// same text (a page list may keep its own order), or the entry's position when no entry has it.
// Numbers that name no profile are left out.
std::vector<int> profilesToProcess(mainwindow::frmTop& top, const QListWidget* list);

// The profile number of one entry of a page list (its 1-based position and its text), by the rule
// above: the profile whose entry in the profile list has the same text, else the position.
int profileOfEntry(mainwindow::frmTop& top, const QListWidget* list, int position, const std::string& text);

// The name the pages show for profile k: the text of its entry in the profile list, or its file
// name without the extension when the list has no such entry.
std::string profileName(mainwindow::frmTop& top, int k);

// Sets line 0 (the operation) or 1 (the detail) of the progress panel and lets pending events run.
void setProgressLine(mainwindow::frmTop& top, int line, const std::string& text);

// Section "収束判定値" of the settings file, read afresh at each call: the standard-deviation ratio
// below which a pass counts as converged (default 1.1) and the most passes (default 10). A blank
// or absent key keeps its default; a value that is no number reads as 0.
struct ConvergenceLimits {
  double ratio = 1.1;
  int maxPasses = 10;
};
ConvergenceLimits readConvergenceLimits();

// False, after a warning naming the settings file, when the limits allow no pass at all.
bool convergenceLimitsUsable(const ConvergenceLimits& limits);

// Runs a command handler's body; a failure is shown with its description and the handler's name.
void showHandlerFailure(const char* handler);
template <class Body>
void reportingFailures(const char* handler, Body body) {
  try {
    body();
  } catch (const std::exception&) {
    showHandlerFailure(handler);
  }
}

// x rounded to the nearest whole number, an exact half to the even one.
int roundHalfEven(double x);

}  // namespace pages
