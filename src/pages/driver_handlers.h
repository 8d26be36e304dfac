#pragma once
// Connects the Filter and PSD pages' controls that start the computation drivers or change their
// options.

namespace mainwindow {
class frmTop;
}

namespace pages {

void installDriverHandlers(mainwindow::frmTop& top);

}  // namespace pages
