#pragma once
// Editing the header panel of the Profile page: the field reactions (a changed start KP or
// repair-plan range updates the position text at once), the title check before a project is
// saved, and the two commands that rewrite the current profile's own ERD file: its point count
// and its title line.
#include <string>

namespace mainwindow {
class frmTop;
}

namespace profiles {

// Enables the position box and the overwrite button when the profile's file exists (the button's
// kept path) and the position text differs from its saved text; disables both when it does not
// differ. With no file nothing changes.
void chkDat_ERD上書き(mainwindow::frmTop& top);

// True when saving may go on. With bit 1 of `checks` set, the first profile whose title holds the
// field separator "｜" (the current profile's title as the panel shows it) stops the save: the
// Profile page is shown, its title box takes the focus and a warning names the profile's file.
bool chkDat_プロファイルタイトル(mainwindow::frmTop& top, int checks);

// Refuses a title holding the field separator "｜", which would split its ERD file's TITLE line:
// shows the warning the title box gives ("プロファイルデータ不正"), naming the file when one is
// given, and returns true. False, without a message, for any other title.
bool refuseTitleBar(const std::string& title, const std::string& fileName = {});

// Field handlers of the header boxes (txt緒元) and of the repair-plan range boxes.
void txt緒元_Change(mainwindow::frmTop& top, int index);
void txt緒元_KeyPress(mainwindow::frmTop& top, int index, int keyAscii);
void txt緒元_LostFocus(mainwindow::frmTop& top, int index);
void txt補修計画範囲_Change(mainwindow::frmTop& top, int index);
void txt補修計画範囲_KeyPress(mainwindow::frmTop& top, int index, int keyAscii);
void txt補修計画範囲_LostFocus(mainwindow::frmTop& top, int index);

// A change of the repair-plan range: every profile's split repair waves become stale, with the
// study targets made from them (the working target through the installed repair routine).
void chk補修計画範囲_Click(mainwindow::frmTop& top);

// Clears the position: start KP blank (red), KP added, no lane.
void cmd位置情報クリア_Click(mainwindow::frmTop& top);

// Rewrites the current profile's ERD file with its real point count.
void cmdERD修正_Click(mainwindow::frmTop& top);

// Rewrites the title line of the current profile's ERD file with the panel's title and position.
void cmdERD上書き_Click(mainwindow::frmTop& top);

// The repair-study pages' buttons: shows the Profile page with the focus on the range switch.
void cmd補修計画範囲確認_Click(mainwindow::frmTop& top, int index);

// Installs chkDat_ERD上書き into the window's routines and connects the panel's fields and
// commands.
void installHeaderEditor(mainwindow::frmTop& top);

}  // namespace profiles
