/*
 * A modal dialog that edits the calculation conditions (quarter-car IRI parameters, power
 * weighting, repair-prediction lines, their colours and the short-section option), plus Show計算条件,
 * which runs it and cleans up after a change. The constructor copies the global g計算条件 into
 * working_ and backup_ and fills the boxes from working_. Every way of closing goes through
 * closeEvent and Form_QueryUnload. OK, or Yes to the closing question, validates the boxes and
 * reads them into working_. Commit計算条件 then writes working_ to the global and sets gDialogCancel
 * to 0. Show計算条件 reads that flag after exec() to decide whether to discard dependent results,
 * clear IRI filter caches and mark pages for redrawing.
 */
#include "mainwindow/calc_conditions_dialog.h"

#include "mainwindow/dialog_controls.h"
#include "mainwindow/dialog_results.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_tools.h"

#include "analysis/iri_filter.h"
#include "core/calc_conditions.h"
#include "core/text_routines.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <string>

namespace mainwindow {
namespace {

// Caption colour shared by every group box the frame helper builds; its name() gives the "#rrggbb"
// text used in the style sheet.
const QColor kFrameCaption(0, 0, 192);
const QString kMeiryo = QStringLiteral("メイリオ");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// Display formats of the IRI boxes, Speed .. InitFilter.
const char* const kIriFormats[6] = {"0.000000", "0.000", "0.000", "0.000", "0.000", "0.000000"};
// Band values are shown with five decimals, and IsDataChanged compares them in this same format.
const char* const kBandFormat = "0.00000";

std::string textOf(const QLineEdit* box) { return box->text().toStdString(); }
void setText(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }

// The six Double IRI parameters by box index: Speed, KsMs, CsMs, MuMs, KtMs, InitFilter.
double* iriSlot(core::typIRIParam& p, int i) {
  // The order must match txt_IRI and kIriFormats: box i edits the field at index i. i must be
  // 0..5; nothing checks the range.
  double* fields[6] = {&p.Speed, &p.KsMs, &p.CsMs, &p.MuMs, &p.KtMs, &p.InitFilter};
  return fields[i];
}
// The const_cast only lets the read reuse the table in iriSlot; nothing is written through the
// pointer.
double iriValue(const core::typIRIParam& p, int i) { return *iriSlot(const_cast<core::typIRIParam&>(p), i); }

// A spring drawn as a zigzag between two points on a vertical line.
void drawSpring(QPainter& p, double x, double top, double bottom) {
  // The span is cut into 2*turns+2 steps. With top 20, bottom 44: step 2.4, a straight lead of one
  // step at each end, and eight zigzag points from 23.6 (i=0) to 40.4 (i=7), alternating 5 px
  // right and left.
  const int turns = 4;
  const double step = (bottom - top) / (2 * turns + 2);
  QPolygonF line;
  line << QPointF(x, top) << QPointF(x, top + step);
  for (int i = 0; i < 2 * turns; ++i) line << QPointF(x + (i % 2 == 0 ? 5 : -5), top + step * (i + 1.5));
  line << QPointF(x, bottom - step) << QPointF(x, bottom);
  p.drawPolyline(line);
}

// The quarter-car model: sprung mass Ms on spring Ks and damper Cs, unsprung mass Mu on the tyre
// spring Kt, the road below (103 x 88 pixels).
QPixmap quarterCarPicture() {
  // Drawn at its final pixel size; the label in buildControls centres it without scaling.
  QPixmap picture(103, 88);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  QFont font = p.font();
  font.setPixelSize(9);
  p.setFont(font);
  const QRectF sprung(30, 4, 44, 16), unsprung(36, 44, 32, 12);
  p.drawRect(sprung);
  p.drawText(sprung, Qt::AlignCenter, QStringLiteral("Ms"));
  p.drawRect(unsprung);
  p.drawText(unsprung, Qt::AlignCenter, QStringLiteral("Mu"));
  // Ks joins the bottom of the sprung box (4+16=20) to the top of the unsprung box (44).
  drawSpring(p, 42, 20, 44);
  p.drawText(QPointF(16, 36), QStringLiteral("Ks"));
  // Damper: a cylinder with its piston rod.
  p.drawLine(QPointF(62, 20), QPointF(62, 29));
  p.drawRect(QRectF(58, 31, 8, 9));
  p.drawLine(QPointF(58, 29), QPointF(66, 29));
  p.drawLine(QPointF(62, 40), QPointF(62, 44));
  p.drawText(QPointF(70, 36), QStringLiteral("Cs"));
  // The tyre spring runs from the bottom of the unsprung box (44+12=56) down to the road line at
  // 78.
  drawSpring(p, 52, 56, 78);
  p.drawText(QPointF(60, 71), QStringLiteral("Kt"));
  p.drawLine(QPointF(10, 78), QPointF(94, 78));
  // Hatching under the road: strokes every 8 px, each slanting 5 px to the left.
  for (int x = 12; x < 94; x += 8) p.drawLine(QPointF(x, 78), QPointF(x - 5, 84));
  return picture;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, Twips g) {
  QGroupBox* box = makeFrame(parent, QString::fromUtf8(name), QString::fromUtf8(caption), g);
  box->setFont(QFont(kMeiryo));
  box->setStyleSheet(QStringLiteral("QGroupBox { color: %1; }").arg(kFrameCaption.name()));
  return box;
}

// Turns off the word wrap that makeLabel sets, so a caption stays on one line inside its fixed
// geometry.
QLabel* label(QWidget* parent, const QString& name, const QString& caption, Twips g) {
  QLabel* l = makeLabel(parent, name, caption, g);
  l->setWordWrap(false);
  l->setFont(QFont(kMeiryo));
  return l;
}

// Link-looking labels; buildControls wires their clicks with onLabelClick.
QLabel* link(QWidget* parent, const QString& caption, std::uint32_t colour, Twips g) {
  QLabel* l = label(parent, {}, caption, g);
  setForeColor(l, colour);
  QFont font = l->font();
  font.setUnderline(true);
  l->setFont(font);
  return l;
}

// The numeric boxes: at most 10 characters, no input method, whole text selected on focus.
QLineEdit* numberBox(QWidget* parent, Twips g) {
  QLineEdit* box = makeText(parent, {}, g);
  box->setFont(QFont(kGothic));
  box->setMaxLength(10);
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  selectAllOnFocus(box);
  return box;
}

QRadioButton* option(QWidget* parent, const QString& caption, Twips g) {
  QRadioButton* b = makeOption(parent, {}, caption, g);
  b->setFont(QFont(kMeiryo));
  return b;
}

}  // namespace

// buildControls must run first, since Disp計算条件 writes into the controls it creates.
frm計算条件::frm計算条件(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm計算条件"));
  setWindowTitle(QStringLiteral(" 計算条件"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Size is given in twips and converted, like every geometry in this dialog.
  setFixedSize(toPixels(13230), toPixels(8160));
  buildControls();

  // Form_Load
  working_ = core::g計算条件;
  // backup_ is what later box contents are compared against, to tell whether anything changed.
  backup_ = core::g計算条件;
  // Set to "cancelled" up front; only Commit計算条件 changes it to 0, so every close without a commit
  // ends as Rejected.
  gDialogCancel = 1;
  InitTabPanels();
  Disp計算条件();
  platform::uFormCenter(this);
}

void frm計算条件::buildControls() {
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  setGeometryTwips(SSTab1, 120, 120, 12975, 7155);
  const char* tabCaptions[2] = {"計算条件", "表示オプション"};
  for (int i = 0; i < 2; ++i) {
    auto* page = new QWidget;
    // The panel fills the tab's page, so that the whole tab shows its button-face background.
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    // member stores the panel as pnlTab[i] and returns it; the layout stretches it over the whole
    // page.
    fill->addWidget(member(pnlTab, i, makePanel(page, {}, {0, 0, 12735, 6615})));
    SSTab1->addTab(page, QString::fromUtf8(tabCaptions[i]));
  }

  cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), {4478, 7500, 1935, 495});
  cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("キャンセル"), {6818, 7500, 1935, 495});
  // Without autoDefault neither button becomes the default, so Enter in a number box does not
  // press OK or Cancel.
  cmdOK->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  // Tab 0: moving-average cut-offs (read only), repair-prediction lines, IRI.
  QWidget* tab0 = pnlTab[0];
  QGroupBox* frame1 = frame(tab0, "Frame1", "【 移動平均フィルター 】", {120, 120, 4815, 1815});
  const char* cutOffCaptions[2] = {"Long CutOff Wavelength", "Short CutOff Wavelength"};
  const char* cutOffLabels[2][2] = {{"Label1", "Label2"}, {"Label6", "Label7"}};
  const QString cutOffNote = QStringLiteral("値の変更は初期値設定ファイルで指定してください。");
  for (int i = 0; i < 2; ++i) {
    const double top = 600 + 420 * i;
    label(frame1, QString::fromUtf8(cutOffLabels[i][0]), QString::fromUtf8(cutOffCaptions[i]), {120, top, 2595, 255});
    // Index 0 is the long cut-off and index 1 the short one, matching Disp計算条件. The boxes are read
    // only; their values come from the defaults file.
    QLineEdit* box = member(txtBandFilter, i, numberBox(frame1, {2820, top, 1155, 360}));
    box->setReadOnly(true);
    box->setFont(QFont(kGothic, 12));
    box->setToolTip(cutOffNote);
    setBackColor(box, kButtonFace);
    label(frame1, QString::fromUtf8(cutOffLabels[i][1]), QStringLiteral("(m)"), {4140, top, 555, 255});
  }
  setForeColor(label(frame1, QStringLiteral("Label5"), cutOffNote, {120, 1440, 4575, 315}), rgb(0, 0, 128));

