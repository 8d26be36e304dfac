#pragma once
// The commands beside the Profile page list (cmdProfileEdit): add profile files, export, rename and
// remove profiles.
#include <string>

namespace mainwindow {
class frmTop;
}

namespace profiles {

// The notice of a command that is not available.
inline constexpr const char* kNotAvailable = "この機能は現在対応していません。";

// 0 "ERD追加", 1 "PMS追加" (not available), 2 "ﾌｧｲﾙ出力", 3 "リネーム", 4 "登録解除"; any other
// index shows the notice of index 1. Errors are shown in a critical box ending in
// "cmdProfileEdit_Click"; the working directory is restored on every way out.
void cmdProfileEdit_Click(mainwindow::frmTop& top, int index);

}  // namespace profiles
