/*
 * Draws one string on a registered device context: drawOnDevice hands over a painter and the
 * picture box, whose Font and ForeColor fill each argument not given. The point is mapped to
 * device pixels, the painter is moved there and turned, and the font draws the text. Any
 * std::exception is logged and not passed on.
 */
#include "graph/text_drawing.h"

#include "core/checked_math.h"
#include "core/logs.h"
#include "graph/device_context.h"
#include "graph/font_faces.h"

#include <QPainter>

namespace graph {

void drText(int hDC, double x, double y, const std::string& text, std::optional<std::string> faceName,
            std::optional<double> size, std::optional<int> color, std::optional<bool> bold, std::optional<bool> italic,
            std::optional<bool> underline, std::optional<bool> strikethrough, std::optional<double> angle) {
  try {
    drawOnDevice(hDC, [&](QPainter& painter, PictureBox& picture, const std::optional<QRect>&) {
      const PictureFont& own = picture.Font();
      const std::string face = faceName.value_or(own.Name);
      // The height of the face table is the character cell's height.
      const DrawingFont font(face, emForCellHeight(face, fontHeightPixels(face, size.value_or(own.Size))),
                             bold.value_or(own.Bold), italic.value_or(own.Italic), underline.value_or(own.Underline),
                             strikethrough.value_or(own.Strikethrough));
      const QPoint at = userToDevice(picture, x, y);
      // Whole tenths of a degree: an angle of 30.04 gives 300, so the text turns by 30.0 degrees.
      const int escapement = core::toLong(angle.value_or(0.0) * 10);  // tenths of a degree
      painter.setPen(toQColor(color.value_or(picture.ForeColor())));
      // Translating before rotating turns the text about its own point rather than the device
      // origin.
      painter.translate(at);
      painter.rotate(-escapement / 10.0);  // counter-clockwise on the screen, whose y grows downwards
      font.draw(painter, QString::fromStdString(text));
    });
  } catch (const std::exception&) {
    core::ErrLogWrite("DRAWwithAPI", "drText");
  }
}

}  // namespace graph
