#pragma once
// The file names of the verification and statistics pages' CSV exports.
#include <string>

namespace verification {

// The file name (without extension) of one table of an export: the template with its first
// "$(PROFILENAME)$" removed and its first "$(出力種別)$" replaced by the kind name, letter case
// ignored; a template without the kind token gets "_" and the kind appended, so that no table of
// the export replaces another. A blank template gives defaultPrefix, the kind, "_" and the time.
std::string csvExportFileName(const std::string& fileTemplate, const std::string& kindName,
                              const std::string& defaultPrefix);

// True when the file name is a plain name; otherwise warns and gives false.
bool csvFileNameAccepted(const std::string& fileName);

}  // namespace verification