  QGroupBox* frame3 = frame(tab0, "Frame3", "【補修予測ライン】", {180, 2040, 4755, 4515});
  for (int i = 0; i < 9; ++i) {
    const double top = 420 + 360 * i;
    label(frame3, QStringLiteral("lbl_バンド別低減ライン(%1)").arg(i), QStringLiteral("%1 Octave").arg(i + 1),
          {420, top, 1095, 255});
    // Box i shows Band.Value[i + 1]: the record's band array is 1-based.
    member(txt_バンド別低減ライン, i, numberBox(frame3, {1620, top, 1395, 315}));
    label(frame3, QStringLiteral("lbl_バンド別低減単位(%1)").arg(i), QStringLiteral("(mm)"), {3120, top, 555, 255});
  }
  // Index 0 reloads the defaults and index 1 saves the boxes as defaults, as lbl_補修予測初期値_Click
  // expects.
  member(lbl_補修予測初期値, 0, link(frame3, QStringLiteral("初期値に戻す"), rgb(0, 128, 0), {540, 4020, 1170, 300}));
  member(lbl_補修予測初期値, 1,
         link(frame3, QStringLiteral("初期値として保存する"), rgb(0, 128, 128), {2220, 4020, 1950, 300}));

  QGroupBox* frame2 = frame(tab0, "Frame2", "【 ＩＲＩ 】", {5040, 120, 7515, 6435});
  QGroupBox* frame6 = frame(frame2, "Frame6", "", {3360, 240, 3915, 2175});
  QLabel* image = makeLabel(frame6, QStringLiteral("Image1"), {}, {180, 420, 1545, 1320});
  image->setPixmap(quarterCarPicture());
  image->setAlignment(Qt::AlignCenter);
  const char* modelCaptions[5] = {"Ms：バネ上質量", "Mu：バネ下質量", "Ks：バネ定数", "Cs：ダンピング定数",
                                  "Kt：車輪のバネ定数"};
  for (int i = 0; i < 5; ++i)
    label(frame6, QStringLiteral("lbl_IRI_Model(%1)").arg(i), QString::fromUtf8(modelCaptions[i]),
          {1920, 240.0 + 360 * i, 1935, 255});
  const char* iriCaptions[5] = {"Speed", "Ks/Ms", "Cs/Ms", "Mu/Ms", "Kt/Ms"};
  const char* iriUnits[5] = {"L/s", "sec^(-2)", "1/sec", "-", "sec^(-2)"};
  for (int i = 0; i < 5; ++i) {
    const double top = 2580 + 360 * i;
    label(frame2, QStringLiteral("lbl_IRI(%1)").arg(i), QString::fromUtf8(iriCaptions[i]), {2940, top, 1035, 255});
    // Boxes 0..4 are the quarter-car ratios and speed; box 5 below is InitFilter, following
    // iriSlot's order.
    member(txt_IRI, i, numberBox(frame2, {4080, top, 1395, 315}));
    label(frame2, QStringLiteral("lbl_IRI_Unit(%1)").arg(i), QString::fromUtf8(iriUnits[i]), {5640, top, 1275, 255});
  }
  label(frame2, QStringLiteral("lbl_IRI(5)"), QStringLiteral("Initialization distance for a custom filter"),
        {240, 4380, 3735, 255});
  member(txt_IRI, 5, numberBox(frame2, {4080, 4380, 1395, 315}));
  label(frame2, QStringLiteral("lbl_IRI(6)"), QStringLiteral("Power weighting"), {240, 4740, 3735, 255});
  QGroupBox* frame7 = frame(frame2, "Frame7", "", {4080, 4680, 2475, 510});
  // Option 0 (ARS) stands for PowerWeighting 0, and option 1 for any other value.
  member(optIRI_PW, 0, option(frame7, QStringLiteral("ARS"), {180, 120, 795, 360}));
  member(optIRI_PW, 1, option(frame7, QStringLiteral("RMS"), {1260, 120, 795, 360}));
  QGroupBox* frame5 = frame(frame2, "Frame5", "IRI算出区間条件", {240, 5220, 7035, 615});
  label(frame5, QStringLiteral("lbl_IRI算出区間"), QStringLiteral("評価区間長に満たない区間のIRI算出を"),
        {630, 240, 3405, 300});
  // Option 0 stands for IRI短区間 0.
  member(opt_IRI算出区間条件, 0, option(frame5, QStringLiteral("する"), {4320, 240, 915, 300}));
  member(opt_IRI算出区間条件, 1, option(frame5, QStringLiteral("しない"), {5280, 240, 915, 300}));
  lbl_IRI_初期値 = link(frame2, QStringLiteral("初期値に戻す"), rgb(0, 128, 0), {300, 5940, 1170, 300});
  lbl_IRI_初期値->setObjectName(QStringLiteral("lbl_IRI_初期値"));

