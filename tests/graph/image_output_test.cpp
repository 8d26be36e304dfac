/*
 * Checks how graphs become paper and files. It covers the paper-size table and the mapping from Qt
 * page sizes, reading the printer's paper in millimetres, printing and saving an SVG page file as
 * PDF, copying a page to the clipboard, and the BeginDrawEMF/EndDrawEMF pair under each
 * gPrintMode. The shared system printer is pointed at a PDF file in a temporary folder, and the
 * printed output is checked by reading that file's page count and MediaBox with regular
 * expressions. The PageOutput fixture redirects the temporary path, keeps a 420 x 297 picture for
 * the page and records message boxes; its TearDown restores the path and resets the print globals.
 */
#include "graph/image_output.h"
#include "graph/paper_sizes.h"

#include "core/app_globals.h"
#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/shapes.h"
#include "graph_fixtures.h"
#include "support/file_size_limit.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

using testing_support::TempFolder;

// A 420 x 297 page with a black frame and a red diagonal, as a report page would be.
std::string writeTestPage(const std::string& path) {
  // The page is 420 x 297 user units, matching the A3 landscape millimetres used by the print
  // tests. Callers use the returned string as the page file's path.
  return testing_support::writeFile(
      path,
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"420\" height=\"297\" viewBox=\"0 0 420 297\">"
      "<rect x=\"0\" y=\"0\" width=\"420\" height=\"297\" fill=\"white\" stroke=\"black\"/>"
      "<line x1=\"0\" y1=\"297\" x2=\"420\" y2=\"0\" stroke=\"red\" stroke-width=\"4\"/></svg>");
}

// The printer is one object shared by every test, so each call sets all four properties rather
// than relying on earlier ones. An empty file name gives the PDF output with no file that Qt falls
// back to when no printer exists.
void usePdfPrinter(const std::string& pdf, QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
  QPrinter& printer = graph::systemPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(size));
  printer.setPageOrientation(orientation);
}

struct PdfPages {
  int count = 0;
  double width = 0, height = 0;  // of the first page, points
};

PdfPages readPdfPages(const std::string& pdf) {
  // Latin-1 turns each byte into one character, so binary streams in the PDF cannot break the text
  // search.
  const QString text = QString::fromLatin1(QByteArray::fromStdString(testing_support::readFile(pdf)));
  PdfPages pages;
  // Matches "/Type /Page" followed by any character except "s", which counts page objects and
  // skips the "/Pages" tree node.
  pages.count = static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page[^s]")));
  // Only the first MediaBox with origin 0 0 is read. If none matches, width and height stay 0.
  const auto box = QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)").match(text);
  if (box.hasMatch()) {
    pages.width = box.captured(1).toDouble();
    pages.height = box.captured(2).toDouble();
  }
  return pages;
}

// 72 points per inch divided by 25.4 mm per inch: A3's 420 mm comes to about 1190.6 points.
constexpr double kPointsPerMM = 72.0 / 25.4;

TEST(PaperSizes, CodesOfTheTableAndOthers) {
  struct Row {
    int code;
    double width, height;
  };
  // Sizes are width and height in portrait millimetres. Codes 9 and 10 both give 210 x 297.
  const Row rows[] = {{267, 841, 1189}, {268, 594, 841}, {66, 420, 594}, {8, 297, 420},
                      {9, 210, 297},    {10, 210, 297},  {11, 148, 210}, {270, 728, 1030},
                      {271, 515, 728},  {269, 364, 515}, {12, 257, 364}, {13, 182, 257}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const auto size = graph::paperSizeOfCode(r.code);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, r.width);
    EXPECT_EQ(size->height, r.height);
  }
  for (int other : {0, 1, 7, 14, 256, 266, 272}) EXPECT_FALSE(graph::paperSizeOfCode(other).has_value()) << other;
}

