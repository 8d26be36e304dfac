#include "mainwindow/controls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QVariant>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace mainwindow {
namespace {

constexpr const char* kBackProperty = "backColor";
constexpr const char* kForeProperty = "foreColor";

QString cssColour(const QColor& c) { return c.name(QColor::HexRgb); }

// Controls whose face is the input background (text boxes, lists, grids, combo boxes).
bool takesInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// Buttons take their colour from a style sheet (the styles ignore a button's palette); other
// controls from their palette. A button with a back colour shows it flat on its face, inside a
// raised border that sinks while pressed: the style would otherwise shade it, and a colour button
// must show the very colour the user chose.
void applyColours(QWidget* w) {
  const QVariant back = w->property(kBackProperty);
  const QVariant fore = w->property(kForeProperty);
  if (qobject_cast<QPushButton*>(w)) {
    QString css;
    if (back.isValid())
      css += QStringLiteral("background-color: %1; border: 2px outset #c0c0c0;").arg(cssColour(toQColor(back.toUInt())));
    if (fore.isValid()) css += QStringLiteral("color: %1;").arg(cssColour(toQColor(fore.toUInt())));
    QString sheet = css.isEmpty() ? QString() : QStringLiteral("QPushButton { %1 }").arg(css);
    if (back.isValid()) sheet += QStringLiteral(" QPushButton:pressed { border-style: inset; }");
    w->setStyleSheet(sheet);
    return;
  }
  QPalette pal = w->palette();
  if (back.isValid()) {
    const QColor c = toQColor(back.toUInt());
    pal.setColor(QPalette::Window, c);
    // The input colour only for controls that show input on it: set on a panel, it would pass to
    // every list and text box inside and make them look disabled.
    if (takesInput(w)) pal.setColor(QPalette::Base, c);
    w->setAutoFillBackground(true);
  }
  if (fore.isValid()) {
    const QColor c = toQColor(fore.toUInt());
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
  }
  w->setPalette(pal);
}

}  // namespace

void setBackColor(QWidget* w, std::uint32_t colour) {
  w->setProperty(kBackProperty, QVariant::fromValue<uint>(colour));
  applyColours(w);
}

std::uint32_t backColor(const QWidget* w) {
  const QVariant v = w->property(kBackProperty);
  return v.isValid() ? v.toUInt() : kButtonFace;
}

void setForeColor(QWidget* w, std::uint32_t colour) {
  w->setProperty(kForeProperty, QVariant::fromValue<uint>(colour));
  applyColours(w);
}

std::uint32_t foreColor(const QWidget* w) {
  const QVariant v = w->property(kForeProperty);
  return v.isValid() ? v.toUInt() : kWindowText;
}

void setBorderNone(QFrame* frame) { frame->setFrameShape(QFrame::NoFrame); }

void copyFromTemplate(const QWidget* templ, QWidget* copy) {
  if (copy->parentWidget() != templ->parentWidget()) copy->setParent(templ->parentWidget());
  setGeometryTwips(copy, leftOf(templ), topOf(templ), widthOf(templ), heightOf(templ));
  copy->setFont(templ->font());
  copy->setToolTip(templ->toolTip());
  copy->setEnabled(templ->isEnabled());
  if (templ->property(kBackProperty).isValid()) setBackColor(copy, backColor(templ));
  if (templ->property(kForeProperty).isValid()) setForeColor(copy, foreColor(templ));
  if (auto* t = qobject_cast<const QFrame*>(templ))
    if (auto* c = qobject_cast<QFrame*>(copy)) c->setFrameStyle(t->frameStyle());
  copy->hide();
}

// ---- ScrollBar

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) { applyRange(); }

void ScrollBar::setMin(int value) {
  min_ = value;
  applyRange();
}

void ScrollBar::setMax(int value) {
  max_ = value;
  applyRange();
}

// Qt needs minimum <= maximum: a maximum below the minimum leaves nothing to scroll.
void ScrollBar::applyRange() { setRange(min_, std::max(min_, max_)); }

namespace {

// Watches an area for wheel events that no child took and turns them into moves of a scroll bar.
class WheelScroller : public QObject {
 public:
  WheelScroller(QWidget* area, QScrollBar* bar) : QObject(area), bar_(bar) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel || !bar_ || bar_->maximum() <= bar_->minimum())
      return QObject::eventFilter(watched, event);
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();  // 120 per notch
    if (delta == 0) return QObject::eventFilter(watched, event);
    const int perNotch = std::min(QApplication::wheelScrollLines() * bar_->singleStep(), bar_->pageStep());
    bar_->setValue(bar_->value() - static_cast<int>(std::lround(static_cast<double>(delta) * perNotch / 120.0)));
    event->accept();
    return true;
  }

 private:
  QPointer<QScrollBar> bar_;
};

}  // namespace

void scrollWithWheel(QWidget* area, QScrollBar* bar) { area->installEventFilter(new WheelScroller(area, bar)); }

// ---- Builders

namespace {
template <class W>
W* placed(W* w, const QString& name, Twips g) {
  if (!name.isEmpty()) w->setObjectName(name);
  setGeometryTwips(w, g.left, g.top, g.width, g.height);
  return w;
}
}  // namespace

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, Twips g) {
  return placed(new QPushButton(caption, parent), name, g);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, Twips g) {
  auto* label = new QLabel(caption, parent);
  label->setWordWrap(true);
  return placed(label, name, g);
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption, Twips g) {
  return placed(new QCheckBox(caption, parent), name, g);
}

QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption, Twips g) {
  return placed(new QRadioButton(caption, parent), name, g);
}

QLineEdit* makeText(QWidget* parent, const QString& name, Twips g) { return placed(new QLineEdit(parent), name, g); }

QListWidget* makeList(QWidget* parent, const QString& name, Twips g, bool multi) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return placed(list, name, g);
}

QComboBox* makeCombo(QWidget* parent, const QString& name, Twips g) { return placed(new QComboBox(parent), name, g); }

QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption, Twips g) {
  return placed(new QGroupBox(caption, parent), name, g);
}

QFrame* makePanel(QWidget* parent, const QString& name, Twips g) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::StyledPanel);
  return placed(panel, name, g);
}

QTableWidget* makeGrid(QWidget* parent, const QString& name, Twips g) {
  return placed(new QTableWidget(parent), name, g);
}

void fitColumnsToGrid(QTableWidget* grid) { grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch); }

ScrollBar* makeVScroll(QWidget* parent, const QString& name, Twips g) { return placed(new ScrollBar(parent), name, g); }

}  // namespace mainwindow
