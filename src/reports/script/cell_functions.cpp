/*
 * Implements the cell-expression report functions on top of the global script context and the
 * report-data profile entries. Each function splits its argument text and checks the count,
 * reporting CE0021 when it is wrong. It then reads a value from entry 1's positions, from a chosen
 * profile's row values or from a section table, and returns it as number text. The result is
 * kUnset when no row or entry applies. #DIST, #PROF and #IRI also pass a position to
 * subCheckDistWindow, which sets the context's write and stop flags from two named input values.
 * Any std::exception raised inside a function body is caught by guarded and reported as a script
 * error with an empty result.
 */
#include "reports/script/cell_functions.h"

#include "core/text_routines.h"
#include "reports/script/cell_expression.h"
#include "reports/spreadsheet/template_report_data.h"

#include <exception>
#include <vector>

namespace reports {
namespace {

// The result value when no profile entry or current row applies.
constexpr double kUnset = -99999.0;
// A position beyond any real one: used for blank window bounds and for a section past the table's
// end.
constexpr double kFar = 1e20;

// False when no callback is installed; otherwise the callback decides. It sets the direction of
// the window test and of section indexing.
bool reversed() { return gScriptContext.outputReversed && gScriptContext.outputReversed(); }

// Entry 1 gives every function its positions; headers run before any row is current.
const typExlProfile* positionEntry() {
  // Both the count and the vector must reach index 1, because the tables are 1-based and slot 0 is
  // unused.
  if (gExlProfileCount < 1 || static_cast<int>(gExlProfiles.size()) <= 1) return nullptr;
  return &gExlProfiles[1];
}

bool rowIsCurrent(const typExlProfile& e) {
  // A currentRow of 0 (for example while headers run) or past RowCount means no row is current.
  return gScriptContext.currentRow >= 1 && gScriptContext.currentRow <= e.RowCount;
}

double rowPosition() {
  const typExlProfile* e = positionEntry();
  if (!e || !rowIsCurrent(*e)) return kUnset;
  // at() throws std::out_of_range if Positions holds fewer than currentRow+1 values, and guarded
  // turns that into E0001.
  return e->Positions.at(static_cast<size_t>(gScriptContext.currentRow));
}

// The section of the table that the current row stands for, or nullptr past the table's end.
const typExlSection* sectionEntry(const std::vector<typExlSection>& table, int count) {
  // With reversed output the counter runs from the table's end, so count 5 and k 2 read index 4.
  const int k = gScriptContext.sectionCounter;
  if (k < 1 || k > count) return nullptr;
  return &table.at(static_cast<size_t>(reversed() ? count - k + 1 : k));
}

const typExlSection* sectionOf(const typExlProfile& e, int length) {
  // Only 10, 100 and 200 have tables; any other length gives nullptr.
  switch (length) {
    case 10:
      return sectionEntry(e.Section10, e.Section10Count);
    case 100:
      return sectionEntry(e.Section100, e.Section100Count);
    case 200:
      return sectionEntry(e.Section200, e.Section200Count);
    default:
      return nullptr;
  }
}

// The start of the current row's section in entry 1's table; off the axis when there is none.
double sectionStart(int length) {
  const typExlProfile* e = positionEntry();
  const typExlSection* s = e ? sectionOf(*e, length) : nullptr;
  if (s) return s->Start;
  // The missing section is put past the far end in the output direction: +kFar going forward and
  // -kFar when reversed.
  return reversed() ? -kFar : kFar;
}

bool argumentCount(const std::string& args, std::vector<std::string>& a, int count, const std::string& name,
                   const std::string& countText) {
  // funSplitArgs fills `a` and returns how many pieces it found; the message names the expected
  // count in countText.
  if (funSplitArgs(args, a) == count) return true;
  scriptError("CE0021",
              "関数 " + name + " の引数は" + countText + "個で指定してください。[ " + name + "( " + args + " ) ]");
  return false;
}

// Runs a function's body; a run-time failure inside it becomes the language error `code`.
template <class Body>
std::string guarded(const char* code, const char* label, Body body) {
  // Only std::exception is caught; after the error is reported the function yields empty text.
  try {
    return body();
  } catch (const std::exception& error) {
    scriptError(code, std::string(error.what()) + " [ " + label + " ]");
    return {};
  }
}

}  // namespace

// The match is exact, so the caller must pass an upper-cased name. An unknown name returns an
// empty std::function, which callers can test before calling it. #UNIT maps to funAT_Trim.
ScriptFunction findScriptFunction(const std::string& name) {
  if (name == "#DIST") return funAT_DIST;
  if (name == "#PROF") return funAT_PROF;
  if (name == "#IRI") return funAT_10mIRI連続;
  if (name == "#UNIT") return funAT_Trim;
  if (name == "#GETPROFILENAME") return funAT_GETPROFILENAME;
  return {};
}

// A missing name gives "", which subCheckDistWindow reads as an open bound.
std::string funGetInputValue(const std::string& name) {
  const auto it = gScriptContext.inputValues.find(name);
  return it == gScriptContext.inputValues.end() ? std::string() : it->second;
}

int funGetProfileChoice(const std::string& name) {
  const auto it = gScriptContext.profileChoices.find(name);
  return it == gScriptContext.profileChoices.end() ? -1 : it->second;
}

// A name with no profile choice is refused before the search. The search then runs from entry 1,
// compares ParamName with uStrEqual, and the first match wins.
int funGetExlProfileIndex(const std::string& name) {
  if (funGetProfileChoice(name) < 0) return -1;
  for (int k = 1; k <= gExlProfileCount && k < static_cast<int>(gExlProfiles.size()); ++k)
    if (core::uStrEqual(gExlProfiles[static_cast<size_t>(k)].ParamName, name)) return k;
  return -1;
}

void subCheckDistWindow(const std::string& from, const std::string& to, double position) {
  // A blank bound opens its side: from becomes -kFar and to becomes +kFar.
  const double f = core::Trim(from).empty() ? -kFar : core::uCDbl(from);
  const double t = core::Trim(to).empty() ? kFar : core::uCDbl(to);
  ScriptContext& c = gScriptContext;
  if (!reversed()) {
    // The tolerance absorbs rounding: with from "100", a position of 100 - 5e-11 still switches
    // writing on.
    if (position + 1e-10 >= f) c.writeFlag = true;
    // The flags are only ever switched on here; clearing them is left to the caller.
    if (position > t) c.stopFlag = true;
    if (position > c.lastRowPosition) c.stopFlag = true;
  } else {
    // When reversed, the column begins at the `to` end, so entry is tested against t and leaving
    // against f and firstRowPosition.
    if (position - 1e-10 <= t) c.writeFlag = true;
    if (position < f) c.stopFlag = true;
    if (position < c.firstRowPosition) c.stopFlag = true;
  }
}

std::string funAT_DIST(const std::string& args) {
  return guarded("E0001", "funAT_DIST", [&args]() -> std::string {
    std::vector<std::string> a;
    if (!argumentCount(args, a, 3, "#DIST", "３")) return {};
    const std::string from = funGetInputValue(a[1]);
    const std::string to = funGetInputValue(a[2]);
    double value = 0.0;
    // An empty first argument takes the row's own position; a length takes the start of the
    // current section instead.
    if (a[0].empty()) {
      value = rowPosition();
    } else {
      const int length = core::uCLng(a[0]);
      // The text is converted with uCLng, so "50", or anything that converts to a value other than
      // 10, 100 or 200, is refused.
      if (length != 10 && length != 100 && length != 200) {
        scriptError("CE0021",
                    "関数 #DIST の第1引数は 10, 100, 200 のいずれかで指定してください。[ #DIST( " + args + " ) ]");
        return {};
      }
      value = sectionStart(length);
    }
    subCheckDistWindow(from, to, value);
    return scriptNumberText(value);
  });
}

std::string funAT_PROF(const std::string& args) {
  return guarded("E0001", "funAT_PROF", [&args]() -> std::string {
    std::vector<std::string> a;
    if (!argumentCount(args, a, 4, "#PROF", "４")) return {};
    // The arguments are a[0] the kind, a[1] the profile parameter, and a[2] and a[3] the names of
    // the window inputs.
    const int e = funGetExlProfileIndex(a[1]);
    double value = kUnset;
    if (e >= 0) {
      const typExlProfile& entry = gExlProfiles.at(static_cast<size_t>(e));
      const std::string kind = core::UCase(a[0]);
      if (!rowIsCurrent(entry)) {
        value = kUnset;
      } else {
        const typExlRowValues& row = entry.Rows.at(static_cast<size_t>(gScriptContext.currentRow));
        // A kind that matches none of the branches below yields 0, not kUnset.
        value = 0.0;
        if (kind == "ALL")
          value = row.ALL;
        else if (kind == "LONG")
          value = row.LONG;
        else if (kind == "SHORT")
          value = row.SHORT;
        else if (kind.size() == 4 && kind[0] >= '1' && kind[0] <= '9' && kind.compare(1, 3, "OCT") == 0)
          value = row.OCT[kind[0] - '0'];
      }
    }
    // The window test runs even when no profile entry was found, and it uses entry 1's row
    // position rather than the chosen profile's.
    subCheckDistWindow(funGetInputValue(a[2]), funGetInputValue(a[3]), rowPosition());
    return scriptNumberText(value);
  });
}

std::string funAT_10mIRI連続(const std::string& args) {
  return guarded("E0001", "funAT_10mIRI連続", [&args]() -> std::string {
    std::vector<std::string> a;
    if (!argumentCount(args, a, 4, "#IRI", "４")) return {};
    const std::string kind = core::UCase(a[0]);
    int length = 0;
    // "10B" leaves length at 0 and reads the per-row IRI10; the "A" kinds read the section value
    // of that length.
    if (kind == "10A")
      length = 10;
    else if (kind == "100A")
      length = 100;
    else if (kind == "200A")
      length = 200;
    else if (kind != "10B") {
      scriptError("CE0021",
                  "関数 #IRI の第1引数は 10B, 10A, 100A, 200A のいずれかで指定してください。[ #IRI( " + args + " ) ]");
      return {};
    }
    const int e = funGetExlProfileIndex(a[1]);
    double value = kUnset;
    if (e >= 0) {
      const typExlProfile& entry = gExlProfiles.at(static_cast<size_t>(e));
      if (length == 0) {
        if (rowIsCurrent(entry)) value = entry.Rows.at(static_cast<size_t>(gScriptContext.currentRow)).IRI10;
      } else if (const typExlSection* s = sectionOf(entry, length)) {
        value = s->Value;
      }
    }
    // The position comes from entry 1, either the row position or the section start, the same way
    // #DIST computes it.
    const double position = length == 0 ? rowPosition() : sectionStart(length);
    subCheckDistWindow(funGetInputValue(a[2]), funGetInputValue(a[3]), position);
    return scriptNumberText(value);
  });
}

std::string funAT_Trim(const std::string& args) {
  return guarded("CE0029", "funAT_Trim", [&args]() -> std::string {
    std::vector<std::string> a;
    funSplitArgs(args, a);
    // The context's unit label is returned whatever arguments are given.
    return gScriptContext.unitLabel;
  });
}

std::string funAT_GETPROFILENAME(const std::string& args) {
  return guarded("CE0029", "funAT_Trim", [&args]() -> std::string {
    std::vector<std::string> a;
    if (!argumentCount(args, a, 1, "#GETPROFILENAME", "１")) return {};
    const int i = funGetProfileChoice(a[0]);
    // Empty text is returned when the parameter has no choice or no list callback is installed.
    if (i < 0 || !gScriptContext.profileListItem) return {};
    return gScriptContext.profileListItem(i);
  });
}

}  // namespace reports
