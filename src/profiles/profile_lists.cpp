/*
 * Gives the profile commands shared access to the main window's page lists: the lists in page and
 * project order, the colour button columns and the profile folder. It also finds files by name
 * regardless of letter case. It reads a QListWidget's texts and selection, and refills one while
 * keeping its selection, current row and a row height matched to the colour buttons.
 */
#include "profiles/profile_lists.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/text_routines.h"
#include "mainwindow/pages.h"

#include <QListWidget>

#include <filesystem>
#include <system_error>

namespace profiles {

core::typProject& loadedProject(mainwindow::frmTop& top) { return top.loadedProject; }

// The 13 page lists, in the order refreshTable uses for its entries.
std::array<QListWidget*, 13> pageLists(mainwindow::frmTop& top) {
  return {top.page1->lstProfile,    top.page2->lstFilter,  top.page3->lstプロファイル分解, top.page4->lstバンド別低減,
          top.page5->lstPSD,        top.page6->lstIRI,     top.page7->lst統計値,           top.page8->lstXls,
          top.page10->lst3波長分解, top.page12->lst短波長, top.page11->lst中波長,          top.page13->lst理想形状,
          top.page14->lst相互相関};
}

// The page lists whose entry k - 1 is project profile k; the statistics and cross-correlation
// lists are left out, and renameProfile matches those by name.
std::array<QListWidget*, 11> projectOrderLists(mainwindow::frmTop& top) {
  return {top.page1->lstProfile,      top.page2->lstFilter,     top.page3->lstプロファイル分解,
          top.page4->lstバンド別低減, top.page5->lstPSD,        top.page6->lstIRI,
          top.page8->lstXls,          top.page10->lst3波長分解, top.page12->lst短波長,
          top.page11->lst中波長,      top.page13->lst理想形状};
}

std::vector<ColourColumnSpec> colourColumnTable(mainwindow::frmTop& top) {
  // The panel of a button array is the container of its template button.
  auto columnOf = [](mainwindow::ControlArray<QPushButton>& buttons, int palette, int page) {
    // Palette 1 marks the single or 前 column, 2 the 後 column; page is the page number. The panel
    // is null when the parent of button 0 is not a QFrame.
    return ColourColumnSpec{&buttons, qobject_cast<QFrame*>(buttons[0]->parentWidget()), palette, page};
  };
  return {columnOf(top.page1->cmdColor_Prof, 1, 1),          columnOf(top.page3->cmdColor_OctBand, 1, 3),
          columnOf(top.page4->cmdColor_バンド別低減, 1, 4),  columnOf(top.page5->cmdColor_PSD, 1, 5),
          columnOf(top.page6->cmdColor_IRI, 1, 6),           columnOf(top.page10->cmdColor_3波長分解, 1, 10),
          columnOf(top.page12->cmdColor_短波長_前, 1, 12),   columnOf(top.page12->cmdColor_短波長_後, 2, 12),
          columnOf(top.page11->cmdColor_中波長_前, 1, 11),   columnOf(top.page11->cmdColor_中波長_後, 2, 11),
          columnOf(top.page13->cmdColor_理想形状_前, 1, 13), columnOf(top.page13->cmdColor_理想形状_後, 2, 13)};
}

std::string profileFolder() { return core::flAddDirSep(core::gUserLocalPath) + "Project/Profile"; }

// Tries the exact name first, then scans the folder comparing LCase forms and returns the first
// regular file that matches. An unreadable folder, a failed iteration or no match gives an empty
// string.
std::string findFileIgnoringCase(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path exact = fs::path(folder) / name;
  if (fs::is_regular_file(exact, error)) return exact.string();
  const std::string sought = core::LCase(name);
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    if (core::LCase(it->path().filename().string()) == sought) return it->path().string();
  }
  return {};
}

std::vector<std::string> listTexts(const QListWidget* list) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

std::set<int> selectedRows(const QListWidget* list) {
  std::set<int> rows;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) rows.insert(i);
  return rows;
}

// The height of a colour-button step for the list's colour column, or 0 when no column is bound to
// it; with 0, items keep their default height.
int listRowPixels(mainwindow::frmTop& top, const QListWidget* list) {
  for (const mainwindow::ColourColumn& column : top.colourColumns)
    if (column.list == list && column.first && (*column.first)[0]) return colourRowPixels((*column.first)[0]);
  return 0;
}

int colourRowPixels(const QPushButton* firstButton) {
  // One unit is subtracted from the button height before it is converted to pixels.
  return mainwindow::toPixels(mainwindow::heightOf(firstButton) - 1);
}

void addListItem(QListWidget* list, const std::string& name, int rowPixels) {
  const QString text = QString::fromStdString(name);
  auto* item = new QListWidgetItem(text, list);
  // The width the text needs with the item's margins; the height of one colour-button step.
  constexpr int kMargins = 8;
  // The hint is set only for a positive row height; its width is the text's advance plus 8 pixels.
  if (rowPixels > 0) item->setSizeHint(QSize(list->fontMetrics().horizontalAdvance(text) + kMargins, rowPixels));
}

void refillList(QListWidget* list, const std::vector<std::string>& names, const std::set<int>& rows, int currentRow,
                int rowPixels) {
  list->clear();
  for (const std::string& name : names) addListItem(list, name, rowPixels);
  const bool single = list->selectionMode() == QAbstractItemView::SingleSelection;
  if (single) {
    // A single-selection list's current entry is its selected entry.
    const int row = currentRow >= 0 ? currentRow : (rows.empty() ? -1 : *rows.begin());
    if (row >= 0 && row < list->count()) list->setCurrentRow(row);
    return;
  }
  // NoUpdate moves the current row without changing the selection; then each listed row in range
  // is selected, and rows out of range are ignored.
  if (currentRow >= 0 && currentRow < list->count()) list->setCurrentRow(currentRow, QItemSelectionModel::NoUpdate);
  for (int row : rows)
    if (row >= 0 && row < list->count()) list->item(row)->setSelected(true);
}

}  // namespace profiles
