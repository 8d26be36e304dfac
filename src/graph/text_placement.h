#pragma once
// Graph texts placed by an anchor point and an alignment code, horizontal or turned a quarter turn,
// with a text left out when it would overlap the one placed before it.
#include <string>

namespace graph {

class PictureBox;

// A text's box in the picture's logical units. A width of 0 or less, or a negative height, means
// there is no box (the overlap test is off).
struct typTextBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Orientation codes.
inline constexpr int kHorizontal = 0;
inline constexpr int kTurnedUp = 2;    // +90 degrees, reading upwards
inline constexpr int kTurnedDown = 3;  // -90 degrees, reading downwards

// Width (advance along the writing direction) and line height of a text in the picture's logical
// units, both positive. A blank face becomes "ＭＳ ゴシック" and a size below 1 becomes 8, written back.
// The measuring picture is not needed to measure here and may be null.
void GetStringSize(const PictureBox* picture, const PictureBox* workPicture, const std::string& text, double& width,
                   double& height, std::string& fontName, int& fontSize, bool vertical);

// Draws the text so that the point of its box named by the alignment (3 x row + column; rows top,
// middle, bottom; columns left, centre, right) lies on (x, y), unless its box overlaps the incoming
// box; in both cases the box becomes this text's box measured with one trailing blank. Turned text
// is drawn in the picture's fore colour. Any other orientation draws nothing.
void DrawStringPos(int device, const PictureBox* picture, const PictureBox* workPicture, const std::string& text,
                   double x, double y, std::string& fontName, int& fontSize, int& colour, int orientation,
                   typTextBox& box, int alignment);

}  // namespace graph
