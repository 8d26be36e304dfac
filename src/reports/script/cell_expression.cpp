#include "reports/script/cell_expression.h"

#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/message_box.h"
#include "reports/script/cell_functions.h"
#include "reports/spreadsheet/excel_connection.h"

#include <cmath>
#include <cstdlib>

namespace reports {

ScriptContext gScriptContext;
std::string gScriptErrorCode;
std::string gScriptErrorMessage;

namespace {

bool gShowErrors = false;
constexpr double kUnset = -99999.0;

const std::vector<std::string> kConcatenation{"&&", "&"};
const std::vector<std::string> kAdditive{"+", "-"};
const std::vector<std::string> kMultiplicative{"*", "/"};
const std::vector<std::string> kComparison{"==", ">=", "<=", "=", "<>", ">", "<"};

bool numeric(const ScriptValue& v) { return v.kind == ScriptValue::Kind::Number || v.kind == ScriptValue::Kind::Truth; }

double checkedResult(double value) {
  if (!std::isfinite(value)) core::raise(core::ErrorNumber::Overflow);
  return value;
}

// "(a)" encloses the whole text when no prefix of it (read from the right) closes the first "(".
bool enclosedInParentheses(const std::string& s) {
  if (s.size() < 2 || s.front() != '(' || s.back() != ')') return false;
  int depth = 0;
  bool quoted = false;
  for (size_t i = s.size() - 1; i >= 1; --i) {
    const char c = s[i];
    if (c == '\'')
      quoted = !quoted;
    else if (!quoted && c == ')')
      ++depth;
    else if (!quoted && c == '(')
      --depth;
    if (depth == 0) return false;
  }
  return true;
}

ScriptValue arithmetic(const std::string& op, const std::string& leftText, const std::string& rightText) {
  const ScriptValue right = funScriptEval(rightText);
  const ScriptValue left = funScriptEval(leftText);
  // Once an error is pending the operands are nothing: no arithmetic is done on them.
  if (!gScriptErrorCode.empty()) return ScriptValue::nothing();
  const double r = scriptLeadingNumber(right.toText());
  const double l = scriptLeadingNumber(left.toText());
  if (op == ">=") return ScriptValue::fromTruth(l >= r);
  if (op == "<=") return ScriptValue::fromTruth(l <= r);
  if (op == ">") return ScriptValue::fromTruth(l > r);
  if (op == "<") return ScriptValue::fromTruth(l < r);
  const double a = core::uUnset2Zero(l);
  const double b = core::uUnset2Zero(r);
  if (op == "+") return ScriptValue::fromNumber(checkedResult(a + b));
  if (op == "-") return ScriptValue::fromNumber(checkedResult(a - b));
  if (op == "*") return ScriptValue::fromNumber(checkedResult(a * b));
  // Division: 0 / 0 is the runtime's overflow, any other number over 0 its division by zero.
  if (b == 0.0) core::raise(a == 0.0 ? core::ErrorNumber::Overflow : core::ErrorNumber::DivisionByZero);
  return ScriptValue::fromNumber(checkedResult(a / b));
}

ScriptValue equality(const std::string& op, const std::string& leftText, const std::string& rightText) {
  const ScriptValue left = funScriptEval(leftText);
  const ScriptValue right = funScriptEval(rightText);
  if (!gScriptErrorCode.empty()) return ScriptValue::nothing();
  bool equal = false;
  if (numeric(left) && numeric(right))
    equal = left.number == right.number;
  else if (!numeric(left) && !numeric(right))
    equal = left.toText() == right.toText();
  return ScriptValue::fromTruth(op == "<>" ? !equal : equal);
}

ScriptValue combine(const std::string& op, const std::string& left, const std::string& right) {
  if (op == "&&" || op == "&") {
    const ScriptValue l = funScriptEval(left);
    const ScriptValue r = funScriptEval(right);
    if (!gScriptErrorCode.empty()) return ScriptValue::nothing();
    return ScriptValue::fromText(l.toText() + r.toText());
  }
  if (op == "==" || op == "=" || op == "<>") return equality(op, left, right);
  return arithmetic(op, left, right);
}

ScriptValue callFunction(const std::string& s) {
  const size_t p = s.find('(');
  std::string name;
  std::string args;
  if (p == std::string::npos) {
    name = core::UCase(s);
  } else {
    name = core::UCase(core::Trim(s.substr(0, p)));
    // The text after "(" without the last character, taken to be the closing parenthesis; a "(" as
    // the very last character leaves no room for it, which is a malformed call.
    if (p + 2 > s.size()) core::raise(core::ErrorNumber::InvalidProcedureCall);
    args = core::Trim(s.substr(p + 1, s.size() - p - 2));
  }
  const ScriptFunction function = findScriptFunction(name);
  if (!function) {
    scriptError("CE0001", "関数が定義されていません。関数名( " + name + " ) ");
    return ScriptValue::nothing();
  }
  return ScriptValue::fromText(function(args));
}

}  // namespace

std::string ScriptValue::toText() const {
  switch (kind) {
    case Kind::Text:
      return text;
    case Kind::Number:
      return scriptNumberText(number);
    case Kind::Truth:
      return number != 0.0 ? "True" : "False";
    case Kind::Nothing:
      break;
  }
  return {};
}

std::string scriptNumberText(double value) {
  if (!std::isfinite(value)) core::raise(core::ErrorNumber::Overflow);
  return generalNumberText(value);
}

double scriptLeadingNumber(const std::string& text) {
  std::string s;
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  size_t i = 0;
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool digits = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digits = true;
      number += s[i];
    } else if (s[i] == '.' && !point) {
      point = true;
      number += s[i];
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  // An exponent counts only when digits follow its letter (and optional sign).
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    const size_t firstDigit = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent += s[j++];
    if (j > firstDigit) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value)) core::raise(core::ErrorNumber::Overflow);
  return value;
}

