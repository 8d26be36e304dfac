#pragma once
// Whole-file reads and safe whole-file writes.
#include <string>
#include <vector>

namespace platform {

// Reads every byte of the file; false when it cannot be opened.
bool readWholeFile(const std::string& path, std::string& bytes);

// Writes the bytes to a temporary file in the same folder, flushes it and renames it over the
// target, so an interrupted write leaves the old file whole. False (and the old file untouched) on failure.
bool writeWholeFileAtomic(const std::string& path, const std::string& bytes);

// Splits CP932 file bytes into UTF-8 lines; "\r\n" and "\n" both end a line, a final line without
// a line break counts, and a file ending in a line break gives no empty last line.
std::vector<std::string> splitCp932Lines(const std::string& bytes);

// Joins UTF-8 lines into CP932 bytes, each line ended by CR LF. Nullopt-like failure is reported
// through ok=false when a line cannot be written in CP932.
std::string joinCp932Lines(const std::vector<std::string>& lines, bool& ok);

}  // namespace platform
