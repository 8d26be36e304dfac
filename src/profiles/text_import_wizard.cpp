/*
 * Runs the text import wizard and the import that follows it. armImport checks a path, keeps it in
 * gImportFile and starts the main window's import timer; timImport_Timer then opens frmImport
 * modally, whose preview grid (ImportPreviewModel over the TextTable that readTextTable builds) is
 * rebuilt whenever the separator or header options change. On 完了 the settings are checked, saved
 * as last-used values and the dialog accepted, and mainwindow::gDialogCancel carries that outcome
 * back to the timer routine. That routine writes each column of the chosen block as a temporary
 * ERD profile, drops the wizard and its table, and only then registers the files one by one.
 * ignoreEvents_ keeps control signals from re-reading the file while settings are set in bulk.
 */
#include "profiles/text_import_wizard.h"

#include "core/app_globals.h"
#include "core/csv_fields.h"
#include "core/erd_file.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/plain_names.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "core/unwritable_text.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "platform/text_file.h"
#include "platform/qt/form_routines.h"
#include "profiles/profile_globals.h"
#include "profiles/profile_lists.h"
#include "profiles/profile_registration.h"
#include "profiles/temporary_profiles.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>

#include <climits>
#include <filesystem>
#include <memory>

namespace profiles {

using mainwindow::makeButton;
using mainwindow::makeCheck;
using mainwindow::makeFrame;
using mainwindow::makeLabel;
using mainwindow::makeText;
using mainwindow::member;

namespace {

// The settings section and keys of the three last-used values: getインポート前回値 reads them when the
// wizard opens and cmdNext_Click writes them on 完了, both in the same field order.
constexpr const char* kSection = "インポートウィザード";
constexpr const char* kSeparatorKey = "区切り文字";
constexpr const char* kHeaderInfoKey = "ERDファイルのヘッダー情報";
constexpr const char* kPreviewKey = "データのプレビュー";

std::string textOf(const QLineEdit* box) { return box->text().toStdString(); }

// uCLng of a box; a number beyond the Long range counts as the largest or smallest Long, so that
// the range checks refuse it instead of failing.
int boxLong(const std::string& text) {
  // For example "99999999999" is beyond the Long range: uCLng throws, parseNumber reads a positive
  // number, and INT_MAX comes back, so a last-row box holding it fails the "not more than the row
  // count" check. When parseNumber reads no number, value_or gives 0 and the result is INT_MIN,
  // which the "at least 1" checks refuse.
  try {
    return core::uCLng(text);
  } catch (const core::RunTimeError&) {
    return core::parseNumber(text).value_or(0.0) > 0 ? INT_MAX : INT_MIN;
  }
}

// A stored flag counts as ticked when its Long value is nonzero; flagText writes "1" or "0", which
// read back as true and false.
bool flag(const std::string& text) { return boxLong(text) != 0; }
std::string flagText(const QCheckBox* box) { return box->isChecked() ? "1" : "0"; }

// The stored fields of a last-used value, "" for a field the value does not hold.
std::vector<std::string> storedFields(const std::string& value) {
  std::vector<std::string> fields;
  int count = 0;
  core::uToken(value, ",", fields, count);
  // Sizing the vector to the count uToken gives makes size() the number of stored fields, which
  // the callers compare with 5 to know whether the sixth field was stored.
  fields.resize(static_cast<size_t>(count));
  return fields;
}

}  // namespace

// ---- The preview model

void ImportPreviewModel::setTable(TextTable table, bool headings) {
  // The reset brackets the swap so the view discards every row, column and selection of the old
  // table before the new one is in place.
  beginResetModel();
  table_ = std::move(table);
  headings_ = headings;
  endResetModel();
}

// The table is flat: only the invisible root has rows and columns, a valid parent has none.
int ImportPreviewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.rowCount(); }

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.columnCount();
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  // Qt counts rows and columns from 0 while the table's data rows and columns start at 1, row 0
  // being the heading line, so grid row 0 shows data row 1.
  const std::string_view cell = table_.cell(index.column() + 1, index.row() + 1);
  return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
}

