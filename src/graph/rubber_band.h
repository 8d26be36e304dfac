#pragma once
// Rubber-band picking of a rectangle on a picture box: a cross-hair follows the pointer until the
// first button release fixes one corner, a rubber rectangle with both diagonals follows it until the
// second release fixes the other, and the picked rectangle is then drawn as a red outline. The
// cross-hair and the rubber rectangle are laid over the drawing (the picture's overlay), so the
// graph underneath is never touched. Esc cancels (the caller feeds it to RubberBand_End).
#include "graph/graph_records.h"
#include "graph/status_panels.h"

#include <functional>
#include <string>

namespace graph {

class PictureBox;

// One figure of an overlay: a segment from (x1, y1) to (x2, y2), in the picture's user units.
struct typRubberPoint {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What an overlay shows: the cross-hair holds two full segments; the rubber rectangle holds the
// first corner in record 1 and the diagonal corner in record 2 (x1, y1 of each).
struct typRubberOverlay {
  int Shown = 0;  // -1 while shown
  double Count = 0;
  typRubberPoint Points[3];  // 1-based
};

struct typRubberEvent {
  int Kind = 0;  // 16 pointer moved, 14 a button released, 0 none
  double x = 0, y = 0;
};

struct typRubberCorner {
  double x = 0, y = 0;
};

// The rectangle picked last: its corners in the picture's user units, and in data coordinates
// through the frame of the graph drawn on the picture (DataValid false when no graph was drawn).
struct typRubberPick {
  bool Valid = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool DataValid = false;
  double DataX1 = 0, DataY1 = 0, DataX2 = 0, DataY2 = 0;
};

extern int gRubberMode;                    // 0 not picking, 23 picking a rectangle
extern PictureBox* gRubberPicture;         // the picture box picked on
extern const typGraphFrame* gRubberFrame;  // the frame of the graph on it (maps corners to data)
extern StatusPanels* gRubberStatusBar;     // the main window's status bar
extern typRubberEvent gRubberEvent;        // written by the caller before RubberBand_Start
extern int gRubberPhase;                   // 0 no corner fixed, 1 first corner fixed, 2 diagonal corner moving
extern typRubberCorner gRubberPoints[3];   // 1 first corner, 2 diagonal corner
extern typRubberOverlay gRubberCross;
extern typRubberOverlay gRubberBox;
extern typRubberPick gRubberPicked;

// Panel 1 carries the prompts, panel 2 the pointer position while picking (in gRubberStatusBar;
// without one the prompts go nowhere).
void RubberBand_SetPrompt(int panel, const std::string& text);

// Called with the picked rectangle (user units of the picture) when a pick finishes.
void setRubberBandPickHandler(std::function<void(const typRubberPick&)> handler);

// Processes gRubberEvent; does nothing while gRubberMode is 0.
void RubberBand_Start();
// Ends or cancels the picking and clears the overlays, the corners and the status panels.
void RubberBand_End();

void RubberBand_CrossHair(double x, double y, int show);
void RubberBand_DrawBox(double x1, double y1, double x2, double y2, int show);
void RubberBand_Finish();

}  // namespace graph
