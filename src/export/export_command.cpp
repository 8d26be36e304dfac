/*
 * Gives the export command its shared steps. cmdMakeErd_Click builds one ExportRun per click and
 * dispatches by button index to the page's export; any std::exception ends in an error box. A page
 * export reads its template and chooses the folder, then writes every file through writeCsv,
 * writeCsvText or writeErd, all of which go through filePath. filePath keeps the names written so
 * far in the run, so the order of writes decides which file gets a numbered name. DistanceColumn
 * maps table rows to distances and source points, and the remaining helpers format fields and
 * check series sizes.
 */
#include "export/export_command.h"
#include "export/study_exports.h"

#include "core/app_globals.h"
#include "core/csv_file_writer.h"
#include "core/date_time.h"
#include "core/file_paths.h"
#include "core/file_templates.h"
#include "core/plain_names.h"
#include "core/run_time_error.h"
#include "core/save_folder.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_records.h"
#include "mainwindow/main_window.h"
#include "core/logs.h"
#include "export/iri_export.h"
#include "export/psd_export.h"
#include "pages/driver_support.h"
#include "platform/qt/form_routines.h"
#include "platform/working_directory.h"
#include "profiles/position_display_options.h"

#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace exporting {
namespace {

// Only ASCII letters are folded; bytes of 0x80 and above compare exactly, so multibyte characters
// never match by case.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool matchesAt(const std::string& text, size_t at, const std::string& token) {
  // The caller keeps at below text.size(), so the subtraction cannot wrap. An empty token would
  // match with length zero and stop the scan from advancing.
  if (token.empty() || text.size() - at < token.size()) return false;
  for (size_t i = 0; i < token.size(); ++i)
    if (asciiLower(text[at + i]) != asciiLower(token[i])) return false;
  return true;
}

const char* extensionOf(OutputForm form) { return form == OutputForm::Erd ? "ERD" : "CSV"; }

}  // namespace

std::string templateKey(int index) {
  static const char* const kKeys[] = {"Filter", "Octave",   "バンド別低減", "PSD",     "IRI",
                                      "短波長", "3波分解 ", "中波長",       "理想形状"};
  // Indices follow the dispatch in cmdMakeErd_Click; for example, index 2 gives "バンド別低減".
  return index >= 0 && index <= 8 ? kKeys[index] : "";
}

std::string replaceTokens(const std::string& text, const std::vector<TokenValue>& tokens) {
  std::string result;
  result.reserve(text.size());
  size_t at = 0;
  // At each position the first token in list order that matches wins, so when one token begins
  // with another the order decides. Unmatched bytes are copied one at a time. For example,
  // {"ab"→"X"} turns "aBc" into "Xc".
  while (at < text.size()) {
    const TokenValue* found = nullptr;
    for (const TokenValue& t : tokens)
      if (matchesAt(text, at, t.token)) {
        found = &t;
        break;
      }
    if (found) {
      result += found->value;
      at += found->token.size();
    } else {
      result += text[at++];
    }
  }
  return result;
}

std::string timeStamp() { return core::formatDateTime(core::currentLocalDateTime(), "YYYYMMDDHHNNSS"); }

std::string safeFileName(const std::string& name) {
  static const std::string kBar = "｜";
  std::string result;
  result.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // The full-width bar is a multibyte sequence, so it is matched before the single-byte test and
    // skipped whole.
    if (name.compare(i, kBar.size(), kBar) == 0) {
      result += '_';
      i += kBar.size() - 1;
    } else if (c < 0x20 || c == 0x7f ||
               std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
      result += '_';
    } else {
      // Other bytes of 0x80 and above pass through, so multibyte names stay intact.
      result += static_cast<char>(c);
    }
  }
  // These would otherwise name the folder itself or its parent.
  if (result.empty() || result == "." || result == "..") return "_";
  return result;
}

// Mode 0 (KP) uses the start KP in kilometres and the step in metres, divided by 1000. With a
// decreasing KP, x0 moves to the lowest KP and the values are read last point first. For example,
// StartKP 10, step 100 and n 11 give x0 = 10 − 10·100/1000 = 9, so row 1 shows 9 and source point
// 11.
DistanceColumn::DistanceColumn(const core::typERDHeader& header, int n) : n_(n), dx_(header.Step) {
  const graph::typAxisView& view = graph::gAxisView;
  if (view.KP位置表示 == 0) {
    header_ = "Distance(KP)";
    x0_ = core::uUnset2Zero(header.StartKP);
    if (header.KPDirection != 0) {
      x0_ = x0_ - (n - 1) * dx_ / 1000;
      reverseValues_ = true;
    }
  } else if (view.KP単位 == 0) {
    header_ = "Distance(m)";
    mode_ = 1;
  } else {
    header_ = "Distance(km)";
    mode_ = 2;
  }
  reverseRows_ = view.X軸反転 == 1;
}

