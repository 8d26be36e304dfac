/*
 * Keeps a table of device-context handles for drawing on picture boxes or into page files.
 * regHDCPicture and regHDCMetaFile register a handle in gDCTable; drawOnDevice looks it up and
 * runs a drawing callback on the matching painter under the entry's clip; releaseHDC removes the
 * entry and either repaints the picture or finishes the page file and checks its write. Page files
 * named .emf are written as SVG. The table is 1-based with gDCCount live entries after the unused
 * element 0, so a handle must be registered before it is drawn on.
 */
#include "graph/device_context.h"

#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgGenerator>

#include <filesystem>

namespace graph {

// Owns the file, generator and painter of one page file; its table entry shares it, and releaseHDC
// holds it until the write is checked.
struct PageFileRecorder {
  std::string path;
  QFile file;  // opened here, so that the writing's errors can be seen when it ends
  QSvgGenerator generator;
  QPainter painter;  // declared after the generator, so it ends before the generator goes
  ~PageFileRecorder() {
    // Ends a painter still active when the recorder goes without a release, before the members are
    // destroyed.
    if (painter.isActive()) painter.end();
  }
};

// Element 0 is unused; entries 1..gDCCount are live.
std::vector<typDCEntry> gDCTable(1);
int gDCCount = 0;

namespace {

const char* const kModule = "DRAWwithAPI";

void addEntry(int hDC, int kind, PictureBox* picture, std::shared_ptr<PageFileRecorder> pageFile) {
  typDCEntry entry;
  entry.hDC = hDC;
  entry.DCKind = kind;
  entry.PictureBox = picture;
  entry.hBrush = newDeviceHandle();
  entry.hOldObject = 0;
  entry.pageFile = std::move(pageFile);
  // Drops any elements past the live entries so the new one lands at index gDCCount + 1.
  gDCTable.resize(static_cast<size_t>(gDCCount) + 1);
  gDCTable.push_back(std::move(entry));
  ++gDCCount;
}

// The display's size in millimetres and pixels; 96 dots per inch when the screen does not say.
void displayMeasures(double& widthMM, double& heightMM, double& widthPx, double& heightPx) {
  widthPx = 1920;
  heightPx = 1080;
  // At 96 dots per inch a pixel is 25.4 / 96 mm, so 1920 pixels give 508 mm.
  widthMM = widthPx * 25.4 / 96;
  heightMM = heightPx * 25.4 / 96;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSizeF mm = screen->physicalSize();
  const QSize px = screen->size();
  // A screen that reports no size keeps the defaults.
  if (mm.width() > 0 && mm.height() > 0 && px.width() > 0 && px.height() > 0) {
    widthMM = mm.width();
    heightMM = mm.height();
    widthPx = px.width();
    heightPx = px.height();
  }
}

}  // namespace

std::string pageFilePath(const std::string& fileName) {
  const std::filesystem::path path(fileName);
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".emf") return fileName;
  // Replaces the four characters of the extension, e.g. "page.EMF" becomes "page.svg"; other names
  // come back unchanged.
  return fileName.substr(0, fileName.size() - 4) + ".svg";
}

MetaFileFrame metaFileFrame(double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight,
                            double displayWidthMM, double displayHeightMM, double displayWidthPixels,
                            double displayHeightPixels) {
  // Hundredths of a millimetre per pixel: 508 mm over 1920 pixels gives about 26.46.
  const double kx = displayWidthMM * 100 / displayWidthPixels;
  const double ky = displayHeightMM * 100 / displayHeightPixels;
  MetaFileFrame frame;
  frame.left = core::toLong(scaleLeft * kx);
  frame.top = core::toLong(scaleTop * ky);
  frame.right = core::toLong((scaleLeft + scaleWidth) * kx);
  frame.bottom = core::toLong((scaleTop + scaleHeight) * ky);
  return frame;
}

QPoint userToDevice(const PictureBox& picture, double x, double y) {
  const double px = (x - picture.ScaleLeft()) * picture.pixelWidth() / picture.ScaleWidth();
  const double py = (y - picture.ScaleTop()) * picture.pixelHeight() / picture.ScaleHeight();
  return QPoint(core::toLong(core::checked(px)), core::toLong(core::checked(py)));
}

int regHDCPicture(PictureBox* picture) {
  if (!picture) return 0;  // no device context
  const int hDC = picture->hDC();
  // A handle already in the table is not added twice.
  if (getHDCnumber(hDC) < 1) addEntry(hDC, kDCPicture, picture, nullptr);
  picture->drawingPainter();  // one painter for everything drawn until the release
  return hDC;
}

