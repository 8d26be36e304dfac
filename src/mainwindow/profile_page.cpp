/*
 * Builds the Profile page: five list commands above the profile list, its colour column and two
 * move buttons, then three framed header groups to the right, then the profile graph with its
 * display options across the bottom. Each control goes into the page's arrays by index through
 * member. The txt緒元 indexes therefore follow the header fields, not screen order: 0 name, 5 and 9
 * title, 8 comment, 1–4, 6 and 10 the data description, 7 the start KP. All coordinates are twips,
 * and the graph and options rectangles set here are resized later by layoutPage's case 1.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

namespace mainwindow {
namespace {

// A caption label left of a header field.
void caption(QWidget* parent, const char* text, double left, double top, double width = 1380) {
  // The label sits 40 twips below `top`, level with the text of a box placed at the same top. Word
  // wrap is off so a long caption stays on one line.
  makeLabel(parent, {}, QString::fromUtf8(text), {left, top + 40, width, 300})->setWordWrap(false);
}

}  // namespace

ProfilePage::ProfilePage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 1) {
  // Profile list commands, the list with its colour column and the move buttons.
  const char* editCaptions[] = {"ERD追加", "PMS追加", "ﾌｧｲﾙ出力", "リネーム", "登録解除"};
  // Button i starts at 120 + 1320·i and the buttons follow the caption order, so the last one
  // starts at 5400.
  for (int i = 0; i < 5; ++i)
    member(cmdProfileEdit, i, makeButton(this, {}, QString::fromUtf8(editCaptions[i]), {120 + i * 1320.0, 60, 1245, 375}));
  lstProfile = makeList(this, QStringLiteral("lstProfile"), {480, 500, 4440, kProfileListHeight}, true);
  // The colour column spans 120 to 480, ending exactly where the list begins, and shares the
  // list's height so its rows stand beside the list rows. It is also added to the main window's
  // colourColumns.
  top.colourColumns.push_back(makeColourColumn(this, QStringLiteral("Prof"), 1, lstProfile, 12,
                                               {120, 500, 360, kProfileListHeight}, cmdColor_Prof));
  // Both move buttons sit at 4980, just right of the list's right edge at 480 + 4440 = 4920.
  member(cmd上下移動, 0, makeButton(this, {}, QStringLiteral("▲"), {4980, 500, 420, 450}));
  member(cmd上下移動, 1, makeButton(this, {}, QStringLiteral("▼"), {4980, 1010, 420, 450}));

  // Header panel: identity and title, data description, position. The position text beside the
  // title holds a start KP, direction and lane and a KP range, so it takes most of its row.
  constexpr double kInfoLeft = 5460, kInfoWidth = 6600;
  // The position group starts at 5460 + 6600 + 60 = 12120, so there is a 60-twip gap after the
  // identity and data groups.
  constexpr double kPositionLeft = kInfoLeft + kInfoWidth + 60, kPositionWidth = 2780;
  // The identity group runs 0–2220 and the data group 2250–4410. The position group is 4410 high,
  // so it spans both, and the graph below starts at 4460.
  QGroupBox* identity = member(frame_Profile情報, 0, makeFrame(this, {}, {}, {kInfoLeft, 0, kInfoWidth, 2220}));
  caption(identity, "プロファイル名称", 120, 240, 1560);
  // The name box, and the title row's two boxes (1700 + 1600 and 3360 + 3120), all end at 6480.
  member(txt緒元, 0, makeText(identity, {}, {1700, 240, 4780, 330}));
  caption(identity, "タイトル", 120, 640);
  member(txt緒元, 5, makeText(identity, {}, {1700, 640, 1600, 330}));
  member(txt緒元, 9, makeText(identity, {}, {3360, 640, 3120, 330}));
  caption(identity, "コメント", 120, 1040);
  member(txt緒元, 8, makeText(identity, {}, {1700, 1040, 4780, 330}));
  cmd位置情報クリア = makeButton(identity, QStringLiteral("cmd位置情報クリア"), QStringLiteral("クリア"), {1700, 1500, 1200, 375});
  cmdERD上書き = makeButton(identity, QStringLiteral("cmdERD上書き"), QStringLiteral("↓ ERDの上書き"), {3000, 1500, 1800, 375});

  QGroupBox* data = member(frame_Profile情報, 1, makeFrame(this, {}, {}, {kInfoLeft, 2250, kInfoWidth, 2160}));
  caption(data, "高さ名称", 120, 200);
  member(txt緒元, 1, makeText(data, {}, {1500, 200, 2400, 330}));
  makeLabel(data, {}, QStringLiteral("単位 (mm)"), {4000, 240, 1300, 300});
  caption(data, "距離名称", 120, 570);
  member(txt緒元, 2, makeText(data, {}, {1500, 570, 2400, 330}));
  makeLabel(data, {}, QStringLiteral("単位 (m)"), {4000, 610, 1300, 300});
  caption(data, "ピッチ", 120, 940);
  member(txt緒元, 3, makeText(data, {}, {1500, 940, 1100, 330}));
  member(lbl緒元単位, 0, makeLabel(data, {}, QStringLiteral(" (m)"), {2640, 980, 500, 300}));
  caption(data, "データ件数", 120, 1310);
  member(txt緒元, 4, makeText(data, {}, {1500, 1310, 1400, 330}));
  member(lbl緒元単位, 1, makeLabel(data, {}, {}, {2950, 1350, 3530, 300}));
  caption(data, "チャンネル数", 120, 1680);
  member(txt緒元, 6, makeText(data, {}, {1500, 1680, 700, 330}));
  // This caption ends at 2300 + 1260 = 3560, just before its box at 3600 on the channel row.
  caption(data, "ヘッダー情報", 2300, 1680, 1260);
  member(txt緒元, 10, makeText(data, {}, {3600, 1680, 780, 330}));
  // The elevation choice stands on the pitch row, so that the length read-out beside the data count
  // has the rest of its row.
  makeLabel(data, {}, QStringLiteral("LONGNAME"), {3300, 980, 1060, 300});
  member(cbo緒元, 0, makeCombo(data, {}, {4400, 920, 2080, 360}));
  // The correction button stands on the channel row, right of the header box that ends at 4380.
  cmdERD修正 = makeButton(data, QStringLiteral("cmdERD修正"), QStringLiteral("修正 ⇒"), {4560, 1640, 1200, 375});

  QGroupBox* position =
      member(frame_Profile情報, 2, makeFrame(this, {}, {}, {kPositionLeft, 0, kPositionWidth, 4410}));
  caption(position, "始点", 120, 240, 600);
  member(txt緒元, 7, makeText(position, {}, {780, 240, 1260, 330}));
  // commitProfileHeader reads this box as a number and accepts blank text too. The two range boxes
  // below get the same 10-character limit.
  txt緒元[7]->setMaxLength(10);
  makeLabel(position, {}, QStringLiteral("(KP)"), {2080, 280, 560, 300});
  frame_位置情報 = makeFrame(position, QStringLiteral("frame_位置情報"), QStringLiteral("位置情報"), {120, 660, 2540, 1500});
  // The KP direction and the lane are two groups of options, each in its own container.
  QFrame* direction = makePanel(frame_位置情報, {}, {120, 280, 2300, 400});
  setBorderNone(direction);
  // Each group's first option starts checked.
  member(optKP, 0, makeOption(direction, {}, QStringLiteral("加算"), {0, 40, 1100, 300}))->setChecked(true);
  member(optKP, 1, makeOption(direction, {}, QStringLiteral("減算"), {1150, 40, 1100, 300}));
  QFrame* lane = makePanel(frame_位置情報, {}, {120, 760, 2300, 660});
  setBorderNone(lane);
  member(opt上下, 0, makeOption(lane, {}, QStringLiteral("上り車線"), {0, 20, 1100, 300}))->setChecked(true);
  member(opt上下, 1, makeOption(lane, {}, QStringLiteral("下り車線"), {1150, 20, 1100, 300}));
  member(opt上下, 2, makeOption(lane, {}, QStringLiteral("なし"), {0, 340, 1100, 300}));
  caption(position, "計測年月", 120, 2260, 900);
  // The measuring date is a plain QDateEdit showing year/month/day, with a calendar popup.
  dtp緒元 = new QDateEdit(position);
  dtp緒元->setObjectName(QStringLiteral("dtp緒元"));
  dtp緒元->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  dtp緒元->setCalendarPopup(true);
  setGeometryTwips(dtp緒元, 1060, 2260, 1600, 345);
  frame_補修計画範囲 = makeFrame(position, QStringLiteral("frame_補修計画範囲"), {}, {120, 2720, 2540, 1560});
  chk補修計画範囲 = makeCheck(frame_補修計画範囲, QStringLiteral("chk補修計画範囲"), QStringLiteral("補修計画範囲"),
                        {120, 160, 2000, 330});
  for (int i = 0; i < 2; ++i) {
    // Box i sits at top 560 + 440·i: 560 for the range start, 1000 for the range end.
    QLineEdit* box = member(txt補修計画範囲, i, makeText(frame_補修計画範囲, {}, {240, 560 + i * 440.0, 1500, 330}));
    box->setMaxLength(10);
    makeLabel(frame_補修計画範囲, {}, QStringLiteral("(KP)"), {1800, 600 + i * 440.0, 560, 300});
  }

  // The fields that only show the header are locked, on the button-face colour.
  for (int i : {1, 2, 3, 4, 6, 9, 10}) {
    // Only boxes 0, 5, 7 and 8 stay editable, and those are the ones commitProfileHeader checks
    // and stores.
    txt緒元[i]->setReadOnly(true);
    setBackColor(txt緒元[i], kButtonFace);
  }

  // The profile graph and the display options below it.
  constexpr double kGraphTop = 4460;
  constexpr double kOptionsHeight = 1000;
  Frame_Profile = makeFrame(this, QStringLiteral("Frame_Profile"), QStringLiteral("プロファイル図"),
                            {60, kGraphTop, kPageWidth - 120, kPageHeight - kOptionsHeight - kGraphTop});
  // The picture is inset 120 twips at the sides and bottom and 240 at the top, inside the frame's
  // caption.
  picProfile = makePicture(Frame_Profile, QStringLiteral("picProfile"),
                           {120, 240, widthOf(Frame_Profile) - 240, heightOf(Frame_Profile) - 360});
  // Its left edge, kPageWidth − 1860, puts its right edge at kPageWidth − 60, the same as the
  // graph frame's right edge.
  QGroupBox* rubber = member(Frame_表示オプション, 1,
                             makeFrame(this, {}, {}, {kPageWidth - 60 - 1800, kPageHeight - kOptionsHeight, 1800, 900}));
  cmtRubberTest = makeButton(rubber, QStringLiteral("cmtRubberTest"), QStringLiteral("RubberBand"), {120, 300, 1560, 420});
  // The options end at kPageWidth − 1960, leaving 100 twips before the RubberBand group.
  QGroupBox* options = member(Frame_表示オプション, 0,
                              makeFrame(this, {}, QStringLiteral("表示オプション"),
                                        {60, kPageHeight - kOptionsHeight, widthOf(Frame_Profile) - 1800 - 100, 900}));
  member(optKP位置表示, 0, makeOption(options, {}, QStringLiteral("ＫＰ"), {120, 300, 900, 330}))->setChecked(true);
  member(optKP位置表示, 1, makeOption(options, {}, QStringLiteral("ゼロ始まり"), {1050, 300, 1500, 330}));
  pivMKM = makePanel(options, QStringLiteral("pivMKM"), {2600, 240, 1800, 450});
  member(optKP単位, 0, makeOption(pivMKM, {}, QStringLiteral("m"), {80, 60, 800, 330}))->setChecked(true);
  member(optKP単位, 1, makeOption(pivMKM, {}, QStringLiteral("km"), {900, 60, 800, 330}));
  // Design state: KP display, so the unit choice starts disabled.
  pivMKM->setEnabled(false);
  chkX軸反転 = makeCheck(options, QStringLiteral("chkX軸反転"), QStringLiteral("X軸反転"), {4600, 300, 1400, 330});
  pnl統計値表示 = makePanel(options, QStringLiteral("pnl統計値表示"), {0, 260, 5700, 520});
  // The statistics panel is placed against the options' right edge with 100 twips to spare;
  // layoutPage repeats this formula on resize.
  setLeft(pnl統計値表示, widthOf(options) - widthOf(pnl統計値表示) - 100);
  const char* statCaptions[] = {"平均", "分散(σ)", "最大", "最小", "IRI"};
  for (int i = 0; i < 5; ++i)
    member(chk統計値, i, makeCheck(pnl統計値表示, {}, QString::fromUtf8(statCaptions[i]), {100 + i * 1100.0, 100, 1050, 330}));
}

}  // namespace mainwindow
