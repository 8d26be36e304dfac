#include "application/install_routines.h"

#include "pages/profile_page.h"
#include "verification/verification_page.h"

namespace application {

void installAllRoutines(mainwindow::frmTop& top) {
  pages::installProfilePage(top);
  verification::installVerificationPage(top);
}

}  // namespace application
