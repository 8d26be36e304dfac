#pragma once
// Diagnostic dumps of the signal routines: text files in the work root's "Debug" folder, CP932
// with CR LF, replacing a file of the same name.
#include <string>
#include <vector>

namespace analysis {

// True when the setting DebugLevel is above zero.
bool debugDumpsOn();

// Collects the lines of one dump file and writes them in one go; a file that cannot be written
// raises the path error to the caller.
class DumpWriter {
 public:
  explicit DumpWriter(std::string fileName) : fileName_(std::move(fileName)) {}
  void line(std::string text) { lines_.push_back(std::move(text)); }
  void reserve(size_t count) { lines_.reserve(count); }
  void write();

 private:
  std::string fileName_;
  std::vector<std::string> lines_;
};

// The dump of a profile: the header "No, Profile", then "i,value" for i = 1..n, "0.000000".
void writeProfileDump(const std::string& fileName, int n, const std::vector<double>& values);

}  // namespace analysis
