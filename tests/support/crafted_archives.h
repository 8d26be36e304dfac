#pragma once
// Archives built entry by entry for the tests of the project archive and the open command, and
// the trees of files they leave behind.
#include <set>
#include <string>
#include <vector>

namespace testing_support {

struct CraftedEntry {
  std::string name;  // raw bytes as stored
  std::string content;
  bool cp932Name = false;  // stored without the UTF-8 flag
  bool symbolicLink = false;
};

// Builds an archive entry by entry, exactly as given (no checks on the names).
void craftArchive(const std::string& path, const std::vector<CraftedEntry>& entries);

// The entry names of an archive in their stored order; empty when it cannot be opened.
std::vector<std::string> entryNames(const std::string& archive);

// Every file and folder below the root, as "/"-separated relative paths (folders end with "/").
std::set<std::string> tree(const std::string& root);

}  // namespace testing_support
