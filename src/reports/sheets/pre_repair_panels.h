#pragma once
// What the graph panels of the pre-repair sheet show: the profiles selected on the band-wise
// reduction page, their 10 m continuous IRI, their profile and, per octave band, the band wave with
// its band-wise reduction result and the reduction line typed on that page; the vertical ranges
// come from the print options. The series are read from the profile records as they stand.
#include "core/project_records.h"
#include "graph/axis_scaling.h"
#include "graph/graph_records.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace reports {

struct PreRepairPanels {
  int n = 0;                                    // profiles selected on the band-wise reduction page
  std::vector<int> positions;                   // 1..n: their project numbers, in list order
  std::vector<int> colours;                     // 1..n: their colours on that page
  std::array<std::optional<double>, 10> lines;  // 1..9: the reduction value of each band, if any
  std::array<std::string, 10> lineTexts;        // 1..9: its text as typed ("" for none)
  // 1..n: the band-wise reduction results drawn for each profile: the stored ones, or ones
  // computed here (kept in `computed`) when the stored ones are not valid for the bands drawn.
  std::vector<const core::typBandSeries*> reductions;
  std::vector<std::unique_ptr<core::typBandSeries>> computed;
  int seriesCount = 0;
  std::vector<graph::typGraphSeries> series;  // 1..seriesCount
  graph::typAxisScale scale;                  // of the panel being drawn
};

// The selection, the profile colours and the band values, read from the band-wise reduction page;
// the profiles at the project positions `leftOut` are not drawn.
PreRepairPanels preRepairSelection(mainwindow::frmTop& form, const std::vector<int>& leftOut = {});

// One series per profile (the IRI 5 m right of its window's start), no markers, the IRI range.
void setIriPanel(PreRepairPanels& panels, const core::typProject& project);
// One series per profile, no markers, the profile range.
void setProfilePanel(PreRepairPanels& panels, const core::typProject& project);
// True when the octave panels are drawn: a profile selected and a value in at least one band.
bool hasOctavePanels(const PreRepairPanels& panels);
// The reduction results of every selected profile for the bands that have a value: the stored ones
// when valid, otherwise reduced here from the stored band waves by the values on the page (the
// records are not changed). A negative value or a missing band wave is a run-time error.
void prepareReductions(PreRepairPanels& panels, const core::typProject& project);
// Band b: series 1..n the band waves, n + 1..2n their reduction results (copies of the waves when
// the band has no value), the marker of the band's value, the band's fixed maximum.
void setOctavePanel(PreRepairPanels& panels, const core::typProject& project, int band);

}  // namespace reports
