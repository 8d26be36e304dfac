/*
 * Sends a plot either to the screen or into a page file chosen by gPrintMode, then hands the
 * finished page on to the clipboard, a kept file, or the printer (with a PDF fallback).
 * BeginDrawEMF must run before the drawing and EndDrawEMF after it. The two share gPrintMode,
 * gPrintPicture and gEmfFile. Both leave gPrintMode at 0 when they fail or finish, so later plots
 * draw on the screen. Every failure reaches the user as a message box.
 */
#include "graph/graph_image_output.h"

#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/file_paths.h"
#include "core/text_routines.h"
#include "graph/device_context.h"
#include "graph/image_output.h"
#include "graph/paper_sizes.h"
#include "graph/picture_box.h"
#include "graph/shapes.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

#include <filesystem>

namespace graph {

int gPrintMode = 0;
QPointer<PictureBox> gPrintPicture;
std::string gEmfFile;

namespace {

// The page file of a print mode (the documented ".emf" name), or "" for a mode that draws none.
std::string pageFileOf(int printMode) {
  switch (printMode) {
    case 1:
      return core::flAddDirSep(core::gTempPath) + "Work-Image.emf";
    case 2:
      return core::flAddDirSep(core::gMyPicturesPath) + "Veltrane/Veltrane.emf";
    case 3:
      return core::flAddDirSep(core::gTempPath) + "Work-EMF.emf";
    default:
      return "";
  }
}

void reportPageFileFailure(const std::string& file) {
  std::string text = "ページファイルを作成できませんでした。";
  // The name shown is the ".svg" file actually written. A mode with no page file leaves out the
  // name line.
  if (!file.empty()) text += "\nファイル名：" + pageFilePath(file);
  platform::msgBox(text + "\n\n確認してください。", platform::Buttons::OK, platform::Icon::Exclamation, "エラー");
}

void reportPrintFailure(const std::string& reason) {
  platform::msgBox(reason, platform::Buttons::OK, platform::Icon::Exclamation, "印刷エラー");
}

// The save dialog of a page printed to a PDF file: the documents folder, a name with the time.
std::string chooseSavedPdf() {
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogRequest::Kind::Save;
  request.title = "PDFファイルに保存";
  request.initialFolder = core::gMyDocumentsPath;
  request.fileName = "Veltrane_" + core::formatDateTime(core::currentLocalDateTime(), "YYYYMMDDHHNNSS") + ".pdf";
  request.filter = "PDFファイル (*.pdf)|*.pdf";
  request.overwritePrompt = true;
  const platform::FileDialogResult chosen = platform::fileDialog(request);
  // A cancelled dialog yields an empty name, which the caller takes as no save.
  if (chosen.cancelled()) return {};
  std::string file = chosen.paths.front();
  // Any other extension gets ".pdf" appended, so "report.txt" becomes "report.txt.pdf".
  if (!core::uStrEqual(core::flGetExtension(file), "PDF")) file += ".pdf";
  return file;
}

}  // namespace

void printPageFileOrOfferPdf(const std::string& pageFile, double paperWidthMM, double paperHeightMM) {
  std::string error;
  // With a printer present the page is printed straight away and no PDF is offered.
  if (systemPrinterAvailable()) {
    if (!printPageFile(pageFile, paperWidthMM, paperHeightMM, error)) reportPrintFailure(error);
    return;
  }
  // Any answer but Yes returns without a message.
  if (platform::msgBox("プリンターが見つかりませんでした。\n\n印刷の代わりに、PDFファイル（A3）に保存しますか？",
                       platform::Buttons::YesNo, platform::Icon::Question, "印刷") != platform::Answer::Yes)
    return;
  const std::string file = chooseSavedPdf();
  if (file.empty()) return;
  if (!savePageFileAsPdf(pageFile, file, error)) {
    reportPrintFailure(error);
    return;
  }
  platform::msgBox("PDFファイルに保存しました。\n\n保存先：" + file, platform::Buttons::OK, platform::Icon::Information,
                   "印刷");
}

bool BeginDrawEMF(int& dc, double xMin, double yMin, double xMax, double yMax, PictureBox* picture) {
  // Cleared first so that every failing path hands back 0.
  dc = 0;
  const std::string file = pageFileOf(gPrintMode);
  try {
    if (!file.empty()) {
      // The first picture given becomes the print picture and stays in use for later pages.
      if (!gPrintPicture) gPrintPicture = picture;
      if (gPrintPicture && picture) {
        // A different print picture takes the caller's scale mode and size, so the page is framed
        // the same.
        if (gPrintPicture != picture) {
          gPrintPicture->setScaleMode(picture->ScaleMode());
          gPrintPicture->resize(picture->size());
        }
        gPrintPicture->setScaleWidth(xMax - xMin);
        // The negative height with its top at yMax makes y point upwards. For example, y from 0 to
        // 100 gives ScaleTop 100 and ScaleHeight -100.
        gPrintPicture->setScaleHeight(yMin - yMax);
        gPrintPicture->setScaleLeft(xMin);
        gPrintPicture->setScaleTop(yMax);
        // Stored before registering so that EndDrawEMF finds the page's name.
        gEmfFile = file;
        dc = regHDCMetaFile(gEmfFile, gPrintPicture);
      }
    }
    // dc is still 0 when the mode names no file, when there is no picture, or when registration
    // failed.
    if (dc != 0) {
      clipBox(dc, xMin, yMin, xMax, yMax);
      return true;
    }
  } catch (const std::exception&) {
    // An exception is treated like a failed registration.
    dc = 0;
  }
  // No page file: the drawing goes back to the screen, so that no later plot writes a file, and
  // the user learns why the page is missing.
  gPrintMode = 0;
  reportPageFileFailure(file);
  return false;
}

void EndDrawEMF(int& dc, const std::string& caption, bool showMessage) {
  (void)caption;  // the caller's name for the page; the printed sheet carries the page alone
  // The mode is read and cleared at once, so every early return below leaves 0.
  const int mode = gPrintMode;
  gPrintMode = 0;
  if (mode != 1 && mode != 2 && mode != 3) return;
  // The ".emf" name mapped to the ".svg" file that was written.
  const std::string file = pageFilePath(gEmfFile);
  try {
    // Checked before the release, because releasing removes the entry.
    const bool recorded = getHDCnumber(dc) >= 1;
    releaseHDC(dc);
    // A page file that could not be written is gone, and its release said why.
    std::error_code missing;
    // Only a registered page whose file is now missing stops here. An unregistered dc goes on to
    // hand the file on.
    if (recorded && !std::filesystem::exists(file, missing)) return;
    std::string error;
    if (mode == 1) {
      const bool copied = copyPageFileToClipboard(file, error);
      std::error_code ec;
      // The clipboard file is deleted whether or not the copy succeeded.
      std::filesystem::remove(file, ec);
      if (!copied)
        reportPrintFailure(error);
      else if (showMessage)
        platform::msgBox("生成した画像をクリップボードにコピーしました。", platform::Buttons::OK,
                         platform::Icon::Information, "案内");
    } else if (mode == 2) {
      if (showMessage)
        platform::msgBox("生成した画像を下記のフォルダーにコピーしました。\n\n" + file, platform::Buttons::OK,
                         platform::Icon::Information, "案内");
    } else {
      if (gPrintPicture) gPrintPicture->LoadPicture(file);
      double paperWidth = 0, paperHeight = 0;
      // The paper size in millimetres that printing and the PDF fallback use.
      GetPaperSizeMM(paperWidth, paperHeight);
      printPageFileOrOfferPdf(file, paperWidth, paperHeight);
    }
  } catch (const std::exception& e) {
    // Any exception from releasing or handing on the page is shown with its text in the print
    // error box.
    reportPrintFailure(std::string("印刷できませんでした。\n") + e.what());
  }
  gPrintMode = 0;
}

}  // namespace graph
