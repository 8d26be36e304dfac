#pragma once
// The export of the IRI page (button 4): per profile the continuous table with its 10 m, 100 m and
// 200 m fixed-section files, or one combined continuous table with a whole-section file.
#include "export/export_command.h"

namespace exporting {

void exportIri(ExportRun& run);

}  // namespace exporting