TEST(PaperSizes, QtPageSizesMapToPrinterCodes) {
  struct Row {
    QPageSize::PageSizeId id;
    int code;
  };
  const Row rows[] = {{QPageSize::A0, 267},    {QPageSize::A1, 268},   {QPageSize::A2, 66},     {QPageSize::A3, 8},
                      {QPageSize::A4, 9},      {QPageSize::A5, 11},    {QPageSize::JisB1, 270}, {QPageSize::JisB2, 271},
                      {QPageSize::JisB3, 269}, {QPageSize::JisB4, 12}, {QPageSize::JisB5, 13},  {QPageSize::Letter, 1}};
  for (const Row& r : rows)
    EXPECT_EQ(graph::paperCodeOf(QPageSize(r.id)), r.code) << QPageSize(r.id).name().toStdString();
}

TEST(PaperSizes, PrinterPaperInItsOrientation) {
  struct Row {
    QPageSize::PageSizeId id;
    QPageLayout::Orientation orientation;
    double width, height;
  };
  // Landscape swaps the two sizes: A4 landscape is 297 wide and 210 high.
  const Row rows[] = {{QPageSize::A4, QPageLayout::Landscape, 297, 210},
                      {QPageSize::A3, QPageLayout::Portrait, 297, 420},
                      {QPageSize::A0, QPageLayout::Landscape, 1189, 841},
                      {QPageSize::JisB4, QPageLayout::Portrait, 257, 364}};
  TempFolder folder;
  for (const Row& r : rows) {
    // The same file name is reused for every row. Nothing is printed; only the printer's page
    // setup is read.
    usePdfPrinter(folder.file("x.pdf"), r.id, r.orientation);
    double width = 0, height = 0;
    graph::GetPaperSizeMM(width, height);
    EXPECT_EQ(width, r.width);
    EXPECT_EQ(height, r.height);
  }
}

TEST(PaperSizes, CodeOutsideTheTableLeavesTheOutputs) {
  TempFolder folder;
  usePdfPrinter(folder.file("x.pdf"), QPageSize::Letter, QPageLayout::Portrait);
  // Non-zero starting values show that a paper code outside the table writes neither output.
  double width = 12, height = 34;
  graph::GetPaperSizeMM(width, height);
  EXPECT_EQ(width, 12);
  EXPECT_EQ(height, 34);
}

TEST(PagePrinting, OnePageOfThePaperSize) {
  TempFolder folder;
  const std::string page = writeTestPage(folder.file("page.svg"));
  const std::string pdf = folder.file("print.pdf");
  usePdfPrinter(pdf, QPageSize::A3, QPageLayout::Landscape);
  std::string error;
  // Asking for 420 x 297 mm should give a PDF page of about 1190.6 x 841.9 points.
  ASSERT_TRUE(graph::printPageFile(page, 420, 297, error)) << error;
  const PdfPages pages = readPdfPages(pdf);
  EXPECT_EQ(pages.count, 1);
  EXPECT_NEAR(pages.width, 420 * kPointsPerMM, 1.0);
  EXPECT_NEAR(pages.height, 297 * kPointsPerMM, 1.0);
}

TEST(PagePrinting, NoPaperSizeTakesThePrintersSheet) {
  TempFolder folder;
  const std::string page = writeTestPage(folder.file("page.svg"));
  const std::string pdf = folder.file("letter.pdf");
  usePdfPrinter(pdf, QPageSize::Letter, QPageLayout::Portrait);
  std::string error;
  // A paper size of 0 x 0 keeps the printer's own Letter sheet, 612 x 792 points.
  ASSERT_TRUE(graph::printPageFile(page, 0, 0, error)) << error;
  const PdfPages pages = readPdfPages(pdf);
  EXPECT_EQ(pages.count, 1);
  EXPECT_NEAR(pages.width, 612, 1.0);
  EXPECT_NEAR(pages.height, 792, 1.0);
}

