#include "reports/sheets/pre_repair_sheet.h"

#include "analysis/continuous_iri.h"
#include "analysis/iri_test_support.h"
#include "analysis/octave_decomposition.h"
#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/paper_sizes.h"
#include "reports/printing/report_commands.h"
#include "sheet_window_fixture.h"
#include "support/external_programs.h"
#include "support/file_size_limit.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

using reports_testing::dark;
using reports_testing::pixelsWhere;

// Decomposes the registered profile into its octave bands and computes its 10 m continuous IRI
// with the reference quarter car, as the computation drivers leave them.
void computeResults(core::typProfile& profile) {
  core::typProfileAnalysis& a = profile.Analysis;
  int dumps = 0;
  ASSERT_TRUE(analysis::Cal_プロファイル分解_単体処理(0, dumps, 1, a.PointCount, a.FFTLength, a.FFTLength2, a.BandGains,
                                                      a.Profile, a.OctaveBands));
  for (int b = 1; b <= 9; ++b) a.OctaveBands[static_cast<size_t>(b)].Valid = true;
  analysis::CalcIRI10mContinuous(a, iri_test::referenceParams(), false);
}

// The PDF's first page as a PNG at the resolution, through the system's PDF rasteriser.
QImage rasterise(const std::string& pdf, int dpi) {
  const std::string prefix = pdf + "-page";
  QProcess run;
  run.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
             QString::fromStdString(pdf), QString::fromStdString(prefix)});
  EXPECT_TRUE(run.waitForFinished(60000)) << "pdftoppm did not finish";
  EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The share of cells (cell x cell pixels) that hold ink in one image but not in the other. Two
// rasterisers draw thin lines and glyphs with different weights, so the pages are compared by
// where they carry drawing, not pixel by pixel.
double inkMismatch(const QImage& a, const QImage& b, int cell) {
  const auto inked = [cell](const QImage& image, int cx, int cy) {
    for (int y = cy * cell; y < std::min(image.height(), (cy + 1) * cell); ++y)
      for (int x = cx * cell; x < std::min(image.width(), (cx + 1) * cell); ++x)
        if (qGray(image.pixel(x, y)) < 250) return true;
    return false;
  };
  int cells = 0, differing = 0;
  for (int cy = 0; cy * cell < a.height(); ++cy)
    for (int cx = 0; cx * cell < a.width(); ++cx, ++cells)
      if (inked(a, cx, cy) != inked(b, cx, cy)) ++differing;
  return static_cast<double>(differing) / cells;
}

class PreRepairSheetPrint : public SheetWindowTest {
 protected:
  void TearDown() override {
    graph::systemPrinter().setOutputFileName({});
    SheetWindowTest::TearDown();
  }
  // Two public profiles with their results, chosen on the band-wise page, and the sheet's settings;
  // the sheet built into its page file as the preview builds it.
  void buildSheetOfTwoPublicProfiles() {
    ASSERT_TRUE(add({profileFile("basic_left.erd"), profileFile("profile_1.erd")}, false));
    for (int k = 1; k <= 2; ++k) computeResults(project().Profiles[static_cast<size_t>(k)]);
    select({0, 1});
    setLine(3, "1.0");
    setLine(5, "0.3");
    setLine(7, "0.1");
    core::gPrintOption.HeaderText[1] = "補修前路面図 試験";
    core::gPrintOption.OctaveBackColor[5] = core::RGB(230, 240, 255);
    graph::gPrintMode = 2;
    reports::Print_印刷パターン_v01(*top, top->page9->picPrint, top->picTemp, project());
    ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  }
  // The PDF's one page is an A3 landscape sheet that carries the page file's drawing.
  void expectTheSheetOf(const std::string& pdf, const std::string& pageSvg, const std::string& name);
};

void PreRepairSheetPrint::expectTheSheetOf(const std::string& pdf, const std::string& pageSvg,
                                           const std::string& name) {
  const int dpi = 50;
  const QImage printed = rasterise(pdf, dpi);
  ASSERT_FALSE(printed.isNull());
  EXPECT_NEAR(printed.width(), 420 / 25.4 * dpi, 2);
  EXPECT_NEAR(printed.height(), 297 / 25.4 * dpi, 2);
  const QImage page = reports_testing::renderPage(pageSvg, printed.width(), printed.height());
  reports_testing::keepImage(page, name + "_page_file.png");
  reports_testing::keepImage(printed, name + "_pdf.png");

  const auto mm = [&](double x, double y) {
    return QPoint(static_cast<int>(x * dpi / 25.4), static_cast<int>((297 - y) * dpi / 25.4));
  };
  for (const QImage* image : {&page, &printed}) {
    // Not blank, and each graph area of the IRI, profile and nine octave panels holds drawing.
    EXPECT_GT(testing_support::nonWhitePixels(*image), image->width() * image->height() / 20);
    for (int row = 0; row <= 10; ++row) {
      const double bottom = 26 + 18.5 * row;
      const QPoint a = mm(30, bottom + 14), b = mm(396, bottom + 1);
      EXPECT_GT(pixelsWhere(*image, a.x(), a.y(), b.x(), b.y(),
                            [](const QColor& c) { return c != QColor(Qt::white) && c.saturation() > 60; }),
                100)
          << "row " << row;
    }
    const QPoint strip = mm(404, 270);
    EXPECT_EQ(pixelsWhere(*image, strip.x() + 1, strip.y(), image->width() - 1, image->height() - 1, dark), 0);
  }
  // About 4 % of the 2 mm cells differ by line weight alone; a page off by 1.5 mm differs in 15 %.
  EXPECT_LT(inkMismatch(page, printed, 4), 0.07);
}

