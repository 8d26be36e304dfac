#pragma once
// frmSplash: the product picture shown modally at start-up for the configured number of seconds.
#include <QDialog>

class QLabel;
class QTimer;

namespace mainwindow {

class frmSplash : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPictureWidth = 575;   // pixels
  static constexpr int kPictureHeight = 340;  // pixels

  // splushTime: seconds the window stays (the setting SplushTime).
  explicit frmSplash(int splushTime, QWidget* parent = nullptr);

  QTimer* Timer1 = nullptr;
  QLabel* picture = nullptr;
  int tickCount() const { return ticks_; }

  void Form_Load();
  void Timer1_Timer();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int splushTime_;
  int ticks_ = 0;
};

}  // namespace mainwindow
