#pragma once
// The window controls of the main window and its dialogs: control arrays (members addressed by
// index, object names "name(index)"), colours in the Windows form and small builders that place a
// control at its designed twip geometry.
#include "mainwindow/twips.h"
#include "platform/qt/windows_color.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace mainwindow {

// ---- Colours: red in the low byte (0x00BBGGRR). System colours carry the high bit.
inline constexpr std::uint32_t kButtonFace = platform::kSysColorButtonFace;
inline constexpr std::uint32_t kWindowBack = platform::kSysColorWindow;
inline constexpr std::uint32_t kWindowText = platform::kSysColorWindowText;
constexpr std::uint32_t rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}
inline QColor toQColor(std::uint32_t colour) { return platform::qColorFromWindows(colour); }
// The back colour of a control (buttons, panels, labels, text boxes); kButtonFace until one is set.
void setBackColor(QWidget* w, std::uint32_t colour);
std::uint32_t backColor(const QWidget* w);
void setForeColor(QWidget* w, std::uint32_t colour);
std::uint32_t foreColor(const QWidget* w);
// A control's own Enabled setting, whatever its containers say (Qt's isEnabled() is false
// inside a disabled container).
inline bool enabledFlag(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }
// A control's own Visible setting, whether or not its window is shown.
inline bool visibleFlag(const QWidget* w) { return !w->isHidden(); }

// A panel or frame drawn without a border (the "border style none" of the design).
void setBorderNone(QFrame* frame);

// Copies what a member loaded from a template takes over: container, twip geometry, font,
// colours, tool tip, enabled state. The copy starts hidden.
void copyFromTemplate(const QWidget* templ, QWidget* copy);

// ---- Control arrays. Member i is reached as array[i]; its object name is "name(i)".
template <class T>
class ControlArray {
 public:
  using Factory = std::function<T*(T* templ)>;

  explicit ControlArray(const char* name) : name_(QString::fromUtf8(name)) {}
  const QString& name() const { return name_; }

  void add(int index, T* control) {
    control->setObjectName(QStringLiteral("%1(%2)").arg(name_).arg(index));
    items_[index] = control;
  }
  // The member, or nullptr when it is not loaded.
  T* operator[](int index) const {
    const auto it = items_.find(index);
    return it == items_.end() ? nullptr : it->second.data();
  }
  bool contains(int index) const { return (*this)[index] != nullptr; }
  int count() const {
    int n = 0;
    for (const auto& [i, c] : items_)
      if (c) ++n;
    return n;
  }
  // Highest loaded index, -1 when none.
  int ubound() const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if (it->second) return it->first;
    return -1;
  }
  std::vector<int> indexes() const {
    std::vector<int> result;
    for (const auto& [i, c] : items_)
      if (c) result.push_back(i);
    return result;
  }
  // Loads member `index` as a copy of member 0 (the template), hidden; an existing member is returned.
  T* load(int index) {
    if (T* existing = (*this)[index]) return existing;
    T* templ = (*this)[0];
    if (!templ) return nullptr;
    T* copy = factory_ ? factory_(templ) : new T(templ->parentWidget());
    copyFromTemplate(templ, copy);
    add(index, copy);
    for (const auto& onLoad : onLoad_) onLoad(index, copy);
    return copy;
  }
  // Removes a loaded member (member 0, the template, stays).
  void unload(int index) {
    if (index == 0) return;
    const auto it = items_.find(index);
    if (it == items_.end()) return;
    delete it->second.data();
    items_.erase(it);
  }
  void setFactory(Factory factory) { factory_ = std::move(factory); }
  // Adds a routine called for every member created by load() (to connect its events); each module
  // that handles the members' events adds its own.
  void addOnLoad(std::function<void(int, T*)> onLoad) { onLoad_.push_back(std::move(onLoad)); }

 private:
  QString name_;
  std::map<int, QPointer<T>> items_;
  Factory factory_;
  std::vector<std::function<void(int, T*)>> onLoad_;
};

// ---- A vertical scroll bar whose maximum may lie below its minimum, as the layout rules can set it.
class ScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  explicit ScrollBar(QWidget* parent);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void setMin(int value);
  void setMax(int value);
  void setLargeChange(int value) { setPageStep(value); }
  void setSmallChange(int value) { setSingleStep(value); }
  int largeChange() const { return pageStep(); }
  int smallChange() const { return singleStep(); }

 private:
  void applyRange();
  int min_ = 0;
  int max_ = 0;
};

// Lets the mouse wheel over `area`, or over a child of it that takes no wheel itself (the graph
// pictures of a stack), move the bar as the wheel over the bar itself would: the bar's small change
// per wheel line, at most its large change per notch.
void scrollWithWheel(QWidget* area, QScrollBar* bar);

// ---- Builders: a control of the given kind, object name and caption at its designed twip geometry.
struct Twips {
  double left, top, width, height;
};
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, Twips g);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, Twips g);
QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption, Twips g);
QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption, Twips g);
QLineEdit* makeText(QWidget* parent, const QString& name, Twips g);
// multi: several items can be selected (extended selection), otherwise one.
QListWidget* makeList(QWidget* parent, const QString& name, Twips g, bool multi);
QComboBox* makeCombo(QWidget* parent, const QString& name, Twips g);
QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption, Twips g);
// A container drawn as a plain panel (the design's picture boxes and panels).
QFrame* makePanel(QWidget* parent, const QString& name, Twips g);
QTableWidget* makeGrid(QWidget* parent, const QString& name, Twips g);
// The grid's columns share its width, so that none lies past its right edge whatever width the row
// numbers and the vertical scroll bar take (the narrow adjustment grids of the repair study).
void fitColumnsToGrid(QTableWidget* grid);
ScrollBar* makeVScroll(QWidget* parent, const QString& name, Twips g);

// Members of a control array: add the control and return it.
template <class T>
T* member(ControlArray<T>& array, int index, T* control) {
  array.add(index, control);
  return control;
}

}  // namespace mainwindow
