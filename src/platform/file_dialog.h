#pragma once
// File, folder and colour dialogs behind one interface: the application shows Qt dialogs,
// tests answer from a script. Cancelling gives an empty result.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FileDialogRequest {
  enum class Kind { Open, Save, Folder };
  Kind kind = Kind::Open;
  std::string title;
  std::string initialFolder;
  std::string fileName;       // proposed name (save) or initial selection
  std::string filter;         // "説明 (*.erd)|*.erd|すべて (*.*)|*.*", pairs of description and pattern
  int filterIndex = 1;        // 1-based
  bool multiSelect = false;
  bool overwritePrompt = true;  // save: ask before replacing an existing file
  std::string defaultExtension;  // save: added, after a ".", to a chosen file name that has no "."
};

struct FileDialogResult {
  std::vector<std::string> paths;  // empty when cancelled
  int filterIndex = 1;
  bool cancelled() const { return paths.empty(); }
};

using FileDialogHandler = std::function<FileDialogResult(const FileDialogRequest&)>;
// Colour dialog: the initial colour (red in the low byte) in, the chosen colour or nullopt out.
using ColorDialogHandler = std::function<std::optional<std::uint32_t>(std::uint32_t initial)>;

FileDialogResult fileDialog(const FileDialogRequest& request);
std::optional<std::uint32_t> colorDialog(std::uint32_t initial);

FileDialogHandler setFileDialogHandler(FileDialogHandler handler);
ColorDialogHandler setColorDialogHandler(ColorDialogHandler handler);

}  // namespace platform
