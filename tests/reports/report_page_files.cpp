/*
 * Helpers for tests that draw report pages. pageTexts and joinedPageText read back the texts of an
 * SVG page, renderPage rasterises it, and colourIn and pixelsWhere count matching pixels in a
 * rectangle. PageFileTest resets the global drawing state before each test. Its draw method sets
 * print mode 2, opens a drawing on the fixture's picture, runs the body and closes it, returning
 * the path where the page file is expected.
 */
#include "report_page_files.h"

#include "core/app_globals.h"
#include "core/text_routines.h"
#include "graph/graph_image_output.h"
#include "graph/graph_records.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <QPainter>
#include <QSvgRenderer>

#include <filesystem>

namespace reports_testing {

std::vector<std::string> pageTexts(const std::string& svg) {
  std::vector<std::string> texts = testing_support::svgTexts(svg);
  for (std::string& text : texts) text = core::Trim(text);
  return texts;
}

std::string joinedPageText(const std::string& svg) {
  std::string joined;
  for (const std::string& text : testing_support::svgTexts(svg)) joined += text;
  return joined;
}

int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  // The search resumes one character after each match, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

QImage renderPage(const std::string& svg, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QSvgRenderer renderer(QString::fromStdString(svg));
  QPainter painter(&image);
  // The renderer antialiases: lines on whole units then fall on pixel centres and keep their colour.
  painter.translate(0.5, 0.5);
  renderer.render(&painter, QRectF(0, 0, width, height));
  return image;
}

namespace {
// Antialiased edges blend a line with the white page: a pixel counts when each channel is close.
bool near(const QColor& a, const QColor& b) {
  // The tolerance is 12 per channel; a pixel blended further toward white is not counted.
  return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
         std::abs(a.blue() - b.blue()) <= 12;
}
}  // namespace

int pixelsWhere(const QImage& image, int x1, int y1, int x2, int y2, const std::function<bool(const QColor&)>& test) {
  int n = 0;
  // The rectangle is clipped to the image and includes both ends; an inverted rectangle counts 0.
  for (int y = std::max(0, y1); y <= std::min(image.height() - 1, y2); ++y)
    for (int x = std::max(0, x1); x <= std::min(image.width() - 1, x2); ++x)
      if (test(image.pixelColor(x, y))) ++n;
  return n;
}

bool dark(const QColor& c) { return c.red() < 140 && c.green() < 140 && c.blue() < 140; }
bool reddish(const QColor& c) { return c.red() > 150 && c.green() < c.red() - 60 && c.blue() < c.red() - 60; }

int colourIn(const QImage& image, const QColor& colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = std::max(0, y1); y <= std::min(image.height() - 1, y2); ++y)
    for (int x = std::max(0, x1); x <= std::min(image.width() - 1, x2); ++x)
      if (near(image.pixelColor(x, y), colour)) ++n;
  return n;
}

void keepImage(const QImage& image, const std::string& name) {
  image.save(QString::fromStdString(testing_support::testOutputDir() + "/" + name));
}

void PageFileTest::SetUp() {
  // The page file goes under this folder's "Veltrane" folder, which must exist before drawing.
  core::gMyPicturesPath = pictures.path();
  std::filesystem::create_directories(pictures.path() + "/Veltrane");
  graph::gPrintMode = 0;
  // Markers and the axis view are globals read by the drawing code, so each test starts with none
  // and a default view.
  graph::gMarkerCount = 0;
  graph::gMarkers.assign(1, graph::typMarker{});
  graph::gAxisView = graph::typAxisView{};
  picture = std::make_unique<graph::PictureBox>();
  picture->resize(1000, 1000);
  measure = std::make_unique<graph::PictureBox>();
}

void PageFileTest::TearDown() {
  graph::gPrintMode = 0;
  // The picture is destroyed with the fixture, so the global pointer to it is cleared.
  graph::gPrintPicture = nullptr;
  graph::gMarkerCount = 0;
}

std::string PageFileTest::draw(const std::function<void(int dc)>& body) {
  graph::gPrintMode = 2;
  graph::gPrintPicture = picture.get();
  int dc = 0;
  // Opens a page of 100 x 100 units on the picture.
  EXPECT_TRUE(graph::BeginDrawEMF(dc, 0, 0, 100, 100, picture.get()));
  body(dc);
  graph::EndDrawEMF(dc, "", false);
  // Each draw writes the same file, so a later draw replaces the page an earlier one returned.
  return pictures.path() + "/Veltrane/Veltrane.svg";
}

}  // namespace reports_testing
