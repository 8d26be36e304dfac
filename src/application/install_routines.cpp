#include "application/install_routines.h"

#include "pages/profile_page.h"
#include "profiles/profile_tools.h"

namespace application {

void installAllRoutines(mainwindow::frmTop& top) {
  pages::installProfilePage(top);
  profiles::installProfileTools(top);
}

}  // namespace application
