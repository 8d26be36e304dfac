#pragma once
// The export command of the analysis pages (button array cmdMakeErd, one button per page): its
// order, the page's file-name template, the folder chooser, the distance column of per-point
// tables, file writing and the completion message. Each page's export is a plain function taking
// the command's working values (ExportRun) and is dispatched by index in cmdMakeErd_Click.
#include "core/erd_file.h"
#include "core/profile_records.h"
#include "core/profile_writes.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace exporting {

// The output form of a page export: picks the remembered folder's key, the extension and the
// completion message.
enum class OutputForm { Erd, Csv };

// The template key of section "FileExportName" for a button index 0..8 ("" outside). Index 6's key
// ends in one blank.
std::string templateKey(int index);

// The template with every occurrence of each token replaced by its value, letter case of ASCII
// letters ignored, in one pass: a value put in is never searched again, so a profile name holding
// a token or a word of the template stays as it is.
struct TokenValue {
  std::string token;
  std::string value;
};
std::string replaceTokens(const std::string& text, const std::vector<TokenValue>& tokens);

// The current local time as "YYYYMMDDHHNNSS", the stamp of the default file names (taken anew for
// each file).
std::string timeStamp();

// The name with every character a file name cannot hold on this system or on Windows ("/", "\",
// ":", "*", "?", """, "<", ">", "|", "｜" and control characters) replaced by "_"; "", "." and ".."
// become "_".
std::string safeFileName(const std::string& name);

// The distance column of a table with one row per profile point, from the profile's ERD header
// (step, start KP with the unset value read as 0, direction flag) and the display options held in
// graph::gAxisView. Rows are given in the order they are written: distance(row) is the first
// field and source(row) the point (1..n) of the profile's series whose values stand on that row,
// so the value columns are reversed together with the distances without being copied.
class DistanceColumn {
 public:
  DistanceColumn(const core::typERDHeader& header, int n);
  // "Distance(KP)", "Distance(m)" or "Distance(km)" (no separator after it).
  const std::string& header() const { return header_; }
  int rows() const { return n_; }
  double distance(int row) const;  // row 1..n
  int source(int row) const;       // row 1..n -> point 1..n

 private:
  std::string header_;
  int n_ = 0;
  double x0_ = 0.0;
  double dx_ = 0.0;
  int mode_ = 0;                // 0 KP, 1 metres, 2 kilometres
  bool reverseValues_ = false;  // KP mode with decreasing KP: values run last point first
  bool reverseRows_ = false;    // reversed x axis: rows written from the last distance to the first
};

struct ChosenProfile;

// The working values of one export command, released when it ends.
struct ExportRun {
  explicit ExportRun(mainwindow::frmTop& window, int buttonIndex);

  mainwindow::frmTop& top;
  int index = -1;
  std::string iniFile;   // the settings file
  int profileLimit = 0;  // "CSV出力プロファイル数制限": profiles of a combined table (0 or less: no limit)
  std::string fileTemplate;  // the page's template with its date tokens replaced (readTemplate)
  std::string folder;        // the chosen folder (chooseFolder)
  // Each profile's files are written through it: a profile that cannot be written is named at the
  // end (showCompleted) and the command goes on with the next.
  core::ProfileWrites writes;

  // Reads the page's template from section "FileExportName" and replaces its date tokens once, so
  // that every file of the command carries the same template date.
  void readTemplate();
  // True when the template is empty after trimming blanks: the page's default names apply.
  bool templateBlank() const;
  // The base name of one file: defaultName when the template is blank; otherwise the template with
  // "$(PROFILENAME)$" replaced by the profile name and the page's token by its value.
  std::string baseName(const std::string& profileName, const std::string& pageToken, const std::string& tokenValue,
                       const std::string& defaultName) const;

  // Asks for the target folder with the save dialog (remembered folder of "ERDファイル保存" or
  // "CSVファイル保存", the documents folder when none is remembered). False when cancelled, empty or
  // not writable (after a warning); the folder is remembered only when it can be written.
  bool chooseFolder(OutputForm form);

