#include "platform/file_dialog.h"

namespace platform {
namespace {
FileDialogHandler& fileHandler() {
  static FileDialogHandler h;
  return h;
}
ColorDialogHandler& colorHandler() {
  static ColorDialogHandler h;
  return h;
}
}  // namespace

FileDialogResult fileDialog(const FileDialogRequest& request) {
  if (fileHandler()) return fileHandler()(request);
  return {};
}

std::optional<std::uint32_t> colorDialog(std::uint32_t initial) {
  if (colorHandler()) return colorHandler()(initial);
  return std::nullopt;
}

FileDialogHandler setFileDialogHandler(FileDialogHandler h) {
  FileDialogHandler old = std::move(fileHandler());
  fileHandler() = std::move(h);
  return old;
}

ColorDialogHandler setColorDialogHandler(ColorDialogHandler h) {
  ColorDialogHandler old = std::move(colorHandler());
  colorHandler() = std::move(h);
  return old;
}

}  // namespace platform
