/*
 * Builds and drives the progress panel, and LongWork wraps long work so that the panel, a disabled
 * widget and the wait pointer are restored in its destructor. start, value and exit use the
 * controls and the window that build creates and stores. value only moves the bar inside the range
 * that start sets, and both start and value pump events so the panel paints while the handler is
 * still running.
 */
#include "mainwindow/progress_panel.h"

#include "platform/event_loop.h"

#include <QApplication>

namespace mainwindow {

void ProgressPanel::build(QWidget* window) {
  window_ = window;
  QFrame* shadow = makePanel(window, {}, {0, 0, kPanelWidth, kPanelHeight});
  setBorderNone(shadow);
  setBackColor(shadow, rgb(128, 128, 128));
  // The shadow is created before the panel, so the panel lies over it; start raises them in that
  // same order.
  picProgress.add(1, shadow);
  QFrame* panel = makePanel(window, {}, {0, 0, kPanelWidth, kPanelHeight});
  setBackColor(panel, rgb(221, 238, 255));
  picProgress.add(0, panel);
  QFont font(QStringLiteral("メイリオ"));
  for (int i = 0; i < 2; ++i) {
    QLabel* label = makeLabel(panel, {}, {}, {300, i == 0 ? 240.0 : 900.0, 5535, 435});
    label->setFont(font);
    lblProgress.add(i, label);
  }
  ProgressBar2 = new QProgressBar(panel);
  ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
  ProgressBar2->setRange(0, 100);
  ProgressBar2->setTextVisible(false);
  setGeometryTwips(ProgressBar2, 240, 1560, 5590, 375);
  shadow->hide();
  panel->hide();
}

// The null check makes shown false before build has run.
bool ProgressPanel::shown() const { return picProgress[0] && visibleFlag(picProgress[0]); }

void ProgressPanel::setBar(float value) {
  value_ = value;
  ProgressBar2->setValue(static_cast<int>(value));
}

void ProgressPanel::start(const std::string& title, const std::string& message) {
  QFrame* panel = picProgress[0];
  QFrame* shadow = picProgress[1];
  const double windowWidth = toTwips(window_->width());
  const double windowHeight = toTwips(window_->height());
  // The panel is centred in the window. For example, a window 12000 twips wide gives a left of
  // (12000 − 6195) / 2 = 2902.5.
  moveTo(panel, (windowWidth - widthOf(panel)) / 2, (windowHeight - heightOf(panel)) / 2);
  panel->show();
  lblProgress[0]->setText(QString::fromStdString(title));
  lblProgress[1]->setText(QString::fromStdString(message));
  // The shadow sits 180 twips right of and below the panel.
  moveTo(shadow, leftOf(panel) + kShadowOffset, topOf(panel) + kShadowOffset);
  shadow->show();
  // The panel stays above the page controls it overlaps, the shadow just beneath it.
  shadow->raise();
  panel->raise();
  // Every start resets the range to 0–100 and the bar to 0.
  min_ = 0;
  max_ = 100;
  setBar(min_);
  ProgressBar2->show();
  platform::doEvents();
}

void ProgressPanel::value(double percent) {
  const float v = static_cast<float>(percent);
  // A NaN fails both comparisons, and a value such as 150 is ignored; in both cases the bar keeps
  // its last value.
  if (!(v >= min_ && v <= max_)) return;  // outside the range (or no number at all)
  setBar(v);
  platform::doEvents();
}

void ProgressPanel::exit() {
  lblProgress[0]->clear();
  lblProgress[1]->clear();
  picProgress[1]->hide();
  picProgress[0]->hide();
}

LongWork::LongWork(ProgressHost& host, QWidget* disabled, const std::string& title, const std::string& message,
                   bool waitCursor)
    : host_(host), disabled_(disabled), waitCursor_(waitCursor) {
  if (waitCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  if (disabled_) disabled_->setEnabled(false);
  host_.subProgressStart(title, message);
}

// This constructor leaves waitCursor_ false, so the destructor does not restore a pointer it never
// set.
LongWork::LongWork(ProgressHost& host, QWidget* disabled) : host_(host), disabled_(disabled) {
  if (disabled_) disabled_->setEnabled(false);
}

// The extra step runs first, then the panel hides, then the widget is switched back on. Because
// disabled_ is a QPointer, a widget deleted during the work is skipped.
LongWork::~LongWork() {
  if (exitStep_) {
    try {
      exitStep_();
    } catch (...) {
      // The step only releases what the work held; the panel, control and pointer come back anyway.
    }
  }
  host_.subProgressExit();
  if (disabled_) disabled_->setEnabled(true);
  if (waitCursor_) QApplication::restoreOverrideCursor();
}

}  // namespace mainwindow
