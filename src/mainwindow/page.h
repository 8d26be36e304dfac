#pragma once
// One page of the main window's page control: the panel pnlTab(i) that holds the page's controls.
#include "mainwindow/controls.h"
#include "mainwindow/graph_picture.h"

namespace mainwindow {

class frmTop;

// Designed size of a page panel, in twips (the main window's normal size of 15300 x 11000).
inline constexpr double kPageWidth = 15020;
inline constexpr double kPageHeight = 9700;
// Condition panels at the page's left edge, and their slide buttons.
inline constexpr double kConditionLeft = 60;
inline constexpr double kConditionTop = 60;
inline constexpr double kConditionOpenWidth = 4815;
inline constexpr double kConditionShutWidth = 350;
inline constexpr double kSlideButtonOpenLeft = 4500;
inline constexpr double kSlideButtonShutLeft = 60;
inline constexpr double kSlideButtonWidth = 195;
inline constexpr double kSlideButtonHeight = 915;
// Rows of the colour columns beside the page lists.
inline constexpr double kProfileListHeight = 3660;  // 12 rows on the Profile page
inline constexpr double kPageListHeight = 3060;     // 10 rows on the other pages

class Page : public QFrame {
  Q_OBJECT
 public:
  Page(frmTop& top, QWidget* tabPage, int index);
  frmTop& top;
  const int index;

  // The frame of the nine band-wise reduction lines at `top` of a condition panel: boxes
  // "1 Octave" .. "9 Octave" in two columns, then the links "初期値に戻す" and "初期値として保存する"
  // stacked in the column beside "9 Octave". Its height is kBandLinesHeight. The screening window
  // builds its lines with it too.
  static QGroupBox* makeBandLines(QWidget* panel, double top, ControlArray<QLabel>& captions,
                                  ControlArray<QLineEdit>& boxes, ControlArray<QLabel>& defaults);
  // The frame of the two boundary wavelengths of a three-wavelength split at `top` of `panel`:
  // boxes 0 "長波側境界値" and 1 "短波側境界値" in metres, then the links "初期値に戻す" (0) and
  // "初期値として保存する" (1). Its height is kBoundaryBoxesHeight.
  static QGroupBox* makeBoundaryBoxes(QWidget* panel, const QString& caption, double top,
                                      ControlArray<QLineEdit>& boxes, ControlArray<QLabel>& defaults);

 protected:
  // The condition panel of the page with its slide button cmdSrideer(slideIndex).
  QFrame* makeConditionPanel(const QString& name, int slideIndex, double height = kPageHeight - 2 * kConditionTop);
  // Graph stack k: viewport picBase(k) at `top` right of the condition panel, content panel
  // picPanel(k), scroll bar VScroll(k) and the first graph picture of `pictures`; `graphs` is the
  // number of graphs the content panel is sized for.
  void makeGraphStack(int k, double top, ControlArray<GraphPicture>& pictures, int graphs, QFrame* slideFrame,
                      int slideButton);
};

inline constexpr double kBandLinesHeight = 2500;
inline constexpr double kBoundaryBoxesHeight = 1420;

// The colour column beside a page list: a base picture, a panel inside it and one button array
// (or two, "_前" and "_後", where the page shows two colours per profile). Member 0 of each array is
// the template and serves the first profile.
struct ColourColumn {
  int page = 0;
  QListWidget* list = nullptr;
  int rows = 10;
  QFrame* base = nullptr;
  QFrame* panel = nullptr;
  ControlArray<QPushButton>* first = nullptr;
  ControlArray<QPushButton>* second = nullptr;
};

// Builds base, panel and button templates of a colour column named after `suffix`
// ("Prof" gives picColorBase_Prof, picColorPanel_Prof) beside `list`.
ColourColumn makeColourColumn(QWidget* parent, const QString& suffix, int page, QListWidget* list, int rows,
                              Twips base, ControlArray<QPushButton>& first,
                              ControlArray<QPushButton>* second = nullptr);

}  // namespace mainwindow
