#pragma once
// The progress panel: a title line, a message line and a bar from 0 to 100 percent, shown in the
// middle of its window while long work runs inside an event handler. The main window, the
// screening window and the repair-plan window each carry one, with the same three operations.
#include "mainwindow/controls.h"

#include <QProgressBar>

#include <functional>
#include <string>

namespace mainwindow {

// A window that carries a progress panel; modules drive whichever window they were given.
class ProgressHost {
 public:
  virtual ~ProgressHost() = default;
  virtual void subProgressStart(const std::string& title, const std::string& message) = 0;
  virtual void subProgressValue(double percent) = 0;
  virtual void subProgressExit() = 0;
  // Rewrites one of the panel's two lines (0 the caption, 1 the message) while the work goes on.
  virtual void setProgressLine(int line, const std::string& text) = 0;
};

class ProgressPanel {
 public:
  // Designed geometry, in twips.
  static constexpr double kPanelWidth = 6195;
  static constexpr double kPanelHeight = 2235;
  static constexpr double kShadowOffset = 180;

  // Creates the (hidden) controls as children of `window`, whose client area the panel is centred in.
  void build(QWidget* window);

  void start(const std::string& title, const std::string& message);
  void value(double percent);
  void exit();

  bool shown() const;
  // The bar's range and value, single-precision numbers as the bar holds them.
  float barMin() const { return min_; }
  float barMax() const { return max_; }
  float barValue() const { return value_; }

  ControlArray<QFrame> picProgress{"picProgress"};  // 0 the panel, 1 its shadow
  ControlArray<QLabel> lblProgress{"lblProgress"};  // 0 the title line, 1 the message line
  QProgressBar* ProgressBar2 = nullptr;

 private:
  void setBar(float value);
  QWidget* window_ = nullptr;
  float min_ = 0;
  float max_ = 100;
  float value_ = 0;
};

// Long work inside an event handler: switches the page control (or any widget) off and shows the
// progress panel (and, when asked, the hourglass pointer); on every way out, errors included,
// hides the panel, restores the pointer and switches the control on.
class LongWork {
 public:
  LongWork(ProgressHost& host, QWidget* disabled, const std::string& title, const std::string& message,
           bool waitCursor = false);
  // Work that continues on a panel its caller has shown: switches the control off and, on every
  // way out, hides the panel and switches the control on.
  LongWork(ProgressHost& host, QWidget* disabled);
  ~LongWork();
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;
  // One more step for every way out, run first (before the panel is hidden): a page file to
  // close, a drawing mode to reset.
  void atExit(std::function<void()> step) { exitStep_ = std::move(step); }

 private:
  ProgressHost& host_;
  QPointer<QWidget> disabled_;
  bool waitCursor_ = false;
  std::function<void()> exitStep_;
};

}  // namespace mainwindow