  // Tab 1: the two colours of the repair-prediction lines.
  QGroupBox* frame4 = frame(pnlTab[1], "Frame4", "【補修予測ライン】", {180, 120, 5595, 2415});
  label(frame4, QStringLiteral("Label3"), QStringLiteral("低減ライン値の表示色"), {300, 600, 3375, 315});
  label(frame4, QStringLiteral("Label4"), QStringLiteral("低減ライン値適用後のグラフ表示色"), {300, 1080, 3375, 315});
  for (int i = 0; i < 2; ++i) {
    // These buttons carry no caption; their back colour is the colour value that Get計算条件 reads
    // back.
    QPushButton* button = member(cmd補修予測色, i, makeButton(frame4, {}, {}, {3840, 540.0 + 480 * i, 1275, 435}));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, i] { cmd補修予測色_Click(i); });
  }
  member(lbl_補修予測色, 0, link(frame4, QStringLiteral("初期値に戻す"), rgb(0, 128, 0), {540, 1920, 1170, 300}));
  member(lbl_補修予測色, 1,
         link(frame4, QStringLiteral("初期値として保存する"), rgb(0, 128, 128), {2220, 1920, 1950, 300}));

  onLabelClick(lbl_IRI_初期値, [this] { lbl_IRI_初期値_Click(); });
  for (int i = 0; i < 2; ++i) {
    onLabelClick(lbl_補修予測初期値[i], [this, i] { lbl_補修予測初期値_Click(i); });
    onLabelClick(lbl_補修予測色[i], [this, i] { lbl_補修予測色_Click(i); });
  }
}

