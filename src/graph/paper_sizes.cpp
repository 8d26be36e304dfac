#include "graph/paper_sizes.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <utility>

namespace graph {
namespace {

struct PaperRow {
  int code;
  PaperSizeMM size;
};

constexpr PaperRow kPapers[] = {
    {267, {841, 1189}},  // A0
    {268, {594, 841}},   // A1
    {66, {420, 594}},    // A2
    {8, {297, 420}},     // A3
    {9, {210, 297}},     // A4
    {10, {210, 297}},    // A4 small
    {11, {148, 210}},    // A5
    {270, {728, 1030}},  // B1 (JIS)
    {271, {515, 728}},   // B2 (JIS)
    {269, {364, 515}},   // B3 (JIS)
    {12, {257, 364}},    // B4 (JIS)
    {13, {182, 257}},    // B5 (JIS)
};

}  // namespace

std::optional<PaperSizeMM> paperSizeOfCode(int paperCode) {
  for (const PaperRow& row : kPapers)
    if (row.code == paperCode) return row.size;
  return std::nullopt;
}

int paperCodeOf(const QPageSize& pageSize) {
  switch (pageSize.id()) {
    case QPageSize::A0:
      return 267;
    case QPageSize::A1:
      return 268;
    case QPageSize::JisB3:
      return 269;
    case QPageSize::JisB1:
      return 270;
    case QPageSize::JisB2:
      return 271;
    default:
      return pageSize.windowsId();
  }
}

QPrinter& systemPrinter() {
  // Never deleted: it must outlive every window and may still be reached while the application ends.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

void GetPaperSizeMM(double& width, double& height) {
  const QPrinter& printer = systemPrinter();
  const QPageLayout layout = printer.pageLayout();
  if (const auto size = paperSizeOfCode(paperCodeOf(layout.pageSize()))) {
    width = size->width;
    height = size->height;
  }
  if (layout.orientation() == QPageLayout::Landscape) std::swap(width, height);
}

}  // namespace graph
