/*
 * Shows the prepared profile data in diagnostic grids. frmDebugSPREAD builds four tabs, each a
 * page holding one grid watched by a GridPlacement. On every resize it refills the grids from
 * gExlProfiles through DispDebugData, then sizes them. frmExel copies the report data grid into
 * the first of its four tabs once, at construction. Grids are written through platform::TableGrid
 * with 1-based columns and rows, row 0 holding the headings, and each window passes a size worked
 * out in twips to the grid's GridPlacement, which clamps it to the page.
 */
#include "mainwindow/debug_grid_window.h"

#include "mainwindow/spreadsheet_data.h"
#include "mainwindow/twips.h"

#include "core/text_routines.h"
#include "platform/qt/table_grid.h"

#include <QResizeEvent>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <string>

namespace mainwindow {

namespace {

// The unset marker of the profile values; setNumber writes an empty cell for it instead of the
// number.
constexpr double kUnset = -99999.0;

// Keeps a tab's grid where the window's design puts it: at (120, 420) twips from the tab control's
// corner (just below the tab strip), at the size the resize rule gives, but never past its page, so
// that its scroll bars stay in sight. Runs whenever the page is laid out.
class GridPlacement : public QObject {
 public:
  // Parented to the page, so the placement is deleted with it; sizeGrid finds it again among the
  // page's children.
  GridPlacement(QTabWidget* tabs, QWidget* page, QTableWidget* grid) : QObject(page), tabs_(tabs), grid_(grid) {
    page->installEventFilter(this);
  }
  void setSize(const QSize& size) {
    size_ = size;
    apply();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) apply();
    // Returning false lets the page handle its own resize too; the grid is repositioned on top of
    // that.
    return false;
  }

 private:
  void apply() {
    auto* page = static_cast<QWidget*>(parent());
    // The design offset is measured from the tab control's corner, so it is mapped into page
    // coordinates; negative results are clamped to 0 so the grid never starts above or left of its
    // page.
    QPoint origin = page->mapFrom(tabs_, QPoint(toPixels(120), toPixels(420)));
    origin = QPoint(std::max(0, origin.x()), std::max(0, origin.y()));
    // Until setSize is called, size_ is an invalid QSize and the grid keeps its current size.
    const QSize size = size_.isValid() ? size_ : grid_->size();
    // Each side is cut to what remains of the page past the origin; e.g. a 600-pixel page, origin
    // x 8 and a requested width of 700 give a 592-pixel-wide grid.
    grid_->setGeometry(origin.x(), origin.y(), std::min(size.width(), page->width() - origin.x()),
                       std::min(size.height(), page->height() - origin.y()));
  }
  QTabWidget* tabs_;
  QTableWidget* grid_;
  QSize size_;
};

// The page has no layout; the grid's geometry is set only by the GridPlacement created here.
QTableWidget* addGridTab(QTabWidget* tabs, const char* caption, const QString& gridName) {
  auto* page = new QWidget;
  auto* grid = new QTableWidget(page);
  grid->setObjectName(gridName);
  tabs->addTab(page, QString::fromUtf8(caption));
  new GridPlacement(tabs, page, grid);
  return grid;
}

// The grid's size by the window's resize rule (the placement keeps it inside its page).
void sizeGrid(QTableWidget* grid, const QSize& size) {
  // The grid is also a child of its page, but only a GridPlacement child takes the size.
  for (QObject* child : grid->parentWidget()->children())
    if (auto* placement = dynamic_cast<GridPlacement*>(child)) placement->setSize(size);
}

void setNumber(platform::Grid& grid, int col, int row, double value) {
  if (value == kUnset)
    grid.setText(col, row, "");
  else
    grid.setValue(col, row, value);
}

std::string numbered(const std::string& head, int p) { return head + "(" + std::to_string(p) + ")"; }

// A section table of every profile: the first profile's positions and one IRI column per profile.
void fillSections(platform::Grid& grid, int(typExlProfile::*count), std::vector<typExlSection> typExlProfile::*table) {
  // Profiles are indexed from 1, so element 0 is not read; the first profile gives the row count
  // and the distance column.
  const int n = gExlProfileCount;
  const typExlProfile& first = gExlProfiles[1];
  grid.setRedraw(false);
  grid.setMaxRows(first.*count);
  grid.setMaxCols(1 + n);
  grid.setText(1, 0, "距離");
  // Column 1 shows the first profile's section starts with five decimals, written as text rather
  // than through setNumber.
  for (int r = 1; r <= first.*count; ++r) grid.setText(1, r, core::FormatNumber((first.*table)[r].Start, "0.00000"));
  for (int p = 1; p <= n; ++p) {
    const typExlProfile& profile = gExlProfiles[p];
    // Profile p fills column p + 1, headed by its number in parentheses, e.g. "(3)" in column 4.
    grid.setText(p + 1, 0, "(" + std::to_string(p) + ")");
    for (int r = 1; r <= profile.*count; ++r) setNumber(grid, p + 1, r, (profile.*table)[r].Value);
  }
  grid.setRedraw(true);
}

}  // namespace