TEST(PagePrinting, PageKeepsItsAspectRatioCentredOnTheSheet) {
  struct Row {
    QSizeF page, sheet;
    double paperWidth, paperHeight;
    QRectF want;
  };
  const Row rows[] = {
      // The A3 report page on A3 landscape covers the sheet.
      {{420, 297}, {420, 297}, 420, 297, {0, 0, 420, 297}},
      // A square graph on A4 portrait: as wide as the paper, centred vertically.
      {{100, 100}, {210, 297}, 210, 297, {0, 43.5, 210, 210}},
      // A landscape page on a portrait sheet is not stretched.
      {{420, 297}, {210, 297}, 210, 297, {0, 74.25, 210, 148.5}},
      // No paper size: the sheet's own.
      {{100, 50}, {216, 279}, 0, 0, {0, 85.5, 216, 108}},
      // Paper smaller than the sheet (a table size on a larger sheet) stays centred.
      {{100, 100}, {300, 300}, 200, 100, {100, 100, 100, 100}},
  };
  for (const Row& r : rows) {
    // The page is scaled by the smaller of the paper-to-page ratios and centred. For the 100 x 100
    // page on 210 x 297 paper the scale is 2.1, giving 210 x 210 at y = (297 - 210) / 2 = 43.5. In
    // the last row, 200 x 100 paper gives scale 1, and the 100 x 100 result is centred on the 300
    // x 300 sheet at (100, 100).
    const QRectF got = graph::pagePlacementMM(r.page, r.sheet, r.paperWidth, r.paperHeight);
    EXPECT_NEAR(got.x(), r.want.x(), 1e-9);
    EXPECT_NEAR(got.y(), r.want.y(), 1e-9);
    EXPECT_NEAR(got.width(), r.want.width(), 1e-9);
    EXPECT_NEAR(got.height(), r.want.height(), 1e-9);
  }
}

TEST(PagePrinting, FailuresAreReported) {
  TempFolder folder;
  std::string error;
  usePdfPrinter(folder.file("x.pdf"), QPageSize::A4, QPageLayout::Portrait);
  // A missing file fails, and the error holds both the read-failure message and the path.
  EXPECT_FALSE(graph::printPageFile(folder.file("missing.svg"), 210, 297, error));
  EXPECT_NE(error.find("ページファイルを読み込めませんでした。"), std::string::npos);
  EXPECT_NE(error.find(folder.file("missing.svg")), std::string::npos);

  const std::string broken = testing_support::writeFile(folder.file("broken.svg"), "not a picture");
  // Text that is not SVG also fails to load.
  EXPECT_FALSE(graph::printPageFile(broken, 210, 297, error));

  // Without a printer Qt falls back to PDF output with no file.
  const std::string page = writeTestPage(folder.file("page.svg"));
  usePdfPrinter("", QPageSize::A4, QPageLayout::Portrait);
  EXPECT_FALSE(graph::printPageFile(page, 210, 297, error));
  EXPECT_EQ(error, "プリンターが見つかりませんでした。\n\n確認してください。");
}

TEST(Clipboard, HoldsThePageAsSvgAndImage) {
  TempFolder folder;
  const std::string page = writeTestPage(folder.file("page.svg"));
  // Cleared first so the checks cannot pass on clipboard contents left by an earlier test.
  QGuiApplication::clipboard()->clear();
  std::string error;
  ASSERT_TRUE(graph::copyPageFileToClipboard(page, error)) << error;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // The SVG MIME data is the page file's bytes, unchanged.
  EXPECT_EQ(data->data("image/svg+xml").toStdString(), testing_support::readFile(page));
  const QImage image = QGuiApplication::clipboard()->image();
  // The rendered image takes the SVG's own 420 x 297 size, one pixel per user unit.
  ASSERT_EQ(image.size(), QSize(420, 297));
  // The red diagonal crosses the centre of the page.
  const QColor centre = image.pixelColor(210, 148);
  EXPECT_GT(centre.red(), 200);
  EXPECT_LT(centre.green(), 80);
  // A missing page file makes the copy return false.
  EXPECT_FALSE(graph::copyPageFileToClipboard(folder.file("missing.svg"), error));
}

