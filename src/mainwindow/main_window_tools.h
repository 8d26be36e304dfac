#pragma once
// The main window's tools: parameter boxes and list keys, the calculation-conditions and octave
// graph-scale dialogs and rubber-band picking on the Profile graph.

namespace mainwindow {

class frmTop;

// Connects the tools to the window's controls; called once when the window is built.
void installTools(frmTop& top);

// Each tool's own part of installTools.
void installParameterBoxes(frmTop& top);
void installCalcConditions(frmTop& top);
void installOctaveGraphScale(frmTop& top);
void installRubberBand(frmTop& top);

// The Profile page's "RubberBand" command: starts picking a rectangle on the profile graph.
void cmtRubberTest_Click(frmTop& top);

}  // namespace mainwindow