// Column headings are the heading line's fields when the header option took one; otherwise (and
// for a blank heading) the column number, which is what the column boxes ask for.
QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal && headings_) {
    const std::string_view heading = table_.cell(section + 1, 0);
    if (!heading.empty()) return QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
  }
  // Vertical headings are always row numbers, so a row's heading is the number the row boxes take.
  return section + 1;
}

// ---- The wizard

frmImport::frmImport(mainwindow::frmTop& top) : QDialog(&top), top_(top) {
  setObjectName(QStringLiteral("frmImport"));
  setWindowTitle(QStringLiteral("テキスト ファイル ウィザード"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  buildControls();

  // Form_Load
  ignoreEvents_ = false;
  // The dialog starts as cancelled; only cmdNext_Click sets gDialogCancel to 0, so closing it any
  // other way leaves the import undone.
  mainwindow::gDialogCancel = 1;
  // While the defaults and last-used values are set, each setChecked fires toggled; ignoreEvents_
  // keeps those handlers from reading the file again, and a single preview follows.
  ignoreEvents_ = true;
  init登録設定();
  getインポート前回値();
  ignoreEvents_ = false;
  Dispプレビュー();
  platform::centreOverOwner(this, &top_);
  // Stops the timer armImport started, so it does not fire again while this modal dialog runs its
  // own event loop.
  top_.timImport->stop();
}

void frmImport::buildControls() {
  QGroupBox* separatorFrame =
      makeFrame(this, QStringLiteral("Frame区切り文字"), QStringLiteral("区切り文字"), {120, 120, 5280, 1455});
  const char* separatorCaptions[] = {"カンマ", "タブ", "セミコロン", "スペース", "その他"};
  const mainwindow::Twips separatorPlaces[] = {{240, 360, 1100, 300},
                                               {1440, 360, 1000, 300},
                                               {2520, 360, 1500, 300},
                                               {240, 840, 1100, 300},
                                               {1440, 840, 1000, 300}};
  // The five boxes are, in order, comma, tab, semicolon, space and the other character;
  // separators() and the stored separator value use the same indices.
  for (int i = 0; i < 5; ++i) {
    QCheckBox* box = member(chk区切文字, i,
                            makeCheck(separatorFrame, {}, QString::fromUtf8(separatorCaptions[i]), separatorPlaces[i]));
    connect(box, &QCheckBox::toggled, this, [this, i] { chk区切文字_Click(i); });
  }
  txtSep = makeText(separatorFrame, QStringLiteral("txtSep"), {2520, 810, 420, 360});
  // The other separator is one character; separators() trims it, so a blank typed here means no
  // further separator.
  txtSep->setMaxLength(1);
  txtSep->setAlignment(Qt::AlignCenter);
  mainwindow::selectAllOnFocus(txtSep);
  // Typing in the box does not re-split the file; Enter (or any separator tick) does.
  connect(txtSep, &QLineEdit::returnPressed, this, [this] { Dispプレビュー(); });

  lblInfo = makeLabel(this, QStringLiteral("lblInfo"),
                      QStringLiteral("フィールドの区切り文字を指定してください。[データのプレビュー]"
                                     "ボックスには区切り後の内容が表示されます。"),
                      {120, 1680, 5280, 840});
  lblInfo->setWordWrap(true);

  QGroupBox* headerFrame = makeFrame(this, QStringLiteral("FrameHeader"), QStringLiteral("ERDファイルのヘッダー情報"),
                                     {5520, 120, 5520, 2400});
  makeLabel(headerFrame, {}, QStringLiteral("ピッチ"), {240, 390, 1260, 255});
  // txt緒元 holds the pitch at index 0, then the first and last data row at 1 and 2, then the first
  // and last column at 3 and 4.
  member(txt緒元, 0, makeText(headerFrame, {}, {1560, 360, 1200, 330}));
  makeLabel(headerFrame, {}, QStringLiteral(" (m)"), {2820, 390, 600, 255});
  makeLabel(headerFrame, {}, QStringLiteral("データ開始行"), {240, 870, 1260, 255});
  member(txt緒元, 1, makeText(headerFrame, {}, {1560, 840, 1200, 330}));
  makeLabel(headerFrame, {}, QStringLiteral("～"), {2820, 870, 300, 255});
  member(txt緒元, 2, makeText(headerFrame, {}, {3180, 840, 1200, 330}));
  makeLabel(headerFrame, {}, QStringLiteral("データ開始列"), {240, 1530, 1260, 255});
  member(txt緒元, 3, makeText(headerFrame, {}, {1560, 1500, 1200, 330}));
  makeLabel(headerFrame, {}, QStringLiteral("～"), {2820, 1530, 300, 255});
  member(txt緒元, 4, makeText(headerFrame, {}, {3180, 1500, 1200, 330}));
  for (int i = 0; i < 5; ++i) {
    txt緒元[i]->setMaxLength(10);
    mainwindow::selectAllOnFocus(txt緒元[i]);
  }
  member(lblHint, 0, makeLabel(headerFrame, {}, QStringLiteral("省略時：1"), {1560, 1185, 1500, 240}));
  // Hints 1 and 3 get the table's row and column counts from Dispプレビュー: the values a blank
  // last-row or last-column box stands for.
  member(lblHint, 1, makeLabel(headerFrame, {}, QStringLiteral("省略値："), {3180, 1185, 2200, 240}));
  member(lblHint, 2, makeLabel(headerFrame, {}, QStringLiteral("省略時：1"), {1560, 1845, 1500, 240}));
  member(lblHint, 3, makeLabel(headerFrame, {}, QStringLiteral("省略値："), {3180, 1845, 2200, 240}));
  chkタイトル使用 = makeCheck(headerFrame, QStringLiteral("chkタイトル使用"),
                              QStringLiteral("１行目のヘッダーをタイトルとして使用する"), {240, 2070, 5160, 270});

  chkHeader = makeCheck(this, QStringLiteral("chkHeader"), QStringLiteral("１行目をヘッダーとして使用する"),
                        {120, 2640, 5280, 300});
  connect(chkHeader, &QCheckBox::toggled, this, [this] { chkHeader_Click(); });

  QGroupBox* previewFrame =
      makeFrame(this, QStringLiteral("FramePreview"), QStringLiteral(" データのプレビュー "), {120, 3000, 10920, 4500});
  ss = new QTableView(previewFrame);
  ss->setObjectName(QStringLiteral("ss"));
  ss->setGeometry(mainwindow::toPixels(120), mainwindow::toPixels(300), mainwindow::toPixels(10680),
                  mainwindow::toPixels(4080));
  ss->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A drag selects one rectangle, whose bounds ss_BlockSelected copies into the row and column
  // boxes.
  ss->setSelectionMode(QAbstractItemView::ContiguousSelection);
  ss->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ss->verticalHeader()->setDefaultSectionSize(ss->fontMetrics().height() + 4);
  ss->horizontalHeader()->setDefaultSectionSize(mainwindow::toPixels(1200));
  model_ = new ImportPreviewModel(this);
  ss->setModel(model_);
  connect(ss->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ss_BlockSelected(); });

  cmd登録設定 = makeButton(this, QStringLiteral("cmd登録設定"), QStringLiteral("初期化"), {120, 7680, 1400, 420});
  cmdBefore = makeButton(this, QStringLiteral("cmdBefore"), QStringLiteral("戻る"), {6600, 7680, 1400, 420});
  cmdBefore->setEnabled(false);  // the wizard has one step: there is nothing to go back to
  cmdNext = makeButton(this, QStringLiteral("cmdNext"), QStringLiteral("完了"), {8120, 7680, 1400, 420});
  cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("キャンセル"), {9640, 7680, 1400, 420});
  // Enter in the separator box refreshes the preview; no button takes it.
  for (QPushButton* b : {cmd登録設定, cmdBefore, cmdNext, cmdCancel}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  connect(cmd登録設定, &QPushButton::clicked, this, &frmImport::cmd登録設定_Click);
  connect(cmdNext, &QPushButton::clicked, this, &frmImport::cmdNext_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmImport::cmdCancel_Click);
  setFixedSize(mainwindow::toPixels(11160), mainwindow::toPixels(8280));
}

void frmImport::init登録設定() {
  // The defaults tick comma, tab and semicolon and leave space and the other character off, the
  // same as TextSeparators' own defaults.
  for (int i = 0; i < 5; ++i) chk区切文字[i]->setChecked(i < 3);
  txtSep->clear();
  txtSep->setEnabled(false);
  for (int i = 0; i < 5; ++i) txt緒元[i]->clear();
  chkタイトル使用->setChecked(false);
  // The title option means something only with a heading line, so it stays disabled until
  // chkHeader is ticked.
  chkタイトル使用->setEnabled(false);
  chkHeader->setChecked(false);
}

void frmImport::getインポート前回値() {
  // A hand-edited value with fewer fields keeps the defaults of the missing ones.
  const std::vector<std::string> separators = storedFields(core::Trim(core::Read前回値(kSection, kSeparatorKey)));
  if (!core::Trim(core::Read前回値(kSection, kSeparatorKey)).empty()) {
    for (size_t i = 0; i < 5 && i < separators.size(); ++i)
      chk区切文字[static_cast<int>(i)]->setChecked(flag(separators[i]));
    // The other character is the sixth field; a value of five fields leaves the box as it was.
    if (separators.size() > 5) txtSep->setText(QString::fromStdString(core::Trim(separators[5])));
    txtSep->setEnabled(chk区切文字[4]->isChecked());
  }
  const std::string headerInfo = core::Trim(core::Read前回値(kSection, kHeaderInfoKey));
  if (!headerInfo.empty()) {
    const std::vector<std::string> fields = storedFields(headerInfo);
    for (size_t i = 0; i < 5 && i < fields.size(); ++i)
      txt緒元[static_cast<int>(i)]->setText(QString::fromStdString(core::Trim(fields[i])));
    // The sixth header field is the title flag; the first five fill the pitch, row and column
    // boxes.
    if (fields.size() > 5) chkタイトル使用->setChecked(flag(fields[5]));
  }
  const std::string preview = core::Trim(core::Read前回値(kSection, kPreviewKey));
  if (!preview.empty()) {
    // Only the first field of the preview value is used: the heading-line flag.
    chkHeader->setChecked(flag(storedFields(preview).front()));
    chkタイトル使用->setEnabled(chkHeader->isChecked());
  }
}

TextSeparators frmImport::separators() const {
  TextSeparators s;
  s.comma = chk区切文字[0]->isChecked();
  s.tab = chk区切文字[1]->isChecked();
  s.semicolon = chk区切文字[2]->isChecked();
  s.blank = chk区切文字[3]->isChecked();
  // The other character counts only while its box is ticked; text left in the disabled box is
  // ignored.
  s.other = chk区切文字[4]->isChecked() ? core::Trim(textOf(txtSep)) : std::string();
  return s;
}

void frmImport::Dispプレビュー() {
  if (ignoreEvents_) return;
  TextTable table;
  // A file that cannot be read leaves the grid empty at its first size; one refused says why.
  std::string refusal;
  // The table is rebuilt from the file each time, so every change of separators or heading line
  // re-reads it.
  if (!readTextTable(core::nativePath(gImportFile), separators(), chkHeader->isChecked(), table, &refusal)) {
    table = TextTable::empty(500, 500);
    if (!refusal.empty())
      platform::msgBox(refusal + "\n\nファイル名：" + gImportFile, platform::Buttons::OK, platform::Icon::Exclamation,
                       "読み込みエラー");
  }
  model_->setTable(std::move(table), chkHeader->isChecked());
  const int rows = model_->table().rowCount(), columns = model_->table().columnCount();
  lblHint[1]->setText(QStringLiteral("省略値：%1").arg(rows));
  // The hints show the current counts, for example 省略値：120 for a file of 120 data rows.
  lblHint[3]->setText(QStringLiteral("省略値：%1").arg(columns));
  // The range is the extent of the table shown, never that of an earlier file or separation.
  const bool any = rows > 0 && columns > 0;
  const int extent[] = {1, rows, 1, columns};
  // With 120 rows and 8 columns, boxes 1 to 4 get 1, 120, 1 and 8. As the constructor calls this
  // after restoring last-used values, restored row and column bounds are replaced here; only the
  // pitch box keeps its restored text.
  for (int i = 1; i <= 4; ++i) txt緒元[i]->setText(any ? QString::number(extent[i - 1]) : QString());
}

void frmImport::chkHeader_Click() {
  if (ignoreEvents_) return;
  chkタイトル使用->setEnabled(chkHeader->isChecked());
  Dispプレビュー();
}

void frmImport::chk区切文字_Click(int index) {
  if (ignoreEvents_) return;
  // Only the other-character box enables its text box; the other ticks just re-split.
  if (index == 4) txtSep->setEnabled(chk区切文字[4]->isChecked());
  Dispプレビュー();
}

void frmImport::cmd登録設定_Click() {
  // init登録設定 ticks boxes one by one; with ignoreEvents_ set, the file is read once afterwards
  // instead of once per change.
  ignoreEvents_ = true;
  init登録設定();
  ignoreEvents_ = false;
  Dispプレビュー();
}

void frmImport::ss_BlockSelected() {
  const QModelIndexList cells = ss->selectionModel()->selectedIndexes();
  // A single clicked cell is no block, so the boxes keep their values.
  if (cells.size() < 2) return;
  int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
  // Several selected ranges give their bounding rectangle. For grid rows 4..9 and columns 1..2
  // (0-based) the boxes become 5, 10, 2 and 3.
  for (const QItemSelectionRange& range : ss->selectionModel()->selection()) {
    top = std::min(top, range.top());
    bottom = std::max(bottom, range.bottom());
    left = std::min(left, range.left());
    right = std::max(right, range.right());
  }
  txt緒元[1]->setText(QString::number(top + 1));
  txt緒元[2]->setText(QString::number(bottom + 1));
  txt緒元[3]->setText(QString::number(left + 1));
  txt緒元[4]->setText(QString::number(right + 1));
}

ImportBlock frmImport::chosenBlock() const {
  // A blank box takes the block's default: 1 for a first bound, the table's row or column count
  // for a last one.
  auto boxOr = [this](int box, int blank) {
    const std::string text = core::Trim(textOf(txt緒元[box]));
    return text.empty() ? blank : boxLong(text);
  };
  ImportBlock block;
  block.firstRow = boxOr(1, 1);
  block.lastRow = boxOr(2, table().rowCount());
  block.firstColumn = boxOr(3, 1);
  block.lastColumn = boxOr(4, table().columnCount());
  return block;
}

// A ticked title box counts only while enabled, that is while the heading line is taken; ticked
// but disabled, it is ignored.
bool frmImport::titleOptionCounts() const { return chkタイトル使用->isEnabled() && chkタイトル使用->isChecked(); }

bool frmImport::chkDat_インポート設定() {
  auto refuse = [this](int box, const std::string& text) {
    platform::uSetFocus(txt緒元[box]);
    platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "データ不正");
    return false;
  };
  // The checks run in a fixed order and stop at the first failure, which focuses the box concerned
  // and explains: data present, pitch, bounds, bound order, block contents, heading bars, pitch
  // against the filter.
  if (table().rowCount() == 0 || table().columnCount() == 0)
    return refuse(1, "指定されたファイルにはデータがありません。\n\nファイル名：" + core::flGetFileName(gImportFile));
  const std::string pitchText = core::Trim(textOf(txt緒元[0]));
  if (pitchText.empty()) return refuse(0, "ピッチが指定されていません。");
  const std::optional<double> pitch = core::parseNumber(pitchText);
  if (!pitch) return refuse(0, "数値で指定してください。");
  // Written as a negation so that a NaN pitch is refused as well as zero or a negative one.
  if (!(*pitch > 0.0)) return refuse(0, "ピッチはゼロより大きく指定してください。");
  const int rows = table().rowCount(), columns = table().columnCount();
  const auto blank = [this](int box) { return core::Trim(textOf(txt緒元[box])).empty(); };
  // A blank bound needs no check: its default (1 or the count) is always in range.
  if (!blank(1) && boxLong(textOf(txt緒元[1])) < 1)
    return refuse(1, "データ開始行（開始位置）は１以上で指定してください");
  if (!blank(3) && boxLong(textOf(txt緒元[3])) < 1)
    return refuse(3, "データ開始列（開始位置）は１以上で指定してください");
  if (!blank(2) && boxLong(textOf(txt緒元[2])) > rows)
    return refuse(2, "データ開始行（終了位置）は " + std::to_string(rows) + " 以下で指定してください");
  if (!blank(4) && boxLong(textOf(txt緒元[4])) > columns)
    return refuse(4, "データ開始列（終了位置）は " + std::to_string(columns) + " 以下で指定してください");
  // The bounds are known to be within the table here, so only their order remains; first row 10
  // with last row 5 is refused.
  const ImportBlock block = chosenBlock();
  if (block.lastRow < block.firstRow) return refuse(2, "データ開始行（終了位置）は開始位置以上で指定してください");
  if (block.lastColumn < block.firstColumn)
    return refuse(4, "データ開始列（終了位置）は開始位置以上で指定してください");

  // Every column must give a profile of at least two points, each a number.
  int shortest = 0;
  // On success checkBlock's columns each have at least two points, so shortest is at least 2
  // below.
  const ImportProblem problem = checkBlock(table(), block, shortest);
  const std::string column = std::to_string(problem.column);
  switch (problem.kind) {
    case ImportProblem::Kind::None:
      break;
    case ImportProblem::Kind::NoPoints:
      return refuse(3, column + " 列目の指定範囲にデータがありません。");
    case ImportProblem::Kind::OnePoint:
      return refuse(1, column + " 列目の指定範囲のデータが１件しかありません。\n\nデータは２件以上必要です。");
    case ImportProblem::Kind::NotANumber:
      return refuse(1, "数値でないデータがあります。\n行：" + std::to_string(problem.row) + "  列：" + column +
                           "\nデータ：" + problem.text + "\n\n確認してください。");
  }
  // Titles come from the heading line, and a heading holding the full-width vertical bar is
  // refused as a title.
  if (titleOptionCounts()) {
    for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
      const std::string heading(table().cell(c, 0));
      if (heading.find("｜") != std::string::npos)
        return refuse(3,
                      std::to_string(c) + " 列目のヘッダーに「｜」が含まれています。\n\nタイトルには使用できません。");
    }
  }

  // The profile must span at least the Filter page's long cut-off wavelength.
  const double cutOff = core::uCDbl(textOf(top_.page2->txtBandFilter[0]));
  // A column of shortest points spans (shortest − 1) pitches. With a cut-off of 40 and 101 points,
  // least is 0.4: a pitch of 0.3 is refused and 0.5 passes.
  const double least = cutOff / (shortest - 1);
  if (!(least <= *pitch))
    return refuse(0, "ピッチ　≧　" + core::FormatNumber(least, "0.000") + " 以上で指定してください\n\n" +
                         "　　最大ピッチ = フィルター値(" + core::uFormatTrimZero(cutOff) + ")  / データ件数(" +
                         std::to_string(shortest) + ")");
  return true;
}