// The nine band boxes in band order (band 1 first), for chkBandBoxes.
std::vector<QLineEdit*> frm計算条件::bandBoxes() const {
  std::vector<QLineEdit*> boxes;
  for (int i = 0; i < 9; ++i) boxes.push_back(txt_バンド別低減ライン[i]);
  return boxes;
}

// Starts on the first tab and makes each panel borderless with a button-face background.
void frm計算条件::InitTabPanels() {
  SSTab1->setCurrentIndex(0);
  for (int i = 0; i < SSTab1->count(); ++i) {
    setBorderNone(pnlTab[i]);
    setBackColor(pnlTab[i], kButtonFace);
  }
}

void frm計算条件::Disp計算条件() {
  // Argument 1 loads the default cut-offs into gDefCutOff. These two boxes show the defaults, not
  // working_. std::to_string uses "%f", e.g. 10 gives "10.000000".
  core::Read規定値(1);
  setText(txtBandFilter[0], std::to_string(core::gDefCutOff.LongCutOff));
  setText(txtBandFilter[1], std::to_string(core::gDefCutOff.ShortCutOff));
  for (int i = 0; i < 6; ++i) setText(txt_IRI[i], core::uFormatD(iriValue(working_.IRI, i), kIriFormats[i]));
  // Any PowerWeighting other than 0 selects RMS, so IsDataChanged compares only zero against
  // nonzero.
  optIRI_PW[working_.IRI.PowerWeighting == 0 ? 0 : 1]->setChecked(true);
  for (int i = 1; i <= 9; ++i)
    setText(txt_バンド別低減ライン[i - 1], core::uFormatD(working_.Band.Value[i], kBandFormat));
  setBackColor(cmd補修予測色[0], working_.BandLineColor);
  setBackColor(cmd補修予測色[1], working_.BandAppliedColor);
  opt_IRI算出区間条件[working_.IRI短区間 == 0 ? 0 : 1]->setChecked(true);
  // Colours invalid boxes at once, without a message.
  chkDat_計算条件(false);
}

