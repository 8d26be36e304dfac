#include "export/iri_export.h"

#include "core/calc_conditions.h"
#include "core/run_time_error.h"
#include "core/save_folder.h"
#include "export/iri_tables.h"
#include "export/profile_limit.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/main_window.h"
#include "mainwindow/output_format_dialogs.h"
#include "mainwindow/pages.h"
#include "pages/iri_evaluation_value.h"
#include "pages/iri_page.h"

#include <array>
#include <string>
#include <vector>

namespace exporting {

void exportIri(ExportRun& run) {
  mainwindow::frmTop& top = run.top;
  run.readTemplate();
  std::vector<ChosenProfile> chosen = selectedProfiles(top, top.page6->lstIRI);
  if (chosen.empty()) return;
  const double E = core::g計算条件.IRI.EvalLength;
  // A profile the page's run left out for the length has no values: named, and nothing of it written.
  if (run.leaveOutTooShort(chosen, [&](const core::typProfile& p) { return pages::iriTooShortReason(p, E); })) return;
  mainwindow::showOutputFormatDialog(mainwindow::OutputFormatKind::Iri, &top);
  if (mainwindow::gDialogCancel != 0) return;
  const int layout = mainwindow::gExportLayout;
  // The limit applies to both layouts: only the first L selected profiles are written.
  const int taken = profilesTaken(run.profileLimit, static_cast<int>(chosen.size()));
  chosen.resize(static_cast<size_t>(taken));
  if (!run.chooseFolder(OutputForm::Csv)) return;
  const IriAxis axis = currentIriAxis();

  if (layout != 2) {
    // The profiles too short for one full group of ten (twenty) sections are named once.
    std::array<std::vector<std::string>, 2> withoutGroups;
    std::string note;
    for (const ChosenProfile& c : chosen) {
      // Each table is written on its own: one that cannot be written is named with its profile,
      // and the profile's other tables are still written.
      const auto writeTable = [&](const std::string& kind, const IriTableText& text) {
        run.writes.attempt(c.name, [&] {
          try {
            run.writeCsvText(run.baseName(c.name, "$(IRI種別)$", kind, c.name + "_IRI(" + kind + ")_" + timeStamp()),
                             text);
          } catch (const std::exception& e) {
            const auto* failure = dynamic_cast<const core::RunTimeError*>(&e);
            core::raise(failure ? failure->number() : core::ErrorNumber::ApplicationDefined,
                        "表：IRI(" + kind + ")\n" + core::errorDescription(e));
          }
        });
      };
      try {
        const std::array<bool, 2> full = writeIriProfileTables(*c.profile, E, axis, writeTable);
        for (int t = 0; t < 2; ++t)
          if (!full[static_cast<size_t>(t)]) withoutGroups[static_cast<size_t>(t)].push_back(c.name);
      } catch (const std::exception& e) {
        run.writes.leaveOut(c.name, core::errorDescription(e));  // its tables could not be built
      }
    }
    for (int t = 0; t < 2; ++t) {
      const std::string line = pages::noFullGroupNote((t == 0 ? 10 : 20) * E, withoutGroups[static_cast<size_t>(t)]);
      if (!line.empty()) note += (note.empty() ? "" : "\n") + line.substr(1);  // without its leading blank
    }
    run.writes.showEnd(core::savedMessage("CSV", run.folder, note), "次の表は書き出せませんでした。");
    return;
  }
  IriCombinedTable continuous;
  IriWholeSectionTable whole;
  for (const ChosenProfile& c : chosen) {
    whole.append(c.name, c.profile->Analysis.IRIWhole);
    continuous.append(c.name, *c.profile, E, axis);
  }
  // The combined names are fixed: they follow neither the template nor E.
  run.writeCsv("IRI(10m連続)_" + timeStamp(), continuous.lines(limitPad(run.profileLimit, taken, ",,,,")));
  run.writeCsv("IRI(全区間)_" + timeStamp(), whole.lines(limitPad(run.profileLimit, taken, ",")));
  run.showCompleted(OutputForm::Csv);
}

}  // namespace exporting
