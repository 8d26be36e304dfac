#pragma once
// Small routines of the windows: the selection of the page lists, centring a window, and the
// text-box helpers of the input dialogs (select all, saved texts, input-error colours, focus).
// A text box's tag (its last saved text) is the dynamic property "tag" of the widget.
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QListWidget;
class QWidget;

namespace platform {

// The selected items of a list in list order: count, positions (list index + 1, which for a page
// list is the profile's number) and texts, both arrays 0..count with the data in 1..count. A list
// without multiple selection gives its selected item alone; nothing selected gives count 0.
void subGetSelectList(const QListWidget* list, int& count, std::vector<int>& positions,
                      std::vector<std::string>& texts);

// Removes every selection (a single-selection list is left with no current item).
void uListClearSelect(QListWidget* list);

// Centres a top-level window on its screen unless it is minimised or maximised; a window larger
// than the screen goes to the top-left corner.
void uFormCenter(QWidget* window);

// Centres a top-level window over its owner's window, kept inside the owner's screen; without an
// owner it is centred on its screen.
void centreOverOwner(QWidget* window, const QWidget* owner);

// Selects the whole text of a text box (QLineEdit, QTextEdit or QPlainTextEdit).
void uTextSelectAll(QWidget* textBox);

// The saved text of a text box, and setting it.
QString textTag(const QWidget* textBox);
void setTextTag(QWidget* textBox, const QString& tag);

// For every member of the control array, lowest index first: tag := text. Missing members (null)
// are skipped.
void uSetTagFromText(const std::vector<QWidget*>& textBoxes);

// Unless the box is read-only: the system's window background and window text colours.
void uTextColorNormal(QWidget* textBox);
// Sets both colours (Windows colour values or system colour codes); the dialogs mark an invalid
// entry with it.
void uTextColorSet(QWidget* textBox, std::uint32_t background, std::uint32_t foreground);

// Selects the whole text when the control is a text box, then gives it the focus; a control that
// is missing or cannot take the focus is left alone.
void uSetFocus(QWidget* control);

}  // namespace platform
