/*
 * Builds the about dialog in code at a fixed size. Its labels go into lblAbout slots 0..7 inside a
 * frame, and a close button is connected to close(). Form_Load then sets the label texts, stacks
 * slots 1 and 3 below slot 2, and centres the window on its screen.
 */
#include "mainwindow/about_window.h"

#include <QScreen>

#include <algorithm>

namespace mainwindow {
namespace {

// Centres a window on its screen in the normal window state, left and top not below 0.
void centreOnScreen(QWidget* window) {
  // A minimised, maximised or full-screen window is left where it is.
  if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // The max keeps the left and top edges from going past the screen's; e.g. a window 2000 wide on
  // a 1920-wide screen sits at the screen's left edge.
  window->move(area.left() + std::max(0, (area.width() - window->width()) / 2),
               area.top() + std::max(0, (area.height() - window->height()) / 2));
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(toPixels(6600), toPixels(4800));
  Frame1 = makeFrame(this, QStringLiteral("Frame1"), {}, {240, 120, 6120, 3840});
  QFont title = font();
  title.setPointSize(20);
  title.setBold(true);
  member(lblAbout, 0, makeLabel(Frame1, {}, QStringLiteral("KORVEL"), {240, 240, 3000, 600}))->setFont(title);
  member(lblAbout, 2, makeLabel(Frame1, {}, {}, {240, 900, 5600, 400}));
  member(lblAbout, 1, makeLabel(Frame1, {}, QStringLiteral("Version 1.0.0"), {240, 1480, 3000, 300}));
  member(lblAbout, 3, makeLabel(Frame1, {}, QStringLiteral("β"), {3300, 240, 600, 600}))->setFont(title);
  Label1 = makeLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("2017.4.16"), {3900, 1480, 2000, 300});
  const char* credits[] = {"路面縦断プロファイル解析システム", "Road longitudinal profile analysis",
                           "", "Built with Qt 6"};
  // Slots 4..7 are stacked 380 apart, at tops 2100, 2480, 2860 and 3240.
  for (int i = 4; i <= 7; ++i)
    member(lblAbout, i, makeLabel(Frame1, {}, QString::fromUtf8(credits[i - 4]), {240, 2100 + (i - 4) * 380.0, 5600, 300}));
  cmdClose = makeButton(this, QStringLiteral("cmdClose"), QStringLiteral("閉じる"), {4800, 4100, 1560, 450});
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  Form_Load();
}

void frmAbout::Form_Load() {
  // These texts replace the ones given at construction.
  lblAbout[2]->setText(QStringLiteral("ruzuveraziva"));
  lblAbout[1]->setText(QStringLiteral("Version 1.0.0"));
  // Slot 1 is placed first, because slot 3's top is computed from slot 1's new position.
  setTop(lblAbout[1], topOf(lblAbout[2]) + heightOf(lblAbout[2]) + 180);
  setTop(lblAbout[3], topOf(lblAbout[1]) + heightOf(lblAbout[1]) + 50);
  // Centring comes last, after the size is fixed.
  centreOnScreen(this);
}

void frmAbout::cmdClose_Click() { close(); }

}  // namespace mainwindow