void frmImport::cmdNext_Click() {
  if (!chkDat_インポート設定()) return;
  // gDialogCancel 0 is what tells timImport_Timer, after exec returns, to go on with the import.
  mainwindow::gDialogCancel = 0;
  hide();
  std::vector<std::string> separatorFields;
  for (int i = 0; i < 5; ++i) separatorFields.push_back(flagText(chk区切文字[i]));
  // The other character is stored even when its box is unticked, so it comes back the next time.
  separatorFields.push_back(core::Trim(textOf(txtSep)));
  std::vector<std::string> headerFields;
  for (int i = 0; i < 5; ++i) headerFields.push_back(core::Trim(textOf(txt緒元[i])));
  headerFields.push_back(flagText(chkタイトル使用));
  core::Write前回値(kSection, kSeparatorKey, core::csvLine(separatorFields));
  core::Write前回値(kSection, kHeaderInfoKey, core::csvLine(headerFields));
  // Values are written only on success, so a cancelled wizard leaves the last-used values
  // unchanged.
  core::Write前回値(kSection, kPreviewKey, flagText(chkHeader));
  done(QDialog::Accepted);
}

void frmImport::cmdCancel_Click() {
  // Cancel and the close box both leave gDialogCancel at 1, which timImport_Timer takes as no
  // import.
  mainwindow::gDialogCancel = 1;
  done(QDialog::Rejected);
}