void scriptError(const std::string& code, const std::string& message) {
  if (!gScriptErrorCode.empty()) return;
  gScriptErrorCode = code;
  gScriptErrorMessage = message;
  subShowCompileError();
}

void subShowCompileError() {
  if (gShowErrors)
    platform::msgBox(gScriptErrorMessage, platform::Buttons::OK, platform::Icon::Exclamation, "コンパイルエラー");
}

ScriptValue funScriptExecute(const std::string& script, bool showErrors) {
  gScriptErrorCode.clear();
  gScriptErrorMessage.clear();
  gShowErrors = showErrors;
  if (core::Trim(script).empty()) {
    scriptError("CE0000", "スクリプト関連付け文字列が指定されていません。");
    return ScriptValue::nothing();
  }
  return funScriptEval(script);
}

ScriptValue funScriptEval(const std::string& text) {
  if (!gScriptErrorCode.empty()) return ScriptValue::nothing();
  std::string s = core::Trim(text);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
    size_t quotes = 0;
    for (const char c : s) quotes += c == '"';
    if (quotes == 2) return ScriptValue::fromText(s.substr(1, s.size() - 2));
  }
  while (enclosedInParentheses(s)) s = core::Trim(s.substr(1, s.size() - 2));

  std::string left;
  std::string right;
  std::string op = funSplitOperator(s, kConcatenation, left, right);
  if (op.empty() && !(!s.empty() && s[0] == '-')) op = funSplitOperator(s, kAdditive, left, right);
  if (op.empty()) op = funSplitOperator(s, kMultiplicative, left, right);
  if (op.empty()) op = funSplitOperator(s, kComparison, left, right);
  if (!op.empty()) return combine(op, left, right);

  if (!s.empty() && s[0] == '#') return callFunction(s);
  return ScriptValue::fromText(s);
}

std::string funSplitOperator(const std::string& text, const std::vector<std::string>& group, std::string& left,
                             std::string& right) {
  int depth = 0;
  bool quoted = false;
  for (size_t i = text.size(); i-- > 0;) {
    const char c = text[i];
    if (c == '\'') {
      quoted = !quoted;
    } else if (!quoted && c == ')') {
      ++depth;
    } else if (!quoted && c == '(') {
      --depth;
    } else if (!quoted && depth == 0) {
      for (const std::string& op : group) {
        if (i + 1 < op.size() || text.compare(i + 1 - op.size(), op.size(), op) != 0) continue;
        left = core::Trim(text.substr(0, i + 1 - op.size()));
        right = core::Trim(text.substr(i + 1));
        return op;
      }
    }
  }
  return {};
}

int funSplitArgs(const std::string& text, std::vector<std::string>& args) {
  args.clear();
  int depth = 0;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'')
      quoted = !quoted;
    else if (!quoted && c == '(')
      ++depth;
    else if (!quoted && c == ')')
      --depth;
    else if (!quoted && depth == 0 && c == ',') {
      args.push_back(core::Trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  args.push_back(core::Trim(text.substr(start)));
  return static_cast<int>(args.size());
}

}  // namespace reports
