#pragma once
// Small control behaviours of the condition dialogs and the pages: labels used as links, text boxes
// that select their whole text when they receive the focus, and the check of the band-value boxes.
#include <Qt>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace mainwindow {

// Runs the handler when the label is clicked with the left button (released over the label).
void onLabelClick(QLabel* label, std::function<void()> handler);

// Windows key codes of a Qt key press (function keys, Esc, Delete, Enter, letters, digits) and the
// shift mask (1 Shift, 2 Ctrl, 4 Alt).
int keyCodeOf(const QKeyEvent* e);
int shiftOf(Qt::KeyboardModifiers m);

// Runs the handler with the Windows key code and shift mask of every key pressed in the control;
// a handler that returns true consumes the key.
void onKeyDown(QWidget* control, std::function<bool(int keyCode, int shift)> handler);

// Selects the whole text of a text box whenever it receives the focus, also by a mouse click.
void selectAllOnFocus(QWidget* textBox);

// Runs the handler when the control loses the focus.
void onFocusOut(QWidget* control, std::function<void()> handler);

// Marks every enabled band box whose text is neither blank nor a number (blue, white text) after
// giving the boxes their standard colours; true when none is marked. Blank means no line.
bool chkBandBoxes(const std::vector<QLineEdit*>& boxes);

// The number a text holds, nothing when it holds none (a number beyond the Double range counts as
// none, so that it is marked like any other invalid entry).
std::optional<double> numberIn(const std::string& text);

// A box's value as the dialogs store it: blank is unset (-99999.0), text that is no number 0.
double boxValue(const QLineEdit* box);

// The question, an empty line and "よろしいですか？", titled "確認" with OK and Cancel; true on OK.
bool confirm(const std::string& question);
// The questions of the default links.
bool confirmLoadDefaults();  // "規定値を読み込み適用します。"
bool confirmSaveDefaults();  // "規定値として保存します。"

// The warning of a failed input check: "指定データにエラーがありました。" titled "エラー".
void showInputError();

}  // namespace mainwindow