void frm計算条件::Get計算条件(core::typCalcCond& record) const {
  // Fills only the fields the dialog shows. Called on working_ at OK and on a zero-initialised
  // scratch record when closing.
  for (int i = 0; i < 6; ++i) *iriSlot(record.IRI, i) = boxValue(txt_IRI[i]);
  record.IRI.PowerWeighting = optIRI_PW[1]->isChecked() ? 1 : 0;
  // The study takes the analysis quarter car; its evaluation length is its own base length.
  const double studyLength = record.補修IRI.EvalLength;
  record.補修IRI = record.IRI;
  // Example: if 補修IRI.EvalLength was 100, it keeps 100 while every other field is copied from IRI.
  record.補修IRI.EvalLength = studyLength;
  for (int i = 1; i <= 9; ++i) record.Band.Value[i] = boxValue(txt_バンド別低減ライン[i - 1]);
  // backColor returns kButtonFace for a button that was never coloured.
  record.BandLineColor = backColor(cmd補修予測色[0]);
  record.BandAppliedColor = backColor(cmd補修予測色[1]);
  record.IRI短区間 = opt_IRI算出区間条件[1]->isChecked() ? 1 : 0;
}

// Checks the filter box and the six IRI boxes. Colour precedence: empty is red, text that is not a
// number is blue, zero or negative is green. For "abc", value_or gives 0, so green is set first
// and blue overrides it; for "-1" green stays. Any coloured box makes the result false.
bool frm計算条件::chkDat_計算条件(bool showMessage) {
  platform::uTextColorNormal(txtBandFilter[0]);
  for (int i = 0; i < 6; ++i) platform::uTextColorNormal(txt_IRI[i]);

  bool ok = true;
  const auto check = [&ok](QLineEdit* box) {
    if (box->testAttribute(Qt::WA_ForceDisabled)) return;  // the box's own state
    const std::string s = core::Trim(textOf(box));
    const std::optional<double> value = numberIn(s);
    std::optional<std::uint32_t> colour;  // later tests override earlier ones
    if (value.value_or(0.0) <= 0) colour = rgb(0, 128, 0);
    if (!value) colour = rgb(0, 0, 255);
    if (s.empty()) colour = rgb(255, 0, 0);
    if (colour) {
      platform::uTextColorSet(box, *colour, rgb(255, 255, 255));
      ok = false;
    }
  };
  check(txtBandFilter[0]);
  for (int i = 0; i < 6; ++i) check(txt_IRI[i]);
  // Band boxes: blank is no line; text that is no number would be stored as 0, so it fails.
  if (!chkBandBoxes(bandBoxes())) ok = false;

  // With showMessage false, only the colours report the problem.
  if (!ok && showMessage) showInputError();
  return ok;
}

// Values are compared as the boxes show them, so that a value the boxes cannot show exactly (or an
// option value other than 0 and 1) does not count as a change of an untouched dialog.
bool frm計算条件::IsDataChanged(const core::typCalcCond& backup, const core::typCalcCond& candidate) const {
  for (int i = 0; i < 6; ++i)
    if (core::uFormatD(iriValue(backup.IRI, i), kIriFormats[i]) !=
        core::uFormatD(iriValue(candidate.IRI, i), kIriFormats[i]))
      return true;
  // Compared as zero against nonzero, like the option buttons that display them.
  if ((backup.IRI.PowerWeighting == 0) != (candidate.IRI.PowerWeighting == 0)) return true;
  for (int i = 1; i <= 9; ++i)
    if (core::uFormatD(backup.Band.Value[i], kBandFormat) != core::uFormatD(candidate.Band.Value[i], kBandFormat))
      return true;
  // Colours are compared exactly.
  if (backup.BandLineColor != candidate.BandLineColor) return true;
  if (backup.BandAppliedColor != candidate.BandAppliedColor) return true;
  return (backup.IRI短区間 == 0) != (candidate.IRI短区間 == 0);
}

