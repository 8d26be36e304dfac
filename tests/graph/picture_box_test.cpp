/*
 * Exercises PictureBox and the font face helpers. Scale modes are checked to follow the size while
 * a user scale survives resizing. The image keeps its drawing when it grows, and Cls fills it with
 * the back colour. Colours keep red in the low byte, and text is measured in scale units from
 * fixed-pitch byte cells. Faces map to heights, table rows and substitutes. SVG and bitmap
 * pictures load at their own size in the top-left corner.
 */
#include "graph/font_faces.h"
#include "graph/picture_box.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

using graph::PictureBox;

TEST(PictureBox, UnitModesFollowTheSizeAndUserScaleStays) {
  PictureBox box;
  box.resize(400, 300);
  EXPECT_EQ(box.ScaleMode(), PictureBox::kTwips);
  // In twips each pixel is 15 units: 400 * 15 = 6000 and 300 * 15 = 4500.
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 6000);
  EXPECT_DOUBLE_EQ(box.ScaleHeight(), 4500);

  box.setScaleMode(PictureBox::kPixels);
  EXPECT_DOUBLE_EQ(box.ScaleLeft(), 0);
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 400);
  EXPECT_DOUBLE_EQ(box.ScaleHeight(), 300);

  box.setScaleLeft(0);
  box.setScaleTop(100);
  box.setScaleWidth(100);
  box.setScaleHeight(-100);
  // Setting any of the four scale values switches the mode to user.
  EXPECT_EQ(box.ScaleMode(), PictureBox::kUser);
  box.resize(800, 600);
  EXPECT_DOUBLE_EQ(box.ScaleTop(), 100);
  EXPECT_DOUBLE_EQ(box.ScaleHeight(), -100);
  // x runs 0..100 over 800 pixels, so 50 maps to 400; y runs from 100 at the top with height -100,
  // so 0 lands on the bottom edge at 600.
  EXPECT_DOUBLE_EQ(box.toPixelX(50), 400);
  EXPECT_DOUBLE_EQ(box.toPixelY(0), 600);
  // 150 of 600 pixels is a quarter of the height down from 100, which gives 75.
  EXPECT_DOUBLE_EQ(box.fromPixelY(150), 75);

  // Back to a unit mode and then to the user mode: the unit scale becomes the user scale.
  box.setScaleMode(PictureBox::kPixels);
  box.setScaleMode(PictureBox::kUser);
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 800);
  EXPECT_DOUBLE_EQ(box.ScaleHeight(), 600);
}