// Page files: the report page, the test print and the clipboard image, drawn through the drawing layer.
class PageOutput : public graph_testing::GraphTest {
 protected:
  // The base SetUp runs first, so the graph globals are reset before this fixture changes the
  // temporary path and the printer.
  void SetUp() override {
    GraphTest::SetUp();
    // The work files are looked for under gTempPath, so it is moved into this test's folder and
    // restored in TearDown.
    savedTemp_ = core::gTempPath;
    core::gTempPath = temp_.path();
    page_ = graph_testing::picture(420, 297);
    pdf_ = temp_.file("printed.pdf");
    // A3 landscape, so a test print's paper matches the 420 x 297 page.
    usePdfPrinter(pdf_, QPageSize::A3, QPageLayout::Landscape);
  }
  // The mode and print picture are reset even when a failed ASSERT stops a test before EndDrawEMF.
  void TearDown() override {
    core::gTempPath = savedTemp_;
    graph::gPrintMode = 0;
    graph::gPrintPicture = nullptr;
  }
  // A report page: white, with a red diagonal from the bottom left to the top right.
  void drawPage(int& dc) {
    graph::gPrintPicture = page_.get();
    // An ASSERT inside this void helper only returns from drawPage; the calling test carries on,
    // so its later expectations fail instead.
    ASSERT_TRUE(graph::BeginDrawEMF(dc, 0, 0, 420, 297, page_.get()));
    ASSERT_NE(dc, 0);
    // Fills the whole page white, then draws from user (0, 0), the bottom left, to (420, 297), in
    // the red that the clipboard test later finds at the centre.
    graph::flBox(dc, 0, 0, 420, 297, 0, 1, 0xFFFFFF, 0xFFFFFF);
    graph::drLine(dc, 0, 0, 420, 297, 0, 3, 0x0000FF);
  }

  testing_support::TempFolder temp_;
  std::string savedTemp_;
  std::unique_ptr<graph::PictureBox> page_;
  std::string pdf_;
  // Captures message boxes instead of showing them. The tests queue answers and file choices on
  // it.
  testing_support::MessageRecorder messages_;
};

TEST_F(PageOutput, TestPrintPrintsOnePageAtThePapersSizeAndKeepsTheWorkFile) {
  // An old work file is written first to show that the test print replaces it.
  const std::string work = temp_.file("Work-EMF.svg");
  testing_support::writeFile(work, "an old work file");
  graph::gPrintMode = 3;
  int dc = 0;
  drawPage(dc);
  // The page's user coordinates: (0, 0) at the bottom left, (420, 297) at the top right.
  EXPECT_EQ(page_->toPixelX(0), 0);
  EXPECT_EQ(page_->toPixelY(0), 297);
  EXPECT_EQ(page_->toPixelX(420), 420);
  EXPECT_EQ(page_->toPixelY(297), 0);
  // In mode 3, gEmfFile carries the .emf name, while the file actually written beside it is
  // Work-EMF.svg.
  EXPECT_EQ(graph::gEmfFile, temp_.path() + "/Work-EMF.emf");
  // Ending finishes and prints the page and resets the mode. A gDCCount of 0 shows the device
  // context was released.
  graph::EndDrawEMF(dc, "プロファイル分割図");
  EXPECT_EQ(graph::gPrintMode, 0);
  EXPECT_EQ(graph::gDCCount, 0);
  EXPECT_EQ(messages_.count(), 0u);
  const PdfPages pages = readPdfPages(pdf_);
  EXPECT_EQ(pages.count, 1);
  EXPECT_NEAR(pages.width, 420 * kPointsPerMM, 1.0);
  EXPECT_NEAR(pages.height, 297 * kPointsPerMM, 1.0);
  // The work file was replaced by the page and stays; the page picture shows it.
  EXPECT_NE(testing_support::readFile(work).find("<svg"), std::string::npos);
  EXPECT_TRUE(page_->HasPicture());
}

TEST_F(PageOutput, ReportPageStaysInItsFileAndNothingIsPrinted) {
  graph::gPrintMode = 2;
  int dc = 0;
  drawPage(dc);
  graph::EndDrawEMF(dc, "IRI図", true);
  EXPECT_EQ(graph::gPrintMode, 0);
  EXPECT_TRUE(std::filesystem::exists(pageFile()));
  EXPECT_FALSE(std::filesystem::exists(pdf_));
  ASSERT_EQ(messages_.count(), 1u);
  // The message ends with the full path of the page file.
  EXPECT_EQ(messages_.last().text, "生成した画像を下記のフォルダーにコピーしました。\n\n" + pageFile());
}

