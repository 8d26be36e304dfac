/*
 * Handles the print page's commands. Preview draws the sheet kind chosen in the combo into
 * picPrint with gPrintMode 2; the drawing is expected to leave a built page file in the pictures
 * folder. That file is then renamed to a name numbered by kind and loaded into the preview.
 * Printing copies the numbered file, prints it at the current paper size or offers a PDF, and
 * removes the copy. The print button is enabled only after a preview has produced the page, and
 * changing the kind disables it again. Each button handler ignores re-entry through a static flag
 * and reports failures under its own name.
 */
#include "reports/printing/report_commands.h"

#include "core/app_globals.h"
#include "core/file_operations.h"
#include "core/logs.h"
#include "core/profile_writes.h"
#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/image_output.h"
#include "graph/paper_sizes.h"
#include "graph/picture_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "profiles/position_display_options.h"
#include "profiles/profile_lists.h"
#include "reports/printing/report_preview.h"
#include "reports/sheets/decomposition_sheet.h"
#include "reports/sheets/iri_chart_sheet.h"
#include "reports/sheets/pre_repair_sheet.h"
#include "reports/sheets/report_profiles.h"
#include "reports/spreadsheet/report_support.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace reports {
namespace fs = std::filesystem;
namespace {

// Page files live in a fixed subfolder of the user's pictures folder.
std::string picturesFile(const std::string& name) {
  return (fs::path(core::gMyPicturesPath) / "Veltrane" / name).string();
}

// Errors go into ec and are dropped, so a file that is already absent is not a failure.
void removePageFile(const std::string& documentedName) {
  std::error_code ec;
  fs::remove(graph::pageFilePath(documentedName), ec);
}

// False both when the file is missing and when the check itself fails.
bool exists(const std::string& documentedName) {
  std::error_code ec;
  return fs::is_regular_file(graph::pageFilePath(documentedName), ec);
}

// The combo index is 0-based and the kind is 1-based: index 0 gives kind 1 (pre-repair sheet) and
// index 1 gives kind 2 (IRI chart). With no selection the kind is 0, nothing is drawn, and the
// preview reports that no image was made.
int chosenKind(mainwindow::frmTop& top) { return top.page9->cboPrintOut->currentIndex() + 1; }

// Gives the tabs back and leaves drawing on the screen however the preview ends.
class PreviewGuard {
 public:
  // The tabs are locked while the sheet is drawn, so the page cannot be changed mid-preview.
  explicit PreviewGuard(mainwindow::frmTop& top) : top_(top) { top_.SSTab1->setEnabled(false); }
  // Runs on every exit, including early returns and exceptions, so screen drawing is restored.
  ~PreviewGuard() {
    graph::gPrintMode = 0;
    top_.SSTab1->setEnabled(true);
  }
  PreviewGuard(const PreviewGuard&) = delete;
  PreviewGuard& operator=(const PreviewGuard&) = delete;

 private:
  mainwindow::frmTop& top_;
};

// The profiles the sheet of the kind draws: those chosen on the band-wise reduction page for the
// pre-repair sheet, on the IRI page for the IRI chart.
std::vector<int> sheetProfiles(mainwindow::frmTop& top, int kind) {
  if (kind == 1) return pages::profilesToProcess(top, top.page4->lstバンド別低減);
  if (kind == 2) return pages::profilesToProcess(top, top.page6->lstIRI);
  return {};
}

void preview(mainwindow::frmTop& top, core::ProfileWrites& leftOut) {
  mainwindow::ListPage& page = *top.page9;
  // Created before any step that can return or throw, so every one of those exits is covered.
  const PreviewGuard guard(top);
  // Lets the disabled tabs repaint before the long drawing starts.
  platform::doEvents();
  graph::gPrintMode = 2;
  page.picPrint->resize(5000, page.picPrint->height());
  // Only the results the sheet draws, of the profiles it draws: a profile too short for them is
  // left out of the sheet and named at the end, and no other profile can stop the preview.
  const int kind = chosenKind(top);
  const std::vector<int> chosen = sheetProfiles(top, kind);
  // Profiles too short for the sheet are recorded in leftOut. notDrawn is the chosen list minus
  // the drawn one; for example, chosen {1,2,3} and drawn {1,3} give {2}.
  const std::vector<int> drawn = reportableProfiles(top, chosen, leftOut);
  std::vector<int> notDrawn;
  for (int k : chosen)
    if (std::find(drawn.begin(), drawn.end(), k) == drawn.end()) notDrawn.push_back(k);
  // Stops without touching the preview when the results cannot be brought up to date.
  if (!updateReportResults(top, drawn)) return;
  profiles::getParam_表示オプション(top);

  // A page is shown only when this build wrote it: the kind's numbered page and any page left by an
  // earlier build are removed first.
  const std::string built = picturesFile("Veltrane.emf");
  const std::string numbered = numberedPageFile(kind);
  ReportPreview& shown = reportPreview(top);
  // Released before the files are removed, so the preview no longer holds the numbered file.
  shown.PreView_Release();
  removePageFile(built);
  removePageFile(numbered);
  // Both stay disabled until a new page has been loaded.
  page.cmdAuto->setEnabled(false);
  page.cmdPrintOut->setEnabled(false);

  core::typProject& project = profiles::loadedProject(top);
  if (kind == 1)
    Print_印刷パターン_v01(top, page.picPrint, top.picTemp, project, notDrawn);
  else if (kind == 2)
    Print_印刷パターン_v02(top, page.picPrint, top.picTemp, project, notDrawn);
  // Reset here as well, so the message below is shown in screen mode; the guard resets it again on
  // exit.
  graph::gPrintMode = 0;

  if (!exists(built)) {
    platform::msgBox("印刷イメージを作成できませんでした。\n\n確認してください。", platform::Buttons::OK,
                     platform::Icon::Exclamation, "印刷プレビュー");
    return;
  }
  // The built name is cleared by each preview, so the existence check above only sees a page from
  // this build.
  core::uFileRename(graph::pageFilePath(built), graph::pageFilePath(numbered));
  shown.PreView_Load(numbered);
  shown.PreView_Fit(page.picPreView);
  page.cmdAuto->setEnabled(true);
  page.cmdPrintOut->setEnabled(true);
  platform::doEvents();
}

}  // namespace

