/*
 * Shows a frameless, fixed-size start-up dialog centred on its screen, with a picture painted in
 * code: a sky gradient, a wavy road profile and title text. A 500 ms timer counts ticks and closes
 * the dialog once the count passes twice the configured seconds. Any key press closes it at once.
 * The constructor calls Form_Load, so the timer runs as soon as the dialog exists.
 */
#include "mainwindow/splash_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace mainwindow {
namespace {

// The product's start image.
QPixmap productPicture() {
  QPixmap pixmap(frmSplash::kPictureWidth, frmSplash::kPictureHeight);
  QPainter p(&pixmap);
  QLinearGradient sky(0, 0, 0, pixmap.height());
  sky.setColorAt(0, QColor(24, 60, 120));
  sky.setColorAt(1, QColor(150, 190, 230));
  p.fillRect(pixmap.rect(), sky);
  // A road profile across the lower part of the picture.
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath road;
  road.moveTo(0, 270);
  for (int x = 0; x <= pixmap.width(); x += 5)
    road.lineTo(x, 270 + 8 * std::sin(x / 23.0) + 3 * std::sin(x / 5.3));
  // Closing the path through the bottom corners makes the fill cover everything below the line.
  road.lineTo(pixmap.width(), pixmap.height());
  road.lineTo(0, pixmap.height());
  road.closeSubpath();
  p.fillPath(road, QColor(60, 60, 60));
  p.setPen(Qt::white);
  QFont title(QStringLiteral("Noto Sans CJK JP"));
  title.setPixelSize(64);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(0, 60, pixmap.width(), 90), Qt::AlignCenter, QStringLiteral("KORVEL"));
  QFont sub = title;
  sub.setPixelSize(22);
  sub.setBold(false);
  p.setFont(sub);
  p.drawText(QRect(0, 150, pixmap.width(), 40), Qt::AlignCenter, QStringLiteral("ruzuveraziva"));
  p.drawText(QRect(0, 190, pixmap.width(), 30), Qt::AlignCenter, QStringLiteral("路面縦断プロファイル解析  Version 1.0.0"));
  return pixmap;
}

}  // namespace

frmSplash::frmSplash(int splushTime, QWidget* parent) : QDialog(parent), splushTime_(splushTime) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(kPictureWidth, kPictureHeight);
  picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setPixmap(productPicture());
  picture->setGeometry(0, 0, kPictureWidth, kPictureHeight);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Form_Load();
}

void frmSplash::Form_Load() {
  // With no screen the dialog stays at its default position.
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  // Resetting the count lets a repeated Form_Load restart the full display time.
  ticks_ = 0;
  Timer1->setInterval(500);
  Timer1->start();
}

void frmSplash::Timer1_Timer() {
  // Stopping and restarting on each tick makes the dialog count one tick per 500 ms, whatever
  // state the timer was in.
  Timer1->stop();
  ++ticks_;
  // Example: splushTime_ 3 restarts on ticks 1..6 and closes on tick 7, at 3.5 s; splushTime_ 0
  // closes on the first tick, at 0.5 s.
  if (ticks_ <= 2 * splushTime_)
    Timer1->start();
  else
    close();
}

void frmSplash::keyPressEvent(QKeyEvent*) {
  Timer1->stop();
  close();
}

}  // namespace mainwindow