// A page that cannot be written whole is reported with its file and the system's reason, and
// neither left half written nor announced as saved.
TEST_F(PageOutput, APageFileThatCannotBeWrittenIsReportedWithTheReason) {
  graph::gPrintMode = 2;
  int dc = 0;
  drawPage(dc);
  {
    // Limits writes to 100 bytes, which makes the page write fail with EFBIG. The limit's scope
    // closes before the checks so that later file access works.
    testing_support::FileSizeLimit fullDisk(100);
    graph::EndDrawEMF(dc, "IRI図", true);
  }
  // No partly written page file is left behind.
  EXPECT_FALSE(std::filesystem::exists(pageFile()));
  ASSERT_EQ(messages_.count(), 1u);
  EXPECT_EQ(messages_.last().text, "ERROR : ページファイルを作成できませんでした。（Write error: " +
                                       std::string(std::strerror(EFBIG)) + "）\nファイル名：" + pageFile());
}

TEST_F(PageOutput, ClipboardImageHoldsTheGraphAndItsFileIsDeleted) {
  QGuiApplication::clipboard()->clear();
  // Mode 1 sends the page to the clipboard.
  graph::gPrintMode = 1;
  int dc = 0;
  drawPage(dc);
  graph::EndDrawEMF(dc, "共通波形図", true);
  EXPECT_EQ(graph::gPrintMode, 0);
  // The work image file in the temporary folder is removed once it has been copied.
  EXPECT_FALSE(std::filesystem::exists(temp_.file("Work-Image.svg")));
  const QImage image = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(420, 297));
  EXPECT_GT(image.pixelColor(210, 148).red(), 200);  // the diagonal
  EXPECT_LT(image.pixelColor(210, 148).green(), 80);
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->data("image/svg+xml").isEmpty());
  ASSERT_EQ(messages_.count(), 1u);
  EXPECT_EQ(messages_.last().text, "生成した画像をクリップボードにコピーしました。");
}

TEST_F(PageOutput, WithoutAPrinterThePageIsOfferedAsAnA3Pdf) {
  usePdfPrinter("", QPageSize::A4, QPageLayout::Portrait);  // no printer: Qt's PDF fallback, no file
  // Each run clears the recorded messages, draws one test print and ends it, so the counts after
  // it cover that run only.
  const auto testPrint = [this] {
    messages_.clear();
    graph::gPrintMode = 3;
    int dc = 0;
    drawPage(dc);
    graph::EndDrawEMF(dc, "プロファイル分割図");
    EXPECT_EQ(graph::gPrintMode, 0);
  };
  // Declined, or the save dialog cancelled: nothing written, nothing more said.
  messages_.answer(platform::Answer::No);
  testPrint();
  // When declined, the yes/no offer is the only message.
  ASSERT_EQ(messages_.count(), 1u);
  EXPECT_EQ(messages_.last().buttons, platform::Buttons::YesNo);
  messages_.answer(platform::Answer::Yes);
  // Yes followed by a cancelled file dialog again leaves only the offer.
  messages_.cancelFileDialog();
  testPrint();
  EXPECT_EQ(messages_.count(), 1u);

  // Saved: one A3 sheet in the page's orientation, whatever paper the printer would take.
  const std::string pdf = temp_.file("saved.pdf");
  messages_.answer(platform::Answer::Yes);
  // The file dialog will return this path.
  messages_.chooseFiles({pdf});
  testPrint();
  // Two messages: the offer, then the notice that the file was saved.
  ASSERT_EQ(messages_.count(), 2u);
  EXPECT_EQ(messages_.last().text, "PDFファイルに保存しました。\n\n保存先：" + pdf);
  const PdfPages pages = readPdfPages(pdf);
  EXPECT_EQ(pages.count, 1);
  EXPECT_NEAR(pages.width, 420 * kPointsPerMM, 1.0);
  EXPECT_NEAR(pages.height, 297 * kPointsPerMM, 1.0);
  EXPECT_FALSE(std::filesystem::exists(pdf_));  // the printer's own file was never asked for

  // A folder that cannot be written names the file.
  const std::string nowhere = temp_.file("missing/folder/x.pdf");
  messages_.answer(platform::Answer::Yes);
  messages_.chooseFiles({nowhere});
  testPrint();
  // The failure appears under the print-error title, with the chosen path in its text.
  EXPECT_EQ(messages_.last().title, "印刷エラー");
  EXPECT_NE(messages_.last().text.find(nowhere), std::string::npos);
}

