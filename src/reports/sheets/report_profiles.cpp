/*
 * Decides which profiles the reports can show and refreshes what they need of them.
 * reportShortfall tests one profile, and reportableProfiles applies it to a list, recording each
 * profile it rejects. dropLeftOut removes rejected positions from a 1-based selection, and
 * updateReportResults passes the rest to the IRI computation through a temporary fully selected
 * list.
 */
#include "reports/sheets/report_profiles.h"

#include "analysis/mirror_padding.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"
#include "pages/iri_evaluation_value.h"
#include "pages/psd_iri_drivers.h"

#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <utility>

namespace reports {

std::optional<ReportShortfall> reportShortfall(mainwindow::frmTop& top, const core::typProfile& profile) {
  const core::typERDHeader& h = profile.ERDHeader;
  const double length = core::profileLength(h.NumSamples, h.Step);
  // The sample count is tested first, so a profile too short for both is reported only for the
  // octave split.
  if (h.NumSamples < analysis::kLeastPaddedSamples)
    return ReportShortfall{"オクターブ分解", "オクターブ分解",
                           core::profileLength(analysis::kLeastPaddedSamples, h.Step), length};
  const std::optional<double> evaluation =
      core::parseNumber(core::Trim(top.page6->txt_IRI評価値->text().toStdString()));
  // A length that does not parse, or one that is not above zero, skips the IRI test.
  if (evaluation && *evaluation > 0) {
    const double need = pages::shortestProfileForIRI(*evaluation, h.Step);
    if (length < need) return ReportShortfall{"IRIを計算", "IRIの計算", need, length};
  }
  return std::nullopt;
}

std::vector<int> reportableProfiles(mainwindow::frmTop& top, const std::vector<int>& numbers,
                                    core::ProfileWrites& leftOut) {
  std::vector<int> shown;
  for (int k : numbers) {
    const core::typProfile* profile = pages::profileAt(top, k);
    // Positions with no profile are skipped without being recorded in leftOut.
    if (!profile) continue;
    if (const std::optional<ReportShortfall> s = reportShortfall(top, *profile)) {
      leftOut.leaveOut(pages::profileName(top, k), core::tooShortReason(s->action, s->noun, s->need, s->length));
      continue;
    }
    shown.push_back(k);
  }
  return shown;
}

void dropLeftOut(int& count, std::vector<int>& positions, const std::vector<int>& leftOut) {
  // Element 0 keeps the 1-based layout. With count 3, positions {_, 4, 7, 9} and leftOut {7}, the
  // result is {0, 4, 9} and count becomes 2.
  std::vector<int> kept{0};
  for (int i = 1; i <= count; ++i)
    if (std::find(leftOut.begin(), leftOut.end(), positions[static_cast<size_t>(i)]) == leftOut.end())
      kept.push_back(positions[static_cast<size_t>(i)]);
  positions = std::move(kept);
  count = static_cast<int>(positions.size()) - 1;
}

bool updateReportResults(mainwindow::frmTop& top, const std::vector<int>& numbers) {
  if (numbers.empty()) return true;
  // The drivers work on the profiles selected in a list: one of exactly these profiles, by name.
  QListWidget list;
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  for (int k : numbers) list.addItem(QString::fromStdString(pages::profileName(top, k)));
  list.selectAll();
  // Returns the IRI driver's own result; the list is destroyed when the function returns.
  return pages::Cal_IRI(top, &list);
}

}  // namespace reports
