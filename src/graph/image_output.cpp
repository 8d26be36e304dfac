/*
 * Turns a page file (an SVG picture) into output: a PDF sheet written to disk, a page on the
 * system printer, or clipboard data. Each route loads the file with an SVG renderer, puts a
 * user-readable reason into the error string and returns false when it cannot go on, and otherwise
 * renders into a painter over the rectangle that pagePlacementMM works out. That rectangle is in
 * millimetres and is turned into device pixels with the target's resolution divided by 25.4. The
 * printer routes share systemPrinter, whose name, paper and orientation the caller sets
 * beforehand.
 */
#include "graph/image_output.h"

#include "core/file_paths.h"
#include "core/run_time_error.h"
#include "graph/paper_sizes.h"
#include "platform/text_file.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgRenderer>

#include <algorithm>

namespace graph {
namespace {

// The message for a page file that is missing or not valid SVG, shared by all three routes, with
// the file name on its own line.
std::string notReadable(const std::string& pageFile) {
  return "ページファイルを読み込めませんでした。\nファイル名：" + pageFile + "\n\n確認してください。";
}

// A printer that prints nowhere: no printer installed (Qt then falls back to PDF output without a
// file) or a native printer without a name.
bool hasNoTarget(const QPrinter& printer) {
  // In PDF mode the printer has a target only when an output file name is set.
  if (printer.outputFormat() == QPrinter::PdfFormat) return printer.outputFileName().isEmpty();
  // A native printer counts as targetless only when it has no name and no printer is installed at
  // all.
  return printer.printerName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty();
}

}  // namespace

// Worked example: a 400 × 300 view box on a 420 × 297 mm sheet with paper 0 × 0 takes the sheet as
// paper; scale = min(1.05, 0.99) = 0.99, giving 396 × 297 mm placed at (12, 0).
QRectF pagePlacementMM(const QSizeF& page, const QSizeF& sheetMM, double paperWidthMM, double paperHeightMM) {
  if (paperWidthMM <= 0 || paperHeightMM <= 0) {
    paperWidthMM = sheetMM.width();
    paperHeightMM = sheetMM.height();
  }
  QSizeF size(paperWidthMM, paperHeightMM);
  // A page without a usable size fills the whole paper rectangle, and its aspect ratio is not
  // kept.
  if (page.width() > 0 && page.height() > 0) {
    const double scale = std::min(paperWidthMM / page.width(), paperHeightMM / page.height());
    size = QSizeF(page.width() * scale, page.height() * scale);
  }
  // Centred on the sheet, not on the paper: paper larger than the sheet gives negative offsets.
  return QRectF((sheetMM.width() - size.width()) / 2, (sheetMM.height() - size.height()) / 2, size.width(),
                size.height());
}

bool systemPrinterAvailable() { return !hasNoTarget(systemPrinter()); }

bool savePageFileAsPdf(const std::string& pageFile, const std::string& pdfFile, std::string& error) {
  QSvgRenderer renderer(QString::fromStdString(pageFile));
  if (!QFile::exists(QString::fromStdString(pageFile)) || !renderer.isValid()) {
    error = notReadable(pageFile);
    return false;
  }
  const QSizeF page = renderer.viewBoxF().size();
  const bool landscape = page.width() > page.height();
  // The PDF is built in memory first, so the file on disk is written only once the whole document
  // exists.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A3));
    writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Zero margins put the painter's origin at the sheet's corner, which is the point
    // pagePlacementMM measures from.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const QSizeF sheetMM = writer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // The paper passed is the sheet itself, so the page is fitted to the whole A3 sheet.
    const QRectF placement = pagePlacementMM(page, sheetMM, sheetMM.width(), sheetMM.height());
    QPainter painter;
    if (!painter.begin(&writer)) {
      error = "PDFファイルを作成できませんでした。\nファイル名：" + pdfFile + "\n\n確認してください。";
      return false;
    }
    const double pixelsPerMM = writer.resolution() / 25.4;
    renderer.render(&painter, QRectF(placement.topLeft() * pixelsPerMM, placement.size() * pixelsPerMM));
    // Ending the painter finishes the PDF document; the enclosing scope releases the writer and
    // buffer before the bytes are saved.
    painter.end();
  }
  // Per the header the file is written whole or not at all; a failure's reason is turned into text
  // for the message.
  if (const platform::WriteResult written =
          platform::writeWholeFileAtomic(core::nativePath(pdfFile), bytes.toStdString());
      !written) {
    error = "PDFファイルを保存できませんでした。（" + core::writeErrorReason(written.error) + "）\nファイル名：" +
            pdfFile + "\n\n確認してください。";
    return false;
  }
  return true;
}

bool printPageFile(const std::string& pageFile, double paperWidthMM, double paperHeightMM, std::string& error) {
  QSvgRenderer renderer(QString::fromStdString(pageFile));
  if (!QFile::exists(QString::fromStdString(pageFile)) || !renderer.isValid()) {
    error = notReadable(pageFile);
    return false;
  }
  QPrinter& printer = systemPrinter();
  if (hasNoTarget(printer)) {
    error = "プリンターが見つかりませんでした。\n\n確認してください。";
    return false;
  }
  printer.setFullPage(true);  // painter origin at the sheet's corner, not at the printable area
  // Computed after setFullPage, so the full-sheet rectangle matches the painter's coordinate
  // origin.
  const QRectF placement =
      pagePlacementMM(renderer.viewBoxF().size(), printer.pageLayout().fullRect(QPageLayout::Millimeter).size(),
                      paperWidthMM, paperHeightMM);
  QPainter painter;
  if (!painter.begin(&printer)) {
    error = "プリンターに出力できませんでした。\n\n確認してください。";
    return false;
  }
  const double pixelsPerMM = printer.resolution() / 25.4;
  renderer.render(&painter, QRectF(placement.topLeft() * pixelsPerMM, placement.size() * pixelsPerMM));
  // Ending the painter completes the job, so a failure here is reported apart from a failed start.
  if (!painter.end()) {
    error = "印刷を完了できませんでした。\n\n確認してください。";
    return false;
  }
  return true;
}

bool copyPageFileToClipboard(const std::string& pageFile, std::string& error) {
  QFile file(QString::fromStdString(pageFile));
  if (!file.open(QIODevice::ReadOnly)) {
    error = notReadable(pageFile);
    return false;
  }
  // The SVG bytes are read once and serve both the rendering and the clipboard's SVG data.
  const QByteArray svg = file.readAll();
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) {
    error = notReadable(pageFile);
    return false;
  }
  // The page's own pixels: its view box (the picture's size when the page was drawn).
  QSize size = renderer.viewBoxF().size().toSize();
  if (size.isEmpty()) size = renderer.defaultSize();
  // Last fallback when neither the view box nor the default size has any area.
  if (size.isEmpty()) size = QSize(800, 600);
  QImage image(size, QImage::Format_ARGB32);
  // White under the render: a new ARGB image is not initialised, and the page may leave areas
  // transparent.
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  // The clipboard takes ownership of the MIME data through setMimeData.
  auto* data = new QMimeData;
  data->setData("image/svg+xml", svg);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  data->setData("image/png", png);
  // SVG, PNG bytes and a native image are all offered, so a receiving program can pick whichever
  // form it reads.
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

}  // namespace graph
