#pragma once
// The cell expression language of user report templates: each output column has a header script and
// a data script, evaluated by splitting the text at operators again for every evaluation. Literals
// are texts; arithmetic gives numbers and comparisons truth values. Errors of the language carry a
// code and a message that is shown in a "コンパイルエラー" box; arithmetic faults (division by zero,
// overflow) and a malformed call are run-time errors (core::RunTimeError) that end the command.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace reports {

// One evaluated value.
struct ScriptValue {
  enum class Kind { Nothing, Text, Number, Truth };
  Kind kind = Kind::Nothing;
  std::string text;
  double number = 0.0;  // the number; for a truth value -1 (true) or 0 (false)

  static ScriptValue nothing() { return {}; }
  static ScriptValue fromText(std::string t) { return {Kind::Text, std::move(t), 0.0}; }
  static ScriptValue fromNumber(double v) { return {Kind::Number, {}, v}; }
  static ScriptValue fromTruth(bool b) { return {Kind::Truth, {}, b ? -1.0 : 0.0}; }
  // The value as text: numbers in the 15-digit general form, truth values True or False.
  std::string toText() const;
};

// The general text form of a number: rounded to 15 significant digits, trailing zeros dropped.
// The exponent form ("1.5E+15", "2E-05") is used when the decimal exponent of the rounded value is
// 15 or more, or below -4; every other value is written in plain decimals.
std::string scriptNumberText(double value);

// The leading number of a text: blanks, tabs and line breaks are skipped wherever they stand, then a
// sign, digits with at most one decimal point and an optional exponent are read up to the first
// character that does not fit; no leading number reads 0. A number beyond the Double range raises
// Overflow.
double scriptLeadingNumber(const std::string& text);

// What the evaluation of a report row knows about the report. The fill loop and the report data set
// it; the report functions read it and switch the write and stop flags on.
struct ScriptContext {
  int currentRow = 0;      // data row 1..N being evaluated, 0 when none
  int sectionCounter = 0;  // 1 for the first row visited in the current column
  bool writeFlag = false;
  bool stopFlag = false;
  double firstRowPosition = 0.0;
  double lastRowPosition = 0.0;
  std::string unitLabel;                            // "KP", "m" or "km"
  std::map<std::string, std::string> inputValues;   // typed parameters: name -> text
  std::map<std::string, int> profileChoices;        // profile parameters: name -> profile number
  std::function<bool()> outputReversed;             // the output-direction box, read at each call
  std::function<std::string(int)> profileListItem;  // the name of profile number k in the profile list
};

extern ScriptContext gScriptContext;

// The pending error of the last evaluation: empty code while none.
extern std::string gScriptErrorCode;
extern std::string gScriptErrorMessage;

// Parentheses may nest this deep in a script; a deeper script is the error "CE0002".
inline constexpr int kMaxScriptNesting = 100;

// Evaluates a script: clears the pending error, remembers whether errors are shown, and evaluates.
// An empty script is the error "CE0000". Run-time errors propagate to the caller. The time taken
// grows in proportion to the script's length, however long its runs of operators.
ScriptValue funScriptExecute(const std::string& script, bool showErrors);

// The evaluator; returns nothing at once while an error is pending, and nothing beside the error
// that a failing part sets.
ScriptValue funScriptEval(const std::string& text);

// Splits at the rightmost top-level operator of the group (listed in order of preference). Returns
// the operator found, or "" when the group does not split the text.
std::string funSplitOperator(const std::string& text, const std::vector<std::string>& group, std::string& left,
                             std::string& right);

// Cuts a function's argument text at the commas outside apostrophes and parentheses; the trimmed
// pieces, numbered from 0. An empty text gives one empty argument.
int funSplitArgs(const std::string& text, std::vector<std::string>& args);

// Sets the pending error (the first one of an evaluation wins) and announces it.
void scriptError(const std::string& code, const std::string& message);

// Shows the pending error's message when errors are shown.
void subShowCompileError();

}  // namespace reports
