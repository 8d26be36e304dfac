#pragma once
// Page files (SVG in place of the enhanced metafiles), their printing at the paper's size and
// their copy to the clipboard.
#include <QRectF>
#include <QSizeF>

#include <string>

namespace graph {

// Where a page of the given proportions lands on a sheet, in mm from the sheet's corner: scaled
// into the paper width and height (keeping its aspect ratio) and centred on the sheet. A paper
// width or height of 0 or less takes the sheet's own size.
QRectF pagePlacementMM(const QSizeF& page, const QSizeF& sheetMM, double paperWidthMM, double paperHeightMM);

// Prints one page file on the system printer as one page: the page is scaled to the paper width
// and height given in mm (keeping its aspect ratio) and centred on the sheet, whatever the
// printer's unprintable margins. A width or height of 0 or less takes the printer's sheet size.
// False with a user-readable reason (lines joined by "\n") when nothing could be printed.
bool printPageFile(const std::string& pageFile, double paperWidthMM, double paperHeightMM, std::string& error);

// True when the system printer prints somewhere: a printer is installed, or an output file is set.
bool systemPrinterAvailable();

// Writes one page file into a PDF file as one A3 sheet, landscape when the page is wider than high
// (the report pages are drawn for A3), the page scaled into the sheet and centred. The file is
// written whole or not at all. False with a user-readable reason when nothing could be written.
bool savePageFileAsPdf(const std::string& pageFile, const std::string& pdfFile, std::string& error);

// Puts the page file on the clipboard as SVG and as a PNG image of the page's own pixel size.
bool copyPageFileToClipboard(const std::string& pageFile, std::string& error);

}  // namespace graph
