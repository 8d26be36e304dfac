#include "mainwindow/twips.h"

#include <QRectF>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace mainwindow {
namespace {

constexpr const char* kTwipsProperty = "twipsGeometry";

// A negative size (a layout rule may give one for a tiny window) places the widget with size 0.
QRect pixelRect(const QRectF& twips) {
  return QRect(toPixels(twips.x()), toPixels(twips.y()), std::max(0, toPixels(twips.width())),
               std::max(0, toPixels(twips.height())));
}

// The twip geometry of the widget: the stored one while the widget still stands where it put it,
// otherwise the pixel geometry in twips.
QRectF twipsOf(const QWidget* w) {
  const QVariant stored = w->property(kTwipsProperty);
  if (stored.isValid()) {
    const QRectF r = stored.toRectF();
    if (pixelRect(r) == w->geometry()) return r;
  }
  const QRect g = w->geometry();
  return QRectF(toTwips(g.x()), toTwips(g.y()), toTwips(g.width()), toTwips(g.height()));
}

void place(QWidget* w, const QRectF& r) {
  w->setProperty(kTwipsProperty, r);
  w->setGeometry(pixelRect(r));
}

}  // namespace

double leftOf(const QWidget* w) { return twipsOf(w).x(); }
double topOf(const QWidget* w) { return twipsOf(w).y(); }
double widthOf(const QWidget* w) { return twipsOf(w).width(); }
double heightOf(const QWidget* w) { return twipsOf(w).height(); }

void setLeft(QWidget* w, double twips) {
  QRectF r = twipsOf(w);
  r.moveLeft(twips);
  place(w, r);
}
void setTop(QWidget* w, double twips) {
  QRectF r = twipsOf(w);
  r.moveTop(twips);
  place(w, r);
}
void setWidth(QWidget* w, double twips) {
  QRectF r = twipsOf(w);
  r.setWidth(twips);
  place(w, r);
}
void setHeight(QWidget* w, double twips) {
  QRectF r = twipsOf(w);
  r.setHeight(twips);
  place(w, r);
}
void moveTo(QWidget* w, double left, double top) {
  QRectF r = twipsOf(w);
  r.moveTo(left, top);
  place(w, r);
}
void setGeometryTwips(QWidget* w, double left, double top, double width, double height) {
  place(w, QRectF(left, top, width, height));
}

}  // namespace mainwindow