// Esc and the close box cancel.
void frmImport::reject() { cmdCancel_Click(); }

// ---- The deferred import

namespace {

// The first of base(001) .. base(999) that names no listed profile and none of `given`, which it
// joins; "" when all are taken.
std::string freeProfileName(const QListWidget* list, const std::string& base, std::vector<std::string>& given) {
  // Names already given in this import join the listed ones, so two columns of one file never get
  // the same name.
  std::vector<std::string> listed = listTexts(list);
  listed.insert(listed.end(), given.begin(), given.end());
  for (int k = 1; k <= 999; ++k) {
    // For a file named survey.csv the names tried are survey(001), survey(002) and so on up to
    // survey(999).
    const std::string name = base + "(" + core::FormatNumber(k, "000") + ")";
    bool taken = false;
    for (const std::string& n : listed) taken = taken || core::uStrEqual(n, name);
    if (!taken) {
      given.push_back(name);
      return name;
    }
  }
  // No free name: the caller skips the column.
  return {};
}

core::typERDHeader columnProfile(double pitch, const std::string& title, std::vector<double> values) {
  core::typERDHeader h;
  h.NumChannels = 1;
  // Values are 1-based with element 0 unused, so 101 points arrive in 102 elements and NumSamples
  // is 101.
  h.NumSamples = static_cast<int>(values.size()) - 1;
  h.NumSamplesHeader = 0;
  h.StorageCode = 5;
  h.Step = pitch;
  h.Title = title;
  h.XUnits = "m";
  h.UnitsName[1] = "mm";
  h.ShortName[1] = "LElev.";
  h.GenName = "Distance";
  h.XLabel = "Elevation";
  h.Elevations = std::move(values);
  h.StartKP = core::kUnset;
  return h;
}

}  // namespace

