/*
 * Builds and runs the main window: menus, the three-panel status bar, the fifteen-page tab control
 * and its pages, the hidden measuring picture, the progress panel and the timers. It then wires
 * each control signal to a frmTop handler or to a routine installed in routines. Each page has a
 * needs-redraw flag indexed like the tabs. Form_Load sets the starting page set and size; closing
 * runs Form_QueryUnload, which can keep the window open, then Form_Unload. An application-wide
 * event filter hands key presses to Form_KeyDown and Form_KeyPress before the focused control sees
 * them, and mouse presses on page panels to pnlTab_MouseDown.
 */
#include "mainwindow/main_window.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/font_faces.h"
#include "mainwindow/about_window.h"
#include "mainwindow/debug_grid_window.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/main_window_tools.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/qt/table_grid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace mainwindow {
namespace {

// Tab captions by page index; buildPages adds one tab per entry, so entry i is the tab of page i.
const char* kPageCaptions[frmTop::kPageCount] = {" プロジェクト ",
                                                 " プロファイル ",
                                                 "フィルター",
                                                 " プロファイル分解 ",
                                                 " バンド別低減 ",
                                                 " ＰＳＤ ",
                                                 " ＩＲＩ ",
                                                 " 統計値　",
                                                 " 帳票　",
                                                 " 一覧表示 ",
                                                 "３波長分解",
                                                 "M波",
                                                 "S波",
                                                 "理想形状案",
                                                 "精度検証"};

// The design colour of a page panel: pale green for the repair-study pages, pale yellow otherwise.
std::uint32_t designPanelColour(int page) { return page >= 10 && page <= 13 ? rgb(192, 255, 192) : rgb(255, 255, 192); }

// The character code of a key press, 0 when the key gives none.
int keyAsciiOf(const QKeyEvent* e) {
  // Escape and Enter get their control codes; any other key counts only when it yields exactly one
  // character, so a modifier alone or multi-character text gives 0.
  if (e->key() == Qt::Key_Escape) return 27;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
  const QString text = e->text();
  return text.size() == 1 ? text.at(0).unicode() : 0;
}

}  // namespace

// The filled mark shows the active mode; the mode is read back from mnuBunseki's caption by
// repairStudyMode and mnuBunseki_Click.
const QString frmTop::kModeAnalysis = QStringLiteral("●プロファイル分析　○補修形状検討");
const QString frmTop::kModeRepair = QStringLiteral("○プロファイル分析　●補修形状検討");

frmTop::frmTop() : QMainWindow(nullptr) {
  setObjectName(QStringLiteral("frmTop"));
  // The window's controls are designed for the Japanese desktop font, 9 points; its installed
  // stand-in, so that every machine lays the pages out with the same text widths.
  setFont(QFont(graph::substituteFace("ＭＳ Ｐゴシック"), 9));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("frmTopClient"));
  setCentralWidget(client);
  buildMenus();

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  setStatusBar(StatusBar);
  for (int i = 0; i < 3; ++i) {
    statusPanels_[i] = new QLabel(StatusBar);
    statusPanels_[i]->setObjectName(QStringLiteral("StatusBar.Panel(%1)").arg(i + 1));
    // Panels 1 and 2 take one share of the bar's width each, panel 3 two shares.
    StatusBar->addWidget(statusPanels_[i], i == 2 ? 2 : 1);
  }

  // Below this size the re-layout leaves the controls where they are and the pages are cut off.
  setMinimumSize(toPixels(kMinimumLayoutWidth), toPixels(kMinimumLayoutHeight));
  SSTab1 = new QTabWidget(client);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  // The tab spans the design width less a margin on both sides (15300 − 2 × 60 = 15180 twips) and
  // is tall enough for a page panel plus 600 twips.
  setGeometryTwips(SSTab1, kTabLeft, kTabTop, kNormalWidth - 2 * kTabLeft, kPanelTop + kPageHeight + 600);
  buildPages();

  chkDispGrp = makeCheck(client, QStringLiteral("chkDispGrp"), QStringLiteral("グラフを描画しない"),
                         {kNormalWidth - 2400, 0, 2400, 330});
  // Created after the tab on the same client widget; raising keeps it drawn over the tab, which it
  // overlaps at the top right.
  chkDispGrp->raise();
  picTemp = makePicture(client, QStringLiteral("picTemp"), {0, 0, 3000, 2000});
  picTemp->hide();
  progress.build(client);

  timResize = new QTimer(this);
  timResize->setObjectName(QStringLiteral("timResize"));
  timImport = new QTimer(this);
  timImport->setObjectName(QStringLiteral("timImport"));
  timImport->setSingleShot(true);

  // Sized after buildPages so there is one flag per tab; all start false here and Form_Load sets
  // them all true.
  redrawFlags_.assign(SSTab1->count(), false);
  // Must follow buildPages: the connections read the page objects and their control arrays.
  connectEvents();
  installTools(*this);
  // Installed on the application, not the window, so key presses aimed at any child control reach
  // eventFilter.
  qApp->installEventFilter(this);
}

