/*
 * Builds the modal screening dialog in code from twip geometry, connects each control's signal to
 * its handler method, and then loads the start state. The constructor's order matters:
 * buildControls creates the widgets, connectEvents connects to those pointers, and Form_Load fills
 * the boxes and the file list. Each resize restarts timResize, whose handler waits until the left
 * button is up and no calculation runs, asks passes_ whether to lay out, then calls relayout and
 * redraws. Selecting files enables the run buttons and the plan tab, and selectedRecords checks
 * every selected position against gScreeningInput before the plan page reads it. busy_ blocks both
 * closing and the re-layout.
 */
#include "planning/screening_window.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/page.h"
#include "mainwindow/pages.h"
#include "mainwindow/tool_inputs.h"
#include "pages/reduction_lines.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "profiles/profile_lists.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace planning {

using namespace mainwindow;

namespace {

// Designed geometry, twips.
constexpr double kStatusHeight = 330;
constexpr double kTabLeft = 60;
constexpr double kTabTop = 60;
constexpr double kTabWidth = 4700;
constexpr double kPagePanelLeft = 20;
constexpr double kPagePanelTop = 40;
constexpr double kPagePanelWidth = 4600;
constexpr double kPagePanelHeight = 9800;
constexpr double kFrameWidth = 4380;
constexpr double kListHeight = 3020;  // ten rows
constexpr double kScrollWidth = 255;
constexpr double kGraphHeight = 3000;
constexpr double kButtonHeight = 480;

// The top of a control on a page of a tab control, measured from the tab control's own top.
double topInTabs(const QWidget* child, const QTabWidget* tabs) {
  // The offset of the child's parent (the tab page, which sits below the tab bar) inside the tab
  // widget is converted to twips, and the child's own top within that page is added; relayout uses
  // this so each page panel ends 100 twips above the tab control's bottom.
  return toTwips(child->parentWidget()->mapTo(tabs, QPoint(0, 0)).y()) + topOf(child);
}

// A value as the scroll bar's 16-bit integer (halves to even); beyond its range raises Overflow.
int toInteger16(double x) {
  // The negated test also refuses NaN, which compares false with both bounds. With the default
  // round-to-nearest mode, 2.5 gives 2, 3.5 gives 4 and -32768.5 gives -32768, so every accepted
  // value fits in 16 bits.
  if (!(x >= -32768.5 && x < 32767.5)) core::raise(core::ErrorNumber::Overflow);
  return static_cast<int>(std::nearbyint(x));
}

// A window carrying both flags reports Minimised, because that flag is tested first.
WindowState stateOf(const QWidget& window) {
  const Qt::WindowStates states = window.windowState();
  if (states & Qt::WindowMinimized) return WindowState::Minimised;
  if (states & Qt::WindowMaximized) return WindowState::Maximised;
  return WindowState::Normal;
}

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string boxText(const QLineEdit* box) { return core::Trim(box->text().toStdString()); }

}  // namespace

// Form_Load runs after connectEvents, so the handlers are already connected while the start state
// is set.
frmスクリーニング::frmスクリーニング(frmTop& top, QWidget* parent) : QDialog(parent), top_(top) {
  setObjectName(QStringLiteral("frmスクリーニング"));
  setWindowTitle(QStringLiteral(" スクリーニング"));
  setModal(true);
  buildControls();
  connectEvents();
  Form_Load();
}

frmスクリーニング::~frmスクリーニング() = default;

// ---- Building

void frmスクリーニング::buildControls() {
  // The status bar takes the bottom kStatusHeight twips, and everything else is placed in the
  // client height above it.
  const double clientHeight = kNormalHeight - kStatusHeight;
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  setGeometryTwips(StatusBar, 0, clientHeight, kNormalWidth, kStatusHeight);

  pnlBase = makePanel(this, QStringLiteral("pnlBase"), {0, 0, kNormalWidth, clientHeight});
  setBorderNone(pnlBase);
  SSTab1 = new QTabWidget(pnlBase);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  // The tab control is inset by kTabTop twips at the top and again at the bottom.
  setGeometryTwips(SSTab1, kTabLeft, kTabTop, kTabWidth, clientHeight - 2 * kTabTop);
  const char* captions[] = {"計算条件", "計画"};
  for (int k = 0; k < 2; ++k) {
    auto* tabPage = new QWidget;
    SSTab1->addTab(tabPage, QString::fromUtf8(captions[k]));
    // pnlTab index k is the tab index k; SSTab1_Click relies on this to enable only the current
    // page's panel.
    pnlTab.add(k, makePanel(tabPage, {}, {kPagePanelLeft, kPagePanelTop, kPagePanelWidth, kPagePanelHeight}));
  }
  buildSettingsPage(pnlTab[0]);
  buildPlanPage(pnlTab[1]);
  buildGraphArea();

  timResize = new QTimer(this);
  timResize->setObjectName(QStringLiteral("timResize"));
  progress.build(this);
}

