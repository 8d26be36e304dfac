#pragma once
// Small control behaviours of the condition dialogs and the pages: labels used as links, and text
// boxes that select their whole text when they receive the focus.
#include <functional>

class QLabel;
class QWidget;

namespace mainwindow {

// Runs the handler when the label is clicked with the left button (released over the label).
void onLabelClick(QLabel* label, std::function<void()> handler);

// Selects the whole text of a text box whenever it receives the focus, also by a mouse click.
void selectAllOnFocus(QWidget* textBox);

}  // namespace mainwindow