void timImport_Timer(mainwindow::frmTop& top) {
  try {
    auto wizard = std::make_unique<frmImport>(top);
    wizard->exec();
    // Nonzero unless cmdNext_Click accepted the wizard.
    if (mainwindow::gDialogCancel != 0) return;

    // The pitch box already passed parseNumber and the "greater than zero" check in
    // chkDat_インポート設定.
    const double pitch = core::uCDbl(textOf(wizard->txt緒元[0]));
    // Everything the import needs from the wizard is read before wizard.reset() below frees it and
    // its table.
    const ImportBlock block = wizard->chosenBlock();
    const bool titles = wizard->titleOptionCounts();
    const std::string base = core::flGetFileNameNonExt(gImportFile);
    // Every name given has the form base(NNN), so the file name must make a plain file name in
    // that form before any column is written.
    if (!core::isPlainFileName(base + "(001).ERD")) {
      platform::msgBox("プロファイル名として使用できないファイル名です。\nファイル名：" +
                           core::flGetFileName(gImportFile) + "\n\n確認してください。",
                       platform::Buttons::OK, platform::Icon::Exclamation, "警告");
      return;
    }
    TemporaryProfileFolder temp("import");
    mainwindow::LongWork work(top, top.SSTab1, "テキストファイルの取込み", "しばらくお待ちください。");
    QListWidget* lstProfile = top.page1->lstProfile;

    // Every column is written out as a profile file first, so that the file's table is let go
    // before the profiles are loaded: the import then holds no more than registering them does.
    std::vector<std::string> names, paths;
    std::vector<std::vector<std::string>> standIns;  // per column: the heading's characters CP932 cannot hold
    // names, paths and standIns grow together: a column with no free name adds to none of them, so
    // index k names the same column in all three.
    for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
      const std::string name = freeProfileName(lstProfile, base, names);
      if (name.empty()) continue;
      top.lblProgress[1]->setText(QString::fromStdString(name));
      // A UTF-8 file's heading may hold characters a profile file cannot: each takes the stand-in.
      const std::string heading = titles ? core::Trim(wizard->table().cell(c, 0)) : std::string();
      standIns.push_back(platform::unwritableCharacters(heading));
      core::typERDHeader record = columnProfile(pitch, platform::withStandIns(heading),
                                                columnValues(wizard->table(), c, block.firstRow, block.lastRow));
      paths.push_back(temp.file(name + ".ERD"));
      core::WriteERD(paths.back(), record);
    }
    // Freeing the wizard releases the file's text and table before registration loads the
    // profiles.
    wizard.reset();

    std::vector<core::StandIns> registeredStandIns;
    for (size_t k = 0; k < paths.size(); ++k) {
      top.lblProgress[1]->setText(QString::fromStdString(names[k]));
      if (AddProfileList(top, 1, {std::string(), paths[k]}, true)) {
        // The temporary file is no source file of the profile.
        core::typProject& project = loadedProject(top);
        project.Profiles[static_cast<size_t>(project.ProfileCount)].FullPath.clear();
        if (!standIns[k].empty()) registeredStandIns.push_back({names[k], standIns[k]});
      }
      // Progress is the share of files handled: with 4 files it reads 25, 50, 75 and 100.
      top.subProgressValue(100.0 * static_cast<double>(k + 1) / static_cast<double>(paths.size()));
    }
    core::showStandIns(registeredStandIns);
  } catch (const std::exception& e) {
    // A failure anywhere, from the wizard to registration, ends the import with an error box
    // naming this routine.
    core::ShowErrorBox("timImport_Timer", core::errorDescription(e));
  }
}