int regHDCMetaFile(const std::string& fileName, PictureBox* picture) {
  try {
    if (!picture) return 0;
    const std::string path = pageFilePath(fileName);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      std::filesystem::remove(path, ec);
      // A file that cannot be removed ends the registration as PermissionDenied, logged below,
      // with 0 returned.
      if (ec) core::raise(core::ErrorNumber::PermissionDenied);
    }
    const int width = picture->pixelWidth();
    const int height = picture->pixelHeight();
    if (width < 1 || height < 1) return 0;

    double widthMM, heightMM, widthPx, heightPx;
    displayMeasures(widthMM, heightMM, widthPx, heightPx);
    const MetaFileFrame frame = metaFileFrame(0, 0, width, height, widthMM, heightMM, widthPx, heightPx);

    auto recorder = std::make_shared<PageFileRecorder>();
    recorder->path = path;
    recorder->file.setFileName(QString::fromStdString(path));
    if (!recorder->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    recorder->generator.setOutputDevice(&recorder->file);
    recorder->generator.setSize(QSize(width, height));
    recorder->generator.setViewBox(QRect(0, 0, width, height));
    // The file's physical size is the frame: pixels at the display's resolution.
    recorder->generator.setResolution(std::max(1, core::toLong(25.4 * width * 100 / std::max(1, frame.right))));
    recorder->generator.setDescription(QStringLiteral("TestApplication"));
    recorder->generator.setTitle(QStringLiteral("TestPicture"));
    if (!recorder->painter.begin(&recorder->generator)) return 0;

    // A page file gets a fresh handle, whereas a picture uses its own.
    const int hDC = newDeviceHandle();
    addEntry(hDC, kDCMetaFile, picture, std::move(recorder));
    return hDC;
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "regHDCMetaFile");
    return 0;
  }
}

int getHDCnumber(int hDC) {
  for (int i = 1; i <= gDCCount; ++i)
    if (gDCTable[static_cast<size_t>(i)].hDC == hDC) return i;
  return -1;
}

void releaseHDC(int hDC) {
  try {
    const int index = getHDCnumber(hDC);
    if (index < 1) return;
    typDCEntry& entry = gDCTable[static_cast<size_t>(index)];
    // Held here because erasing the entry would drop the recorder's last reference before the file
    // is checked.
    const std::shared_ptr<PageFileRecorder> pageFile = entry.DCKind == kDCMetaFile ? entry.pageFile : nullptr;
    if (entry.DCKind == kDCPicture && entry.PictureBox) entry.PictureBox->endDrawing();  // one repaint
    // Erasing shifts later entries down, keeping the live indices 1..gDCCount contiguous.
    gDCTable.erase(gDCTable.begin() + index);
    --gDCCount;
    if (pageFile && pageFile->painter.isActive()) {
      pageFile->painter.end();  // writes the file out, complete
      // A failed flush and an error recorded during writing both count as a failed page.
      const bool written = pageFile->file.flush() && pageFile->file.error() == QFileDevice::NoError;
      const std::string reason = pageFile->file.errorString().toStdString();
      pageFile->file.close();
      if (!written) {
        // No half page is left to be printed or copied.
        std::error_code ignored;
        std::filesystem::remove(pageFile->path, ignored);
        // Caught by the handler below and logged, so the caller sees no exception.
        core::raise(core::ErrorNumber::PathFileAccessError,
                    core::writeErrorDescription("ページファイル", pageFile->path, "Write error: " + reason));
      }
    }
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "releaseHDC");
  }
}

bool drawOnDevice(int hDC, const std::function<void(QPainter&, PictureBox&, const std::optional<QRect>& clip)>& draw) {
  const int index = getHDCnumber(hDC);
  if (index < 1) return false;
  typDCEntry& entry = gDCTable[static_cast<size_t>(index)];
  PictureBox* picture = entry.PictureBox.data();
  if (!picture) return false;
  QPainter* painter = nullptr;
  if (entry.DCKind == kDCMetaFile) {
    // A page file whose painter is no longer active draws nothing and gives false.
    if (!entry.pageFile || !entry.pageFile->painter.isActive()) return false;
    painter = &entry.pageFile->painter;
  } else {
    painter = &picture->drawingPainter();  // the picture is repainted when it is released
  }
  // Each call leaves the painter as it found it: pens, fonts and turns do not carry over.
  painter->save();
  struct Restore {
    QPainter& painter;
    ~Restore() { painter.restore(); }
  } restore{*painter};
  // The clip is set after the save, so the restore removes it.
  if (entry.clip) painter->setClipRect(*entry.clip);
  draw(*painter, *picture, entry.clip);
  return true;
}

void setDeviceClip(int hDC, const QRect& clip) {
  const int index = getHDCnumber(hDC);
  if (index >= 1) gDCTable[static_cast<size_t>(index)].clip = clip;
}

}  // namespace graph
