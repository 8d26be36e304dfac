/*
 * Turns a pixel length into the picture box's user units by multiplying it by the user units per
 * pixel, ScaleWidth over pixelWidth or ScaleHeight over pixelHeight; the absolute value covers
 * axes whose scale runs backward. A missing picture or a zero pixel size raises inside the try and
 * ends as a logged error with 0 returned.
 */
#include "graph/canvas_conversion.h"

#include "core/checked_math.h"
#include "core/logs.h"
#include "graph/picture_box.h"

#include <cmath>

namespace graph {

double ConvertPixel2User_forWidth(const PictureBox* picture, double pixels) {
  try {
    if (!picture) core::raise(core::ErrorNumber::InvalidProcedureCall);
    return std::abs(core::checkedDiv(picture->ScaleWidth(), picture->pixelWidth()) * pixels);
  } catch (const std::exception&) {
    core::ErrLogWrite("mathLib", "ConvertPixel2User_forWidth");
    return 0.0;
  }
}

double ConvertPixel2User_forHeight(const PictureBox* picture, double pixels) {
  try {
    if (!picture) core::raise(core::ErrorNumber::InvalidProcedureCall);
    return std::abs(core::checkedDiv(picture->ScaleHeight(), picture->pixelHeight()) * pixels);
  } catch (const std::exception&) {
    core::ErrLogWrite("mathLib", "ConvertPixel2User_forHeight");
    return 0.0;
  }
}

}  // namespace graph
