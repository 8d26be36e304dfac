#include "application/install_routines.h"

#include "pages/profile_page.h"

namespace application {

void installAllRoutines(mainwindow::frmTop& top) {
  pages::installProfilePage(top);
}

}  // namespace application
