#pragma once
// The device-context table: every surface the drawing layer draws on is registered first, either a
// picture box (drawn on its persistent image) or a page file being recorded (an SVG file standing
// for the enhanced metafile). The shape and text routines look the handle up and draw nothing on a
// handle that is not registered. Coordinates are the user coordinates of the entry's picture box.
#include "graph/picture_box.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace graph {

struct PageFileRecorder;  // the SVG generator and its painter of a page file being recorded

inline constexpr int kDCPicture = 1;
inline constexpr int kDCMetaFile = 3;

struct typDCEntry {
  int hDC = 0;
  int DCKind = 0;                              // kDCPicture or kDCMetaFile
  QPointer<graph::PictureBox> PictureBox;      // coordinate system and default attributes
  int hBrush = 0;                              // the hollow brush selected at registration
  int hOldObject = 0;                          // the brush it replaced
  std::shared_ptr<PageFileRecorder> pageFile;  // kDCMetaFile: the recording
  std::optional<QRect> clip;                   // device pixels; set by clipBox, kept until release
};

// Entries 1..gDCCount in registration order; element 0 holds nothing.
extern std::vector<typDCEntry> gDCTable;
extern int gDCCount;

// Registers the picture box's device context (background transparent, hollow brush) and opens the
// picture's drawing painter; the handle, or 0 without a picture. Registering again adds nothing.
int regHDCPicture(PictureBox* picture);
// Creates a page file sized after the picture box and registers it; its handle, or 0 when it
// cannot be created. An existing file of that name is replaced. A name ending in ".emf" is written
// with ".svg" in its place (see pageFilePath).
int regHDCMetaFile(const std::string& fileName, PictureBox* picture);
// Index 1..gDCCount of the entry holding the handle, or -1.
int getHDCnumber(int hDC);
// Removes the entry; a page file is closed, complete, to its file; a picture's drawing painter is
// ended and the picture repainted once. Unknown handles are ignored. A page file that could not be
// written is removed and the failure shown, with the file and the system's reason, as a logged
// warning.
void releaseHDC(int hDC);

// The file a page file named with ".emf" is written to: the same name with ".svg".
std::string pageFilePath(const std::string& fileName);

// The frame of a page file in hundredths of a millimetre: the picture box's scale area (in pixel
// mode) at the display's millimetres per pixel.
struct MetaFileFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
};
MetaFileFrame metaFileFrame(double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight,
                            double displayWidthMM, double displayHeightMM, double displayWidthPixels,
                            double displayHeightPixels);

// A point in the user coordinates of a picture box as a device pixel (halves to even).
QPoint userToDevice(const PictureBox& picture, double x, double y);

// Runs the drawing on the registered entry's surface with its clip, through the one painter the
// entry keeps open (its state is restored after each call); false when the handle is not
// registered or its picture box is gone. The painter has no pen or brush set up.
bool drawOnDevice(int hDC, const std::function<void(QPainter&, PictureBox&, const std::optional<QRect>& clip)>& draw);

// Sets the clip rectangle (device pixels) of a registered entry.
void setDeviceClip(int hDC, const QRect& clip);

}  // namespace graph
