#pragma once
// The project's user-data file "User.dat" (CP932, CR LF): the profiles with their measurement
// information and M-wave study items, and the project's cut-off wavelengths and IRI parameters.
#include "core/calc_conditions.h"
#include "core/project_records.h"

#include <cstddef>
#include <string>

namespace core {

// The running program's version, written to [VER]; files of a newer major.minor are refused.
inline constexpr int kProgramVersionMajor = 1;
inline constexpr int kProgramVersionMinor = 0;
inline constexpr int kProgramVersionRevision = 0;

// Writes the file (created or replaced through a temporary file); true when done. Errors show the
// description and "funWriteUserData" in a critical box and give false.
bool funWriteUserData(const std::string& file, const typProject& project, const typCalcCond& conditions);
// The same, raising its errors to the caller: a failed write as a FileWriteError.
void writeUserData(const std::string& file, const typProject& project, const typCalcCond& conditions);

// Reads the file into the project and the conditions; true when it was read to its end. A missing
// file, a newer version, an unsafe profile file name, an impossible count or any other error is
// reported in a message box and gives false; the project and the conditions then keep what they
// held (a refused newer version leaves only its version numbers in the project).
bool funReadUserData(const std::string& file, typProject& project, typCalcCond& conditions);

// The most profiles and M-wave study items one file may hold. A real project holds far fewer; each
// record takes tens of kilobytes before any profile is loaded, so a file cannot make the reader
// ask for more memory than these allow.
inline constexpr long long kMaxProfiles = 10000;
inline constexpr long long kMaxStudyItems = 10000;

// A text file opened for reading line by line (CP932 on disk, UTF-8 lines). It keeps the file's
// bytes only and decodes a line when it is read.
class TextInputFile {
 public:
  // Reads the whole file; false when it cannot be read.
  bool open(const std::string& path);
  bool eof() const { return next_ >= bytes_.size(); }
  // The next line without its line break; "" at the end of the file.
  std::string lineInput();
  // Lines not read yet that uLineInput would return: what bounds a count read from the file.
  std::size_t remainingDataLines() const { return dataLinesLeft_; }

 private:
  std::string bytes_;
  std::size_t next_ = 0;
  std::size_t dataLinesLeft_ = 0;
};

// The next line that, without surrounding blanks, is neither empty nor begins with "'" or "*";
// returned without surrounding blanks. "" at the end of the file.
std::string uLineInput(TextInputFile& file);

}  // namespace core
