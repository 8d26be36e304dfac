#pragma once
// Whole-file reads and safe whole-file writes.
#include <filesystem>
#include <span>
#include <string_view>
#include <string>
#include <vector>

namespace platform {

// Reads every byte of the file; false when it cannot be opened.
bool readWholeFile(const std::string& path, std::string& bytes);

// Writes the bytes to a temporary file in the same folder, flushes it and renames it over the
// target, so an interrupted write leaves the old file whole. False (and the old file untouched) on failure.
bool writeWholeFileAtomic(const std::string& path, const std::string& bytes);
// The same for a file made of several pieces written one after the other.
bool writeWholeFileAtomic(const std::string& path, std::span<const std::string_view> pieces);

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