frmDebugSPREAD::frmDebugSPREAD(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDebugSPREAD"));
  setWindowTitle(QStringLiteral("DEBUG"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  SSTab = new QTabWidget(this);
  SSTab->setObjectName(QStringLiteral("SSTab"));
  SSTab->setGeometry(toPixels(120), toPixels(120), toPixels(10065), toPixels(8175));
  ss = addGridTab(SSTab, "プロファイル", QStringLiteral("ss"));
  const char* captions[3] = {"10m IRI 固定", "100m IRI 固定", "200m IRI 固定"};
  for (int i = 0; i < 3; ++i) ssIRI[i] = addGridTab(SSTab, captions[i], QStringLiteral("ssIRI(%1)").arg(i));
  // Index 3 is the last of the four tabs, the 200 m section table, so that one is shown first.
  SSTab->setCurrentIndex(3);
  resize(toPixels(10605), toPixels(8670));
}

void frmDebugSPREAD::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isMinimized()) return;
  // Every resize rebuilds all four grids from the current profiles, so the window shows data
  // prepared after it opened.
  DispDebugData();
  // The tab control leaves 800 twips of the window's width and 500 of its height; each grid asks
  // for 500 and 300 twips less than the tab control, and its placement may cut that further.
  SSTab->resize(toPixels(toTwips(width()) - 800), toPixels(toTwips(height()) - 500));
  const QSize gridSize(toPixels(toTwips(SSTab->width()) - 500), toPixels(toTwips(SSTab->height()) - 300));
  sizeGrid(ss, gridSize);
  for (QTableWidget* grid : ssIRI) sizeGrid(grid, gridSize);
}

