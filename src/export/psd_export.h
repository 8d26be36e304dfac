#pragma once
// The export of the PSD page (button 3): the spectra of the selected profiles, or their gains
// against the first one when the ratio option is on, as CSV files per profile or one combined table.
#include "export/export_command.h"

namespace exporting {

void exportPsd(ExportRun& run);

}  // namespace exporting
