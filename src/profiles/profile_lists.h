#pragma once
// What the profile commands share about the main window: its loaded project, the thirteen page
// lists and the twelve colour columns in the order profiles are added to them, the project's
// profile folder, and refilling a list with its selection kept.
#include "core/project_records.h"
#include "mainwindow/main_window.h"

#include <array>
#include <set>
#include <string>
#include <vector>

class QFrame;
class QListWidget;
class QPushButton;

namespace profiles {

// The project the pages work on (profile k is element k).
core::typProject& loadedProject(mainwindow::frmTop& top);

// The page lists in the order a name is added: lstProfile, lstFilter, lstプロファイル分解,
// lstバンド別低減, lstPSD, lstIRI, lst統計値, lstXls, lst3波長分解, lst短波長, lst中波長,
// lst理想形状, lst相互相関.
std::array<QListWidget*, 13> pageLists(mainwindow::frmTop& top);

// The eleven lists that always keep the project order (all but lst統計値 and lst相互相関).
std::array<QListWidget*, 11> projectOrderLists(mainwindow::frmTop& top);

// One colour column: its buttons (button k - 1 belongs to profile k), the panel they stand on, the
// palette its colours come from (1 or 2) and its page.
struct ColourColumnSpec {
  mainwindow::ControlArray<QPushButton>* buttons = nullptr;
  QFrame* panel = nullptr;
  int palette = 1;
  int page = 0;
};

// The twelve colour columns in the order they are extended.
std::vector<ColourColumnSpec> colourColumnTable(mainwindow::frmTop& top);

// The project's profile folder "Project/Profile" under the work root.
std::string profileFolder();

// The file of the folder whose name equals `name` with letter case ignored (the exact name first),
// as the profile copies are found on the systems the projects come from; "" when there is none.
std::string findFileIgnoringCase(const std::string& folder, const std::string& name);

// The texts of a list's entries, entry i at index i.
std::vector<std::string> listTexts(const QListWidget* list);

// The height in pixels of one row of a page list that has a colour column: the step between its
// colour buttons, so that each button stands level with its entry. 0 for the other lists.
int listRowPixels(mainwindow::frmTop& top, const QListWidget* list);

// That row height from the column's first button: its height less the one unit by which the
// buttons of a column overlap, in whole pixels.
int colourRowPixels(const QPushButton* firstButton);

// Adds a name at the end of a list, its row `rowPixels` high (0: the list's own height).
void addListItem(QListWidget* list, const std::string& name, int rowPixels);

// Clears the list and adds the names again, then selects the rows of `selectedRows` that exist
// and makes `currentRow` current (none when it is -1 or beyond the list).
void refillList(QListWidget* list, const std::vector<std::string>& names, const std::set<int>& selectedRows,
                int currentRow, int rowPixels = 0);

// The rows of the list's selected entries.
std::set<int> selectedRows(const QListWidget* list);

}  // namespace profiles