void frmスクリーニング::buildSettingsPage(QFrame* page) {
  Page::makeBoundaryBoxes(page, QStringLiteral("波長分解境界値"), 60, txt_3波長分解波長, lbl_3波長分解_初期値);
  Page::makeBandLines(page, 1560, lbl_短波長, txt_低減ライン, lbl_短波長初期値);
  // The run button sits 80 twips below the band lines, and the file frame sits 80 twips below the
  // button.
  const double goTop = 1560 + kBandLinesHeight + 80;
  cmdGo_低減実行 =
      makeButton(page, QStringLiteral("cmdGo_低減実行"), QStringLiteral("３波長の分解とバンド別低減の実行"),
                 {60, goTop, kFrameWidth, kButtonHeight});

  const double filesTop = goTop + kButtonHeight + 80;
  QGroupBox* files = makeFrame(page, {}, QStringLiteral("ファイル名"), {60, filesTop, kFrameWidth, kListHeight + 400});
  lst_ファイル名 = makeList(files, QStringLiteral("lst_ファイル名"), {120, 280, 3600, kListHeight}, true);
  const ColourColumn column = makeColourColumn(files, QStringLiteral("ファイル名"), 0, lst_ファイル名, 10,
                                               {3780, 280, 480, kListHeight}, cmdColor_ファイル名);
  picColorPanel = column.panel;
}

void frmスクリーニング::buildPlanPage(QFrame* page) {
  fra計画 = makeFrame(page, QStringLiteral("fra計画"), QStringLiteral("計画"), {60, 60, kFrameWidth, 8000});
  ss計画 = makeGrid(fra計画, QStringLiteral("ss計画"), {120, 280, kFrameWidth - 240, 6500});
  lblKP情報 =
      makeLabel(fra計画, QStringLiteral("lblKP情報"), QStringLiteral("KP情報："), {120, 6860, kFrameWidth - 240, 300});
  cmdGo_計画 = makeButton(fra計画, QStringLiteral("cmdGo_計画"), QStringLiteral("計画"), {120, 7240, 2000, 420});
  cmdClear = makeButton(fra計画, QStringLiteral("cmdClear"), QStringLiteral("クリア"), {2260, 7240, 2000, 420});
  cmdProfile登録 = makeButton(page, QStringLiteral("cmdProfile登録"), QStringLiteral("KORVELへ登録"),
                              {60, 8140, kFrameWidth, kButtonHeight});
}

void frmスクリーニング::buildGraphArea() {
  const double left = kTabLeft + kTabWidth + 50;
  // At the normal size this gives 15300 − 4700 − 120 = 10480 twips wide and 11000 − 330 − 60 − 50
  // = 10560 twips high.
  const double width = kNormalWidth - kTabWidth - 2 * kTabTop;
  const double height = kNormalHeight - kStatusHeight - kTabTop - 50;
  QFrame* base = makePanel(pnlBase, {}, {left, kTabTop, width, height});
  picBase.add(0, base);
  VScroll.add(0, makeVScroll(base, {}, {width - kScrollWidth - 70, 0, kScrollWidth, height - 80}));
  // panelHeightFor(3000, 4) = 3100 × 4 + 100 = 12500 twips, which is taller than the base panel,
  // so the scroll bar has a range.
  QFrame* panel = makePanel(base, {}, {0, 0, width - kScrollWidth - 70, panelHeightFor(kGraphHeight, 4)});
  setBorderNone(panel);
  picPanel.add(0, panel);
  picDraw.add(0, makePicture(panel, {}, {100, 100, widthOf(panel) - 200, kGraphHeight}));
  // Graph pictures loaded later are created beside the template picture at zero geometry, and
  // relayout then gives them their width.
  picDraw.setFactory([](GraphPicture* templ) { return makePicture(templ->parentWidget(), {}, {0, 0, 0, 0}); });
  picTemp = makePicture(pnlBase, QStringLiteral("picTemp"), {0, 0, 3000, 3000});
  picTemp->hide();
}

