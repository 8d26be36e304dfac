#pragma once
// Window geometry in twips (1440 per inch, 15 per pixel at 96 dpi). The window design and the layout
// rules are written in twips; the exact twip values are kept on each widget so that arithmetic on
// positions and sizes stays in twips, and are turned into pixels only when the widget is placed.
#include "platform/screen.h"

class QWidget;

namespace mainwindow {

inline constexpr double kTwipsPerPixel = platform::kTwipsPerPixel;

// Twips to whole pixels (nearest, halves to even), and pixels to twips.
inline int toPixels(double twips) { return platform::twipsToPixels(twips); }
inline double toTwips(int pixels) { return platform::pixelsToTwips(pixels); }

// A control's edges and size in twips, relative to its container. A value set through the setters
// below is returned exactly as long as the widget was not moved by other means since.
double leftOf(const QWidget* w);
double topOf(const QWidget* w);
double widthOf(const QWidget* w);
double heightOf(const QWidget* w);
inline double rightOf(const QWidget* w) { return leftOf(w) + widthOf(w); }
inline double bottomOf(const QWidget* w) { return topOf(w) + heightOf(w); }

void setLeft(QWidget* w, double twips);
void setTop(QWidget* w, double twips);
void setWidth(QWidget* w, double twips);
void setHeight(QWidget* w, double twips);
void moveTo(QWidget* w, double left, double top);
void setGeometryTwips(QWidget* w, double left, double top, double width, double height);

}  // namespace mainwindow
