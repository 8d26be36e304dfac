#pragma once
// What the spreadsheet report commands share: the stage line of the progress panel, the report
// folders with their time-stamped file names, and finding a profile by its name.
#include "core/logs.h"

#include <exception>
#include <optional>
#include <string>

namespace mainwindow {
class frmTop;
}

namespace reports {

// Keeps a command from running again while it runs: long work lets window events through.
class ReentryGuard {
 public:
  explicit ReentryGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
  ~ReentryGuard() {
    if (entered_) busy_ = false;
  }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;
  // False when the command was running already.
  bool entered() const { return entered_; }

 private:
  bool& busy_;
  bool entered_;
};

// True when the program may write into the file or folder: the system allows it and the file is not
// marked read-only (no write permission for anyone), which holds for an administrator too.
bool writableByUser(const std::string& path);

// Runs a command's body; an unexpected failure is shown with the routine's name and no exception
// leaves the event handler.
template <class Body>
void reportingFailures(const char* routine, Body body) {
  try {
    body();
  } catch (const std::exception&) {
    core::ShowErrorBox(routine);
  }
}

// Shows the stage in the progress panel's upper line and lets pending events run.
void setStage(mainwindow::frmTop& top, const std::string& text);

// The report folder `name` ("Exel雛形データ", "Exel帳票出力"): under the program folder while the
// program may write there, else under the user's documents folder "Veltrane"; created when missing.
// Empty after a warning when it cannot be created.
std::string reportFolder(const std::string& name);

// The shipped file `name` of the template folder: the one in the report folder when it is there, else
// the program folder's own.
std::string reportTemplatePath(const std::string& name);

// The program's own template folder, "Exel雛形データ" of the program folder: the one place whose
// workbooks run their macros without a question.
std::string trustedTemplateFolder();

// The workbook whose macros may run, as the file the path resolved to when it was judged (symbolic
// links followed), or nothing when they may not. A workbook in the trusted template folder may; for
// any other the user is asked, the file named and No the default, and only Yes lets them run. A macro
// can do whatever the user can, so the question comes before anything else of the command is done.
// The caller copies and opens the returned path, never the one chosen: a link retargeted after the
// judgement cannot bring in a workbook nobody judged. A path that cannot be resolved is asked about
// and returned as it is.
std::optional<std::string> workbookForMacros(const std::string& path);

// folder/stem_YYYYMMDDHHNNSS.ext with the current time; when a file of that name exists, "_2", "_3"
// and so on follow the time stamp, so that two reports in one second never share a name.
std::string stampedOutputPath(const std::string& folder, const std::string& stem, const std::string& extension);

// Says that the workbook export has finished and where it wrote the workbook, and asks whether to open
// it (Yes/No, title "確認"); on Yes opens it with its program; a file no program opens is reported.
void offerToOpen(const std::string& path);

// The project position (from 1) of the profile shown under `name` in the page lists, 0 when none.
int profileByName(mainwindow::frmTop& top, const std::string& name);

}  // namespace reports
