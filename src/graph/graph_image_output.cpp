#include "graph/graph_image_output.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "graph/device_context.h"
#include "graph/image_output.h"
#include "graph/paper_sizes.h"
#include "graph/picture_box.h"
#include "graph/shapes.h"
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
  if (!file.empty()) text += "\nファイル名：" + pageFilePath(file);
  platform::msgBox(text + "\n\n確認してください。", platform::Buttons::OK, platform::Icon::Exclamation, "エラー");
}

void reportPrintFailure(const std::string& reason) {
  platform::msgBox(reason, platform::Buttons::OK, platform::Icon::Exclamation, "印刷エラー");
}

}  // namespace

bool BeginDrawEMF(int& dc, double xMin, double yMin, double xMax, double yMax, PictureBox* picture) {
  dc = 0;
  const std::string file = pageFileOf(gPrintMode);
  try {
    if (!file.empty()) {
      if (!gPrintPicture) gPrintPicture = picture;
      if (gPrintPicture && picture) {
        if (gPrintPicture != picture) {
          gPrintPicture->setScaleMode(picture->ScaleMode());
          gPrintPicture->resize(picture->size());
        }
        gPrintPicture->setScaleWidth(xMax - xMin);
        gPrintPicture->setScaleHeight(yMin - yMax);
        gPrintPicture->setScaleLeft(xMin);
        gPrintPicture->setScaleTop(yMax);
        gEmfFile = file;
        dc = regHDCMetaFile(gEmfFile, gPrintPicture);
      }
    }
    if (dc != 0) {
      clipBox(dc, xMin, yMin, xMax, yMax);
      return true;
    }
  } catch (const std::exception&) {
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
  const int mode = gPrintMode;
  gPrintMode = 0;
  if (mode != 1 && mode != 2 && mode != 3) return;
  const std::string file = pageFilePath(gEmfFile);
  try {
    const bool recorded = getHDCnumber(dc) >= 1;
    releaseHDC(dc);
    // A page file that could not be written is gone, and its release said why.
    std::error_code missing;
    if (recorded && !std::filesystem::exists(file, missing)) return;
    std::string error;
    if (mode == 1) {
      const bool copied = copyPageFileToClipboard(file, error);
      std::error_code ec;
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
      GetPaperSizeMM(paperWidth, paperHeight);
      if (!printPageFile(file, paperWidth, paperHeight, error)) reportPrintFailure(error);
    }
  } catch (const std::exception& e) {
    reportPrintFailure(std::string("印刷できませんでした。\n") + e.what());
  }
  gPrintMode = 0;
}

}  // namespace graph
