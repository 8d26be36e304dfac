/*
 * Measures graph texts and places them by an anchor point. GetStringSize turns a font's pixel
 * width and cell height into the picture's logical units. DrawStringPos uses it to find the text
 * box's corner from an alignment code, draws the text unless that box overlaps the caller's box,
 * and then writes its own box back. Passing the same box from call to call chains the placements.
 * Blank face or size defaults are written into the caller's variables before measuring.
 */
#include "graph/text_placement.h"

#include "core/geometry.h"
#include "core/text_routines.h"
#include "graph/font_faces.h"
#include "graph/picture_box.h"
#include "graph/text_drawing.h"

#include <cmath>

namespace graph {
namespace {

void applyDefaults(std::string& fontName, int& fontSize) {
  if (core::Trim(fontName).empty()) fontName = "ＭＳ ゴシック";
  if (fontSize < 1) fontSize = 8;
}

}  // namespace

void GetStringSize(const PictureBox* picture, const PictureBox*, const std::string& text, double& width, double& height,
                   std::string& fontName, int& fontSize, bool vertical) {
  applyDefaults(fontName, fontSize);
  // The text as the measuring picture would print it, given the picture's size and the magnitudes of
  // its logical extents (exchanged for turned text).
  const DrawingFont font(fontName, pointsToPixels(fontSize));
  // Logical units per pixel, taken as magnitudes so that a negative scale still gives positive
  // sizes; e.g. 800 pixels over a width of 100 turns a 40-pixel text into 5 units.
  double pixelsAlong = picture->pixelWidth(), extentAlong = std::abs(picture->ScaleWidth());
  double pixelsAcross = picture->pixelHeight(), extentAcross = std::abs(picture->ScaleHeight());
  // Turned text advances along the picture's height, so the pixel and logical extents trade
  // places.
  if (vertical) {
    std::swap(pixelsAlong, pixelsAcross);
    std::swap(extentAlong, extentAcross);
  }
  // A zero pixel size yields 0 instead of dividing by zero.
  width = pixelsAlong == 0 ? 0.0 : font.width(QString::fromStdString(text)) * extentAlong / pixelsAlong;
  height = pixelsAcross == 0 ? 0.0 : font.cellHeight() * extentAcross / pixelsAcross;
}

void DrawStringPos(int device, const PictureBox* picture, const PictureBox* workPicture, const std::string& text,
                   double x, double y, std::string& fontName, int& fontSize, int& colour, int orientation,
                   typTextBox& box, int alignment) {
  // Any other orientation returns before the defaults are written, and the box is left unchanged.
  if (orientation != kHorizontal && orientation != kTurnedUp && orientation != kTurnedDown) return;
  // Sign for the row offsets, so that they follow the y axis when ScaleHeight is negative.
  const double s = picture->ScaleHeight() < 0 ? -1.0 : 1.0;
  applyDefaults(fontName, fontSize);
  const bool vertical = orientation != kHorizontal;

  // For turned text the box's width is the line height and its height is the advance.
  const auto extents = [&](const std::string& measured, double& W, double& H) {
    double along = 0, line = 0;
    GetStringSize(picture, workPicture, measured, along, line, fontName, fontSize, vertical);
    W = vertical ? line : along;
    H = vertical ? along : line;
  };
  double W = 0, H = 0;
  extents(text, W, H);

  // For example, alignment 5 gives column 2 and row 1, so horizontal text gets x0 = x - W and y0 =
  // y - s*H/2.
  const int column = alignment % 3;
  const int row = alignment / 3;
  double x0 = x, y0 = y;
  if (orientation == kHorizontal) {
    x0 = column == 0 ? x : column == 1 ? x - W / 2 : x - W;
    y0 = row == 0 ? y : row == 1 ? y - s * H / 2 : y - s * H;
  } else if (orientation == kTurnedUp) {
    x0 = column == 0 ? x : column == 1 ? x - W / 2 : x - W;
    y0 = row == 0 ? y + s * H : row == 1 ? y + s * H / 2 : y;
  } else {
    x0 = column == 0 ? x + W : column == 1 ? x + W / 2 : x;
    y0 = row == 0 ? y : row == 1 ? y - s * H / 2 : y - s * H;
  }

  // The default box has width 0, so it never overlaps anything.
  const bool overlaps =
      box.width > 0 && box.height >= 0 &&
      core::mlRectOverlap(box.x, box.y, box.x + box.width, box.y + box.height, x0, y0, x0 + W, y0 + H);
  if (!overlaps) {
    if (orientation == kHorizontal)
      drText(device, x0, y0, text, fontName, fontSize, colour);
    else
      drText(device, x0, y0, text, fontName, fontSize, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
             std::nullopt, orientation == kTurnedUp ? 90.0 : -90.0);
  }
  // The box is re-measured with a trailing blank so that the next text keeps a blank's gap. The
  // box is written back even when the text was skipped, so a skipped text still blocks the one
  // after it.
  extents(text + " ", W, H);
  box = {x0, y0, W, H};
}

}  // namespace graph