TEST(PictureBox, ImageKeepsItsDrawingWhenResizedAndClsClearsIt) {
  PictureBox box;
  box.resize(40, 30);
  box.setBackColor(0x00FF00);  // green
  {
    QPainter painter(&box.Image());
    painter.fillRect(0, 0, 10, 10, Qt::red);
  }
  // Growing keeps the old pixels at the top left and fills the new area with the back colour.
  box.resize(80, 60);
  const QImage grown = box.snapshot();
  ASSERT_EQ(grown.size(), QSize(80, 60));
  EXPECT_EQ(grown.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(grown.pixelColor(70, 50), QColor(0, 255, 0));

  box.Cls();
  EXPECT_EQ(box.snapshot().pixelColor(5, 5), QColor(0, 255, 0));
}

TEST(PictureBox, ColoursAreRedInTheLowByte) {
  EXPECT_EQ(graph::toQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(graph::toQColor(0xFF0000), QColor(0, 0, 255));
  // The layout is 0x00BBGGRR, so the blue value 230 goes into bits 16..23.
  EXPECT_EQ(graph::fromQColor(QColor(253, 244, 230)), 253 | (244 << 8) | (230 << 16));
}

TEST(PictureBox, TextIsMeasuredInScaleUnitsWithFixedPitchCells) {
  PictureBox box;
  box.resize(400, 300);
  box.Font().Name = "ＭＳ ゴシック";
  box.Font().Size = 9;  // 12 pixels: six pixels per byte, lines of twelve
  // Five bytes at six pixels each make 30 pixels, which is 450 twips; the height is 12 pixels,
  // which is 180 twips.
  EXPECT_DOUBLE_EQ(box.TextWidth("00000"), 30 * 15);
  EXPECT_DOUBLE_EQ(box.TextHeight("00000"), 12 * 15);
  box.setScaleMode(PictureBox::kPixels);
  // "σ" is two bytes in CP932, so "σ :" is exactly as wide as "Ave:".
  EXPECT_DOUBLE_EQ(box.TextWidth("σ :"), box.TextWidth("Ave:"));
  // Each ■ is two bytes, so three of them make 6 bytes * 6 pixels = 36.
  EXPECT_DOUBLE_EQ(box.TextWidth("■■■"), 36);
}

TEST(FontFaces, HeightsAndRowsFollowTheFaceTable) {
  struct Row {
    const char* face;
    double size;
    int height;
    int charSet;
    int pitch;
  };
  const Row rows[] = {
      {"ＭＳ ゴシック", 9, 12, 128, 65}, {"Courier New", 9, 15, 1, 49},   {"Times New Roman", 9, 14, 0, 18},
      {"Arial", 10.5, 14, 255, 18},      {"ＭＳ Ｐ明朝", 9, 12, 128, 66}, {"MS Gothic", 9, 12, 1, 0},
      {"ＭＳゴシック", 9, 12, 1, 0},     {"arial", 9, 12, 1, 0},
  };
  // Face names that are not in the table exactly as written fall back to one common row: a
  // lowercase name, a space missing, a different script.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.face);
    EXPECT_EQ(graph::fontHeightPixels(r.face, r.size), r.height);
    EXPECT_EQ(graph::faceTableRow(r.face).CharSet, r.charSet);
    EXPECT_EQ(graph::faceTableRow(r.face).PitchAndFamily, r.pitch);
  }
  EXPECT_EQ(graph::substituteFace("ＭＳ 明朝"), "Noto Serif CJK JP");
  EXPECT_EQ(graph::substituteFace("Arial"), "Liberation Sans");
  EXPECT_EQ(graph::substituteFace("Courier New"), "Liberation Mono");

  // The height asks for the character cell: the MS faces' cell is their em; Arial's cell is taller
  // than its em, so a 14-pixel cell is drawn with a smaller em.
  EXPECT_EQ(graph::emForCellHeight("ＭＳ ゴシック", 12), 12);
  const int em = graph::emForCellHeight("Arial", 14);
  // Arial's cell is taller than its em, so the em must be below 14, and the substituted face at
  // that em must still measure close to 14.
  EXPECT_LT(em, 14);
  QFont arial(graph::substituteFace("Arial"));
  arial.setPixelSize(em);
  EXPECT_NEAR(QFontMetricsF(arial).height(), 14, 1);
}

TEST(PictureBox, LoadsAnSvgPageAsItsPicture) {
  testing_support::TempFolder folder;
  const QString file = QString::fromStdString(folder.file("page.svg"));
  {
    QSvgGenerator generator;
    generator.setFileName(file);
    generator.setSize(QSize(20, 20));
    generator.setViewBox(QRect(0, 0, 20, 20));
    QPainter painter(&generator);
    painter.fillRect(QRect(0, 0, 20, 20), Qt::blue);
  }
  PictureBox box;
  box.resize(40, 40);
  ASSERT_TRUE(box.LoadPicture(file.toStdString()));
  EXPECT_TRUE(box.HasPicture());
  // The 20-pixel picture is drawn at its own size; outside it the box stays white.
  EXPECT_EQ(box.snapshot().pixelColor(10, 10), QColor(Qt::blue));
  EXPECT_EQ(box.snapshot().pixelColor(30, 30), QColor(Qt::white));
  box.ClearPicture();
  box.Cls();
  EXPECT_EQ(box.snapshot().pixelColor(10, 10), QColor(Qt::white));
  // A missing file makes the load fail with false.
  EXPECT_FALSE(box.LoadPicture(folder.file("missing.png")));
}

TEST(PictureBox, ABitmapRewrittenWithinTheSameSecondIsLoadedAnew) {
  testing_support::TempFolder folder;
  const std::string file = folder.file("work.bmp");
  PictureBox box;
  box.resize(40, 40);
  // Same path, same size, same second: only the content tells the two files apart.
  for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green)}) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file), "BMP"));
    // Each load must show the new colour, so a repeated path, size and time stamp must not stop
    // the file from being read again.
    ASSERT_TRUE(box.LoadPicture(file));
    EXPECT_EQ(box.snapshot().pixelColor(10, 10), colour) << colour.name().toStdString();
  }
  // A picture taken from memory is shown the same way.
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::yellow);
  // A picture set from memory is also placed at the top left, and the uncovered area stays white.
  box.setPicture(image);
  EXPECT_EQ(box.snapshot().pixelColor(10, 10), QColor(Qt::yellow));
  EXPECT_EQ(box.snapshot().pixelColor(30, 30), QColor(Qt::white));
}