// Metres and kilometres count from 0 at point 1. For example, n=3, dx=5, metres and a reversed
// axis give row 1 → j=3 → 10.
double DistanceColumn::distance(int row) const {
  const int j = reverseRows_ ? n_ + 1 - row : row;
  switch (mode_) {
    case 0:
      return x0_ + (j - 1) * dx_ / 1000;
    case 1:
      return (j - 1) * dx_;
    default:
      return (j - 1) * dx_ / 1000;
  }
}

int DistanceColumn::source(int row) const {
  // When both reversals apply they cancel: row r gives point r.
  const int j = reverseRows_ ? n_ + 1 - row : row;
  return reverseValues_ ? n_ + 1 - j : j;
}

ExportRun::ExportRun(mainwindow::frmTop& window, int buttonIndex)
    : top(window),
      index(buttonIndex),
      iniFile(core::settingsFilePath()),
      profileLimit(core::gGeneral.CSV出力プロファイル数制限) {}

void ExportRun::readTemplate() {
  fileTemplate = core::uDateMacro(core::GetIniPath(iniFile, "FileExportName", templateKey(index)));
}

bool ExportRun::templateBlank() const { return core::Trim(fileTemplate).empty(); }

std::string ExportRun::baseName(const std::string& profileName, const std::string& pageToken,
                                const std::string& tokenValue, const std::string& defaultName) const {
  if (templateBlank()) return defaultName;
  return replaceTokens(fileTemplate, {{"$(PROFILENAME)$", profileName}, {pageToken, tokenValue}});
}

bool ExportRun::chooseFolder(OutputForm form) {
  folder = core::chooseSaveFolder(form == OutputForm::Erd ? "ERDファイル保存" : "CSVファイル保存");
  return !folder.empty();
}

// The steps run in order: safe name, plain-name check, numbering when the name is already taken,
// then a check that the final file's parent is the chosen folder. fs::equivalent sets an error
// when either path does not exist, and that also raises.
std::string ExportRun::filePath(const std::string& baseName, OutputForm form) {
  const std::string extension = extensionOf(form);
  const std::string name = safeFileName(baseName);
  if (!core::isPlainFileName(name + "." + extension))
    core::raise(core::ErrorNumber::BadFileNameOrNumber, "ファイル名に使えない名前です。: " + name);
  std::string path = core::flAddDirSep(folder) + name + "." + extension;
  // A name already written by this command gets a numbered form, so no file of it replaces another.
  if (written_.count(core::flGetFileName(path))) {
    path = core::uUniqueFileName(folder, name, extension);
    if (path.empty()) core::raise(core::ErrorNumber::PathFileAccessError, "出力ファイル名を決められません。: " + name);
  }
  namespace fs = std::filesystem;
  const fs::path parent = fs::path(core::nativePath(path)).parent_path();
  std::error_code error;
  if (!fs::equivalent(parent, fs::path(core::nativePath(folder)), error) || error)
    core::raise(core::ErrorNumber::PathNotFound, "出力先のフォルダの外を指すファイル名です。: " + name);
  // The name is recorded before the file is written, so a later failed write still keeps it taken
  // for this run.
  written_.insert(core::flGetFileName(path));
  return path;
}

std::string ExportRun::writeCsv(const std::string& baseName, const std::vector<std::string>& lines) {
  const std::string path = filePath(baseName, OutputForm::Csv);
  core::writeCsvFile(path, lines);
  return path;
}

std::string ExportRun::writeCsvText(const std::string& baseName,
                                    const std::function<void(const std::function<void(std::string_view)>&)>& produce) {
  const std::string path = filePath(baseName, OutputForm::Csv);
  core::CsvTextWriter file(path);
  // Each piece goes straight to the file while produce runs; finish comes only after produce
  // returns.
  produce([&](std::string_view piece) { file.write(piece); });
  file.finish();
  return path;
}

std::string ExportRun::writeErd(const std::string& baseName, const core::typERDHeader& header) {
  const std::string path = filePath(baseName, OutputForm::Erd);
  core::WriteERD(path, header);
  return path;
}

