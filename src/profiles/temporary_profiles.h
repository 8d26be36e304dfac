#pragma once
// The ERD files a command writes only to register them (imported columns, filter results): they
// go into a folder of the command's own under the work root's "Temp", made with a generated name,
// so no file of another command or an earlier run is overwritten, and the folder is removed with
// what the command wrote when it ends.
#include <string>

namespace profiles {

class TemporaryProfileFolder {
 public:
  // Creates "<purpose>-XXXXXX" (X generated) in the Temp folder; raises when it cannot.
  explicit TemporaryProfileFolder(const std::string& purpose);
  // Removes the folder and everything in it.
  ~TemporaryProfileFolder();
  TemporaryProfileFolder(const TemporaryProfileFolder&) = delete;
  TemporaryProfileFolder& operator=(const TemporaryProfileFolder&) = delete;

  const std::string& folder() const { return folder_; }
  // The path of a file of that name in the folder.
  std::string file(const std::string& name) const;

 private:
  std::string folder_;
};

}  // namespace profiles
