/*
 * Keeps the main window's project records in step with its boxes. commitProfileHeader stores the
 * Profile page's header boxes into the current profile's record. Any value it refuses is put back,
 * the Profile page and row are selected again, and a warning leads to the refused box. show計算条件
 * writes the calculation conditions into boxes on several pages; given earlier conditions, it
 * writes only the changed ones, and it mirrors repair values into g補修形状前回条件. mnuToolSub_Click
 * copies every profile into the tool globals, opens a tool window and then frees the copied
 * elevation arrays.
 */
#include "core/project_records.h"
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/file_paths.h"
#include "core/text_routines.h"
#include "core/unwritable_text.h"
#include "mainwindow/calc_conditions_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/repair_conditions.h"
#include "mainwindow/tool_inputs.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"

#include <QListWidget>

namespace mainwindow {

typRepairCond g補修形状前回条件;

void frmTop::resetProjectRecords() {
  loadedProject = core::gProjectData;
  savedProject = core::gProjectData;
}

// −1 lies outside 1..ProfileCount, so commitProfileHeader stores nothing until a profile is
// current.
void frmTop::resetCurrentProfile() { core::gCurProfile = -1; }

bool frmTop::headerNumberAccepted(const QLineEdit* box) {
  const std::string text = core::Trim(box->text().toStdString());
  // Blank or all-space text counts as accepted.
  return text.empty() || core::parseNumber(text).has_value();
}

bool frmTop::commitProfileHeader() {
  const int k = core::gCurProfile;
  // Returns true, meaning nothing refused, when no profile is current or no get緒元情報 routine is
  // set.
  if (k < 1 || k > loadedProject.ProfileCount || !routines.get緒元情報) return true;
  core::typERDHeader& header = loadedProject.Profiles[k].ERDHeader;
  core::typProfileInfo& info = loadedProject.Profiles[k].Info;
  // The snapshot is taken before get緒元情報 runs, so any field that get緒元情報 rewrites can be put back.
  struct {
    double StartKP, RangeStart, RangeEnd;
    std::string PositionText, RangeText, Title, RouteName, Comment;
  } const previous{header.StartKP,   header.RangeStart, header.RangeEnd, header.PositionText,
                   header.RangeText, header.Title,      info.RouteName,  info.Comment};
  routines.get緒元情報(k);
  QLineEdit* refused = nullptr;
  std::string message;
  // A refused box has its field restored and turns blue on white, but only the first refused box
  // sets the message and the focus. For example, if both the start KP and the range start are
  // refused, both are restored but the message names only 始点(KP).
  const auto keepIfNotNumber = [&](QLineEdit* box, double& field, double previousValue, const char* name) {
    if (headerNumberAccepted(box)) return;
    field = previousValue;
    platform::uTextColorSet(box, rgb(0, 0, 255), rgb(255, 255, 255));
    if (refused) return;
    refused = box;
    message = std::string(name) + "は数値で指定して下さい。";
  };
  keepIfNotNumber(page1->txt緒元[7], header.StartKP, previous.StartKP, "始点(KP)");
  keepIfNotNumber(page1->txt補修計画範囲[0], header.RangeStart, previous.RangeStart, "補修計画範囲の開始KP");
  keepIfNotNumber(page1->txt補修計画範囲[1], header.RangeEnd, previous.RangeEnd, "補修計画範囲の終了KP");
  // When any of the three numbers is refused, both texts go back as well, not only the refused
  // number.
  if (refused) {
    header.PositionText = previous.PositionText;
    header.RangeText = previous.RangeText;
  }
  // A title containing a full-width bar is restored and turned green, but refused stays unset. On
  // its own this neither warns nor stops the commit.
  if (page1->txt緒元[5]->text().contains(QStringLiteral("｜"))) {
    header.Title = previous.Title;
    platform::uTextColorSet(page1->txt緒元[5], rgb(0, 128, 0), rgb(255, 255, 255));
  }
  // Text that the profile's files cannot hold is not taken: the record keeps its text and the box
  // shows it again, and one warning names the items and the characters.
  std::string unwritableItems, unwritableText;
  // The field is tested after get緒元情報 has stored it, not the box's text. Item names are joined
  // with 、. The first number refusal keeps priority for the focus.
  const auto keepIfUnwritable = [&](QLineEdit* box, std::string& field, const std::string& previousText,
                                    const std::string& shown, const char* item) {
    if (platform::isCp932Representable(field)) return;
    unwritableItems += (unwritableItems.empty() ? "" : "、") + std::string(item);
    unwritableText += field;
    field = previousText;
    box->setText(QString::fromStdString(shown));
    if (!refused) refused = box;
  };
  keepIfUnwritable(page1->txt緒元[0], info.RouteName, previous.RouteName, core::Trim(previous.RouteName),
                   "プロファイル名称");
  keepIfUnwritable(page1->txt緒元[5], header.Title, previous.Title, previous.Title, "タイトル");
  keepIfUnwritable(page1->txt緒元[8], info.Comment, previous.Comment, previous.Comment, "コメント");
  if (!unwritableItems.empty()) {
    const std::string name = core::flGetFileNameNonExt(loadedProject.Profiles[k].FileName);
    // A number warning comes first, separated by a blank line.
    message += (message.empty() ? "" : "\n\n") + core::unwritableMessage(unwritableItems, unwritableText, name);
  }
  if (!refused) return true;
  // The click that asked for the store does not take effect, and is undone before the warning
  // shows: the Profile page is shown again and its list chooses the current profile again.
  if (currentPage() != 1) setCurrentPage(1);
  QListWidget* list = page1->lstProfile;
  // Profiles count from 1 and list rows from 0, so profile k is row k − 1.
  if (list->selectedItems() != QList<QListWidgetItem*>{list->item(k - 1)}) {
    // EventStopLocal is raised while reselecting and then given back its earlier value rather than
    // cleared, so a caller that had it raised keeps it raised.
    const bool stopped = EventStopLocal;
    EventStopLocal = true;
    list->setCurrentRow(k - 1, QItemSelectionModel::ClearAndSelect);
    EventStopLocal = stopped;
  }
  platform::msgBox(message, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  platform::uSetFocus(refused);
  return false;
}

// Passing no earlier conditions rewrites every box.
void frmTop::set計算条件表示() { show計算条件(*this, nullptr); }

void show計算条件(frmTop& top, const core::typCalcCond* previous) {
  const core::typCalcCond& c = core::g計算条件;
  const core::typCalcCond& was = previous ? *previous : c;
  // With previous null, was is c itself and changed is always true.
  const auto changed = [previous](double before, double now) { return !previous || before != now; };
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  if (changed(was.LongCutOff, c.LongCutOff)) top.page2->txtBandFilter[0]->setText(text(core::uFormatL(c.LongCutOff)));
  if (changed(was.ShortCutOff, c.ShortCutOff))
    top.page2->txtBandFilter[1]->setText(text(core::uFormatL(c.ShortCutOff)));
  const std::pair<double, double> iri[] = {{was.IRI.Speed, c.IRI.Speed}, {was.IRI.KsMs, c.IRI.KsMs},
                                           {was.IRI.CsMs, c.IRI.CsMs},   {was.IRI.MuMs, c.IRI.MuMs},
                                           {was.IRI.KtMs, c.IRI.KtMs},   {was.IRI.InitFilter, c.IRI.InitFilter}};
  const char* const iriFormats[] = {"0.000000", "0.000", "0.000", "0.000", "0.000", "0.000000"};
  for (int i = 0; i < 6; ++i)
    if (changed(iri[i].first, iri[i].second))
      top.txt_IRI[i]->setText(text(core::uFormatD(iri[i].second, iriFormats[i])));
  // 0 is ARS; any other value (also one from an old or edited file) is RMS.
  if (changed(was.IRI.PowerWeighting == 0, c.IRI.PowerWeighting == 0))
    top.optIRI_PW[c.IRI.PowerWeighting == 0 ? 0 : 1]->setChecked(true);
  if (changed(was.IRI.EvalLength, c.IRI.EvalLength))
    top.page6->txt_IRI評価値->setText(text(core::uFormatTrimZero(c.IRI.EvalLength)));
  if (changed(was.補修IRI.EvalLength, c.補修IRI.EvalLength)) {
    top.page12->txt_IRI評価値_短波長->setText(text(core::uFormatTrimZero(c.補修IRI.EvalLength)));
    g補修形状前回条件.IRIBaseLength = c.補修IRI.EvalLength;
  }
  // Band values 1..9 go to boxes 0..8.
  for (int i = 1; i <= 9; ++i)
    if (changed(was.Band.Value[i], c.Band.Value[i]))
      top.page4->txt_バンド別低減ライン[i - 1]->setText(text(core::uFormatD(c.Band.Value[i], "0.00000")));
  for (int i = 1; i <= 9; ++i) {
    if (!changed(was.補修Band.Value[i], c.補修Band.Value[i])) continue;
    top.page12->txt_短波長ライン[i - 1]->setText(text(core::uFormatD(c.補修Band.Value[i], "0.00000")));
    // The stored text is the box's formatted text, not the raw number.
    g補修形状前回条件.Texts[i] = top.page12->txt_短波長ライン[i - 1]->text().toStdString();
  }
  if (changed(was.補修3波長Long, c.補修3波長Long)) {
    top.page10->txt_3波長分解波長[0]->setText(text(core::uFormatD(c.補修3波長Long, "0.000")));
    g補修形状前回条件.LongSide = c.補修3波長Long;
  }
  if (changed(was.補修3波長Short, c.補修3波長Short)) {
    top.page10->txt_3波長分解波長[1]->setText(text(core::uFormatD(c.補修3波長Short, "0.000")));
    g補修形状前回条件.ShortSide = c.補修3波長Short;
  }
}

void frmTop::mnuToolSub_Click(int index) {
  const core::typProject& project = loadedProject;
  gToolProfiles.Count = project.ProfileCount;
  // Profiles count from 1, so element 0 stays empty.
  gToolProfiles.Items.assign(static_cast<size_t>(project.ProfileCount) + 1, {});
  for (int k = 1; k <= project.ProfileCount; ++k)
    gToolProfiles.Items[k] = {project.Profiles[k].FileName, project.Profiles[k].ERDHeader};
  // Indexes 0–3 open their tool directly. Index 4 first builds the screening inputs, and other
  // indexes only copy and free.
  if (index >= 0 && index <= 3) {
    if (routines.showToolWindow) routines.showToolWindow(index);
  } else if (index == 4) {
    gScreeningCount = project.ProfileCount;
    gScreeningInput.assign(static_cast<size_t>(gScreeningCount) + 1, {});
    for (int k = 1; k <= gScreeningCount; ++k) gScreeningInput[k] = screeningInputOf(project.Profiles[k]);
    if (routines.showToolWindow) routines.showToolWindow(4);
    // The inputs are released after the window returns, element 0 included.
    for (typScreeningInput& input : gScreeningInput) releaseScreeningArrays(input);
  }
  // Swapping with an empty vector frees the elevations' storage, which clear would keep.
  for (int k = 1; k <= gToolProfiles.Count; ++k) std::vector<double>().swap(gToolProfiles.Items[k].Header.Elevations);
}

}  // namespace mainwindow