std::string numberedPageFile(int kind) {
  char name[32];
  // The kind is zero-padded to two digits, so kind 2 gives "-02" in the name.
  std::snprintf(name, sizeof name, "Veltrane-%02d.emf", kind);
  return picturesFile(name);
}

void cboPrintOut_Click(mainwindow::frmTop& top) {
  top.page9->cmdAuto->setEnabled(false);
  top.page9->cmdPrintOut->setEnabled(false);
}

void cmdPrintPreView_Click(mainwindow::frmTop& top) {
  // A click arriving while doEvents runs inside the preview returns at once.
  static bool busy = false;
  const ReentryGuard guard(busy);
  if (!guard.entered()) return;
  core::ProfileWrites leftOut;
  reportingFailures("cmdPrintPreView_Click", [&] { preview(top, leftOut); });
  // Runs even when the preview failed, listing any profiles left out.
  leftOut.showEnd({}, core::kNotComputedHeading);
}

void cmdPrintOut_Click(mainwindow::frmTop& top) {
  static bool busy = false;
  const ReentryGuard guard(busy);
  if (!guard.entered()) return;
  reportingFailures("cmdPrintOut_Click", [&top] {
    // Prints the numbered page of the kind now chosen. Printing goes through a separate copy, so
    // the previewed file stays for later prints.
    const std::string source = graph::pageFilePath(numberedPageFile(chosenKind(top)));
    const std::string copy = graph::pageFilePath(picturesFile("Printer.emf"));
    core::uFileCopy_A(source, copy);
    std::error_code ec;
    // Stops with a message when the copy does not exist, for example when no preview has been made
    // for this kind.
    if (!fs::is_regular_file(copy, ec)) {
      platform::msgBox("印刷対象のメタファイルが見つかりませんでした。\n\nファイル名：" + copy, platform::Buttons::OK,
                       platform::Icon::Exclamation, "印刷エラー");
      return;
    }
    top.page9->picPrint->LoadPicture(copy);
    double width = 0, height = 0;
    // The paper size is in millimetres and is passed on with the copy.
    graph::GetPaperSizeMM(width, height);
    graph::printPageFileOrOfferPdf(copy, width, height);
    // The copy is removed after printing; any error from the removal is ignored.
    fs::remove(copy, ec);
  });
}

void cmdPrintTest_Click(mainwindow::frmTop& top) {
  static bool busy = false;
  const ReentryGuard guard(busy);
  if (!guard.entered()) return;
  reportingFailures("cmdPrintTest_Click", [&top] {
    graph::gPrintMode = 0;
    graph::gPrintMode = 3;
    graph::PictureBox* picture = top.page9->picPrint;
    picture->resize(5000, picture->height());
    // Draws the profile decomposition of the loaded project, with print mode set to 3 just before.
    Print_プロファイル分解(top, picture, top.picTemp, profiles::loadedProject(top));
    graph::gPrintMode = 0;
  });
}

void cmdTestPrintInfo_Click(mainwindow::frmTop&) {
  // A developer aid that read the printer's page metrics and showed nothing: nothing to do here.
}

void Command1_Click(mainwindow::frmTop& top) {
  // Returns at once without previewing when a preview is already running; the line below still
  // checks for the page file.
  cmdPrintPreView_Click(top);
  // Printing needs the page this preview left.
  top.page9->cmdPrintOut->setEnabled(exists(numberedPageFile(chosenKind(top))));
}

// Each connection uses the window as its context, so Qt drops the connections when the window is
// destroyed.
void installReportCommands(mainwindow::frmTop& top) {
  mainwindow::frmTop* window = &top;
  mainwindow::ListPage& page = *top.page9;
  // Any change of kind disables printing until the next preview.
  QObject::connect(page.cboPrintOut, &QComboBox::currentIndexChanged, window, [window] { cboPrintOut_Click(*window); });
  QObject::connect(page.cmdPrintPreView, &QPushButton::clicked, window, [window] { cmdPrintPreView_Click(*window); });
  QObject::connect(page.cmdPrintOut, &QPushButton::clicked, window, [window] { cmdPrintOut_Click(*window); });
  QObject::connect(page.cmdPrintTest, &QPushButton::clicked, window, [window] { cmdPrintTest_Click(*window); });
  QObject::connect(page.cmdTestPrintInfo, &QPushButton::clicked, window, [window] { cmdTestPrintInfo_Click(*window); });
  QObject::connect(page.Command1, &QPushButton::clicked, window, [window] { Command1_Click(*window); });
}

}  // namespace reports
