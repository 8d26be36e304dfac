/*
 * Reads a window's position display options into graph::gAxisView by control name, resetting each
 * field to 0 before reading its control.
 */
#include "profiles/position_display_options.h"

#include "core/run_time_error.h"
#include "graph/graph_records.h"

#include <QAbstractButton>
#include <QWidget>

namespace profiles {
namespace {

bool checked(const QWidget& window, const char* name) {
  const auto* control = window.findChild<const QAbstractButton*>(QString::fromUtf8(name));
  // A missing control raises an error instead of counting as unchecked.
  if (!control)
    core::raise(core::ErrorNumber::ApplicationDefined, std::string("コントロールが見つかりません。") + name);
  return control->isChecked();
}

}  // namespace

void getParam_表示オプション(const QWidget& window) {
  graph::gAxisView.KP位置表示 = 0;
  if (checked(window, "optKP位置表示(1)")) graph::gAxisView.KP位置表示 = 1;
  graph::gAxisView.KP単位 = 0;
  if (checked(window, "optKP単位(1)")) graph::gAxisView.KP単位 = 1;
  graph::gAxisView.X軸反転 = 0;
  if (checked(window, "chkX軸反転")) graph::gAxisView.X軸反転 = 1;
}

}  // namespace profiles
