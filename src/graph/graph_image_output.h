#pragma once
// Where the plotters and report page builders draw: on the screen picture, or into a page file (an
// SVG file standing for the enhanced metafile) that is kept as the report page or printed.
#include "graph/picture_box.h"

#include <QPointer>

#include <string>

namespace graph {

// 0 screen picture; 1 clipboard image; 2 report page file; 3 test-print page file. A page file that
// cannot be started sets 0 again (the drawing goes back to the screen), so -1 is never left set.
extern int gPrintMode;
// The picture box that frames the page file.
extern QPointer<PictureBox> gPrintPicture;
// The page file being drawn (the documented ".emf" name; the file itself has ".svg").
extern std::string gEmfFile;

// Gives gPrintPicture the user coordinates xMin..xMax by yMin..yMax (y upwards), creates the page
// file of the print mode (1 "Work-Image", 3 "Work-EMF" in the Temp folder, 2 "Veltrane/Veltrane"
// under the pictures folder), registers it and clips drawing to the rectangle. True with its device
// context in dc. When no page file can be started (or the mode names none) dc is 0, gPrintMode is
// set back to 0 and the failure is shown to the user.
bool BeginDrawEMF(int& dc, double xMin, double yMin, double xMax, double yMax, PictureBox* picture);

// Prints the page file on the system printer at the paper's size (mm). Where no printer is
// installed it offers to save the page as a PDF file instead (a question, then a save dialog), A3 as
// the report pages are drawn. Failures are shown in the print error box; a declined offer says nothing.
void printPageFileOrOfferPdf(const std::string& pageFile, double paperWidthMM, double paperHeightMM);

// Closes the page file (releasing its device context) and hands the page on by gPrintMode: 1 puts it
// on the clipboard and deletes the file, 2 keeps the file, 3 prints it on the system printer at the
// paper's size. Printing and clipboard failures are shown to the user. gPrintMode is 0 afterwards
// on every path. showMessage tells the user where the image went (modes 1 and 2).
void EndDrawEMF(int& dc, const std::string& caption, bool showMessage = false);

}  // namespace graph
