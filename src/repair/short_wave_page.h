#pragma once
// Page 12 "S波": the short wave S of the selected profiles against its band-wise reduced form S',
// band by band with each band's reduction line, or their continuous IRI; the page's list, Go
// command, default links and pointer read-out.
namespace mainwindow {
class frmTop;
}

namespace repair {

// Computes what the page needs (octave bands, S', the study IRI) and draws the view the option
// Opt短波長 chooses; stops at the first computation that fails. Does nothing while another
// repair-study command runs (the page stays marked stale).
void ReDraw_短波長(mainwindow::frmTop& top);
void cmdGo_短波長_Click(mainwindow::frmTop& top);

// The two views: S and S' and each octave band of S with its reduced band and reduction line; or
// the continuous IRI of S and S' and of each band before and after the reduction. Each series is
// drawn with its own number of values.
void ReDraw_短波長_バンド別低減(mainwindow::frmTop& top);
void ReDraw_短波長_IRI(mainwindow::frmTop& top);

void lst短波長_Click(mainwindow::frmTop& top);
// 0 loads the reduction-line defaults into the nine boxes; 1 stores the boxes as the defaults
// (blank: unset; a line the reduction would refuse is refused with its warning).
void lbl_短波長初期値_Click(mainwindow::frmTop& top, int index);
// The data position under the pointer in pane `index`.
void pic短波長_MouseMove(mainwindow::frmTop& top, int index, double x, double y);

}  // namespace repair