TEST_F(PreRepairSheetPrint, TwoPublicProfilesPrintedToPdfLookLikeThePageFile) {
  ASSERT_TRUE(testing_support::programInstalled("pdftoppm", "poppler-utils"));
  buildSheetOfTwoPublicProfiles();
  const std::string pdf = files.file("sheet.pdf");
  QPrinter& printer = graph::systemPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A3));
  printer.setPageOrientation(QPageLayout::Landscape);
  graph::gPrintMode = 3;
  reports::Print_印刷パターン_v01(*top, top->page9->picPrint, top->picTemp, project());
  ASSERT_EQ(messages.count(), 0u) << messages.last().text;
  EXPECT_EQ(graph::gPrintMode, 0);
  expectTheSheetOf(pdf, pageFile(), "pre_repair_sheet");
}

TEST_F(PreRepairSheetPrint, WithoutAPrinterThePrintCommandSavesTheSheetAsAnA3Pdf) {
  ASSERT_TRUE(testing_support::programInstalled("pdftoppm", "poppler-utils"));
  buildSheetOfTwoPublicProfiles();
  const std::string previewed = graph::pageFilePath(reports::numberedPageFile(1));
  std::filesystem::rename(pageFile(), previewed);
  // No printer installed: Qt falls back to PDF output without a file, and the paper is A4.
  QPrinter& printer = graph::systemPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName({});
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);

  // Declined: nothing is written.
  messages.answer(platform::Answer::No);
  reports::cmdPrintOut_Click(*top);
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text,
            "プリンターが見つかりませんでした。\n\n印刷の代わりに、PDFファイル（A3）に保存しますか？");
  EXPECT_EQ(messages.last().buttons, platform::Buttons::YesNo);
  EXPECT_TRUE(messages.fileDialogs().empty());

  // Accepted: the chosen file (the extension added) holds the sheet, and the user is told where.
  messages.clear();
  messages.answer(platform::Answer::Yes);
  messages.chooseFiles({files.file("sheet")});
  reports::cmdPrintOut_Click(*top);
  ASSERT_EQ(messages.fileDialogs().size(), 1u);
  EXPECT_EQ(messages.fileDialogs()[0].kind, platform::FileDialogRequest::Kind::Save);
  EXPECT_EQ(messages.fileDialogs()[0].filter, "PDFファイル (*.pdf)|*.pdf");
  const std::string pdf = files.file("sheet.pdf");
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.last().text, "PDFファイルに保存しました。\n\n保存先：" + pdf);
  EXPECT_FALSE(std::filesystem::exists(pictures.path() + "/Veltrane/Printer.svg"));
  expectTheSheetOf(pdf, previewed, "pre_repair_sheet_saved");
}

// Without a printer, a PDF the disk cannot take (a file-size limit, set while the question is open,
// standing in for a full disk) is named with the system's reason, and no file is left.
TEST_F(PreRepairSheetPrint, APdfTheDiskCannotTakeIsNamedWithTheReason) {
  buildSheetOfTwoPublicProfiles();
  std::filesystem::rename(pageFile(), graph::pageFilePath(reports::numberedPageFile(1)));
  QPrinter& printer = graph::systemPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName({});

  std::optional<testing_support::FileSizeLimit> fullDisk;
  messages.answer(platform::Answer::Yes, [&] { fullDisk.emplace(1024); });
  const std::string pdf = files.file("sheet.pdf");
  messages.chooseFiles({pdf});
  reports::cmdPrintOut_Click(*top);
  fullDisk.reset();
  ASSERT_EQ(messages.count(), 2u);
  EXPECT_EQ(messages.last().title, "印刷エラー");
  EXPECT_EQ(messages.last().text,
            "PDFファイルを保存できませんでした。（Write error: " + std::string(std::strerror(EFBIG)) +
                "）\nファイル名：" + pdf + "\n\n確認してください。");
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
