/*
 * Holds the shared spreadsheet-report profiles, empty until prepared.
 */
#include "mainwindow/spreadsheet_data.h"

namespace mainwindow {

int gExlProfileCount = 0;
std::vector<typExlProfile> gExlProfiles(1);

}  // namespace mainwindow
