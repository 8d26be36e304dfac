#include "graph/font_faces.h"

#include "core/checked_math.h"
#include "platform/cp932.h"

#include <QFontMetricsF>
#include <QPainter>

namespace graph {
namespace {

const std::string kGothic = "ＭＳ ゴシック";
const std::string kMincho = "ＭＳ 明朝";
const std::string kPGothic = "ＭＳ Ｐゴシック";
const std::string kPMincho = "ＭＳ Ｐ明朝";

bool isMsFace(const std::string& name) {
  return name == kGothic || name == kMincho || name == kPGothic || name == kPMincho;
}

// Bytes of one character in CP932: 1 for ASCII and half-width katakana, else 2 (1 for a
// character CP932 cannot hold, which the ANSI routines write as "?").
int cp932Bytes(char32_t c) {
  if (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) return 1;
  const QString s = QString::fromUcs4(&c, 1);
  return platform::ansiByteLength(s.toStdString());
}

}  // namespace

FaceTableRow faceTableRow(const std::string& faceName) {
  if (faceName == "Courier New") return {1, 49};
  if (faceName == "Arial") return {255, 18};
  if (faceName == "Times New Roman") return {0, 18};
  if (faceName == kGothic || faceName == kMincho) return {128, 65};
  if (faceName == kPGothic || faceName == kPMincho) return {128, 66};
  return {1, 0};
}

int fontHeightPixels(const std::string& faceName, double sizePoints) {
  if (faceName == "Courier New") return core::toLong(sizePoints / 72 * 1440 / 15 + 3);
  if (faceName == "Times New Roman") return core::toLong(sizePoints * 1.2 / 72 * 1440 / 15);
  return pointsToPixels(sizePoints);
}

int pointsToPixels(double sizePoints) { return core::toLong(sizePoints / 72 * 1440 / 15); }

int emForCellHeight(const std::string& faceName, int cellHeightPixels) {
  if (isMsFace(faceName)) return cellHeightPixels;
  QFont reference(substituteFace(faceName));
  reference.setPixelSize(1000);
  const double cellPerEm = QFontMetricsF(reference).height() / 1000;
  return cellPerEm > 0 ? core::toLong(cellHeightPixels / cellPerEm) : cellHeightPixels;
}

QString substituteFace(const std::string& faceName) {
  if (faceName == kGothic) return QStringLiteral("Noto Sans Mono CJK JP");
  if (faceName == kPGothic) return QStringLiteral("Noto Sans CJK JP");
  if (faceName == kMincho || faceName == kPMincho) return QStringLiteral("Noto Serif CJK JP");
  if (faceName == "Arial") return QStringLiteral("Liberation Sans");
  if (faceName == "Times New Roman") return QStringLiteral("Liberation Serif");
  if (faceName == "Courier New") return QStringLiteral("Liberation Mono");
  return QString::fromStdString(faceName);
}

DrawingFont::DrawingFont(const std::string& faceName, int heightPixels, bool bold, bool italic, bool underline,
                         bool strikethrough) {
  font_.setFamily(substituteFace(faceName));
  font_.setPixelSize(std::max(1, heightPixels));
  font_.setBold(bold);
  font_.setItalic(italic);
  font_.setUnderline(underline);
  font_.setStrikeOut(strikethrough);
  if (isMsFace(faceName)) {
    const double em = font_.pixelSize();
    cellHeight_ = em;
    ascent_ = 0.88 * em;
    byteCells_ = faceName == kGothic || faceName == kMincho;
    // Unhinted advances are the design widths, so whole runs of half- and full-width characters fill
    // their cells exactly and can be drawn in one piece.
    if (byteCells_) font_.setHintingPreference(QFont::PreferNoHinting);
  } else {
    const QFontMetricsF metrics(font_);
    cellHeight_ = metrics.height();
    ascent_ = metrics.ascent();
  }
}

double DrawingFont::width(const QString& text) const {
  if (!byteCells_) return QFontMetricsF(font_).horizontalAdvance(text);
  double bytes = 0;
  for (char32_t c : text.toUcs4()) bytes += cp932Bytes(c);
  return bytes * font_.pixelSize() / 2.0;
}

void DrawingFont::draw(QPainter& painter, const QString& text) const {
  painter.setFont(font_);
  if (!byteCells_) {
    painter.drawText(QPointF(0, ascent_), text);
    return;
  }
  // Runs whose own advance already matches their cells are drawn whole; a character whose glyph
  // is narrower or wider than its cells is drawn by itself at the start of its cells.
  const QFontMetricsF metrics(font_);
  const double half = font_.pixelSize() / 2.0;
  double x = 0;
  QString run;
  double runStart = 0;
  for (char32_t c : text.toUcs4()) {
    const QString s = QString::fromUcs4(&c, 1);
    const double cells = cp932Bytes(c) * half;
    if (std::abs(metrics.horizontalAdvance(s) - cells) < 0.01) {
      if (run.isEmpty()) runStart = x;
      run += s;
    } else {
      if (!run.isEmpty()) painter.drawText(QPointF(runStart, ascent_), run);
      run.clear();
      painter.drawText(QPointF(x, ascent_), s);
    }
    x += cells;
  }
  if (!run.isEmpty()) painter.drawText(QPointF(runStart, ascent_), run);
}

}  // namespace graph
