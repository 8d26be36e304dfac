#pragma once
// Registering profile files into the project and every page list: the one way profiles enter a
// project.
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace profiles {

// Registers files 1..count (element 0 unused), in order. A name already listed (case and
// surrounding blanks ignored) is replaced, after a question when askReplace is true (No skips the
// file). Each file is first copied into the project's profile folder and loaded from that copy into
// a new record, so the profile and its copy hold the same bytes whatever happens to the file while
// a question is open; then its name is added to every page list with its colour buttons, and its
// measurement information set (route name = profile name, today's date, no comment); the header
// panel and the Profile page show it when it is the one profile selected on entry. A file that
// cannot be copied is named with the system's reason (one that is no ordinary file, such as a
// folder, a named pipe or a device, with its kind) and not registered, and the others go on.
// Header texts without a CP932 form take a stand-in each; one warning at the end names every
// profile registered so and its characters.
// True when every file was processed (also when some were skipped at the user's answer); false
// when a file could not be copied, or could not be loaded or its name cannot name a file
// (registration stops there), or an error occurred. Sets gModified.
bool AddProfileList(mainwindow::frmTop& top, int count, const std::vector<std::string>& files, bool askReplace);

// Adds the name at the end of the thirteen page lists and the colour buttons of that new row to
// every colour column; returns the row's profile number (the Profile page list's new count).
int appendProfileRows(mainwindow::frmTop& top, const std::string& name);

// Adds the colour buttons of profile n to every colour column: button n - 1 (loaded from button 0
// for n >= 2) with colour ((n - 1) mod m) + 1 of the column's palette, below the one before it.
void addProfileColours(mainwindow::frmTop& top, int n);

}  // namespace profiles
