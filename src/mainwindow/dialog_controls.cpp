/*
 * Gives controls Windows-style event hooks by installing small event filters. Each filter is
 * created with its control as QObject parent, so it lives as long as the control, and it keeps the
 * handler it was given. All of them pass events on except KeyDownFilter, whose handler decides.
 * The remaining functions turn Qt keys into Windows key codes and modifier masks, parse box text,
 * check the band boxes and show the confirmation and error messages.
 */
#include "mainwindow/dialog_controls.h"

#include "mainwindow/controls.h"

#include "core/text_routines.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace mainwindow {
namespace {

class LabelClickFilter : public QObject {
 public:
  LabelClickFilter(QLabel* label, std::function<void()> handler) : QObject(label), handler_(std::move(handler)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* label = static_cast<QLabel*>(watched);
      // Firing on release, and only while the pointer is still over the label, lets a press that
      // drags off the label cancel the click.
      if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()) && handler_)
        handler_();
    }
    return false;
  }

 private:
  std::function<void()> handler_;
};

// Selects the text again once the focus change has settled: a mouse press that gave the focus
// would otherwise place the cursor and clear the selection.
class SelectAllFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      QPointer<QWidget> box = static_cast<QWidget*>(watched);
      platform::uTextSelectAll(box);
      // The second selection runs once the event loop turns over; the QPointer and the hasFocus
      // check skip it when the box was deleted or the focus has already moved on.
      QTimer::singleShot(0, box, [box] {
        if (box && box->hasFocus()) platform::uTextSelectAll(box);
      });
    }
    return false;
  }
};

class KeyDownFilter : public QObject {
 public:
  KeyDownFilter(QObject* parent, std::function<bool(int, int)> handler)
      : QObject(parent), handler_(std::move(handler)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !handler_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The handler's answer is returned, so true stops the control from seeing the key.
    return handler_(keyCodeOf(key), shiftOf(key->modifiers()));
  }

 private:
  std::function<bool(int, int)> handler_;
};

class FocusOutFilter : public QObject {
 public:
  FocusOutFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut && handler_) handler_();
    return false;
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void onLabelClick(QLabel* label, std::function<void()> handler) {
  label->setCursor(Qt::PointingHandCursor);
  label->installEventFilter(new LabelClickFilter(label, std::move(handler)));
}

int keyCodeOf(const QKeyEvent* e) {
  const int key = e->key();
  // Function keys run consecutively in both systems, so F1 gives 112 and F5 gives 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    default:
      break;
  }
  // Qt reports a letter key by its upper-case code whatever the Shift state, so both a and A give
  // 65.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  // Any other key keeps the low 16 bits of its Qt code.
  return key & 0xFFFF;
}

int shiftOf(Qt::KeyboardModifiers m) {
  // Ctrl+Shift gives 3, Alt alone 4, Ctrl+Alt 6.
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

void onKeyDown(QWidget* control, std::function<bool(int keyCode, int shift)> handler) {
  control->installEventFilter(new KeyDownFilter(control, std::move(handler)));
}

void selectAllOnFocus(QWidget* textBox) { textBox->installEventFilter(new SelectAllFilter(textBox)); }

void onFocusOut(QWidget* control, std::function<void()> handler) {
  control->installEventFilter(new FocusOutFilter(control, std::move(handler)));
}

std::optional<double> numberIn(const std::string& text) {
  try {
    return core::parseNumber(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

double boxValue(const QLineEdit* box) {
  try {
    return core::uCDblUnset(box->text().toStdString());
  } catch (const std::exception&) {
    return 0.0;
  }
}

bool confirm(const std::string& question) {
  return platform::msgBox(question + "\n\nよろしいですか？", platform::Buttons::OKCancel, platform::Icon::Question,
                          "確認") == platform::Answer::OK;
}

bool confirmLoadDefaults() { return confirm("規定値を読み込み適用します。"); }
bool confirmSaveDefaults() { return confirm("規定値として保存します。"); }

bool chkBandBoxes(const std::vector<QLineEdit*>& boxes) {
  bool ok = true;
  for (QLineEdit* box : boxes) {
    // Every box is reset first, disabled and blank ones too, so marks from an earlier failed check
    // do not linger.
    platform::uTextColorNormal(box);
    if (box->testAttribute(Qt::WA_ForceDisabled)) continue;  // the box's own state, not its page's
    const std::string text = core::Trim(box->text().toStdString());
    if (text.empty()) continue;
    if (numberIn(text)) continue;
    platform::uTextColorSet(box, rgb(0, 0, 255), rgb(255, 255, 255));
    // The loop goes on after a failure, so every bad box is marked in one pass; e.g. "12", "" and
    // "abc" mark only the third and return false.
    ok = false;
  }
  return ok;
}

void showInputError() {
  platform::msgBox("指定データにエラーがありました。\n\n修正してください。", platform::Buttons::OK,
                   platform::Icon::Exclamation, "エラー");
}

}  // namespace mainwindow