void armImport(mainwindow::frmTop& top, const std::string& path) {
  // Cleared first, so a refused or declined path leaves no file armed.
  gImportFile.clear();
  // A folder, a named pipe or a device is refused at once: the import would wait on it for ever.
  if (const std::string why = platform::notOrdinaryFile(core::nativePath(path)); !why.empty()) {
    platform::msgBox(why + "\n\nファイル名：" + path, platform::Buttons::OK, platform::Icon::Exclamation,
                     "読み込みエラー");
    return;
  }
  std::error_code error;
  // The error_code form does not throw; a path that cannot be examined or is no regular file ends
  // here without a message.
  if (!std::filesystem::is_regular_file(core::nativePath(path), error)) return;
  const std::string extension = core::flGetExtension(path);
  // CSV and TXT are armed at once; an ERD file is left out here, so gImportFile stays empty and
  // nothing starts.
  if (core::uStrEqual(extension, "CSV") || core::uStrEqual(extension, "TXT")) {
    gImportFile = path;
  } else if (!core::uStrEqual(extension, "ERD")) {
    // Another extension (a profiler's own text format, for example) is offered, not ignored.
    const std::string question = "ERD、CSV、TXT 以外のファイルです。\nファイル名：" + core::flGetFileName(path) +
                                 "\n\nテキストファイルとして取り込みますか？";
    if (platform::msgBox(question, platform::Buttons::YesNo, platform::Icon::Question, "確認", 2) ==
        platform::Answer::Yes)
      gImportFile = path;
  }
  if (gImportFile.empty()) return;
  // The import runs from the event loop after the current handler returns, not within it.
  top.timImport->setInterval(1);
  top.timImport->start();
}

}  // namespace profiles
