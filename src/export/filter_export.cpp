// The Filter page's export: the filter result of up to 50 chosen profiles, one ERD file or one
// two-column CSV table per profile.
#include "export/export_command.h"
#include "export/page_tables.h"

#include "core/profile_writes.h"
#include "core/text_routines.h"
#include "core/unwritable_text.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"
#include "pages/filter_driver.h"
#include "platform/qt/form_routines.h"
#include "profiles/header_editor.h"
#include "profiles/profile_choice_dialogs.h"
#include "profiles/profile_globals.h"

#include <algorithm>

namespace exporting {
namespace {

// Every occurrence of `find` replaced by `replacement`, letter case respected; an empty `find`
// leaves the text as it is.
std::string replaceAllExact(const std::string& text, const std::string& find, const std::string& replacement) {
  if (find.empty()) return text;
  std::string result;
  size_t from = 0;
  for (size_t at; (at = text.find(find, from)) != std::string::npos; from = at + find.size())
    result.append(text, from, at - from).append(replacement);
  return result.append(text, from, std::string::npos);
}

}  // namespace

std::vector<std::string> filterCsvLines(const core::typERDHeader& header, const std::vector<double>& values, int m) {
  const DistanceColumn column(header, m);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(m) + 1);
  lines.push_back(column.header() + ", Elevetion(mm)");
  std::string line;
  for (int row = 1; row <= m; ++row) {
    line.clear();
    appendDistance(line, column.distance(row));
    line += ", ";
    appendValue(line, values[static_cast<size_t>(column.source(row))]);
    lines.push_back(line);
  }
  return lines;
}

std::string filterErdTitle(const std::string& titleText, const std::string& referenceTitle,
                           const std::string& profileTitle) {
  return replaceAllExact(titleText, referenceTitle, profileTitle);
}

void exportFilter(ExportRun& run) {
  mainwindow::frmTop& top = run.top;
  mainwindow::FilterPage& page = *top.page2;
  // Refused options end the command before anything is asked for.
  if (!pages::filterOptionsAccepted(top)) return;
  const pages::FilterProcessName process = pages::filterProcessName(top);

  profiles::showProfileOutputDialog(top);
  if (mainwindow::gDialogCancel != 0) return;

  run.readTemplate();
  // The IRI and slope results are always named by default.
  if (!process.bandKind) run.fileTemplate.clear();
  const std::string titleText = core::Trim(page.txtTitle移動平均->text().toStdString());
  std::string referenceTitle;
  if (const core::typProfile* current = pages::profileAt(top, page.lstFilter->currentRow() + 1))
    referenceTitle = current->ERDHeader.Title;

  const OutputForm form = top.optExport[0]->isChecked() ? OutputForm::Erd : OutputForm::Csv;
  // The title box gives every ERD file its title: a title the files cannot hold is refused at once.
  if (form == OutputForm::Erd &&
      (profiles::refuseTitleBar(titleText) || core::refuseUnwritable("タイトル", titleText))) {
    platform::uSetFocus(page.txtTitle移動平均);
    return;
  }

  // Only the chosen profiles are computed; one too short for the filter is named at the end.
  const profiles::typProfileChoice& choice = profiles::gProfileChoice;
  const int count = choice.Numbers[50];
  std::vector<int> numbers;
  for (int i = 1; i <= count; ++i)
    numbers.push_back(pages::profileOfEntry(top, page.lstFilter, choice.Numbers[static_cast<size_t>(50 + i)],
                                            choice.Texts[static_cast<size_t>(50 + i)]));
  std::vector<pages::FilterLeftOut> leftOut;
  if (!pages::Cal_フィルター処理(top, numbers, false, &leftOut)) return;
  const auto leftOutOf = [&](int number) {
    return std::find_if(leftOut.begin(), leftOut.end(), [number](const auto& f) { return f.number == number; });
  };
  for (int i = 1; i <= count; ++i)
    if (const auto tooShort = leftOutOf(numbers[static_cast<size_t>(i - 1)]); tooShort != leftOut.end())
      run.writes.leaveOut(choice.Texts[static_cast<size_t>(50 + i)], pages::filterTooShortReason(*tooShort));
  // With nothing that can be written, no folder is asked for.
  if (!leftOut.empty() && leftOut.size() >= numbers.size()) {
    run.writes.showEnd({}, core::kNotComputedHeading);
    return;
  }
  if (!run.chooseFolder(form)) return;

  for (int i = 1; i <= count; ++i) {
    const std::string& name = choice.Texts[static_cast<size_t>(50 + i)];
    const int number = numbers[static_cast<size_t>(i - 1)];
    const core::typProfile* profile = pages::profileAt(top, number);
    if (!profile || leftOutOf(number) != leftOut.end()) continue;
    const int m = profile->Analysis.FilterCount;
    const std::vector<double>& values = profile->Analysis.Filter.Values;
    run.writes.attempt(name, [&] {
      requireValues(values.size(), m, "フィルター", name);
      const std::string base =
          run.baseName(name, "$(CUTOFF)$", process.code + process.cut, name + process.suffix + "_" + timeStamp());
      if (form == OutputForm::Erd) {
        core::typERDHeader copy = erdCopy(profile->ERDHeader, m);
        std::copy(values.begin() + 1, values.begin() + m + 1, copy.Elevations.begin() + 1);
        copy.Title = filterErdTitle(titleText, referenceTitle, profile->ERDHeader.Title);
        run.writeErd(base, copy);
      } else {
        run.writeCsv(base, filterCsvLines(profile->ERDHeader, values, m));
      }
    });
  }
  run.showCompleted(form);
}

}  // namespace exporting
