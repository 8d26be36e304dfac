#pragma once
// Writing CSV files: the lines or text of a table go out in CP932 with CR LF line ends, through a
// temporary file that replaces the target only when it is whole.
#include "platform/text_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {

// Writes the lines as one CP932 text file with CR LF line ends, replacing a file of that name
// whole; raises a run-time error when a text cannot be written in CP932 or the file cannot be.
void writeCsvFile(const std::string& path, const std::vector<std::string>& lines);
// The same for a whole UTF-8 text whose lines already end in CR LF.
void writeCsvText(const std::string& path, std::string_view text);

// A CSV file written while its text is produced, so a long table needs no copy of its own:
// pieces of UTF-8 text made of whole lines ending in CR LF go out in CP932 to a temporary file,
// which finish() puts in place of the target. A writer left without finish() (an error raised
// on the way) removes its temporary file, leaving the target untouched. Raises run-time errors
// as writeCsvFile does.
class CsvTextWriter {
 public:
  explicit CsvTextWriter(const std::string& path);
  void write(std::string_view text);
  void finish();

 private:
  std::string path_;
  platform::AtomicFileWriter file_;
};

}  // namespace core
