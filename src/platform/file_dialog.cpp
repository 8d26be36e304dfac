/*
 * Forwards dialog requests to handlers installed at run time, each held in a function-local
 * static. With no handler, a file dialog gives an empty (cancelled) result and a colour dialog
 * nullopt; save results get the default extension added.
 */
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
// The chosen path with the request's default extension when its file name has none, as the
// save dialog of the platform adds it.
std::string withDefaultExtension(const std::string& path, const std::string& extension) {
  const size_t nameStart = path.find_last_of("/\\");
  const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
  // Example: "C:\out\data" with extension "erd" becomes "C:\out\data.erd", while "a.b/data.txt"
  // stays as is, since only the part after the last separator is checked for a dot.
  if (extension.empty() || name.empty() || name.find('.') != std::string::npos) return path;
  return path + "." + extension;
}
}  // namespace

FileDialogResult fileDialog(const FileDialogRequest& request) {
  if (!fileHandler()) return {};
  FileDialogResult result = fileHandler()(request);
  if (request.kind == FileDialogRequest::Kind::Save)
    for (std::string& path : result.paths) path = withDefaultExtension(path, request.defaultExtension);
  return result;
}

std::optional<std::uint32_t> colorDialog(std::uint32_t initial) {
  if (colorHandler()) return colorHandler()(initial);
  return std::nullopt;
}

FileDialogHandler setFileDialogHandler(FileDialogHandler h) {
  // The previous handler is returned so the caller can put it back later.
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
