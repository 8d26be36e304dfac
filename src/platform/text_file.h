#pragma once
// Whole-file reads and safe whole-file writes.
#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

namespace platform {

// Reads every byte of the file; false when it cannot be opened.
bool readWholeFile(const std::string& path, std::string& bytes);

// Writes the bytes to a temporary file in the same folder, flushes it and renames it over the
// target, so an interrupted write leaves the old file whole. False (and the old file untouched) on failure.
bool writeWholeFileAtomic(const std::string& path, const std::string& bytes);

// The same safe write for a file produced piece by piece: the pieces go to a temporary file beside
// the target, which commit() flushes and renames over it. A writer destroyed without a successful
// commit removes its temporary file and leaves the target untouched.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  // False when the temporary file could not be made or a write failed (then and later).
  bool write(std::string_view bytes);
  // False on any failure so far or now; the writer takes no more pieces afterwards.
  bool commit();

 private:
  void discard();
  std::filesystem::path target_, temp_;
  static constexpr size_t kWriteBehind = 4 << 20;
  int fd_ = -1;
  bool failed_ = false;
  size_t size_ = 0;     // bytes written
  size_t started_ = 0;  // bytes whose writing to the disk has been started
};

// A fresh name for the temporary file of a save beside the target: ".~<name>.<digits>.tmp" in the
// target's folder. Saves write there and rename over the target, so a killed save leaves only a
// file of this form, which isSaveLeftover recognises.
std::filesystem::path temporarySibling(const std::filesystem::path& target);

// True for a name temporarySibling gives, also with the six-character suffix that the ZIP
// library adds to its own temporary file beside the one it writes. With `target` given, only the
// temporary names of that target's saves match.
bool isSaveLeftover(const std::string& fileName, const std::string& target = std::string());

// Removes the files and folders named like save leftovers in the folder (and, with `recursive`,
// in every real folder below it; symbolic links are not followed). Returns how many were removed.
int removeSaveLeftovers(const std::filesystem::path& folder, bool recursive, const std::string& target = std::string());

// Flushes a written file, or a folder's entries after a rename, to the disk; false on failure.
bool syncFile(const std::filesystem::path& file);
bool syncFolder(const std::filesystem::path& folder);

// Splits CP932 file bytes into UTF-8 lines; "\r\n" and "\n" both end a line, a final line without
// a line break counts, and a file ending in a line break gives no empty last line.
std::vector<std::string> splitCp932Lines(const std::string& bytes);

// Joins UTF-8 lines into CP932 bytes, each line ended by CR LF. Nullopt-like failure is reported
// through ok=false when a line cannot be written in CP932.
std::string joinCp932Lines(const std::vector<std::string>& lines, bool& ok);

// A UTF-8 text in CP932 without copying its ASCII end: the converted bytes of its lines up to the
// last one holding a non-ASCII character, then the rest of the text as it stands (ASCII reads the
// same in CP932). ok=false when a character cannot be written in CP932 (it is converted lossy).
struct Cp932Text {
  std::string converted;
  std::string_view rest;  // a part of the text given
};
Cp932Text toCp932Text(std::string_view text, bool& ok);

}  // namespace platform
