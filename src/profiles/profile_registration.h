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
// panel and the Profile page show it when it is the one profile selected on entry.
// A file that cannot be taken (a name that cannot name a file or has no CP932 form, a file that
// cannot be copied or is no ordinary file, one the reader refuses or cannot read) is left out and
// the others go on; one warning at the end names each file left out with the reason. Header texts
// without a CP932 form take a stand-in each; one warning at the end names every profile registered
// so and its characters.
// True when every file was processed (also when some were skipped at the user's answer); false
// when a file was left out or an error occurred. Sets gModified, unless a file was left out and none
// registered.
// `refusals` holds the reason the caller refuses each file for (1..count, element 0 unused; "" or no
// element for a file to be taken): a refused file is left out with its reason, named in its place
// among the others.
bool AddProfileList(mainwindow::frmTop& top, int count, const std::vector<std::string>& files, bool askReplace,
                    const std::vector<std::string>& refusals = {});

// Adds the name at the end of the thirteen page lists and the colour buttons of that new row to
// every colour column; returns the row's profile number (the Profile page list's new count).
int appendProfileRows(mainwindow::frmTop& top, const std::string& name);

// Adds the colour buttons of profile n to every colour column: button n - 1 (loaded from button 0
// for n >= 2) with colour ((n - 1) mod m) + 1 of the column's palette, below the one before it.
void addProfileColours(mainwindow::frmTop& top, int n);

}  // namespace profiles
