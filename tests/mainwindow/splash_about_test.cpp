/*
 * Checks the splash and about windows. The splash's 500 ms timer counts ticks and closes the
 * window on tick 2 × seconds + 1; any key closes it and stops the timer. The about window's
 * labels, their spacing and its close button are checked too.
 */
#include "mainwindow/about_window.h"
#include "mainwindow/splash_window.h"
#include "support/qt_test_helpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

using namespace mainwindow;

TEST(SplashWindow, ClosesOnTheTickAfterTwiceItsTime) {
  // With 1 s the window closes on tick 3, and with 3 s on tick 7; every earlier tick leaves the
  // window shown and the timer running.
  for (auto [seconds, ticks] : {std::pair{1, 3}, std::pair{3, 7}}) {
    frmSplash splash(seconds);
    splash.show();
    EXPECT_EQ(splash.Timer1->interval(), 500);
    for (int i = 1; i < ticks; ++i) {
      splash.Timer1_Timer();
      EXPECT_TRUE(splash.isVisible()) << seconds << " tick " << i;
      EXPECT_TRUE(splash.Timer1->isActive());
    }
    splash.Timer1_Timer();
    EXPECT_FALSE(splash.isVisible()) << seconds;
    EXPECT_EQ(splash.tickCount(), ticks);
  }
}

TEST(SplashWindow, AnyKeyClosesIt) {
  frmSplash splash(5);
  splash.show();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(&splash, &key);
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(splash.Timer1->isActive());
}

TEST(SplashWindow, ShowsThePictureAtItsSize) {
  frmSplash splash(1);
  EXPECT_EQ(splash.size(), QSize(575, 340));
  EXPECT_EQ(splash.picture->pixmap().size(), QSize(575, 340));
}

TEST(AboutWindow, ShowsNameAndVersion) {
  frmAbout about;
  EXPECT_EQ(about.lblAbout[0]->text(), QStringLiteral("KORVEL"));
  EXPECT_EQ(about.lblAbout[1]->text(), QStringLiteral("Version 1.0.0"));
  EXPECT_EQ(about.lblAbout[2]->text(), QStringLiteral("ruzuveraziva"));
  EXPECT_EQ(about.lblAbout[3]->text(), QStringLiteral("β"));
  EXPECT_EQ(about.Label1->text(), QStringLiteral("2017.4.16"));
  // The gaps of 180 and 50 are in the units that topOf and bottomOf measure.
  EXPECT_EQ(topOf(about.lblAbout[1]), bottomOf(about.lblAbout[2]) + 180);
  EXPECT_EQ(topOf(about.lblAbout[3]), bottomOf(about.lblAbout[1]) + 50);
  about.show();
  about.cmdClose->click();
  EXPECT_FALSE(about.isVisible());
}