bool ExportRun::leaveOutTooShort(std::vector<ChosenProfile>& chosen,
                                 const std::function<std::string(const core::typProfile&)>& tooShort) {
  // Remaining profiles keep their order, and each one removed is named in writes with its reason.
  std::erase_if(chosen, [&](const ChosenProfile& p) {
    const std::string reason = tooShort(*p.profile);
    if (!reason.empty()) writes.leaveOut(p.name, reason);
    return !reason.empty();
  });
  if (!chosen.empty()) return false;
  // The empty first argument is passed when nothing is left to write, so the command stops before
  // template or folder.
  writes.showEnd({}, "選択したプロファイルはどれも計算できないため、ファイル出力を中止します。");
  return true;
}

void ExportRun::showCompleted(OutputForm form, const std::string& note) const {
  writes.showEnd(core::savedMessage(extensionOf(form), folder, note));
}

std::vector<ChosenProfile> selectedProfiles(mainwindow::frmTop& top, const QListWidget* list) {
  std::vector<ChosenProfile> chosen;
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  // The selection arrays are read 1-based, elements 1..count.
  platform::subGetSelectList(list, count, positions, texts);
  for (int j = 1; j <= count; ++j) {
    const std::string& name = texts[static_cast<size_t>(j)];
    const int number = pages::profileOfEntry(top, list, positions[static_cast<size_t>(j)], name);
    // An entry whose number names no profile is dropped.
    if (core::typProfile* profile = pages::profileAt(top, number)) chosen.push_back({number, name, profile});
  }
  return chosen;
}

std::array<bool, 10> bandsOfList(const std::vector<int>& list, int count) {
  std::array<bool, 10> in{};
  // Elements from index 1 up to count are read, clipped to the list's size. For example, a list
  // {_, 2, 2, 11} with count 3 sets only band 2.
  for (int i = 1; i <= count && i < static_cast<int>(list.size()); ++i)
    if (list[static_cast<size_t>(i)] >= 1 && list[static_cast<size_t>(i)] <= 9)
      in[static_cast<size_t>(list[static_cast<size_t>(i)])] = true;
  return in;
}

core::typERDHeader erdCopy(const core::typERDHeader& header, int n) {
  core::typERDHeader copy = header;
  copy.NumSamples = n;
  // Size n+1 makes indices 1..n valid; element 0 stays zero.
  copy.Elevations.assign(static_cast<size_t>(n) + 1, 0.0);
  return copy;
}

void requireValues(std::size_t size, int n, const std::string& what, const std::string& profileName) {
  // A negative n is refused, and the series must reach index n; for example, n=100 needs a size of
  // at least 101.
  if (n < 0 || size < static_cast<std::size_t>(n) + 1)
    core::raise(core::ErrorNumber::SubscriptOutOfRange, what + "の計算結果がありません。: " + profileName);
}

// Element 0 is not counted; an empty vector gives 0.
int seriesLength(const std::vector<double>& values) { return std::max(static_cast<int>(values.size()) - 1, 0); }

void appendDistance(std::string& line, double value) { core::AppendFormatFixed(line, value, 5); }
void appendValue(std::string& line, double value) { core::AppendFormatFixed(line, value, 8); }

void appendSectionBounds(std::string& line, double start, double end) {
  appendDistance(line, start);
  line += ", ";
  appendDistance(line, end);
  line += ", ";
  // For example, 1.2 and 1.8 give a Mid of 1.50000.
  appendDistance(line, (start + end) / 2);
}

std::string distanceText(double value) {
  std::string text;
  appendDistance(text, value);
  return text;
}

std::string valueText(double value) {
  std::string text;
  appendValue(text, value);
  return text;
}

void cmdMakeErd_Click(mainwindow::frmTop& top, int index) {
  // The folder chooser may change the working directory; it is put back however the command ends.
  platform::WorkingDirectoryGuard directory;
  try {
    ExportRun run(top, index);
    // Display options are read once before any page export runs.
    profiles::getParam_表示オプション(top);
    switch (index) {
      case 0:
        exportFilter(run);
        break;
      case 1:
        exportOctave(run);
        break;
      case 2:
        exportBandReduction(run);
        break;
      case 3:
        exportPsd(run);
        break;
      case 4:
        exportIri(run);
        break;
      case 5:
        exportShortWave(run);
        break;
      case 6:
        exportThreeWave(run);
        break;
      case 7:
        exportMWave(run);
        break;
      case 8:
        exportIdealShape(run);
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    core::ShowErrorBox("cmdMakeErd_Click");
  }
}

// Missing buttons are skipped. Using top as the connection context ties each lambda to the
// window's lifetime.
void installExportCommand(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  for (int i = 0; i <= 8; ++i)
    if (QPushButton* button = top.cmdMakeErd[i])
      QObject::connect(button, &QPushButton::clicked, &top, [window, i] { cmdMakeErd_Click(*window, i); });
}

}  // namespace exporting
