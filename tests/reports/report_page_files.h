#pragma once
// Page files drawn in a test: a page of 100 x 100 units (y upward) on a picture of 1000 x 1000
// pixels, read back as its texts and as an image of 10 pixels per unit.
#include "graph/picture_box.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reports_testing {

// Every text element of an SVG page file, in order, without surrounding blanks.
std::vector<std::string> pageTexts(const std::string& svg);
// All texts of a page file joined in drawing order (a text may be written a character at a time).
std::string joinedPageText(const std::string& svg);
// How often a text occurs in another.
int occurrences(const std::string& text, const std::string& part);
// The page file rendered into an image of the given size on white.
QImage renderPage(const std::string& svg, int width, int height);
// Pixels of about this colour in the rectangle (pixels, inclusive).
int colourIn(const QImage& image, const QColor& colour, int x1, int y1, int x2, int y2);
// Pixels in the rectangle (inclusive) whose colour passes the test.
int pixelsWhere(const QImage& image, int x1, int y1, int x2, int y2, const std::function<bool(const QColor&)>& test);
bool dark(const QColor& c);     // black or nearly, as a thin black line comes out
bool reddish(const QColor& c);  // red, also blended with white or grey
// Keeps an image in the test output folder for a person to look at.
void keepImage(const QImage& image, const std::string& name);

class PageFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Draws into a fresh report page file and returns its path.
  std::string draw(const std::function<void(int dc)>& body);
  // Pixel of a page unit (x right, y up).
  static int px(double x) { return static_cast<int>(x * 10); }
  static int py(double y) { return static_cast<int>((100 - y) * 10); }

  testing_support::TempFolder pictures;
  std::unique_ptr<graph::PictureBox> picture;
  std::unique_ptr<graph::PictureBox> measure;
};

}  // namespace reports_testing
