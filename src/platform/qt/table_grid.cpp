/*
 * Adapts a QTableWidget to a 1-based grid addressed as (column, row). Row 0 is the column-header
 * row and column 0 the first row-header column, which is the table's vertical header; extra
 * row-header columns are real table columns left of the data. What the table cannot hold itself
 * (row-header count, lock colour, span anchors, the delegate) lives in a GridState child found by
 * name, so every TableGrid on one table shares it. Per-cell extras are item data under private
 * roles, from which applyFlags and applyBackground rebuild flags and brush.
 */
#include "platform/qt/table_grid.h"

#include "platform/qt/windows_color.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <optional>
#include <set>

namespace platform {

namespace {

// Item data of a cell beyond its text.
constexpr int kTypeRole = Qt::UserRole + 0x4701;    // GridCellType
constexpr int kLockedRole = Qt::UserRole + 0x4702;  // bool
constexpr int kBackRole = Qt::UserRole + 0x4703;    // Windows colour of the cell background
constexpr int kComboRole = Qt::UserRole + 0x4704;   // QStringList of a combo box's entries
constexpr int kBorderRole = Qt::UserRole + 0x4705;  // QVariantList: (style, colour) for left, right, top, bottom
constexpr int kHeaderRole = Qt::UserRole + 0x4706;  // bool: a cell of a row-header column

// The object name by which stateOf finds the table's GridState; it must stay unique among the
// table's direct children.
const char* const kStateName = "platform_grid_state";

// Style 0 means no line (paint skips it); 1 and any unknown value draw a solid line.
Qt::PenStyle penStyle(int style) {
  switch (style) {
    case 2:
      return Qt::DashLine;
    case 3:
      return Qt::DotLine;
    case 4:
      return Qt::DashDotLine;
    case 5:
      return Qt::DashDotDotLine;
    default:
      return Qt::SolidLine;
  }
}

// Draws the cell borders and gives combo-box cells their drop-down editor; counts open editors.
class GridDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Rises in createEditor and falls in destroyEditor, so a value above zero means a cell is being
  // edited; isEditMode reads it.
  int openEditors = 0;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const QVariantList borders = index.data(kBorderRole).toList();
    // Borders are eight entries, a style and a colour for each side in left, right, top, bottom
    // order; any other size means the cell has no borders.
    if (borders.size() != 8) return;
    const QRect r = option.rect;
    const QLine lines[4] = {{r.topLeft(), r.bottomLeft()},
                            {r.topRight(), r.bottomRight()},
                            {r.topLeft(), r.topRight()},
                            {r.bottomLeft(), r.bottomRight()}};
    painter->save();
    for (int side = 0; side < 4; ++side) {
      const int style = borders[2 * side].toInt();
      if (style == 0) continue;
      // The colour is kept signed; a negative value is drawn as colour 0.
      const qint64 colour = borders[2 * side + 1].toLongLong();
      painter->setPen(
          QPen(qColorFromWindows(colour < 0 ? 0u : static_cast<std::uint32_t>(colour)), 1, penStyle(style)));
      painter->drawLine(lines[side]);
    }
    painter->restore();
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = nullptr;
    if (index.data(kTypeRole).toInt() == static_cast<int>(GridCellType::ComboBox)) {
      auto* combo = new QComboBox(parent);
      combo->addItems(index.data(kComboRole).toStringList());
      editor = combo;
    } else {
      editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    // Qt declares the editor hooks const while the count must change, hence the const_cast.
    if (editor) ++const_cast<GridDelegate*>(this)->openEditors;
    return editor;
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    --const_cast<GridDelegate*>(this)->openEditors;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // A text not among the entries gives findText -1, which leaves the combo box with no current
      // entry.
      combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // The cell stores the entry's text, not its index; value() turns it back into an index.
      model->setData(index, combo->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }
};

// What the grid keeps beside the table's own data; a child object of the table.
class GridState final : public QObject {
 public:
  // Parented to the table, the state lives as long as the table, and the delegate it installs
  // brings the border painting and the editor count.
  explicit GridState(QTableWidget* table) : QObject(table) {
    setObjectName(kStateName);
    delegate = new GridDelegate(table);
    table->setItemDelegate(delegate);
  }
  // 1 means only the vertical header; each higher count adds one real table column before the
  // data.
  int rowHeaderCols = 1;
  // Empty until setLockBackColor; while empty, locked cells keep their own background.
  std::optional<std::uint32_t> lockBack;
  // Lets removeSpanAt tell spans made here from plain cells; setMaxRows and setRowHeaderCols keep
  // the set in step with the table.
  std::set<std::pair<int, int>> anchors;  // (table row, table column) of every span
  GridDelegate* delegate = nullptr;
};

GridState* stateOf(QTableWidget* table) {
  if (auto* found = table->findChild<QObject*>(kStateName, Qt::FindDirectChildrenOnly))
    return static_cast<GridState*>(found);
  return new GridState(table);
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

GridCellType typeOf(const QTableWidgetItem* item) {
  if (!item) return GridCellType::Edit;
  const QVariant v = item->data(kTypeRole);
  // A cell without a stored type is an edit cell, as is a missing cell.
  return v.isValid() ? static_cast<GridCellType>(v.toInt()) : GridCellType::Edit;
}

double numberOf(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  // Text that does not parse, including empty text, counts as 0; " 12.5 " gives 12.5 because it is
  // trimmed first.
  return ok ? v : 0.0;
}

// The user may edit a cell unless it is static text or locked; check boxes toggle instead.
void applyFlags(QTableWidgetItem* item) {
  const GridCellType type = typeOf(item);
  const bool locked = item->data(kLockedRole).toBool();
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (!locked && type == GridCellType::CheckBox) flags |= Qt::ItemIsUserCheckable;
  if (!locked && type != GridCellType::CheckBox && type != GridCellType::StaticText) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
}

void applyBackground(QTableWidgetItem* item, const GridState& state) {
  // A locked cell shows the lock colour when one is set; its own background stays stored and
  // returns when it is unlocked.
  if (item->data(kLockedRole).toBool() && state.lockBack) {
    item->setBackground(qColorFromWindows(*state.lockBack));
    return;
  }
  const QVariant back = item->data(kBackRole);
  if (back.isValid())
    item->setBackground(qColorFromWindows(back.toUInt()));
  else
    item->setBackground(QBrush());
}

void styleAsHeader(QTableWidgetItem* item) {
  item->setData(kHeaderRole, true);
  item->setFlags(Qt::ItemIsEnabled);
  // Extra row-header cells are made to look like the vertical header: button colour, centred,
  // neither selectable nor editable.
  item->setBackground(QApplication::palette().color(QPalette::Button));
  item->setTextAlignment(Qt::AlignCenter);
}

}  // namespace

// The table's state is looked up once per adaptor: a lookup per cell made long fills slow.
TableGrid::TableGrid(QTableWidget* table) : table_(table), state_(stateOf(table)) {}

// The number of real table columns before data column 1; e.g. rowHeaderCols 3 puts data column 1
// at 0-based table column 2.
int TableGrid::extraHeaderCols() const { return static_cast<GridState*>(state_)->rowHeaderCols - 1; }

int TableGrid::maxCols() const { return table_->columnCount() - extraHeaderCols(); }
int TableGrid::maxRows() const { return table_->rowCount(); }

void TableGrid::setMaxCols(int cols) {
  const int old = maxCols();
  // Header items are added only for columns beyond the old count, numbered as the grid column;
  // shrinking just drops columns.
  table_->setColumnCount(extraHeaderCols() + std::max(0, cols));
  for (int c = old + 1; c <= cols; ++c)
    table_->setHorizontalHeaderItem(extraHeaderCols() + c - 1, new QTableWidgetItem(QString::number(c)));
}

void TableGrid::setMaxRows(int rows) {
  table_->setRowCount(std::max(0, rows));
  auto& anchors = static_cast<GridState*>(state_)->anchors;
  // Spans anchored in removed rows are forgotten, as the table drops those rows.
  std::erase_if(anchors, [rows](const std::pair<int, int>& a) { return a.first >= rows; });
}

bool TableGrid::inside(int col, int row) const { return col >= 1 && row >= 1 && col <= maxCols() && row <= maxRows(); }

QTableWidgetItem* TableGrid::item(int col, int row) const {
  if (!inside(col, row)) return nullptr;
  // Returns null for an empty cell as well; readers treat that as empty text or 0, and only
  // writers create items through itemForWrite.
  return table_->item(row - 1, extraHeaderCols() + col - 1);
}

QTableWidgetItem* TableGrid::itemForWrite(int col, int row) {
  if (!inside(col, row)) return nullptr;
  QTableWidgetItem* cell = item(col, row);
  if (!cell) {
    cell = new QTableWidgetItem();
    table_->setItem(row - 1, extraHeaderCols() + col - 1, cell);
    // A fresh item is an edit cell, so it gets that type's flags at once.
    applyFlags(cell);
  }
  return cell;
}

std::string TableGrid::text(int col, int row) const {
  // Row 0 reads the column header, falling back to the column number when no header item is set;
  // column 0 reads row-header column 1.
  if (row == 0 && col >= 1 && col <= maxCols()) {
    const QTableWidgetItem* header = table_->horizontalHeaderItem(extraHeaderCols() + col - 1);
    return header ? header->text().toStdString() : std::to_string(col);
  }
  if (col == 0) return rowHeaderText(1, row);
  const QTableWidgetItem* cell = item(col, row);
  if (!cell) return "";
  // Check boxes read as "1" or "0"; setText takes any number, non-zero checking the box, so "2"
  // checks it and "abc" unchecks it.
  if (typeOf(cell) == GridCellType::CheckBox) return cell->checkState() == Qt::Checked ? "1" : "0";
  return cell->text().toStdString();
}

void TableGrid::setText(int col, int row, const std::string& text) {
  if (row == 0 && col >= 1 && col <= maxCols()) {
    table_->setHorizontalHeaderItem(extraHeaderCols() + col - 1, new QTableWidgetItem(qs(text)));
    return;
  }
  if (col == 0) {
    setRowHeaderText(1, row, text);
    return;
  }
  QTableWidgetItem* cell = itemForWrite(col, row);
  if (!cell) return;
  if (typeOf(cell) == GridCellType::CheckBox)
    cell->setCheckState(numberOf(qs(text)) != 0 ? Qt::Checked : Qt::Unchecked);
  else
    cell->setText(qs(text));
}

double TableGrid::value(int col, int row) const {
  const QTableWidgetItem* cell = item(col, row);
  if (!cell) return 0;
  switch (typeOf(cell)) {
    case GridCellType::CheckBox:
      return cell->checkState() == Qt::Checked ? 1 : 0;
    case GridCellType::ComboBox:
      // A combo cell's value is the 0-based index of its text among its entries, or -1 when the
      // text is not one of them.
      return cell->data(kComboRole).toStringList().indexOf(cell->text());
    default:
      return numberOf(cell->text());
  }
}

void TableGrid::setValue(int col, int row, double value) {
  QTableWidgetItem* cell = itemForWrite(col, row);
  if (!cell) return;
  switch (typeOf(cell)) {
    case GridCellType::CheckBox:
      cell->setCheckState(value != 0 ? Qt::Checked : Qt::Unchecked);
      break;
    case GridCellType::ComboBox: {
      const QStringList items = cell->data(kComboRole).toStringList();
      // The value is truncated toward zero (1.9 selects entry 1); an index outside the entries
      // clears the text.
      const qsizetype i = static_cast<qsizetype>(value);
      cell->setText(i >= 0 && i < items.size() ? items[i] : QString());
      break;
    }
    default:
      // A number written without a format shows at most 15 significant digits, as the old grid
      // did: 12.302000000000001 reads 12.302.
      cell->setText(QString::number(value, 'g', 15));
  }
}

GridCellType TableGrid::cellType(int col, int row) const { return typeOf(item(col, row)); }

void TableGrid::setCellType(int col, int row, GridCellType type) {
  QTableWidgetItem* cell = itemForWrite(col, row);
  if (!cell) return;
  // Switching to a check box blanks the text and unchecks it; switching away removes the check
  // state so no box is drawn. Other type changes keep the text.
  const bool wasCheck = typeOf(cell) == GridCellType::CheckBox;
  cell->setData(kTypeRole, static_cast<int>(type));
  if (type == GridCellType::CheckBox && !wasCheck) {
    cell->setText(QString());
    cell->setCheckState(Qt::Unchecked);
  } else if (type != GridCellType::CheckBox && wasCheck) {
    cell->setData(Qt::CheckStateRole, QVariant());
  }
  applyFlags(cell);
}

void TableGrid::setComboItems(int col, int row, const std::vector<std::string>& items) {
  QTableWidgetItem* cell = itemForWrite(col, row);
  if (!cell) return;
  QStringList list;
  for (const std::string& entry : items) list << qs(entry);
  // Only the list is stored; the cell's current text is not checked against it.
  cell->setData(kComboRole, list);
}

void TableGrid::clearText(int col, int row, int col2, int row2) {
  // The rectangle is clamped to the grid, so out-of-range bounds are accepted; empty cells are
  // skipped, not created.
  for (int c = std::max(col, 1); c <= std::min(col2, maxCols()); ++c) {
    for (int r = std::max(row, 1); r <= std::min(row2, maxRows()); ++r) {
      QTableWidgetItem* cell = item(c, r);
      if (!cell) continue;
      if (typeOf(cell) == GridCellType::CheckBox)
        cell->setCheckState(Qt::Unchecked);
      else
        cell->setText(QString());
    }
  }
}

int TableGrid::activeCol() const {
  const int c = table_->currentColumn();
  // No current column gives 0; otherwise the table column becomes a grid column, which is 0 or
  // less on an extra row-header column. activeRow likewise gives 0 with no current row.
  return c < 0 ? 0 : c - extraHeaderCols() + 1;
}

int TableGrid::activeRow() const { return table_->currentRow() + 1; }

void TableGrid::setActiveCell(int col, int row) {
  if (!inside(col, row)) return;
  table_->setCurrentCell(row - 1, extraHeaderCols() + col - 1);
}

bool TableGrid::isBlockSelected() const {
  qsizetype cells = 0;
  for (const QTableWidgetSelectionRange& range : table_->selectedRanges())
    cells += static_cast<qsizetype>(range.rowCount()) * range.columnCount();
  return cells > 1;
}

GridBlock TableGrid::selectedBlock() const {
  const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
  if (ranges.isEmpty()) return {activeCol(), activeRow(), activeCol(), activeRow()};
  int top = ranges[0].topRow(), bottom = ranges[0].bottomRow();
  int left = ranges[0].leftColumn(), right = ranges[0].rightColumn();
  for (const QTableWidgetSelectionRange& range : ranges) {
    top = std::min(top, range.topRow());
    bottom = std::max(bottom, range.bottomRow());
    left = std::min(left, range.leftColumn());
    right = std::max(right, range.rightColumn());
  }
  const int extra = extraHeaderCols();
  // Row-header columns are cut from the left, so a selection starting there begins at grid column
  // 1.
  left = std::max(left, extra);
  GridBlock block{left - extra + 1, top + 1, right - extra + 1, bottom + 1};
  // A selection over every row marks its rows as -1 (whole columns), one over every data column
  // marks its columns as -1 (whole rows); e.g. all of column 3 selected gives columns 3..3 and
  // rows -1.
  if (top == 0 && bottom == table_->rowCount() - 1) block.row = block.row2 = -1;
  if (left == extra && right == table_->columnCount() - 1) block.col = block.col2 = -1;
  return block;
}

bool TableGrid::isEditMode() const { return static_cast<GridState*>(state_)->delegate->openEditors > 0; }

bool TableGrid::redraw() const { return table_->updatesEnabled(); }
void TableGrid::setRedraw(bool on) { table_->setUpdatesEnabled(on); }
void TableGrid::repaint() { table_->viewport()->update(); }

void TableGrid::setBackColor(int col, int row, std::uint32_t colour) {
  QTableWidgetItem* cell = itemForWrite(col, row);
  if (!cell) return;
  cell->setData(kBackRole, colour);
  applyBackground(cell, *static_cast<GridState*>(state_));
}

void TableGrid::setForeColor(int col, int row, std::uint32_t colour) {
  if (QTableWidgetItem* cell = itemForWrite(col, row)) cell->setForeground(qColorFromWindows(colour));
}

void TableGrid::setAlignment(int col, int row, GridHAlign horizontal, GridVAlign vertical) {
  QTableWidgetItem* cell = itemForWrite(col, row);
  if (!cell) return;
  Qt::Alignment align;
  switch (horizontal) {
    case GridHAlign::Right:
      align = Qt::AlignRight;
      break;
    case GridHAlign::Center:
      align = Qt::AlignHCenter;
      break;
    default:
      align = Qt::AlignLeft;
  }
  switch (vertical) {
    case GridVAlign::Top:
      align |= Qt::AlignTop;
      break;
    case GridVAlign::Bottom:
      align |= Qt::AlignBottom;
      break;
    default:
      align |= Qt::AlignVCenter;
  }
  cell->setTextAlignment(align);
}

void TableGrid::setCellBorder(int col, int row, int col2, int row2, int sides, std::int32_t colour, int style) {
  // The side order matches the stored pairs and the lines paint draws: left, right, top, bottom.
  const int bits[4] = {kBorderLeft, kBorderRight, kBorderTop, kBorderBottom};
  // The range is not clamped: positions outside the grid are skipped by itemForWrite, and empty
  // cells inside it are created.
  for (int c = col; c <= col2; ++c) {
    for (int r = row; r <= row2; ++r) {
      QTableWidgetItem* cell = itemForWrite(c, r);
      if (!cell) continue;
      QVariantList borders = cell->data(kBorderRole).toList();
      // A cell without borders starts with every side off; only sides named in the bit mask
      // change, so earlier settings for other sides survive.
      if (borders.size() != 8) borders = QVariantList{0, -1, 0, -1, 0, -1, 0, -1};
      for (int side = 0; side < 4; ++side) {
        if ((sides & bits[side]) == 0) continue;
        borders[2 * side] = style;
        borders[2 * side + 1] = static_cast<qint64>(colour);
      }
      cell->setData(kBorderRole, borders);
    }
  }
}

void TableGrid::setLocked(int col, int row, bool locked) {
  QTableWidgetItem* cell = itemForWrite(col, row);
  if (!cell) return;
  cell->setData(kLockedRole, locked);
  applyFlags(cell);
  // Both flags and background follow the lock, so a locked cell is read-only and shows the lock
  // colour at once.
  applyBackground(cell, *static_cast<GridState*>(state_));
}

bool TableGrid::isLocked(int col, int row) const {
  const QTableWidgetItem* cell = item(col, row);
  return cell && cell->data(kLockedRole).toBool();
}

void TableGrid::setLockBackColor(std::uint32_t colour) {
  GridState* state = static_cast<GridState*>(state_);
  state->lockBack = colour;
  // Only existing locked items in data columns are repainted; cells locked later pick the colour
  // up in setLocked.
  for (int r = 0; r < table_->rowCount(); ++r)
    for (int c = extraHeaderCols(); c < table_->columnCount(); ++c)
      if (QTableWidgetItem* cell = table_->item(r, c); cell && cell->data(kLockedRole).toBool())
        applyBackground(cell, *state);
}

void TableGrid::setSpanAt(int tableRow, int tableCol, int rows, int cols) {
  // A 1x1 or empty span is ignored rather than clearing an existing one; removeSpan does that.
  if (rows < 1 || cols < 1 || (rows == 1 && cols == 1)) return;
  removeSpanAt(tableRow, tableCol);
  table_->setSpan(tableRow, tableCol, rows, cols);
  static_cast<GridState*>(state_)->anchors.insert({tableRow, tableCol});
}

void TableGrid::removeSpanAt(int tableRow, int tableCol) {
  auto& anchors = static_cast<GridState*>(state_)->anchors;
  // Only spans recorded here are undone, so a span the table got another way is left alone.
  if (anchors.erase({tableRow, tableCol}) == 0) return;
  if (table_->rowSpan(tableRow, tableCol) > 1 || table_->columnSpan(tableRow, tableCol) > 1)
    table_->setSpan(tableRow, tableCol, 1, 1);
}

void TableGrid::addSpan(int col, int row, int numCols, int numRows) {
  if (!inside(col, row)) return;
  // The span is cut at the grid's right and bottom edges; e.g. on a 10-row grid, 5 rows from row 8
  // become 3.
  numCols = std::min(numCols, maxCols() - col + 1);
  numRows = std::min(numRows, maxRows() - row + 1);
  setSpanAt(row - 1, extraHeaderCols() + col - 1, numRows, numCols);
}

void TableGrid::removeSpan(int col, int row) {
  if (inside(col, row)) removeSpanAt(row - 1, extraHeaderCols() + col - 1);
}

int TableGrid::rowHeaderCols() const { return static_cast<GridState*>(state_)->rowHeaderCols; }

void TableGrid::setRowHeaderCols(int count) {
  count = std::max(1, count);
  GridState* state = static_cast<GridState*>(state_);
  const int cols = maxCols();
  // Inserting or removing columns at the table's left shifts every span by delta columns; anchors
  // that would fall left of column 0 are dropped.
  const int delta = count - state->rowHeaderCols;
  // The table moves its spans with the columns; the anchors kept here move with them.
  std::set<std::pair<int, int>> moved;
  for (const auto& [r, c] : state->anchors)
    if (c + delta >= 0) moved.insert({r, c + delta});
  while (state->rowHeaderCols < count) {
    table_->insertColumn(0);
    table_->setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    ++state->rowHeaderCols;
  }
  while (state->rowHeaderCols > count) {
    table_->removeColumn(0);
    --state->rowHeaderCols;
  }
  state->anchors = std::move(moved);
  // Any data column without a header item gets its grid number as header text.
  for (int c = 1; c <= cols; ++c)
    if (!table_->horizontalHeaderItem(extraHeaderCols() + c - 1))
      table_->setHorizontalHeaderItem(extraHeaderCols() + c - 1, new QTableWidgetItem(QString::number(c)));
}

std::string TableGrid::rowHeaderText(int headerCol, int row) const {
  // Out-of-range arguments read as empty text. Header column 1 is the vertical header, falling
  // back to the row number; header column n of 2 or more is table column n - 2.
  if (row < 1 || row > maxRows() || headerCol < 1 || headerCol > rowHeaderCols()) return "";
  if (headerCol == 1) {
    const QTableWidgetItem* header = table_->verticalHeaderItem(row - 1);
    return header ? header->text().toStdString() : std::to_string(row);
  }
  const QTableWidgetItem* cell = table_->item(row - 1, headerCol - 2);
  return cell ? cell->text().toStdString() : "";
}

void TableGrid::setRowHeaderText(int headerCol, int row, const std::string& text) {
  if (row < 1 || row > maxRows() || headerCol < 1 || headerCol > rowHeaderCols()) return;
  if (headerCol == 1) {
    // Column 1 writes the vertical header; higher columns create a header-styled item on their
    // first write.
    table_->setVerticalHeaderItem(row - 1, new QTableWidgetItem(qs(text)));
    return;
  }
  QTableWidgetItem* cell = table_->item(row - 1, headerCol - 2);
  if (!cell) {
    cell = new QTableWidgetItem();
    table_->setItem(row - 1, headerCol - 2, cell);
    styleAsHeader(cell);
  }
  cell->setText(qs(text));
}

void TableGrid::addRowHeaderSpan(int headerCol, int row, int numRows) {
  // Row-header column 1 is the table's own vertical header, which cannot merge rows.
  if (headerCol < 2 || headerCol > rowHeaderCols() || row < 1 || row > maxRows()) return;
  // Row-header spans are one column wide and cut at the last row.
  setSpanAt(row - 1, headerCol - 2, std::min(numRows, maxRows() - row + 1), 1);
}

void TableGrid::removeRowHeaderSpan(int headerCol, int row) {
  if (headerCol < 2 || headerCol > rowHeaderCols() || row < 1 || row > maxRows()) return;
  removeSpanAt(row - 1, headerCol - 2);
}

void TableGrid::sortRows(int col, int row, int col2, int row2, const std::vector<int>& keyCols) {
  col = std::max(col, 1);
  row = std::max(row, 1);
  col2 = std::min(col2, maxCols());
  row2 = std::min(row2, maxRows());
  // Fewer than two rows or no columns leaves nothing to sort.
  if (col > col2 || row >= row2) return;
  std::vector<std::vector<std::string>> keys;
  std::vector<int> order;
  for (int r = row; r <= row2; ++r) {
    std::vector<std::string> key;
    // Keys are the grid texts of keyCols in order and compare as strings, so "10" sorts before
    // "9"; key columns may lie outside the moved range.
    for (int k : keyCols) key.push_back(text(k, r));
    keys.push_back(std::move(key));
    order.push_back(r);
  }
  // stable_sort keeps rows with equal keys in their first order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a - row] < keys[b - row]; });
  const int extra = extraHeaderCols();
  std::vector<std::vector<QTableWidgetItem*>> taken;
  for (int r = row; r <= row2; ++r) {
    std::vector<QTableWidgetItem*> line;
    // Taking every item first lets rows move without overwriting one another; only columns
    // col..col2 move, and spans stay at their table positions.
    for (int c = col; c <= col2; ++c) line.push_back(table_->takeItem(r - 1, extra + c - 1));
    taken.push_back(std::move(line));
  }
  for (size_t i = 0; i < order.size(); ++i) {
    const std::vector<QTableWidgetItem*>& line = taken[static_cast<size_t>(order[i] - row)];
    for (int c = col; c <= col2; ++c)
      if (QTableWidgetItem* cell = line[static_cast<size_t>(c - col)])
        table_->setItem(row + static_cast<int>(i) - 1, extra + c - 1, cell);
  }
}

// isHidden rather than isVisible, so a grid inside a hidden window still reports visible unless it
// was hidden itself.
bool TableGrid::isGridVisible() const { return !table_->isHidden(); }
void TableGrid::setGridVisible(bool visible) { table_->setVisible(visible); }
void TableGrid::setGridEnabled(bool enabled) { table_->setEnabled(enabled); }
void TableGrid::setGridFocus() { table_->setFocus(); }

WindowSizeTwips windowSizeTwips(const QWidget& window) {
  WindowSizeTwips size;
  // A top-level window reports its frame as the outer size and its widget size as the client size;
  // a child widget reports its own size as outer and its contents rect, without margins, as
  // client.
  if (window.isWindow()) {
    const QRect frame = window.frameGeometry();
    size.outerWidth = pixelsToTwips(frame.width());
    size.outerHeight = pixelsToTwips(frame.height());
    size.clientWidth = pixelsToTwips(window.width());
    size.clientHeight = pixelsToTwips(window.height());
  } else {
    const QRect contents = window.contentsRect();
    size.outerWidth = pixelsToTwips(window.width());
    size.outerHeight = pixelsToTwips(window.height());
    size.clientWidth = pixelsToTwips(contents.width());
    size.clientHeight = pixelsToTwips(contents.height());
  }
  return size;
}

}  // namespace platform
