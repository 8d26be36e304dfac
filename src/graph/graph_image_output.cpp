#include "graph/graph_image_output.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "graph/device_context.h"
#include "graph/picture_box.h"
#include "graph/shapes.h"

namespace graph {

int gPrintMode = 0;
QPointer<PictureBox> gPrintPicture;
std::string gEmfFile;

bool BeginDrawEMF(int& dc, double xMin, double yMin, double xMax, double yMax, PictureBox* picture) {
  try {
    dc = 0;
    if (!gPrintPicture) gPrintPicture = picture;
    if (!gPrintPicture || !picture) return false;
    if (gPrintPicture != picture) {
      gPrintPicture->setScaleMode(picture->ScaleMode());
      gPrintPicture->resize(picture->size());
    }
    gPrintPicture->setScaleWidth(xMax - xMin);
    gPrintPicture->setScaleHeight(yMin - yMax);
    gPrintPicture->setScaleLeft(xMin);
    gPrintPicture->setScaleTop(yMax);
    if (gPrintMode == 3) gEmfFile = core::flAddDirSep(core::gTempPath) + "Work-EMF.emf";
    if (gPrintMode == 2) gEmfFile = core::flAddDirSep(core::gMyPicturesPath) + "Veltrane/Veltrane.emf";
    dc = regHDCMetaFile(gEmfFile, gPrintPicture);
    if (dc == 0) return false;
    clipBox(dc, xMin, yMin, xMax, yMax);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void EndDrawEMF(int& dc, const std::string&, bool) {
  try {
    if (gPrintMode == 2 || gPrintMode == 3) releaseHDC(dc);
  } catch (const std::exception&) {
  }
  gPrintMode = 0;
}

}  // namespace graph
