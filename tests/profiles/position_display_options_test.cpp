/*
 * Checks that profiles::getParam_表示オプション copies the window's position, unit and reversal controls
 * into graph::gAxisView as 0 or 1, and that it throws core::RunTimeError on a widget that lacks
 * those controls.
 */
#include "core/run_time_error.h"
#include "graph/graph_records.h"
#include "profile_window_fixture.h"
#include "profiles/position_display_options.h"

#include <QWidget>

namespace {

using PositionOptions = ProfileWindowTest;

TEST_F(PositionOptions, CopiesTheWindowsThreeChoicesIntoTheAxisView) {
  const struct {
    bool zeroStart, km, reversed;
    int kp, unit, reverse;
  } cases[] = {
      {false, false, false, 0, 0, 0},
      {true, true, true, 1, 1, 1},
      {false, true, false, 0, 1, 0},  // "ＫＰ" with "km": positions stay KP
  };
  for (const auto& c : cases) {
    page().optKP位置表示[c.zeroStart ? 1 : 0]->setChecked(true);
    page().optKP単位[c.km ? 1 : 0]->setChecked(true);
    page().chkX軸反転->setEnabled(true);
    page().chkX軸反転->setChecked(c.reversed);
    profiles::getParam_表示オプション(*top);
    EXPECT_EQ(graph::gAxisView.KP位置表示, c.kp);
    EXPECT_EQ(graph::gAxisView.KP単位, c.unit);
    EXPECT_EQ(graph::gAxisView.X軸反転, c.reverse);
  }
}

TEST(PositionOptionsOfAWindowWithoutThem, RaiseAndLeaveTheFailingFieldZero) {
  graph::gAxisView.KP位置表示 = 1;
  graph::gAxisView.KP単位 = 1;
  QWidget bare;
  EXPECT_THROW(profiles::getParam_表示オプション(bare), core::RunTimeError);
  // The first field is zeroed before the throw, while KP単位, preset to 1, stays 1, so the call
  // fails before it writes the unit.
  EXPECT_EQ(graph::gAxisView.KP位置表示, 0);
  EXPECT_EQ(graph::gAxisView.KP単位, 1);
}

}  // namespace
