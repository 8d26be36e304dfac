#pragma once
// The report functions of the cell expression language: #DIST (positions and section starts),
// #PROF (profile waves), #IRI (continuous and section IRI), #UNIT (the position unit) and
// #GETPROFILENAME. #DIST, #PROF and #IRI also run the distance-window test that decides which data
// rows of an output column are written.
#include <functional>
#include <string>

namespace reports {

// A function of the language: the raw argument text in, the result text out.
using ScriptFunction = std::function<std::string(const std::string& args)>;

// The function of an upper-cased name ("#DIST"), or an empty one when the name is not defined.
ScriptFunction findScriptFunction(const std::string& name);

std::string funAT_DIST(const std::string& args);
std::string funAT_PROF(const std::string& args);
std::string funAT_10mIRI連続(const std::string& args);
std::string funAT_Trim(const std::string& args);
std::string funAT_GETPROFILENAME(const std::string& args);

// The typed text of an input parameter, "" when none.
std::string funGetInputValue(const std::string& name);
// The profile number chosen for a profile parameter, -1 when none.
int funGetProfileChoice(const std::string& name);
// The report-data entry of a profile parameter, -1 when none.
int funGetExlProfileIndex(const std::string& name);
// The distance-window test: switches the write flag on once the position enters the window from
// `from` to `to` (1e-10 tolerance on the side the column begins) and the stop flag once it leaves.
void subCheckDistWindow(const std::string& from, const std::string& to, double position);

}  // namespace reports
