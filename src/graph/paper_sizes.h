#pragma once
// Paper sizes of the printer by its paper-size code, and the program's printer.
// Codes follow the Windows printer numbering (8 A3, 9 A4, ...); 267 to 271 are the driver codes
// of the large sheets (A0, A1, B3, B1, B2), which Qt knows only by its page-size ids.
#include <optional>

class QPageSize;
class QPrinter;

namespace graph {

struct PaperSizeMM {
  double width = 0;   // portrait width, mm
  double height = 0;  // portrait height, mm
};

// The portrait size of a paper code, or nothing for a code outside the table.
std::optional<PaperSizeMM> paperSizeOfCode(int paperCode);

// The paper code of a page size: the Windows code Qt knows, or the driver code of the large sheets.
int paperCodeOf(const QPageSize& pageSize);

// The system printer (the old runtime's Printer object). Created on first use; the application
// and tests configure it (printer name, PDF output, paper, orientation) through this reference.
QPrinter& systemPrinter();

// Width and height in mm of the paper set on the system printer, in its current orientation.
// A paper code outside the table leaves both outputs as the caller had them.
void GetPaperSizeMM(double& width, double& height);

}  // namespace graph
