#pragma once
// Where the plotters and report page builders draw: on the screen picture, or into a page file (an
// SVG file standing for the enhanced metafile) that is kept as the report page or printed.
#include "graph/picture_box.h"

#include <QPointer>

#include <string>

namespace graph {

// 0 screen picture; 2 report page file; 3 test-print page file; -1 after a page file failed to start.
extern int gPrintMode;
// The picture box that frames the page file.
extern QPointer<PictureBox> gPrintPicture;
// The page file being drawn (the documented ".emf" name; the file itself has ".svg").
extern std::string gEmfFile;

// Gives gPrintPicture the user coordinates xMin..xMax by yMin..yMax (y upwards), creates the page
// file of the print mode, registers it and clips drawing to the rectangle. True with its device
// context in dc; false (dc 0) when it could not be started.
bool BeginDrawEMF(int& dc, double xMin, double yMin, double xMax, double yMax, PictureBox* picture);

// Closes the page file (releasing its device context) and sets gPrintMode back to 0.
void EndDrawEMF(int& dc, const std::string& caption, bool showMessage = false);

}  // namespace graph