// Updating backup_ here means the close that follows finds no change and closes without asking.
void frm計算条件::Commit計算条件() {
  core::g計算条件 = working_;
  backup_ = working_;
  gDialogCancel = 0;
}

// Returns the given colour when the colour dialog is cancelled or throws, so the button keeps its
// colour.
std::uint32_t frm計算条件::SelectColor(std::uint32_t colour) {
  try {
    if (const auto chosen = platform::colorDialog(colour)) return *chosen;
  } catch (const std::exception&) {
  }
  return colour;
}

void frm計算条件::cmdOK_Click() {
  // Reset on each attempt. Validation runs before Get計算条件, so working_ never takes invalid box
  // values.
  gDialogCancel = 1;
  if (!chkDat_計算条件(true)) return;
  Get計算条件(working_);
  // With nothing changed there is no commit: gDialogCancel stays 1 and the dialog ends as
  // Rejected.
  if (IsDataChanged(backup_, working_)) Commit計算条件();
  close();
}

// Goes through close(), so Cancel still asks about unsaved changes.
void frm計算条件::cmdCancel_Click() { close(); }

void frm計算条件::reject() { close(); }

// Yes validates and commits; invalid boxes keep the dialog open. No closes without committing.
// Cancel keeps it open.
bool frm計算条件::Form_QueryUnload() {
  core::typCalcCond scratch{};
  Get計算条件(scratch);
  if (!IsDataChanged(backup_, scratch)) return true;
  const platform::Answer answer = platform::msgBox("データが変更されています。保存しますか？",
                                                   platform::Buttons::YesNoCancel, platform::Icon::Question, "確認");
  if (answer == platform::Answer::Cancel) return false;
  if (answer == platform::Answer::Yes) {
    if (!chkDat_計算条件(true)) return false;
    Get計算条件(working_);
    Commit計算条件();
  }
  return true;
}

