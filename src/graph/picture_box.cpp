/*
 * Implements PictureBox, a widget whose drawing lives in an off-screen pixmap, with a scale mode
 * (pixels, twips or a user-defined logical system), a loaded background picture, and mouse events
 * reported in logical units. Drawing code calls drawingPainter, which sizes the pixmap and keeps
 * one painter open on it; endDrawing closes that painter and asks for a repaint, and paintEvent
 * copies the pixmap to the screen and then runs the optional overlay. Cls clears either through
 * the open painter or by marking the pixmap to be cleared when next used. The loaded SVG or raster
 * picture is painted underneath whenever the pixmap is cleared or first created.
 */
#include "graph/picture_box.h"

#include "graph/font_faces.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

#include <cmath>

namespace graph {

// Colours are 0x00BBGGRR integers with red in the low byte: 0x0000FF is red, 0xFF0000 is blue.
QColor toQColor(int windowsColor) {
  const auto c = static_cast<std::uint32_t>(windowsColor);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The reverse of toQColor; alpha is dropped.
int fromQColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

// Each call returns the next integer, the first being 0x1001, so every PictureBox gets its own
// device handle.
int newDeviceHandle() {
  static int next = 0x1000;
  return ++next;
}

namespace {

constexpr double kTwipsPerPixel = 15.0;

// Left 1, right 2, middle 4, combined: left and right together give 3.
int mouseButton(Qt::MouseButtons buttons) {
  int result = 0;
  if (buttons & Qt::LeftButton) result |= 1;
  if (buttons & Qt::RightButton) result |= 2;
  if (buttons & Qt::MiddleButton) result |= 4;
  return result;
}

// Shift 1, Ctrl 2, Alt 4, combined the same way as the buttons.
int shiftState(Qt::KeyboardModifiers modifiers) {
  int result = 0;
  if (modifiers & Qt::ShiftModifier) result |= 1;
  if (modifiers & Qt::ControlModifier) result |= 2;
  if (modifiers & Qt::AltModifier) result |= 4;
  return result;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), hDC_(newDeviceHandle()) {
  // Opaque because paintEvent covers every pixel from the pixmap; mouse tracking sends move events
  // with no button held.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

// Ends any open painter explicitly, so it never outlives the pixmap it paints on.
PictureBox::~PictureBox() { painter_.reset(); }

double PictureBox::unitsPerPixel() const { return scaleMode_ == kTwips ? kTwipsPerPixel : 1.0; }

void PictureBox::setScaleMode(int mode) {
  if (mode == kUser) {
    // The scale in force becomes the user-defined one.
    userLeft_ = ScaleLeft();
    userTop_ = ScaleTop();
    userWidth_ = ScaleWidth();
    userHeight_ = ScaleHeight();
  }
  // Any mode other than user or twips falls back to pixels.
  scaleMode_ = (mode == kUser || mode == kTwips) ? mode : kPixels;
}

double PictureBox::ScaleLeft() const { return scaleMode_ == kUser ? userLeft_ : 0.0; }
double PictureBox::ScaleTop() const { return scaleMode_ == kUser ? userTop_ : 0.0; }
// In pixel mode the width is the widget's pixel width; in twips mode it is 15 times that, so 200
// pixels read as 3000.
double PictureBox::ScaleWidth() const { return scaleMode_ == kUser ? userWidth_ : width() * unitsPerPixel(); }
double PictureBox::ScaleHeight() const { return scaleMode_ == kUser ? userHeight_ : height() * unitsPerPixel(); }

// Each of the four setters first switches to user mode, which copies the scale in force, so the
// other three keep their current values.
void PictureBox::setScaleLeft(double value) {
  setScaleMode(kUser);
  userLeft_ = value;
}
void PictureBox::setScaleTop(double value) {
  setScaleMode(kUser);
  userTop_ = value;
}
void PictureBox::setScaleWidth(double value) {
  setScaleMode(kUser);
  userWidth_ = value;
}
void PictureBox::setScaleHeight(double value) {
  setScaleMode(kUser);
  userHeight_ = value;
}

// Logical to pixel: a 0..100 user width on a 400-pixel box maps x = 25 to pixel 100.
double PictureBox::toPixelX(double x) const { return (x - ScaleLeft()) * pixelWidth() / ScaleWidth(); }
double PictureBox::toPixelY(double y) const { return (y - ScaleTop()) * pixelHeight() / ScaleHeight(); }
// Pixel to logical; a box with no pixels returns the scale origin instead of dividing by zero.
double PictureBox::fromPixelX(double px) const {
  return pixelWidth() == 0 ? ScaleLeft() : ScaleLeft() + px * ScaleWidth() / pixelWidth();
}
double PictureBox::fromPixelY(double py) const {
  return pixelHeight() == 0 ? ScaleTop() : ScaleTop() + py * ScaleHeight() / pixelHeight();
}

// Changing the colour clears the picture at once.
void PictureBox::setBackColor(int color) {
  backColor_ = color;
  Cls();
}

// Keeps the pixmap at the widget's size, at least 1 × 1. A pending clear rebuilds it from the back
// colour and the background picture; otherwise a size change keeps the old drawing in the top-left
// corner and fills the new area with the back colour.
QPixmap& PictureBox::sizedImage() {
  const QSize wanted(std::max(1, width()), std::max(1, height()));
  if (clearPending_) {
    clearPending_ = false;
    if (image_.size() != wanted) image_ = QPixmap(wanted);
    image_.fill(toQColor(backColor_));
    QPainter painter(&image_);
    paintBackground(painter);
    return image_;
  }
  if (image_.size() != wanted) {
    painter_.reset();  // a pixmap is not replaced while a painter works on it
    QPixmap grown(wanted);
    grown.fill(toQColor(backColor_));
    QPainter painter(&grown);
    if (!image_.isNull())
      painter.drawPixmap(0, 0, image_);
    else
      paintBackground(painter);
    painter.end();
    image_ = grown;
  }
  return image_;
}

// Closes any drawing painter first, so the caller gets a pixmap that no painter is working on.
QPixmap& PictureBox::Image() {
  painter_.reset();
  return sizedImage();
}

// Casts away const because sizedImage may carry out a pending clear or a resize.
QImage PictureBox::snapshot() const { return const_cast<PictureBox*>(this)->sizedImage().toImage(); }

QPainter& PictureBox::drawingPainter() {
  QPixmap& image = sizedImage();
  // One painter stays open across drawing calls until endDrawing, Image, a resize or the
  // destructor closes it.
  if (!painter_) painter_ = std::make_unique<QPainter>(&image);
  return *painter_;
}

bool PictureBox::isDrawing() const { return painter_ != nullptr; }

void PictureBox::endDrawing() {
  painter_.reset();
  update();
}

void PictureBox::paintBackground(QPainter& painter) const {
  if (svgPicture_ && svgPicture_->isValid())
    svgPicture_->render(&painter, QRectF(QPointF(0, 0), svgPicture_->defaultSize()));
  else if (pixmapPicture_)
    painter.drawPixmap(0, 0, *pixmapPicture_);
}

void PictureBox::Cls() {
  if (painter_) {
    QPixmap& image = sizedImage();
    // While the drawing painter is open the pixmap cannot be filled; clear it through the painter.
    painter_->save();
    painter_->setClipping(false);
    painter_->resetTransform();
    // Source composition replaces pixels, transparent ones included, instead of blending; save and
    // restore give the caller back its clip, transform and mode.
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->fillRect(image.rect(), toQColor(backColor_));
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintBackground(*painter_);
    painter_->restore();
  } else {
    // Cleared when next used: a picture that is never shown (the report page's drawing surface)
    // then never renders a loaded page into its image.
    clearPending_ = true;
  }
  update();
}

// Only schedules a repaint; it does not paint now.
void PictureBox::Refresh() { update(); }

// Measured in pixels with the current font, then scaled to logical units; a box with no width
// gives 0.
double PictureBox::TextWidth(const std::string& text) const {
  const DrawingFont f(font_.Name, pointsToPixels(font_.Size), font_.Bold, font_.Italic, font_.Underline,
                      font_.Strikethrough);
  const double px = f.width(QString::fromStdString(text));
  return pixelWidth() == 0 ? 0.0 : px * ScaleWidth() / pixelWidth();
}

// The text is ignored: the height is the font's cell height, the same for any string.
double PictureBox::TextHeight(const std::string&) const {
  const DrawingFont f(font_.Name, pointsToPixels(font_.Size), font_.Bold, font_.Italic, font_.Underline,
                      font_.Strikethrough);
  return pixelHeight() == 0 ? 0.0 : f.cellHeight() * ScaleHeight() / pixelHeight();
}

bool PictureBox::LoadPicture(const std::string& path) {
  const QString file = QString::fromStdString(path);
  auto svg = std::make_shared<QSvgRenderer>();
  // Only a file ending in .svg that loads as valid SVG becomes the SVG picture; anything else is
  // read as a raster image, and a file that reads as neither leaves the current picture alone and
  // returns false.
  if (file.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) && svg->load(file) && svg->isValid()) {
    svgPicture_ = std::move(svg);
    pixmapPicture_.reset();
  } else {
    // QPixmap::load would look the file up in the pixmap cache by path, time to the second and
    // size, and give an earlier image of a file rewritten within that second.
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) return false;
    setPicture(image);
    return true;
  }
  // The raster branch clears inside setPicture; the SVG branch clears here so that the new
  // background shows.
  Cls();
  return true;
}

void PictureBox::setPicture(const QImage& image) {
  pixmapPicture_ = std::make_shared<QPixmap>(QPixmap::fromImage(image));
  svgPicture_.reset();
  Cls();
}

// Does not clear: the pixmap keeps the old background until the next Cls.
void PictureBox::ClearPicture() {
  svgPicture_.reset();
  pixmapPicture_.reset();
}

bool PictureBox::HasPicture() const { return svgPicture_ || pixmapPicture_; }

// Scales the picture into the target rectangle, whereas paintBackground draws it at its own size
// from the corner.
void PictureBox::PaintPicture(QPainter& painter, const QRectF& target) const {
  if (svgPicture_ && svgPicture_->isValid())
    svgPicture_->render(&painter, target);
  else if (pixmapPicture_)
    painter.drawPixmap(target, *pixmapPicture_, QRectF(pixmapPicture_->rect()));
}

void PictureBox::setOverlayPainter(std::function<void(QPainter&)> overlay) {
  overlay_ = std::move(overlay);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // sizedImage may carry out a pending clear or a resize before the copy.
  painter.drawPixmap(0, 0, sizedImage());
  if (overlay_) overlay_(painter);
}

// Press and release report only the button that changed, while a move reports every button held;
// all positions are in logical units.
void PictureBox::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  Q_EMIT MouseDown(mouseButton(event->button()), shiftState(event->modifiers()), fromPixelX(p.x()), fromPixelY(p.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  Q_EMIT MouseMove(mouseButton(event->buttons()), shiftState(event->modifiers()), fromPixelX(p.x()), fromPixelY(p.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  Q_EMIT MouseUp(mouseButton(event->button()), shiftState(event->modifiers()), fromPixelX(p.x()), fromPixelY(p.y()));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*) { Q_EMIT DblClick(); }

void PictureBox::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Only local files are passed on; a drop without any is not accepted.
void PictureBox::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  Q_EMIT FilesDropped(paths);
}

}  // namespace graph
