#include "export/psd_export.h"

#include "core/csv_file_writer.h"
#include "core/file_paths.h"
#include "core/file_templates.h"
#include "core/run_time_error.h"
#include "core/save_folder.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "export/profile_limit.h"
#include "export/psd_tables.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/main_window.h"
#include "mainwindow/output_format_dialogs.h"
#include "mainwindow/pages.h"
#include "pages/psd_iri_drivers.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

#include <QCheckBox>

namespace exporting {
namespace {

constexpr const char* kSection = "CommonDialogPath";
constexpr const char* kKey = "CSVファイル保存";

std::string psdSaved(const std::string& folder) { return "CSVファイルを保存しました。 \n\n保存先：" + folder; }

void rememberFolder(const std::string& folder) {
  if (!core::Trim(folder).empty()) core::Write前回値(kSection, kKey, folder);
}

// The next free numbered name "<base>(001).CSV" ... in the folder: a per-profile file never
// replaces one that is already there.
std::string numberedPath(const std::string& folder, const std::string& base) {
  const std::string path = core::uUniqueFileName(folder, safeFileName(base), "CSV");
  if (path.empty()) core::raise(core::ErrorNumber::PathFileAccessError, "出力ファイル名を決められません。: " + base);
  return path;
}

// The combined table's file, asked for with the save dialog; "" when cancelled.
std::string askCombinedPath(const std::string& proposed) {
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Save;
  request.initialFolder = core::initialSaveFolder(kKey);
  request.fileName = proposed;
  request.filter = "データファイル (*.CSV)|*.CSV|すべてのファイル (*.*)|*.*";
  request.filterIndex = 1;
  request.overwritePrompt = true;
  const platform::FileDialogResult result = platform::fileDialog(request);
  return result.cancelled() ? std::string() : result.paths.front();
}

// Writes one file per block (named by `base`) or, in the combined layout, one table of all blocks.
// Returns without writing when a dialog is cancelled.
void writeBlocks(ExportRun& run, int layout, const std::vector<std::string>& bases, const std::string& fileHeader,
                 const std::vector<std::string>& blockNames, const std::string& combinedHeader,
                 const std::vector<Spectrum>& spectra, const std::string& combinedPrefix, const std::string& filler) {
  if (layout == 1) {
    if (!run.chooseFolder(OutputForm::Csv)) return;
    for (size_t i = 0; i < spectra.size(); ++i)
      run.writes.attempt(blockNames[i], [&] {
        core::writeCsvFile(numberedPath(run.folder, bases[i]), spectrumTable(fileHeader, spectra[i]));
      });
    run.writes.showEnd(psdSaved(run.folder));  // the chooser has remembered the folder
    return;
  }
  const std::string path = askCombinedPath(combinedPrefix + timeStamp() + ".CSV");
  if (path.empty()) return;
  core::writeCsvFile(path, combinedSpectrumTable(blockNames, combinedHeader, spectra, filler));
  // Every profile of the table is written with it; those left out are named after it.
  for (const std::string& name : blockNames) run.writes.attempt(name, [] {});
  const std::string folder = core::flGetPathName(path);
  rememberFolder(folder);
  run.writes.showEnd(psdSaved(folder));
}

// The layout chosen in the output-format dialog: 1 per profile, 2 combined, 0 cancelled.
int askLayout(mainwindow::frmTop& top) {
  mainwindow::showOutputFormatDialog(mainwindow::OutputFormatKind::Csv, &top);
  if (mainwindow::gDialogCancel != 0) return 0;
  return mainwindow::gExportLayout == 1 || mainwindow::gExportLayout == 2 ? mainwindow::gExportLayout : 0;
}

// The gains of every selected profile of the reference's FFT length against the first selected.
void exportPsdRatio(ExportRun& run, std::vector<ChosenProfile> chosen, const PsdSmoothing& smoothing) {
  const int taken = profilesTaken(run.profileLimit, static_cast<int>(chosen.size()));
  chosen.resize(static_cast<size_t>(taken));
  const std::string filler = limitPad(run.profileLimit, taken, ",,,");
  const ChosenProfile& a = chosen.front();
  std::vector<const ChosenProfile*> compared;
  for (size_t i = 1; i < chosen.size(); ++i)
    if (chosen[i].profile->Analysis.FFTLength == a.profile->Analysis.FFTLength) compared.push_back(&chosen[i]);
  if (compared.empty()) {
    if (run.writes.anyFailed())
      run.writes.showEnd({}, "該当する件数がありません。\n\n次のプロファイルは計算できませんでした。");
    else
      platform::msgBox("該当する件数がありません。", platform::Buttons::OK, platform::Icon::Information, "案内");
    return;
  }
  const int layout = askLayout(run.top);
  if (layout == 0) return;
  const Spectrum smoothedA = smoothing.on ? smoothedSpectrum(a.profile->ERDHeader, smoothing) : Spectrum{};
  std::vector<std::string> bases, names;
  std::vector<Spectrum> gains;
  for (const ChosenProfile* b : compared) {
    const std::string pair = a.name + "_vs_" + b->name;
    bases.push_back("[" + pair + "]_PSD比_");
    names.push_back(pair);
    gains.push_back(gainSpectrum(*a.profile, a.name, *b->profile, b->name, smoothing, smoothedA));
  }
  writeBlocks(run, layout, bases, psdRatioFileHeader(), names, psdRatioCombinedHeader(), gains, "PSD比_", filler);
}

}  // namespace

void exportPsd(ExportRun& run) {
  mainwindow::frmTop& top = run.top;
  mainwindow::PsdPage& page = *top.page5;
  std::vector<ChosenProfile> chosen = selectedProfiles(top, page.lstPSD);
  if (chosen.empty()) return;

  PsdSmoothing smoothing;
  if (!pages::readPsdSmoothing(top, smoothing)) return;
  // A profile too short for a spectrum is named, the others written.
  if (run.leaveOutTooShort(chosen, pages::psdTooShortReason)) return;
  if (page.chkPSD比->isChecked() && chosen.size() >= 2) return exportPsdRatio(run, std::move(chosen), smoothing);

  const int layout = askLayout(top);
  if (layout == 0) return;
  // The combined table takes the first L profiles and keeps empty places for the missing ones.
  std::string filler;
  if (layout == 2) {
    const int taken = profilesTaken(run.profileLimit, static_cast<int>(chosen.size()));
    chosen.resize(static_cast<size_t>(taken));
    filler = limitPad(run.profileLimit, taken, ",,,");
  }
  const std::string kind = smoothing.on ? "]_PSD平滑化_" : "]_PSD_";
  std::vector<std::string> bases, names;
  std::vector<Spectrum> spectra;
  for (const ChosenProfile& c : chosen) {
    bases.push_back("[" + c.name + kind);
    names.push_back(c.name);
    spectra.push_back(profileSpectrum(*c.profile, c.name, smoothing));
  }
  const std::string header = psdHeader(smoothing.on);
  writeBlocks(run, layout, bases, header, names, header, spectra, smoothing.on ? "PSD平滑化_" : "PSD_", filler);
}

}  // namespace exporting