TEST(PagePrinting, APortraitPageIsSavedOnAPortraitA3Sheet) {
  TempFolder folder;
  const std::string page = testing_support::writeFile(
      folder.file("tall.svg"),
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"297\" height=\"420\" viewBox=\"0 0 297 420\">"
      "<rect x=\"0\" y=\"0\" width=\"297\" height=\"420\" fill=\"white\" stroke=\"black\"/></svg>");
  std::string error;
  // The sheet's orientation follows the page, so a 297 x 420 page gives a portrait A3 sheet of
  // about 841.9 x 1190.6 points.
  ASSERT_TRUE(graph::savePageFileAsPdf(page, folder.file("tall.pdf"), error)) << error;
  const PdfPages pages = readPdfPages(folder.file("tall.pdf"));
  EXPECT_NEAR(pages.width, 297 * kPointsPerMM, 1.0);
  EXPECT_NEAR(pages.height, 420 * kPointsPerMM, 1.0);
  EXPECT_FALSE(graph::savePageFileAsPdf(folder.file("missing.svg"), folder.file("x.pdf"), error));
  EXPECT_NE(error.find("ページファイルを読み込めませんでした。"), std::string::npos);
}

TEST_F(PageOutput, EndingWithoutAPageFileOnlyResetsTheMode) {
  // The device context is registered directly for the picture, not through BeginDrawEMF, so no
  // page file exists to finish.
  const int dc = graph::regHDCPicture(page_.get());
  // Modes 0 and -1 only set the mode back to 0 and leave the handle registered, so releaseHDC is
  // still needed after the loop.
  for (int mode : {0, -1}) {
    graph::gPrintMode = mode;
    int handle = dc;
    graph::EndDrawEMF(handle, "共通波形図");
    EXPECT_EQ(graph::gPrintMode, 0);
    EXPECT_EQ(graph::getHDCnumber(dc), 1);  // still registered
  }
  graph::releaseHDC(dc);
  EXPECT_EQ(messages_.count(), 0u);
}

TEST_F(PageOutput, APageFileThatCannotStartIsReportedAndDrawingGoesBackToTheScreen) {
  struct Row {
    int mode;
    bool removeFolder;
  };
  // Mode 2 fails once the Veltrane folder is removed, and modes 0 and -1 fail with the folder
  // present. The folder removed in the first row stays removed for the later rows.
  for (const Row r : {Row{2, true}, Row{0, false}, Row{-1, false}}) {
    SCOPED_TRACE(r.mode);
    if (r.removeFolder) std::filesystem::remove_all(pictures_.path() + "/Veltrane");
    messages_.clear();
    graph::gPrintMode = r.mode;
    graph::gPrintPicture = page_.get();
    // dc starts non-zero to show that a failed start writes 0 back to it.
    int dc = 5;
    EXPECT_FALSE(graph::BeginDrawEMF(dc, 0, 0, 100, 100, page_.get()));
    EXPECT_EQ(dc, 0);
    EXPECT_EQ(graph::gPrintMode, 0);
    EXPECT_EQ(graph::gDCCount, 0);
    ASSERT_EQ(messages_.count(), 1u);
    EXPECT_EQ(messages_.last().title, "エラー");
    EXPECT_EQ(messages_.last().text.rfind("ページファイルを作成できませんでした。", 0), 0u);
  }
  // None of the failed starts creates a page file.
  EXPECT_FALSE(std::filesystem::exists(pageFile()));
}

}  // namespace