  // The full path of a file of this command: folder, the safe form of the base name, "." and the
  // extension. A name this command already wrote gets the suffix "(001)", "(002)", ... so that no
  // file of the command replaces another; a file from before the command is replaced. Raises a
  // run-time error when the name cannot name a file inside the folder.
  std::string filePath(const std::string& baseName, OutputForm form);

  // Write one file under the base name (CSV: the lines with CR LF in CP932; ERD: the header record
  // through WriteERD) and return its path. Failures raise run-time errors.
  std::string writeCsv(const std::string& baseName, const std::vector<std::string>& lines);
  // The same for a text whose lines already end in CR LF, written while `produce` hands it over
  // in pieces of whole lines.
  std::string writeCsvText(const std::string& baseName,
                           const std::function<void(const std::function<void(std::string_view)>&)>& produce);
  std::string writeErd(const std::string& baseName, const core::typERDHeader& header);

  // Takes out of `chosen` each profile too short for the page's computation (`tooShort` gives the
  // reason, empty when the profile can be computed), naming it in `writes`. True when none is left
  // to write: those left out are then named in one warning, before any dialog.
  bool leaveOutTooShort(std::vector<ChosenProfile>& chosen,
                        const std::function<std::string(const core::typProfile&)>& tooShort);

  // "ERD形式で以下のフォルダに保存しました。 " / "CSV形式で…" with the folder (title "データ保存"),
  // and the note on its own lines when one is given; with the profiles not written, if any, named
  // after it in a warning.
  void showCompleted(OutputForm form, const std::string& note = {}) const;

 private:
  std::set<std::string> written_;  // file names this command wrote
};

// One profile chosen for an export: its number in the project, its name as the page list shows it
// and its record.
struct ChosenProfile {
  int number = 0;
  std::string name;
  core::typProfile* profile = nullptr;
};
// The entries selected in a page list, in list order (entries that name no profile left out).
std::vector<ChosenProfile> selectedProfiles(mainwindow::frmTop& top, const QListWidget* list);

// Membership of bands 1..9 in a band list of the settings (elements 1..count); a band listed twice
// counts once and numbers outside 1..9 select nothing.
std::array<bool, 10> bandsOfList(const std::vector<int>& list, int count);

// A working copy of a profile's ERD header record for an ERD output: header values kept, sample
// count n, elevations 0..n all zero.
core::typERDHeader erdCopy(const core::typERDHeader& header, int n);

// The number of values a series holds (its data lie in 1..length). Each series is read by its
// own length, never past it, whatever count the record keeps beside it.
int seriesLength(const std::vector<double>& values);
inline int seriesLength(const core::typSeries& s) { return seriesLength(s.Values); }

// Raises a run-time error naming the profile unless the series holds values 1..n.
void requireValues(std::size_t size, int n, const std::string& what, const std::string& profileName);

// Field formats of the tables: distances "0.00000", elevation values "0.00000000"; the append
// forms add the field to a line being built.
std::string distanceText(double value);
std::string valueText(double value);
void appendDistance(std::string& line, double value);
void appendValue(std::string& line, double value);
// "Start, End, Mid" of a section row, each a distance, Mid halfway between the two.
void appendSectionBounds(std::string& line, double start, double end);

// The export command of button `index`: settings, display options, the page's export, and the
// common end (working directory restored; a failure shown as a critical box ending in
// "cmdMakeErd_Click").
void cmdMakeErd_Click(mainwindow::frmTop& top, int index);

// Connects the clicks of the nine export buttons to cmdMakeErd_Click.
void installExportCommand(mainwindow::frmTop& top);

// The page exports, dispatched by button index.
void exportFilter(ExportRun& run);         // 0
void exportOctave(ExportRun& run);         // 1
void exportBandReduction(ExportRun& run);  // 2

}  // namespace exporting
