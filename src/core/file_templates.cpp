/*
 * Turns stored folder paths to and from the "$(AppPath)" and "$(UserLocalPath)" placeholders,
 * fills date tokens into file-name templates, and finds the first unused numbered file name.
 * uPathToMacro and uMacroToPath are inverses only while gAppPath and gUserLocalPath stay the same
 * between storing a path and reading it back. uUniqueFileName checks each candidate name through
 * flSearchPath.
 */
#include "core/file_templates.h"

#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/file_paths.h"
#include "core/text_routines.h"

namespace core {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The path with the root folded into the placeholder, or nullopt when the root does not lead it.
std::optional<std::string> fold(const std::string& path, const std::string& root, const std::string& placeholder) {
  if (root.empty() || path.size() < root.size()) return std::nullopt;
  if (!uStrEqual(path.substr(0, root.size()), root)) return std::nullopt;
  // Example: root "/home/app" does not fold "/home/apple" because "l" follows the prefix, but it
  // folds "/home/app/x" and "/home/app" itself. A root that ends in a separator folds whatever
  // follows it.
  const bool boundary = path.size() == root.size() || isSeparator(path[root.size()]) || isSeparator(root.back());
  if (!boundary) return std::nullopt;
  return placeholder + path.substr(root.size());
}

constexpr const char* kAppPathMacro = "$(AppPath)";
constexpr const char* kUserLocalPathMacro = "$(UserLocalPath)";

}  // namespace

std::string uPathToMacro(const std::string& path) {
  // The program folder is tried first, so a path lying under both roots gets "$(AppPath)".
  if (const auto folded = fold(path, gAppPath, kAppPathMacro)) return *folded;
  if (const auto folded = fold(path, gUserLocalPath, kUserLocalPathMacro)) return *folded;
  return path;
}

std::string uMacroToPath(const std::string& text) {
  const std::string lower = LCase(text);
  // The test is made on a lower-case copy, so the placeholder is found in any letter case; a text
  // holding both placeholders expands only "$(AppPath)".
  if (lower.find(LCase(kAppPathMacro)) != std::string::npos) return uReplaceI(text, kAppPathMacro, gAppPath);
  if (lower.find(LCase(kUserLocalPathMacro)) != std::string::npos)
    return uReplaceI(text, kUserLocalPathMacro, gUserLocalPath);
  return text;
}

std::string uDateMacro(const std::string& fileNameTemplate) {
  // Whole stamps first, so that no token is found inside a longer one.
  static const char* const kTokens[][2] = {{"$(YYYYMMDDHHNNSS)$", "YYYYMMDDHHNNSS"},
                                           {"$(YYYYMMDDHHNN)$", "YYYYMMDDHHNN"},
                                           {"$(YYYYMMDDHH)$", "YYYYMMDDHH"},
                                           {"$(YYYYMMDD)$", "YYYYMMDD"},
                                           {"$(YYYYMM)$", "YYYYMM"},
                                           {"$(YYYY)$", "YYYY"},
                                           {"$(MM)$", "MM"},
                                           {"$(DD)$", "DD"},
                                           {"$(HH)$", "HH"},
                                           {"$(NN)$", "NN"},
                                           {"$(SS)$", "SS"}};
  // Read once, so every token of one template shows the same instant even when the clock moves on
  // during the loop.
  const LocalDateTime now = currentLocalDateTime();
  std::string text = fileNameTemplate;
  for (const auto& token : kTokens) text = uReplaceI(text, token[0], formatDateTime(now, token[1]));
  return text;
}

std::string uUniqueFileName(const std::string& folder, const std::string& baseName, const std::string& extension) {
  if (!DirCheck(folder)) return {};
  const std::string prefix = flAddDirSep(folder) + baseName + "(";
  const std::string suffix = ")." + Trim(extension);
  for (int i = 1; i <= 999; ++i) {
    const std::string candidate = prefix + FormatNumber(i, "000") + suffix;
    // The candidate always holds "/" from flAddDirSep, so flSearchPath tests that exact path and
    // never searches PATH. Example: folder "/w", base "out", extension " csv" first tries
    // "/w/out(001).csv".
    if (!flSearchPath(candidate)) return candidate;
  }
  return {};
}

}  // namespace core