frmTop::~frmTop() {
  // Skipped when no application object exists any more.
  if (qApp) qApp->removeEventFilter(this);
}

void frmTop::buildMenus() {
  QMenuBar* bar = menuBar();
  mnuFile = bar->addMenu(QStringLiteral("プロジェクト"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  const char* fileItems[] = {
      "新規作成", "開く", "上書き保存", "名前を付けて保存", "-", "名前を変更する", "コピーする", "-",
      "削除する", "-",    "終了"};
  // Separator entries are still stored in mnuFileSub at their position, so indexes 0..10 stay the
  // positions in the menu and mnuFileSub_Click receives that index; for example 名前を変更する is index
  // 5.
  for (int i = 0; i < 11; ++i) {
    QAction* item = new QAction(QString::fromUtf8(fileItems[i]), mnuFile);
    if (item->text() == QStringLiteral("-")) item->setSeparator(true);
    mnuFile->addAction(item);
    mnuFileSub.add(i, item);
  }
  mnuFileSub[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  mnuFileSub[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuFileSub[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

  mnu計算条件の設定 = bar->addAction(QStringLiteral("計算条件の設定"));
  mnu計算条件の設定->setObjectName(QStringLiteral("mnu計算条件の設定"));
  mnuTool = bar->addMenu(QStringLiteral("ツール"));
  mnuTool->setObjectName(QStringLiteral("mnuTool"));
  const char* toolItems[] = {"プロファイル合成", "プロファイル高さシフト", "プロファイル反転", "プロファイル切り出し",
                             "スクリーニング"};
  for (int i = 0; i < 5; ++i) {
    QAction* item = mnuTool->addAction(QString::fromUtf8(toolItems[i]));
    mnuToolSub.add(i, item);
  }
  // A disabled bar entry that serves only as a divider before the mode caption.
  mnuSp01 = bar->addAction(QStringLiteral("｜"));
  mnuSp01->setObjectName(QStringLiteral("mnuSp01"));
  mnuSp01->setEnabled(false);
  mnuBunseki = bar->addAction(kModeAnalysis);
  mnuBunseki->setObjectName(QStringLiteral("mnuBunseki"));
  mnuAbout = bar->addAction(QStringLiteral("About"));
  mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

void frmTop::buildPages() {
  for (int i = 0; i < kPageCount; ++i) {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("SSTab1.Page(%1)").arg(i));
    SSTab1->addTab(holder, QString::fromUtf8(kPageCaptions[i]));
  }
  // The tabs exist first because each page builds its controls on tabPage(i); pages are built in
  // index order, the order of kPageCaptions.
  page0 = new ProjectPage(*this, tabPage(0));
  page1 = new ProfilePage(*this, tabPage(1));
  page2 = new FilterPage(*this, tabPage(2));
  page3 = new OctavePage(*this, tabPage(3));
  page4 = new BandReductionPage(*this, tabPage(4));
  page5 = new PsdPage(*this, tabPage(5));
  page6 = new IriPage(*this, tabPage(6));
  page7 = new StatisticsPage(*this, tabPage(7));
  page8 = new ReportPage(*this, tabPage(8));
  page9 = new ListPage(*this, tabPage(9));
  page10 = new ThreeWavePage(*this, tabPage(10));
  page11 = new MWavePage(*this, tabPage(11));
  page12 = new SWavePage(*this, tabPage(12));
  page13 = new IdealShapePage(*this, tabPage(13));
  page14 = new VerificationPage(*this, tabPage(14));
  // Runs after every page is built, since it reads each page's pnlTab member.
  for (int i = 0; i < kPageCount; ++i) setBackColor(pnlTab[i], designPanelColour(i));
}

QWidget* frmTop::tabPage(int page) const { return SSTab1->widget(page); }

void frmTop::connectEvents() {
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
    // currentTab_ still holds the tab being left when the signal arrives, so SSTab1_Click gets the
    // previous tab and currentTab_ the new one.
    const int previous = currentTab_;
    currentTab_ = index;
    SSTab1_Click(previous);
  });
  connect(page7->SSTab_統計値, &QTabWidget::currentChanged, this, [this](int index) {
    const int previous = currentStatisticsTab_;
    currentStatisticsTab_ = index;
    SSTab_統計値_Click(previous);
  });

  // Colour buttons: members loaded later are connected as they are loaded.
  for (const ColourColumn& column : colourColumns) {
    // A column's second array may be null and is skipped. Members present now are connected
    // directly; addOnLoad connects members loaded later, each click passing its own index to
    // cmdColor_Click.
    for (ControlArray<QPushButton>* buttons : {column.first, column.second}) {
      if (!buttons) continue;
      auto connectButton = [this, buttons](int index, QPushButton* button) {
        connect(button, &QPushButton::clicked, this, [this, buttons, index] { cmdColor_Click(*buttons, index); });
      };
      for (int index : buttons->indexes()) connectButton(index, (*buttons)[index]);
      buttons->addOnLoad(connectButton);
    }
  }

  connect(page1->chkX軸反転, &QCheckBox::toggled, this, [this] { chkX軸反転_Click(); });
  for (int i : page1->chk統計値.indexes())
    connect(page1->chk統計値[i], &QCheckBox::clicked, this, [this, i] { chk統計値_Click(i); });
  // toggled fires for both the button switched off and the one switched on; only the switch-on
  // runs the handler, so each selection calls it once with the chosen index.
  auto onSelected = [this](ControlArray<QRadioButton>& options, void (frmTop::*handler)(int)) {
    for (int index : options.indexes())
      connect(options[index], &QRadioButton::toggled, this, [this, handler, index](bool on) {
        if (on) (this->*handler)(index);
      });
  };
  onSelected(page1->optKP位置表示, &frmTop::optKP位置表示_Click);
  onSelected(page1->optKP単位, &frmTop::optKP単位_Click);
  onSelected(page1->optKP, &frmTop::optKP_Click);
  onSelected(page1->opt上下, &frmTop::opt上下_Click);

  for (int k : VScroll.indexes()) {
    // Both the settled value and live dragging of the thumb are handled.
    connect(VScroll[k], &QScrollBar::valueChanged, this, [this, k] { VScroll_Change(k); });
    connect(VScroll[k], &QScrollBar::sliderMoved, this, [this, k] { VScroll_Scroll(k); });
  }
  for (int i : cmdSrideer.indexes())
    connect(cmdSrideer[i], &QPushButton::clicked, this, [this, i] { cmdSrideer_Click(i); });

  // Handlers of the M-wave page that the function keys reach.
  for (int i : page11->cmd調整波長.indexes())
    connect(page11->cmd調整波長[i], &QPushButton::clicked, this, [this, i] {
      if (routines.cmd調整波長_Click) routines.cmd調整波長_Click(i);
    });
  for (int i : page11->optM波表示順序.indexes())
    connect(page11->optM波表示順序[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on && routines.optM波表示順序_Click) routines.optM波表示順序_Click(i);
    });

  connect(page8->cmdDebugSPREAD[0], &QPushButton::clicked, this,
          [this] { cmdDebugSPREAD_Click(this, platform::TableGrid(page8->ssExelData), 0); });

  connect(mnuBunseki, &QAction::triggered, this, [this] { mnuBunseki_Click(); });
  connect(mnuAbout, &QAction::triggered, this, [this] { mnuAbout_Click(); });
  for (int i : mnuToolSub.indexes())
    connect(mnuToolSub[i], &QAction::triggered, this, [this, i] { mnuToolSub_Click(i); });
  for (int i : mnuFileSub.indexes())
    connect(mnuFileSub[i], &QAction::triggered, this, [this, i] {
      if (routines.mnuFileSub_Click) routines.mnuFileSub_Click(i);
    });
  connect(mnu計算条件の設定, &QAction::triggered, this, [this] {
    if (routines.mnu計算条件の設定_Click) routines.mnu計算条件の設定_Click();
  });
  connect(timResize, &QTimer::timeout, this, [this] { timResize_Timer(); });
}

// ---- Needs-redraw flags

bool frmTop::needsRedraw(int page) const {
  // An index outside the flags counts as not stale, and setNeedsRedraw ignores it, so callers may
  // pass any page number.
  return page >= 0 && page < static_cast<int>(redrawFlags_.size()) && redrawFlags_[page];
}

void frmTop::setNeedsRedraw(int page, bool value) {
  if (page >= 0 && page < static_cast<int>(redrawFlags_.size())) redrawFlags_[page] = value;
}

void frmTop::markPages(std::initializer_list<int> pages) {
  for (int page : pages) setNeedsRedraw(page);
}

void frmTop::markAllPages() {
  for (int page = 0; page < SSTab1->count(); ++page) setNeedsRedraw(page);
}

// ---- Progress panel: the window's own panel, centred in its client area

void frmTop::subProgressStart(const std::string& title, const std::string& message) { progress.start(title, message); }
void frmTop::subProgressValue(double percent) { progress.value(percent); }
void frmTop::subProgressExit() { progress.exit(); }
void frmTop::setProgressLine(int line, const std::string& text) {
  // A line with no label member is ignored.
  if (QLabel* label = progress.lblProgress[line]) label->setText(QString::fromStdString(text));
}

// ---- Status bar

void frmTop::setStatusPanel(int panel, const QString& text) {
  // Panels are numbered 1 to 3; any other number does nothing here and gives an empty string in
  // statusPanel.
  if (panel >= 1 && panel <= 3) statusPanels_[panel - 1]->setText(text);
}

QString frmTop::statusPanel(int panel) const {
  return panel >= 1 && panel <= 3 ? statusPanels_[panel - 1]->text() : QString();
}

// ---- Statistic-line choice

// Field j sets box j; a field that is empty or no number counts 0 (off); any other number is on.
void frmTop::applyStatisticsChoice(const std::string& stored) {
  const QStringList fields = QString::fromStdString(stored).split(QLatin1Char(','));
  // At most five fields are read; boxes without a field keep their state. For example "1,0,1"
  // ticks boxes 0 and 2, unticks box 1 and leaves boxes 3 and 4 as they were.
  for (int j = 0; j < fields.size() && j < 5; ++j) {
    int value = 0;
    try {
      value = core::uCLng(fields[j].toStdString());
    } catch (const std::exception&) {
      value = 1;  // a number too large for a Long is still a number other than 0
    }
    page1->chk統計値[j]->setChecked(value != 0);
  }
}

std::string frmTop::statisticsChoice() const {
  std::string text;
  for (int j = 0; j < 5; ++j) {
    if (j > 0) text += ',';
    // A partly checked box counts as on, giving the same 1 that applyStatisticsChoice turns back
    // into a tick.
    text += page1->chk統計値[j]->checkState() != Qt::Unchecked ? '1' : '0';
  }
  return text;
}

bool frmTop::set統計値設定情報(std::array<bool, 6>& flags) const {
  bool any = false;
  for (int i = 0; i < 5; ++i) {
    // Box i goes to flag i + 1; flag 0 is left untouched.
    flags[i + 1] = page1->chk統計値[i]->checkState() != Qt::Unchecked;
    any = any || flags[i + 1];
  }
  return any;
}

// ---- Life cycle

void frmTop::Form_Load() {
  // Every page starts stale so each draws the first time it is shown.
  redrawFlags_.assign(SSTab1->count(), true);
  applyStatisticsChoice(core::Read前回値("統計値", "表示指定情報"));
  // The normal (restored) size and position; Qt keeps a normal position only when it is set
  // before the window is maximised.
  resize(toPixels(kNormalWidth), toPixels(kNormalHeight));
  move(0, 0);
  setWindowState(windowState() | Qt::WindowMaximized);
  Init_新規作成画面();
  setPageVisible(0, false);
  mnuFile->menuAction()->setVisible(false);
  mnu計算条件の設定->setVisible(false);
  mnuSp01->setVisible(false);
  mnuBunseki->setVisible(false);
  page1->cmdERD上書き->hide();
  page1->cmdERD修正->hide();
  cmdProfile登録[0]->setText(QStringLiteral("登録(選択)"));
  cmdProfile登録[1]->setText(QStringLiteral("登録(全て)"));
  page10->cmdProfile登録_3波分解->setText(QStringLiteral("選択波形を登録"));
  page13->cmdProfile登録_理想形状->setText(QStringLiteral("　選択されている　理想形状案を登録"));
  // Four buttons 1245 twips wide at 1320-twip steps leave 75 twips between them (120 + 1245 =
  // 1365, next at 1440); button 1 is hidden, so its left is not set.
  const double lefts[] = {120, 0, 1440, 2760, 4080};
  for (int i = 0; i < 5; ++i) {
    setWidth(page1->cmdProfileEdit[i], 1245);
    if (i != 1) setLeft(page1->cmdProfileEdit[i], lefts[i]);
  }
  page1->cmdProfileEdit[1]->hide();
  setWindowTitle(QStringLiteral(" KORVEL ruzuveraziva"));
  // The starting page set: page 0 stays hidden and only pages 1 to 4, 6 and 14 are shown.
  for (int page : {1, 2, 3, 4, 6, 14}) setPageVisible(page, true);
  for (int page : {5, 7, 8, 9, 10, 11, 12, 13}) setPageVisible(page, false);
  page1->frame_補修計画範囲->hide();
  page1->chk補修計画範囲->hide();
}

bool frmTop::Form_QueryUnload() {
  // A header edit still in its box counts as a change; a box the record cannot take is named and
  // the window stays open.
  if (!commitProfileHeader()) return false;
  const std::string question = "プログラムを終了しますか？";
  // The next start empties the work folder: the profiles that only it holds are named first, and
  // then the answer Enter gives keeps the window open. The open project's file, while it is still
  // there, holds its profiles as they were last saved or opened.
  std::error_code error;
  // The error_code form reports false on a failing check, so an unreadable project file counts as
  // absent, and savedProject is offered to profilesLostAtRestart only while the file is there.
  const bool projectFileThere =
      !core::gProjectFile.empty() && std::filesystem::is_regular_file(core::nativePath(core::gProjectFile), error);
  const std::vector<int> lost =
      core::profilesLostAtRestart(loadedProject, core::gUserLocalPath, projectFileThere ? &savedProject : nullptr);
  // Nothing would be lost: the plain question, with no list.
  if (lost.empty())
    return platform::msgBox(question, platform::Buttons::YesNo, platform::Icon::Question, core::kAppTitle) ==
           platform::Answer::Yes;
  constexpr size_t kNamed = 10;
  std::string names;
  // At most ten names are listed; 13 lost profiles give ten names and the line ほか 3 件.
  for (size_t i = 0; i < lost.size() && i < kNamed; ++i)
    names += "・" + core::flGetFileNameNonExt(loadedProject.Profiles[static_cast<size_t>(lost[i])].FileName) + "\n";
  if (lost.size() > kNamed) names += "ほか " + std::to_string(lost.size() - kNamed) + " 件\n";
  // With a project open, saving it keeps everything. Otherwise the export keeps them, but an ERD
  // file holds no profile name of the user's and no comment.
  std::string keep;
  if (!core::gProjectFile.empty()) {
    keep = "残すにはプロジェクトを「上書き保存」してください。\n";
  } else {
    // The extra line is added when at least one lost profile has no registered info.
    const bool infoChanged = std::any_of(lost.begin(), lost.end(), [this](int k) {
      return !core::hasRegisteredInfo(loadedProject.Profiles[static_cast<size_t>(k)]);
    });
    keep = std::string("残すには「ﾌｧｲﾙ出力」で出力してください。\n") +
           (infoChanged ? "プロファイル名称・コメントの変更は「ﾌｧｲﾙ出力」では残りません。\n" : "");
  }
  const std::string text = "次のプロファイル " + std::to_string(lost.size()) +
                           " 件は作業フォルダーにしかなく、終了すると失われます（取り込んだテキスト・CSV、"
                           "ツールや登録で作ったプロファイル、ヘッダーを変更したプロファイル）。\n" +
                           keep + "\n" + names + "\n" + question;
  return platform::msgBox(text, platform::Buttons::YesNo, platform::Icon::Exclamation, core::kAppTitle, 2) ==
         platform::Answer::Yes;
}

void frmTop::Form_Unload() {
  // The preview is released and Excel closed without saving before the statistic choice is
  // written, so the next Form_Load reads the boxes as they were at closing.
  if (routines.PreView_Release) routines.PreView_Release();
  if (routines.excelRunning && routines.excelRunning() && routines.ExcelClose)
    routines.ExcelClose(std::string(), false);
  core::Write前回値("統計値", "表示指定情報", statisticsChoice());
  if (routines.clearVerificationResults) routines.clearVerificationResults();
}

void frmTop::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open and skips Form_Unload.
  if (!Form_QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

bool frmTop::repairStudyMode() const { return mnuBunseki->text() == kModeRepair; }

void frmTop::mnuBunseki_Click() {
  const QString caption = mnuBunseki->text();
  bool repair;
  // The caption flips between the two mode texts; any other caption leaves pages and caption
  // unchanged.
  if (caption == kModeRepair) {
    repair = false;
  } else if (caption == kModeAnalysis) {
    repair = true;
  } else {
    return;
  }
  // Repair mode hides pages 2 to 9 and 14 and shows 10 to 13 plus the repair-range controls of the
  // Profile page; analysis mode reverses this.
  for (int page = 2; page <= 9; ++page) setPageVisible(page, !repair);
  setPageVisible(14, !repair);
  for (int page = 10; page <= 13; ++page) setPageVisible(page, repair);
  page1->frame_補修計画範囲->setVisible(repair);
  page1->chk補修計画範囲->setVisible(repair);
  mnuBunseki->setText(repair ? kModeRepair : kModeAnalysis);
}

void frmTop::mnuAbout_Click() {
  frmAbout about(this);
  about.exec();
}

void frmTop::Form_KeyDown(int keyCode, int) {
  // Keys act only on page 11 while its picFrame_中波長 member 1 is shown.
  if (currentPage() != 11 || page11->picFrame_中波長[1]->isHidden()) return;
  switch (keyCode) {
    case 116:
      if (routines.cmd調整波長_Click) routines.cmd調整波長_Click(0);
      break;
    case 117:
    case 118:
    case 119:
      // Codes 117, 118 and 119 choose display order options 0, 1 and 2; 118 checks option 1.
      page11->optM波表示順序[keyCode - 117]->setChecked(true);
      break;
    default:
      break;
  }
}

// The widget a key press of this window goes to first: the focused control, or the window itself.
QObject* frmTop::keyReceiver() const {
  QWidget* focus = QApplication::focusWidget();
  // A focus inside another window gives null, so that window's keys are not handled here; with no
  // focus at all the main window itself receives them.
  if (focus && focus->window() == this) return focus;
  return focus ? nullptr : const_cast<frmTop*>(this);
}

bool frmTop::eventFilter(QObject* watched, QEvent* event) {
  // A key press reaches the filter for each object it is sent to; matching keyReceiver makes the
  // handlers run only for the first receiver.
  if (event->type() == QEvent::KeyPress && watched == keyReceiver()) {
    // The window sees every key press once, ahead of the focused control.
    auto* key = static_cast<QKeyEvent*>(event);
    Form_KeyDown(keyCodeOf(key), shiftOf(key->modifiers()));
    int keyAscii = keyAsciiOf(key);
    if (keyAscii != 0 && routines.Form_KeyPress) {
      routines.Form_KeyPress(keyAscii);
      // Form_KeyPress takes keyAscii by reference; setting it to 0 consumes the key, and returning
      // true keeps it from the focused control.
      if (keyAscii == 0) return true;
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    // A press on a page panel is reported and still delivered normally.
    for (int i = 0; i < kPageCount; ++i) {
      if (watched == pnlTab[i]) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        pnlTab_MouseDown(i, mouse->button(), mouse->modifiers());
        break;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace mainwindow
