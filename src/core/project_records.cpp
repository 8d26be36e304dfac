#include "core/project_records.h"

namespace core {

typProject gProjectData;
std::string gProjectFile;
bool gModified = false;
int gCurProfile = -1;

}  // namespace core