void frm計算条件::closeEvent(QCloseEvent* event) {
  if (!Form_QueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
  // done() ends exec() in Show計算条件; Accepted only after a commit.
  done(gDialogCancel == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void frm計算条件::cmd補修予測色_Click(int index) {
  // Opens the colour dialog on the button's current colour.
  setBackColor(cmd補修予測色[index], SelectColor(backColor(cmd補修予測色[index])));
}

void frm計算条件::lbl_IRI_初期値_Click() {
  if (!confirmLoadDefaults()) return;
  // Argument 2 loads the default quarter car into gDefIRI. Only the boxes change; working_ and the
  // global wait for OK.
  core::Read規定値(2);
  for (int i = 0; i < 6; ++i) setText(txt_IRI[i], core::FormatNumber(iriValue(core::gDefIRI, i), kIriFormats[i]));
  optIRI_PW[core::gDefIRI.PowerWeighting == 0 ? 0 : 1]->setChecked(true);
  for (int i = 0; i < 6; ++i) platform::uTextColorNormal(txt_IRI[i]);
}

void frm計算条件::lbl_補修予測初期値_Click(int index) {
  if (index == 0) {
    if (!confirmLoadDefaults()) return;
    // Index 0 fills the band boxes from the defaults loaded by argument 3. Index 1 validates the
    // boxes and writes them to gDefBand and the defaults file at once, whether or not the dialog
    // is later confirmed.
    core::Read規定値(3);
    for (int i = 1; i <= 9; ++i)
      setText(txt_バンド別低減ライン[i - 1], core::uFormatD(core::gDefBand.Value[i], kBandFormat));
  } else if (index == 1) {
    if (!chkBandBoxes(bandBoxes())) {
      showInputError();
      return;
    }
    if (!confirmSaveDefaults()) return;
    for (int i = 1; i <= 9; ++i) core::gDefBand.Value[i] = boxValue(txt_バンド別低減ライン[i - 1]);
    core::Write規定値(3);
  }
}

void frm計算条件::lbl_補修予測色_Click(int index) {
  if (index == 0) {
    if (!confirmLoadDefaults()) return;
    // Same scheme for the two colours, using defaults section 4.
    core::Read規定値(4);
    setBackColor(cmd補修予測色[0], core::gDefBandColor.LineColor);
    setBackColor(cmd補修予測色[1], core::gDefBandColor.AppliedColor);
  } else if (index == 1) {
    if (!confirmSaveDefaults()) return;
    core::gDefBandColor.LineColor = backColor(cmd補修予測色[0]);
    core::gDefBandColor.AppliedColor = backColor(cmd補修予測色[1]);
    core::Write規定値(4);
  }
}

namespace {

// Series must have Values and Valid; emptied and marked invalid so it is computed again.
template <class Series>
void discard(Series& series) {
  series.Values.clear();
  series.Valid = false;
}

template <class BandSet>
void discardBands(BandSet& bands) {
  // Bands are indexed 1..10; index 0 is not touched.
  for (int k = 1; k <= 10; ++k) discard(bands[k]);
}

}  // namespace

void Discard計算条件依存結果(core::typProject& project) {
  // Profiles are 1-based. The size bound stops a count larger than the vector, e.g. count 3 with
  // size 3 visits only p = 1 and 2.
  for (int p = 1; p <= project.ProfileCount && p < static_cast<int>(project.Profiles.size()); ++p) {
    core::typProfileAnalysis& a = project.Profiles[p].Analysis;
    discard(a.Filter);
    discard(a.FilterEx);
    discard(a.PSD);
    discardBands(a.OctaveBands);
    discard(a.LongWaveSum);
    discard(a.ShortWaveSum);
    discardBands(a.BandReduction);
    discard(a.BandReductionSum);
    discard(a.IRI10m);
    discardBands(a.IRI10mBands);
    discard(a.IRI10mBandRSS);
    discard(a.IRI10mLongWave);
    discard(a.IRI10mShortWave);
    discard(a.RepairStudy.SSet.Wave);
    discardBands(a.RepairStudy.SSet.ReducedBands);
  }
}

namespace {

// The IRI filter keeps its own cached series, computed with the analysis quarter car: it must not
// outlive a change of those parameters.
bool quarterCarChanged(const core::typIRIParam& a, const core::typIRIParam& b) {
  // Doubles are compared exactly; power weighting only as zero against nonzero.
  return a.Speed != b.Speed || a.KsMs != b.KsMs || a.CsMs != b.CsMs || a.MuMs != b.MuMs || a.KtMs != b.KtMs ||
         a.InitFilter != b.InitFilter || (a.PowerWeighting == 0) != (b.PowerWeighting == 0);
}

}  // namespace

void Show計算条件(frmTop& top) {
  // A copy taken before the dialog can commit. before and studyBefore refer into this copy, so
  // they stay valid after g計算条件 changes.
  const core::typCalcCond previous = core::g計算条件;
  const core::typIRIParam& before = previous.IRI;
  const core::typIRIParam& studyBefore = previous.補修IRI;
  {
    // The inner scope destroys the dialog before its results are handled.
    frm計算条件 dialog(&top);
    dialog.exec();
  }
  // Nonzero means nothing was committed, so no results are discarded.
  if (gDialogCancel != 0) return;
  Discard計算条件依存結果(top.loadedProject);
  if (quarterCarChanged(before, core::g計算条件.IRI)) {
    core::typProject& project = top.loadedProject;
    for (int p = 1; p <= project.ProfileCount && p < static_cast<int>(project.Profiles.size()); ++p)
      analysis::ClearIRIFilter(project.Profiles[p].Analysis);
  }
  // The callback is optional; it runs only when set and the study quarter car changed.
  if (quarterCarChanged(studyBefore, core::g計算条件.補修IRI) && top.routines.repairIriStale)
    top.routines.repairIriStale();
  // The pages that show discarded results draw them anew when next shown; the pages' boxes of the
  // values the dialog changed show them, and every other box keeps what was typed in it.
  top.markPages({2, 3, 4, 5, 6, 10, 11, 12, 13});
  // Passing the previous conditions refills only the window's boxes whose values changed.
  show計算条件(top, &previous);
}

void installCalcConditions(frmTop& top) {
  // Installs only when no handler exists yet. The handler holds a reference to top, which must
  // outlive it.
  if (!top.routines.mnu計算条件の設定_Click) top.routines.mnu計算条件の設定_Click = [&top] { Show計算条件(top); };
}

}  // namespace mainwindow
