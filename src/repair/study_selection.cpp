/*
 * Computes the least profile length each repair-study work needs and, through StudySelection,
 * deselects too-short profiles for a command's lifetime. The constructor marks the list with a
 * dynamic property, so that a nested selection of the same list leaves everything to the outer
 * one. The destructor selects again the rows it left out and then shows one not-computed box,
 * unless reportTo has already named them in a command's report.
 */
#include "repair/study_selection.h"

#include "analysis/mirror_padding.h"
#include "core/project_records.h"
#include "core/profile_writes.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/iri_evaluation_value.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <exception>
#include <optional>

namespace repair {

namespace {

// Marks a list while a selection leaves out some of its rows.
constexpr const char* kFiltering = "studySelectionActive";

}  // namespace

double studyLeastLength(const mainwindow::frmTop& top, const StudyWork& work, double pitch) {
  // The padding's least sample count sets the floor; works that take an IRI raise it to what an
  // IRI at the evaluation length needs.
  double least = core::profileLength(analysis::kLeastPaddedSamples, pitch);
  // For AnyLength the evaluation length stays one pitch, since that page checks its own length.
  double evaluationLength = pitch;
  if (work.iri == StudyWork::IRI::StudyLength) {
    const std::optional<double> typed =
        core::parseNumber(core::Trim(top.page12->txt_IRI評価値_短波長->text().toStdString()));
    if (!typed || !(*typed > 0)) return least;
    // A typed length below one pitch counts as one pitch.
    evaluationLength = std::max(*typed, pitch);
  }
  if (work.iri != StudyWork::IRI::None) least = std::max(least, pages::shortestProfileForIRI(evaluationLength, pitch));
  return least;
}

std::string studyTooShortReason(const mainwindow::frmTop& top, const StudyWork& work, const core::typProfile& p) {
  const double pitch = p.ERDHeader.Step;
  const double length = core::profileLength(p.Analysis.PointCount, pitch);
  const double need = studyLeastLength(top, work, pitch);
  // A little below the least length is the least length: lengths are multiples of the pitch.
  if (p.Analysis.PointCount >= analysis::kLeastPaddedSamples && length >= need - 1e-9 * std::max(need, 1.0)) return {};
  return core::tooShortReason(work.action, work.noun, need, length);
}

StudySelection::StudySelection(mainwindow::frmTop& top, QListWidget* list, const StudyWork& work) : list_(list) {
  if (!list || list->property(kFiltering).toBool()) return;
  outer_ = true;
  list->setProperty(kFiltering, true);
  const core::typProject& project = top.loadedProject;
  // The blocker keeps the deselection from running the list's selection handlers.
  const QSignalBlocker block(list);
  for (int row = 0; row < list->count(); ++row) {
    QListWidgetItem* item = list->item(row);
    const int k = row + 1;
    // Rows are 0-based and profiles 1-based: row 0 is profile 1.
    if (!item->isSelected() || k > project.ProfileCount || k >= static_cast<int>(project.Profiles.size())) continue;
    std::string reason = studyTooShortReason(top, work, project.Profiles[static_cast<size_t>(k)]);
    if (reason.empty()) continue;
    leftOut_.push_back({row, item->text().toStdString(), std::move(reason)});
    item->setSelected(false);
  }
}

StudySelection::~StudySelection() {
  if (!outer_) return;
  list_->setProperty(kFiltering, false);
  {
    const QSignalBlocker block(list_);
    // The text must match as well, so a row now holding another profile is not selected again.
    for (const LeftOut& l : leftOut_)
      if (QListWidgetItem* item = list_->item(l.row); item && item->text().toStdString() == l.name)
        item->setSelected(true);
  }
  if (leftOut_.empty() || reported_) return;
  try {
    core::ProfileWrites report;
    reportTo(report);
    // Errors of the box are swallowed, so the destructor never throws.
    report.showEnd({}, core::kNotComputedHeading);
  } catch (const std::exception&) {
  }
}

void StudySelection::reportTo(core::ProfileWrites& report) {
  for (const LeftOut& l : leftOut_) report.leaveOut(l.name, l.reason);
  reported_ = true;
}

}  // namespace repair