void frmスクリーニング::connectEvents() {
  connect(timResize, &QTimer::timeout, this, [this] { timResize_Timer(); });
  connect(cmdGo_低減実行, &QPushButton::clicked, this, [this] { ReDraw_スクリーニング処理(); });
  connect(lst_ファイル名, &QListWidget::itemSelectionChanged, this, [this] { lst_ファイル名_Click(); });
  const auto connectColour = [this](int i, QPushButton* button) {
    connect(button, &QPushButton::clicked, this, [this, i] { cmdColor_ファイル名_Click(i); });
  };
  // The first colour button exists already; addOnLoad gives every button loaded later in
  // fillFileList a handler with its own index.
  connectColour(0, cmdColor_ファイル名[0]);
  cmdColor_ファイル名.addOnLoad(connectColour);
  for (int i : {0, 1}) {
    onLabelClick(lbl_3波長分解_初期値[i], [this, i] { lbl_3波長分解_初期値_Click(i); });
    onLabelClick(lbl_短波長初期値[i], [this, i] { lbl_短波長初期値_Click(i); });
    selectAllOnFocus(txt_3波長分解波長[i]);
  }
  for (int i : txt_低減ライン.indexes()) selectAllOnFocus(txt_低減ライン[i]);
  // currentTab_ still holds the old index when the signal arrives, so it is passed on as the
  // previous tab before being updated.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
    const int previous = currentTab_;
    currentTab_ = SSTab1->currentIndex();
    SSTab1_Click(previous);
  });
  connect(VScroll[0], &QScrollBar::valueChanged, this, [this] { VScroll_Change(0); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
  // "計画" and "KORVELへ登録" carry no action of this program.
  connect(ss計画, &QTableWidget::cellChanged, this,
          [this](int row, int column) { ss計画_Change(column + 1, row + 1); });
  // Mouse presses on cells reach the viewport, not the table itself, so eventFilter watches the
  // viewport for the debug gesture.
  ss計画->viewport()->installEventFilter(this);
  // With auto-default off, Enter never presses a focused button; keyPressEvent swallows the key in
  // the dialog as well.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
}

// ---- Load

void frmスクリーニング::Form_Load() {
  resize(toPixels(kNormalWidth), toPixels(kNormalHeight));
  prepareStartState();
  fillBoxesFromConditions();
  platform::uFormCenter(this);
}

void frmスクリーニング::prepareStartState() {
  // Any progress panel still shown is closed before the controls are reset.
  progress.exit();
  SSTab1->setCurrentIndex(0);
  currentTab_ = 0;
  for (int k : pnlTab.indexes()) setBackColor(pnlTab[k], kButtonFace);
  // The plan tab stays disabled until a file is selected; lst_ファイル名_Click enables it.
  SSTab1->setTabEnabled(1, false);
  for (QWidget* w :
       {static_cast<QWidget*>(pnlBase), static_cast<QWidget*>(picBase[0]), static_cast<QWidget*>(picPanel[0])})
    setBackColor(w, kButtonFace);
  setupPlanGrid();
  // The scrolling panel is sized for four graphs at the picture's present height.
  setHeight(picPanel[0], panelHeightFor(graphHeight(), 4));
  for (int k : picDraw.indexes()) clearPicture(picDraw[k]);
  // All three commands stay disabled until the file list has a selection.
  cmdGo_低減実行->setEnabled(false);
  cmdGo_計画->setEnabled(false);
  cmdProfile登録->setEnabled(false);
  fillFileList();
}

void frmスクリーニング::fillFileList() {
  lst_ファイル名->clear();
  QPushButton* first = cmdColor_ファイル名[0];
  // A tenth of the list height minus 2, rounded, so a list 3020 twips high gives 300-twip buttons.
  const double h = std::nearbyint(heightOf(lst_ファイル名) / 10 - 2);
  setWidth(first, widthOf(picColorPanel));
  setHeight(first, h);
  // One list row per colour button: the rows are whole pixels, so the buttons step by them.
  const int rowPixels = profiles::colourRowPixels(first);
  const QListWidget* source = top_.page1->lstProfile;
  const int rows = source->count();
  for (int i = 1; i <= rows; ++i) {
    profiles::addListItem(lst_ファイル名, source->item(i - 1)->text().toStdString(), rowPixels);
    // List row i uses button i−1; loading index 0 returns the button that already exists.
    QPushButton* button = cmdColor_ファイル名.load(i - 1);
    setWidth(button, widthOf(picColorPanel));
    setHeight(button, h);
    setLeft(button, 0);
    setTop(button, toTwips(rowPixels) * (i - 1));
    const int p = core::gPaletteCount1;
    // The palette repeats: with eight palette entries the ninth profile gets index 1 again. Colour
    // 0 is used when the palette is empty or the index falls outside gPalette1.
    const int index = p > 0 ? (i - 1) % p + 1 : 0;
    const int colour = index > 0 && index < static_cast<int>(core::gPalette1.size()) ? core::gPalette1[index] : 0;
    setBackColor(button, static_cast<std::uint32_t>(colour));
    button->setText(QString());
    button->show();
  }
  // With no rows only the first button exists and it is hidden; the colour panel keeps a height of
  // one button.
  if (rows == 0) first->hide();
  // The panel ends at the last button's bottom: its top, toTwips(rowPixels) × (rows − 1), plus h.
  setHeight(picColorPanel, rows > 0 ? toTwips(rowPixels) * (rows - 1) + h : h);
  lst_ファイル名->setProperty("horizontalExtent", 800);
  lst_ファイル名->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void frmスクリーニング::fillBoxesFromConditions() {
  const core::typCalcCond& c = core::g計算条件;
  // Value is indexed by band 1..9, and the boxes by 0..8.
  for (int k = 1; k <= 9; ++k) txt_低減ライン[k - 1]->setText(qs(core::uFormatD(c.ScreeningBand.Value[k], "0.00000")));
  txt_3波長分解波長[0]->setText(qs(core::uFormatD(c.Screening3波長Long, "0.000")));
  txt_3波長分解波長[1]->setText(qs(core::uFormatD(c.Screening3波長Short, "0.000")));
}

double frmスクリーニング::graphHeight() const { return heightOf(picDraw[0]); }

// ---- Progress panel

void frmスクリーニング::subProgressStart(const std::string& title, const std::string& message) {
  progress.start(title, message);
}
void frmスクリーニング::subProgressValue(double percent) { progress.value(percent); }
void frmスクリーニング::subProgressExit() { progress.exit(); }
void frmスクリーニング::setProgressLine(int line, const std::string& text) {
  if (QLabel* label = lblProgress[line]) label->setText(qs(text));
}

// ---- Small handlers

void frmスクリーニング::lst_ファイル名_Click() {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  platform::subGetSelectList(lst_ファイル名, count, positions, texts);
  // The run command, the plan command and the plan tab follow whether at least one file is
  // selected.
  const bool any = count >= 1;
  cmdGo_低減実行->setEnabled(any);
  cmdGo_計画->setEnabled(any);
  SSTab1->setTabEnabled(1, any);
  try {
    // Errors from ShowKPInfo, such as the out-of-range raise of selectedRecords, are shown in a
    // box rather than leaving the signal handler.
    ShowKPInfo();
  } catch (const std::exception&) {
    core::ShowErrorBox("lst_ファイル名_Click");
  }
}

void frmスクリーニング::cmdColor_ファイル名_Click(int index) {
  QPushButton* button = cmdColor_ファイル名[index];
  // An index with no loaded button does nothing.
  if (!button) return;
  setBackColor(button, top_.SelectColor(backColor(button)));
}

void frmスクリーニング::lbl_3波長分解_初期値_Click(int index) {
  if (index == 0) {
    if (!confirmLoadDefaults()) return;
    // The boundary defaults are read and written with argument 10; the band lines below use 9.
    core::Read規定値(10);
    txt_3波長分解波長[0]->setText(qs(core::uFormatD(core::gDefScreening3波長.LongSide, "0.000")));
    txt_3波長分解波長[1]->setText(qs(core::uFormatD(core::gDefScreening3波長.ShortSide, "0.000")));
  } else if (index == 1) {
    // A box that holds no number would be saved as 0: it is refused like the calculation refuses it.
    const char* messages[] = {"長波側境界値は数値で指定して下さい。", "短波側境界値は数値で指定して下さい。"};
    for (int i = 0; i < 2; ++i) {
      const std::string text = boxText(txt_3波長分解波長[i]);
      // An empty box passes this check; only non-empty text that parseNumber rejects stops the
      // save, and focus goes to that box.
      if (!text.empty() && !core::parseNumber(text)) {
        platform::msgBox(messages[i], platform::Buttons::OK, platform::Icon::Exclamation, "警告");
        platform::uSetFocus(txt_3波長分解波長[i]);
        return;
      }
    }
    // The save confirmation is asked only after both boxes have passed the check.
    if (!confirmSaveDefaults()) return;
    core::gDefScreening3波長.LongSide = boxValue(txt_3波長分解波長[0]);
    core::gDefScreening3波長.ShortSide = boxValue(txt_3波長分解波長[1]);
    core::Write規定値(10);
  }
}

void frmスクリーニング::lbl_短波長初期値_Click(int index) {
  if (index == 0) {
    if (!confirmLoadDefaults()) return;
    core::Read規定値(9);
    for (int k = 1; k <= 9; ++k)
      txt_低減ライン[k - 1]->setText(qs(core::uFormatD(core::gDefScreeningBand.Value[k], "0.00000")));
  } else if (index == 1) {
    std::array<std::string, 10> lines;
    // getReductionLines refuses invalid line boxes, and nothing is saved then.
    if (!pages::getReductionLines(txt_低減ライン, lines)) return;
    if (!confirmSaveDefaults()) return;
    for (int k = 1; k <= 9; ++k) core::gDefScreeningBand.Value[k] = boxValue(txt_低減ライン[k - 1]);
    core::Write規定値(9);
  }
}

void frmスクリーニング::SSTab1_Click(int previousTab) {
  const int current = SSTab1->currentIndex();
  if (current == previousTab) return;
  // Only the current tab's page panel is enabled, so the hidden page's controls take no input.
  for (int k : pnlTab.indexes()) pnlTab[k]->setEnabled(k == current);
}

void frmスクリーニング::VScroll_Change(int index) {
  QFrame* content = picPanel[index];
  // One scroll unit is 2 twips, so value 150 moves the content's top to −300 twips.
  setGeometryTwips(content, 0, -2.0 * VScroll[index]->value(), widthOf(content), heightOf(content));
}

// ---- Window events

void frmスクリーニング::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Starting a running QTimer restarts it, so a burst of resize events leads to one re-layout 100
  // ms after the last one.
  timResize->start(100);
}

void frmスクリーニング::keyPressEvent(QKeyEvent* event) {
  // The window has no default or cancel button: Enter and Esc neither run a command nor close it.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void frmスクリーニング::closeEvent(QCloseEvent* event) {
  // The close is ignored while busy_ is set, so the window stays open.
  if (busy_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

bool frmスクリーニング::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ss計画->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    // Ctrl and Shift must both be held, and other modifiers do not matter. The press is consumed,
    // so the grid does not also act on it.
    if (mouse->button() == Qt::RightButton && (mouse->modifiers() & both) == both) {
      showPlanDebugColumns();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Re-layout

void frmスクリーニング::timResize_Timer() {
  // The layout waits, with the timer armed, while a border is dragged or a calculation runs.
  if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;
  // Both early returns leave the timer running, so the check repeats every 100 ms.
  if (busy_) return;
  timResize->stop();
  // The size in twips and the window state go to passes_, which can decline the re-layout; the
  // timer has already stopped then.
  if (!passes_.pass(toTwips(width()), toTwips(height()), stateOf(*this))) return;
  try {
    // An error here, such as Overflow from toInteger16, is reported and the redraw is skipped.
    relayout();
  } catch (const std::exception& error) {
    platform::msgBox(core::errorDescription(error), platform::Buttons::OK, platform::Icon::Critical, core::kAppTitle);
    return;
  }
  ReDraw_スクリーニング処理();
}

void frmスクリーニング::relayout() {
  // The client area: not every platform reports the outer frame of a window.
  const double clientWidth = toTwips(width());
  const double clientHeight = toTwips(height());
  // The status bar keeps its own height and is moved to the new bottom.
  const double statusHeight = heightOf(StatusBar);
  setGeometryTwips(StatusBar, 0, clientHeight - statusHeight, clientWidth, statusHeight);
  setGeometryTwips(pnlBase, 0, 0, clientWidth, clientHeight - statusHeight);
  setHeight(SSTab1, heightOf(pnlBase) - 2 * topOf(SSTab1));
  // Each page panel fills the tab control's height below its own top within it, leaving 100 twips.
  for (int k : pnlTab.indexes()) setHeight(pnlTab[k], heightOf(SSTab1) - topInTabs(pnlTab[k], SSTab1) - 100);
  QFrame* base = picBase[0];
  setLeft(base, rightOf(SSTab1) + 50);
  setHeight(base, heightOf(pnlBase) - topOf(base) - 50);
  // The graph base takes the width left beside the tab control, with twice its top as margins.
  setWidth(base, widthOf(pnlBase) - widthOf(SSTab1) - 2 * topOf(base));
  placeScrollBar();
  QFrame* panel = picPanel[0];
  setWidth(panel, widthOf(base) - widthOf(VScroll[0]) - 70);
  for (int k : picDraw.indexes()) setWidth(picDraw[k], widthOf(panel) - 2 * leftOf(picDraw[k]));
  layoutPlanPage();
}

void frmスクリーニング::placeScrollBar() {
  QFrame* base = picBase[0];
  ScrollBar* scroll = VScroll[0];
  setTop(scroll, 0);
  setLeft(scroll, widthOf(base) - widthOf(scroll) - 70);
  setHeight(scroll, heightOf(base) - 80);
  // The range is half the panel's overhang plus 100: a 12500-twip panel in a 10560-twip base gives
  // (1940 + 100) / 2 = 1020. A panel shorter than that gives a negative or zero maximum and a
  // disabled bar.
  const int maximum = toInteger16((heightOf(picPanel[0]) - heightOf(base) + 100) / 2);
  scroll->setMax(maximum);
  scroll->setEnabled(maximum > 0);
  // One unit is 2 twips: a small step is 20 pixels, a large one a graph.
  scroll->setSmallChange(150);
  // With a 3000-twip graph the large step is 1550 units, which is 3100 twips, one graph with its
  // gap; the minimum of 1 keeps the step positive.
  scroll->setLargeChange(std::max(1, static_cast<int>((graphHeight() + 100) / 2)));
}

void frmスクリーニング::layoutPlanPage() {
  const QFrame* page = pnlTab[1];
  // The page is laid out from the bottom up: the registration button sits 60 twips above the page
  // bottom, the frame ends 80 above it, the buttons sit 120 above the frame bottom and the label
  // 80 above them, and the grid takes the rest but never less than 300.
  setTop(cmdProfile登録, heightOf(page) - heightOf(cmdProfile登録) - 60);
  setHeight(fra計画, topOf(cmdProfile登録) - 80 - topOf(fra計画));
  const double buttonsTop = heightOf(fra計画) - heightOf(cmdGo_計画) - 120;
  setTop(cmdGo_計画, buttonsTop);
  setTop(cmdClear, buttonsTop);
  setTop(lblKP情報, buttonsTop - 80 - heightOf(lblKP情報));
  setHeight(ss計画, std::max(300.0, topOf(lblKP情報) - 80 - topOf(ss計画)));
}

std::vector<int> frmスクリーニング::selectedRecords() const {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  platform::subGetSelectList(lst_ファイル名, count, positions, texts);
  // The vector becomes count + 1 long, so element 0 is unused and the positions are at 1..count.
  // Each must be at least 1, within gScreeningCount and inside gScreeningInput, or
  // SubscriptOutOfRange is raised.
  positions.resize(static_cast<size_t>(count) + 1);
  for (int k = 1; k <= count; ++k) {
    const int p = positions[static_cast<size_t>(k)];
    if (p < 1 || p > gScreeningCount || p >= static_cast<int>(gScreeningInput.size()))
      core::raise(core::ErrorNumber::SubscriptOutOfRange);
  }
  return positions;
}

}  // namespace planning
