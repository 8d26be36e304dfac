#pragma once
// Small control behaviours of the condition dialogs and the pages: labels used as links, text boxes
// that select their whole text when they receive the focus, and the check of the band-value boxes.
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace mainwindow {

// Runs the handler when the label is clicked with the left button (released over the label).
void onLabelClick(QLabel* label, std::function<void()> handler);

// Selects the whole text of a text box whenever it receives the focus, also by a mouse click.
void selectAllOnFocus(QWidget* textBox);

// Marks every enabled band box whose text is neither blank nor a number (blue, white text) after
// giving the boxes their standard colours; true when none is marked. Blank means no line.
bool chkBandBoxes(const std::vector<QLineEdit*>& boxes);

// The warning of a failed input check: "指定データにエラーがありました。" titled "エラー".
void showInputError();

}  // namespace mainwindow
