#pragma once
// The picture box the graphs are drawn on: a widget with a persistent backing image (everything
// drawn stays until Cls) and the coordinate system and drawing attributes of the old picture box.
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QSvgRenderer;
class QImage;

namespace graph {

// A Windows colour value 0x00BBGGRR as a QColor, and back.
QColor toQColor(int windowsColor);
int fromQColor(const QColor& color);

// The picture box's font: face, size in points and style.
struct PictureFont {
  std::string Name = "ＭＳ ゴシック";
  double Size = 9;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
};

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // Scale modes: user-defined, twips (15 per pixel), pixels.
  static constexpr int kUser = 0;
  static constexpr int kTwips = 1;
  static constexpr int kPixels = 3;

  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // The coordinate system over the drawing area. Setting a unit mode (twips, pixels) puts the origin
  // at the top-left corner and the extents to the area's size in that unit; setting any of the four
  // values switches to the user-defined mode, whose values then stay when the widget is resized.
  // A negative extent reverses its axis.
  int ScaleMode() const { return scaleMode_; }
  void setScaleMode(int mode);
  double ScaleLeft() const;
  double ScaleTop() const;
  double ScaleWidth() const;
  double ScaleHeight() const;
  void setScaleLeft(double value);
  void setScaleTop(double value);
  void setScaleWidth(double value);
  void setScaleHeight(double value);

  // The drawing area in pixels.
  int pixelWidth() const { return width(); }
  int pixelHeight() const { return height(); }

  // Drawing attributes: pen style (0 solid .. 6), pen width in pixels, colours as 0x00BBGGRR.
  int DrawStyle() const { return drawStyle_; }
  void setDrawStyle(int style) { drawStyle_ = style; }
  int DrawWidth() const { return drawWidth_; }
  void setDrawWidth(int width) { drawWidth_ = width; }
  int ForeColor() const { return foreColor_; }
  void setForeColor(int color) { foreColor_ = color; }
  int FillColor() const { return fillColor_; }
  void setFillColor(int color) { fillColor_ = color; }
  int BackColor() const { return backColor_; }
  void setBackColor(int color);
  PictureFont& Font() { return font_; }
  const PictureFont& Font() const { return font_; }

  // The handle of the picture's device context: fixed for the life of the widget, never 0.
  int hDC() const { return hDC_; }

  // The persistent image everything is drawn on; it follows the widget's size, keeping what it holds.
  // Taking it ends the drawing painter, so that the caller may paint on it with a painter of its own.
  QPixmap& Image();
  // The drawing as shown: the persistent image (what a screenshot of the picture would give).
  QImage snapshot() const;

  // The painter the drawing layer draws with while the picture's device context is registered:
  // opened on the image at registration (again after a resize) and kept until endDrawing(), so one
  // graph costs one painter however many shapes it draws.
  QPainter& drawingPainter();
  bool isDrawing() const;
  // Ends the drawing painter and repaints the picture once.
  void endDrawing();

  // Clears the drawing to the background colour and the loaded picture.
  void Cls();
  // Shows what has been drawn.
  void Refresh();

  // Width and line height of a text in the picture's font, in scale units.
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;

  // The background picture: an SVG page file or an image file drawn at the top-left corner under
  // the drawing. Loading replaces the old one; false when the file cannot be read. The file is read
  // anew at every call (no pixmap cache), so a file just rewritten gives its new content.
  bool LoadPicture(const std::string& path);
  // The background picture from an image in memory, as LoadPicture does with a file.
  void setPicture(const QImage& image);
  void ClearPicture();
  bool HasPicture() const;
  // Paints the loaded picture into a rectangle of a painter (for printing and previews).
  void PaintPicture(QPainter& painter, const QRectF& target) const;

  // A painter called after the image in every paint, for marks laid over the drawing that must
  // not become part of it (a rubber band, a cross-hair). Empty to remove it.
  void setOverlayPainter(std::function<void(QPainter&)> overlay);

  // Conversions between scale units and pixels of the drawing area (no rounding).
  double toPixelX(double x) const;
  double toPixelY(double y) const;
  double fromPixelX(double px) const;
  double fromPixelY(double py) const;

 Q_SIGNALS:
  // Mouse events with the position in scale units; button 1 left, 2 right, 4 middle; shift
  // 1 Shift, 2 Ctrl, 4 Alt.
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);
  void DblClick();
  // Local files dropped on the picture (only while drops are accepted: setAcceptDrops(true)).
  void FilesDropped(const QStringList& paths);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  double unitsPerPixel() const;
  void paintBackground(QPainter& painter) const;
  // The image at the widget's size; a change of size ends the drawing painter first.
  QPixmap& sizedImage();

  int hDC_;
  int scaleMode_ = kTwips;
  double userLeft_ = 0, userTop_ = 0, userWidth_ = 1, userHeight_ = 1;
  int drawStyle_ = 0;
  int drawWidth_ = 1;
  int foreColor_ = 0;
  int fillColor_ = 0;
  int backColor_ = 0xFFFFFF;
  PictureFont font_;
  mutable QPixmap image_;
  bool clearPending_ = false;  // Cls was called; the image is cleared when next used
  std::shared_ptr<QSvgRenderer> svgPicture_;
  std::shared_ptr<QPixmap> pixmapPicture_;
  std::function<void(QPainter&)> overlay_;
  std::unique_ptr<QPainter> painter_;  // the drawing painter on image_, declared after it
};

// A fresh device-context handle, unique in the process (picture boxes and page files share them).
int newDeviceHandle();

}  // namespace graph