void frmDebugSPREAD::DispDebugData() {
  // Nothing is written without at least one profile and a vector that reaches index
  // gExlProfileCount; the grids then keep what they held.
  if (gExlProfileCount <= 0 || static_cast<int>(gExlProfiles.size()) <= gExlProfileCount) return;
  const typExlProfile& first = gExlProfiles[1];
  if (first.RowCount <= 0) return;
  const int n = gExlProfileCount;

  platform::TableGrid grid(ss);
  grid.setRedraw(false);
  grid.setMaxRows(first.RowCount);
  // One distance column plus 13 per profile: ALL, LONG, SHORT, nine octave bands and IRI10; two
  // profiles give 27 columns.
  grid.setMaxCols(1 + 13 * n);
  grid.setText(1, 0, "距離");
  for (int r = 1; r <= first.RowCount; ++r) setNumber(grid, 1, r, first.Positions[r]);
  // col is the last column written and each heading advances it first; with two profiles ProfAll
  // takes columns 2–3, ProfLong 4–5, ProfShort 6–7, the octave bands 8–25 and IRI10 26–27.
  int col = 1;
  // One column per profile of a value, headed head(p).
  const auto perProfile = [&](const std::string& head, double typExlRowValues::*value) {
    for (int p = 1; p <= n; ++p) {
      const typExlProfile& profile = gExlProfiles[p];
      grid.setText(++col, 0, numbered(head, p));
      for (int r = 1; r <= profile.RowCount; ++r) setNumber(grid, col, r, profile.Rows[r].*value);
    }
  };
  perProfile("ProfAll", &typExlRowValues::ALL);
  perProfile("ProfLong", &typExlRowValues::LONG);
  perProfile("ProfShort", &typExlRowValues::SHORT);
  // Octave columns are grouped by profile: the nine bands of profile 1, then the nine of profile
  // 2.
  for (int p = 1; p <= n; ++p) {
    const typExlProfile& profile = gExlProfiles[p];
    for (int k = 1; k <= 9; ++k) {
      grid.setText(++col, 0, numbered("Prof[" + std::to_string(k) + "OCT]", p));
      for (int r = 1; r <= profile.RowCount; ++r) setNumber(grid, col, r, profile.Rows[r].OCT[k]);
    }
  }
  perProfile("IRI10m連続", &typExlRowValues::IRI10);
  grid.setRedraw(true);

  platform::TableGrid grid10(ssIRI[0]);
  // The three section tabs differ only in the member pointers naming the count and the section
  // vector.
  fillSections(grid10, &typExlProfile::Section10Count, &typExlProfile::Section10);
  platform::TableGrid grid100(ssIRI[1]);
  fillSections(grid100, &typExlProfile::Section100Count, &typExlProfile::Section100);
  platform::TableGrid grid200(ssIRI[2]);
  fillSections(grid200, &typExlProfile::Section200Count, &typExlProfile::Section200);
}

frmExel::frmExel(const platform::Grid& reportData, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmExel"));
  setWindowTitle(QStringLiteral("エクセル用DEBUG"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  SSTab = new QTabWidget(this);
  SSTab->setObjectName(QStringLiteral("SSTab"));
  for (int i = 0; i < 4; ++i) {
    const std::string caption = "TAB" + std::to_string(i + 1);
    ss[i] = addGridTab(SSTab, caption.c_str(), QStringLiteral("ss(%1)").arg(i));
  }
  // Only the first of the four grids gets data; the other three stay empty.
  platform::TableGrid grid(ss[0]);
  grid.setRedraw(false);
  grid.setMaxRows(reportData.maxRows());
  grid.setMaxCols(reportData.maxCols());
  // The sizes are copied first, then every cell from column 1 and row 1 on; the source's row 0 is
  // not copied.
  for (int c = 1; c <= reportData.maxCols(); ++c)
    for (int r = 1; r <= reportData.maxRows(); ++r) grid.setText(c, r, reportData.text(c, r));
  grid.setRedraw(true);
  resize(toPixels(10605), toPixels(8670));
}

void frmExel::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isMinimized()) return;
  // The tab control is placed only here, 120 twips in from the corner, with 360 twips of the
  // window's width and height kept free.
  SSTab->setGeometry(toPixels(120), toPixels(120), toPixels(toTwips(width()) - 360), toPixels(toTwips(height()) - 360));
  const QSize gridSize(toPixels(toTwips(SSTab->width()) - 360), toPixels(toTwips(SSTab->height()) - 600));
  for (QTableWidget* grid : ss) sizeGrid(grid, gridSize);
}

void cmdDebugSPREAD_Click(QWidget* owner, const platform::Grid& ssExelData, int index) {
  if (index == 0) {
    // The window lives on the stack, so it is destroyed as soon as exec() returns.
    frmDebugSPREAD window(owner);
    window.exec();
  } else if (index == 1) {
    frmExel window(ssExelData, owner);
    window.exec();
  }
}

}  // namespace mainwindow
