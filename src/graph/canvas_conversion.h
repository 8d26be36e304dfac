#pragma once
// Lengths in pixels as lengths in a picture box's user units, along x or y; always positive or
// zero, whichever way the axis runs. Errors are logged ("mathLib") and give 0.

namespace graph {

class PictureBox;

double ConvertPixel2User_forWidth(const PictureBox* picture, double pixels);
double ConvertPixel2User_forHeight(const PictureBox* picture, double pixels);

}  // namespace graph
