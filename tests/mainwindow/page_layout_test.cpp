// Every page a user can reach, at the sizes the window opens with: a screenshot of each is kept in
// the test output, and no control of a page may cover another or be too small for its text.
#include "main_window_fixture.h"
#include "support/test_environment.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateEdit>

#include <set>

namespace {

using mainwindow::frmTop;

// The pages a user reaches: those of the analysis mode shown at start-up, and those the mode menu
// shows for the repair study. A page added to the program adds its row.
struct PageRow {
  int page;
  const char* name;  // the screenshot's name
  bool repairMode;
};
const PageRow kPages[] = {
    {1, "profile", false},    {2, "filter", false}, {3, "octave", false},      {4, "band_reduction", false},
    {6, "iri", false},        {14, "verification", false}, {10, "three_wave", true}, {11, "m_wave", true},
    {12, "s_wave", true},     {13, "ideal_shape", true},
};

// Pairs of controls laid over each other on purpose, by object name (either order).
const std::set<std::pair<QString, QString>> kAllowedOverlaps = {
    // The M-wave page keeps its two condition panels in one place; one of them is shown at a time.
    {"picFrame_中波長(0)", "picFrame_中波長(1)"},
};

// Panels that scroll inside their container and so may reach beyond it.
bool scrolls(const QWidget* w) {
  return w->objectName().startsWith(QStringLiteral("picPanel(")) ||
         w->objectName().startsWith(QStringLiteral("picColorPanel_"));
}

// The window sizes the checks run at: the normal size the layout is designed for, and the screen
// of the start-up check (maximised).
const QSize kSizes[] = {{mainwindow::toPixels(frmTop::kNormalWidth), mainwindow::toPixels(frmTop::kNormalHeight)},
                        {1600, 1000}};

QString describe(const QWidget* w) {
  QString text;
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
  QString name = w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className()) : w->objectName();
  return text.isEmpty() ? name : name + " \"" + text + "\"";
}

bool allowed(const QWidget* a, const QWidget* b) {
  return kAllowedOverlaps.count({a->objectName(), b->objectName()}) ||
         kAllowedOverlaps.count({b->objectName(), a->objectName()});
}

// Containers whose children are the page's own controls (not the inner parts of a composite
// control such as a list, a combo box or a grid).
bool isContainer(const QWidget* w) {
  const QString cls = QString::fromUtf8(w->metaObject()->className());
  return qobject_cast<const QGroupBox*>(w) || qobject_cast<const mainwindow::Page*>(w) || cls == "QFrame" ||
         cls == "QWidget" || cls == "QStackedWidget";
}

// The room a control's text needs, or an empty size for a control without text to check.
QSize textRoom(const QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  // Check and option buttons: the indicator with its text.
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    if (static_cast<const QAbstractButton*>(w)->text().isEmpty()) return {};
    return {w->sizeHint().width(), fm.height()};
  }
  if (auto* button = qobject_cast<const QPushButton*>(w)) {
    if (button->text().isEmpty()) return {};
    return {fm.horizontalAdvance(button->text()) + 4, fm.height()};  // inside the button's frame
  }
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty() || label->pixmap().cacheKey() != 0) return {};
    const int width = label->contentsRect().width();
    if (label->wordWrap()) return {1, label->heightForWidth(label->width())};
    // A caption keeps a few pixels between its text and the next control.
    return {fm.horizontalAdvance(label->text()) + 4 + (label->width() - width), fm.height()};
  }
  if (auto* box = qobject_cast<const QLineEdit*>(w)) {
    if (box->text().isEmpty()) return {};
    // Frame and the text margins of the style (about 4 pixels each side).
    return {fm.horizontalAdvance(box->text()) + 10, fm.height()};
  }
  if (auto* combo = qobject_cast<const QComboBox*>(w)) {
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    return {widest + 30, fm.height()};  // the text with the drop-down button
  }
  if (auto* frame = qobject_cast<const QGroupBox*>(w)) {
    if (frame->title().isEmpty()) return {};
    return {fm.horizontalAdvance(frame->title()) + 16, 0};
  }
  return {};
}

// Overlapping siblings, controls too small for their text and controls reaching outside their
// container, under `container`.
void checkControls(const QWidget* container, const QString& page, QStringList& faults) {
  std::vector<QWidget*> shown;
  for (QObject* o : container->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow() && w->isVisibleTo(container) && w->width() > 0 && w->height() > 0) shown.push_back(w);
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (shown[i]->geometry().intersects(shown[j]->geometry()) && !allowed(shown[i], shown[j]))
        faults << page + ": " + describe(shown[i]) + " overlaps " + describe(shown[j]);
    QWidget* w = shown[i];
    const QSize room = textRoom(w);
    if (room.width() > w->width() || room.height() > w->height())
      faults << page + ": " + describe(w) + QStringLiteral(" needs %1x%2, has %3x%4")
                                              .arg(room.width())
                                              .arg(room.height())
                                              .arg(w->width())
                                              .arg(w->height());
    if (!container->rect().contains(w->geometry()) && !scrolls(w))
      faults << page + ": " + describe(w) +
                    QStringLiteral(" (%1,%2 %3x%4)").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height()) +
                    " reaches outside " + describe(container) +
                    QStringLiteral(" (%1x%2)").arg(container->width()).arg(container->height());
    if (isContainer(w)) checkControls(w, page, faults);
  }
}

class PageLayout : public MainWindowTest {
 protected:
  // Shows the page, laying the window out again only when its size or page set changes.
  void show(const PageRow& row, QSize size) {
    if (top->repairStudyMode() != row.repairMode || size != laidOut_) {
      if (top->repairStudyMode() != row.repairMode) top->mnuBunseki_Click();
      showLaidOut(size.width(), size.height());
      laidOut_ = size;
    }
    top->setCurrentPage(row.page);
    QApplication::processEvents();
  }

 private:
  QSize laidOut_;
};

TEST_F(PageLayout, EveryPageIsKeptAsAScreenshot) {
  for (const QSize size : kSizes)
    for (const PageRow& row : kPages) {
      show(row, size);
      ASSERT_TRUE(top->pageVisible(row.page)) << row.name;
      const QString file = QString::fromStdString(testing_support::testOutputDir()) +
                           QStringLiteral("/page_%1_%2x%3.png").arg(row.name).arg(size.width()).arg(size.height());
      EXPECT_TRUE(top->grab().save(file)) << file.toStdString();
    }
}

TEST_F(PageLayout, NoControlCoversAnotherOrClipsItsText) {
  // The longest texts the header fields show: the position with a range, the right elevation.
  top->page1->txt緒元[9]->setText(QStringLiteral("123.45678-+｜123.45678,123.45678"));
  QStringList faults;
  for (const QSize size : kSizes)
    for (const PageRow& row : kPages) {
      show(row, size);
      checkControls(top->pnlTab[row.page], QStringLiteral("%1 at %2x%3").arg(row.name).arg(size.width()).arg(size.height()),
                    faults);
    }
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST_F(PageLayout, PageListsLookLikeEnabledInputControls) {
  const QColor window = platform::qColorFromWindows(platform::kSysColorWindow);
  for (const mainwindow::ColourColumn& column : top->colourColumns)
    EXPECT_EQ(column.list->palette().color(QPalette::Active, QPalette::Base), window)
        << column.list->objectName().toStdString();
  EXPECT_EQ(top->page2->lstFilter->palette().color(QPalette::Active, QPalette::Base), window);
  EXPECT_EQ(top->page14->lst相互相関->palette().color(QPalette::Active, QPalette::Base), window);
}

}  // namespace
