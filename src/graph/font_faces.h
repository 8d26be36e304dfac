#pragma once
// The Windows font faces the drawing names, mapped onto installed fonts, and the metrics the
// drawing and measuring routines share: a text measured with a face is drawn with the same widths.
#include <QFont>
#include <QString>

#include <string>

class QPainter;
class QPointF;

namespace graph {

// One row of the text routine's face table: character set and pitch-and-family as GDI knew them.
struct FaceTableRow {
  int CharSet = 1;
  int PitchAndFamily = 0;
};

// The row of a face name, compared exactly (case and full-width characters included).
FaceTableRow faceTableRow(const std::string& faceName);

// The height in pixels of the text routine's font: size in points by the face's rule, as a Long
// (halves to even). A point is 4/3 of a pixel on every device.
int fontHeightPixels(const std::string& faceName, double sizePoints);

// A size in points in whole pixels (halves to even): the em height of a font of that size.
int pointsToPixels(double sizePoints);

// The em height in pixels of the face whose character cell (ascent + descent) is the given height,
// as the text routine asks for it; the MS faces' cell is their em.
int emForCellHeight(const std::string& faceName, int cellHeightPixels);

// The installed family that stands in for a Windows face name; other names are passed on as they are.
QString substituteFace(const std::string& faceName);

// A font prepared for drawing or measuring at a height in pixels (the em height).
//  - The MS faces stand on Noto CJK, whose character cell is the em square with the baseline at
//    0.88 em, as in the faces they replace.
//  - "ＭＳ ゴシック" and "ＭＳ 明朝" are fixed-pitch faces: every character takes half an em per
//    byte of its CP932 form, so texts of equal ANSI length are equally wide.
//  - Other faces use the font's own metrics.
class DrawingFont {
 public:
  DrawingFont(const std::string& faceName, int heightPixels, bool bold = false, bool italic = false,
              bool underline = false, bool strikethrough = false);

  const QFont& font() const { return font_; }
  double cellHeight() const { return cellHeight_; }  // height of one line, pixels
  double ascent() const { return ascent_; }          // baseline below the top of the cell, pixels
  double width(const QString& text) const;           // advance of the text, pixels

  // Draws the text with the top-left corner of its first cell at the origin of the painter's
  // current coordinate system.
  void draw(QPainter& painter, const QString& text) const;

 private:
  QFont font_;
  bool byteCells_ = false;
  double cellHeight_ = 0;
  double ascent_ = 0;
};

}  // namespace graph
