/*
 * Connects every page and subsystem of the program to the main window by calling each subsystem's
 * install routine. installAllRoutines is the only entry point. It takes the window by reference
 * and passes that same window to each installer in a fixed sequence. The sequence runs from the
 * profile and analysis pages, through the profile tools, verification, repair study and planning,
 * to the reports and the export command.
 */
#include "application/install_routines.h"

#include "export/export_command.h"
#include "pages/band_reduction_page.h"
#include "pages/driver_handlers.h"
#include "pages/filter_page.h"
#include "pages/filter_registration.h"
#include "pages/iri_evaluation_value.h"
#include "pages/iri_page.h"
#include "pages/octave_page.h"
#include "pages/page_lists.h"
#include "pages/profile_page.h"
#include "pages/psd_page.h"
#include "planning/install_planning.h"
#include "profiles/file_drop.h"
#include "profiles/header_editor.h"
#include "profiles/profile_order.h"
#include "profiles/profile_tools.h"
#include "profiles/project_commands.h"
#include "reports/install_reports.h"
#include "repair/study_pages_install.h"
#include "reports/spreadsheet/fixed_template_report.h"
#include "verification/statistics_page.h"
#include "verification/verification_page.h"

namespace application {

// The installers run in the order listed, once per call. Calling this again on the same window
// runs every installer a second time.
void installAllRoutines(mainwindow::frmTop& top) {
  pages::installProfilePage(top);
  pages::installPageLists(top);
  pages::installDriverHandlers(top);
  pages::installFilterRegistration(top);
  pages::installOctavePage(top);
  pages::installIriPage(top);
  pages::installIriEvaluationBoxes(top);
  pages::installFilterPage(top);
  pages::installPsdPage(top);
  pages::installBandReductionPage(top);
  profiles::installProfileTransfers(top);
  profiles::installProfileTools(top);
  profiles::installHeaderEditor(top);
  profiles::installProfileOrder(top);
  profiles::installProjectCommands(top);
  verification::installVerificationPage(top);
  verification::installStatisticsPage(top);
  repair::installRepairStudyPages(top);
  planning::installPlanning(top);
  reports::installReports(top);
  reports::installSpreadsheetReports(top);
  exporting::installExportCommand(top);
}

}  // namespace application
