#include "reports/script/cell_expression.h"

#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/message_box.h"
#include "reports/script/cell_functions.h"
#include "reports/spreadsheet/excel_connection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace reports {

ScriptContext gScriptContext;
std::string gScriptErrorCode;
std::string gScriptErrorMessage;

namespace {

bool gShowErrors = false;
constexpr size_t kNone = std::string::npos;

using Group = std::vector<std::string_view>;
const Group kConcatenation{"&&", "&"};
const Group kAdditive{"+", "-"};
const Group kMultiplicative{"*", "/"};
const Group kComparison{"==", ">=", "<=", "=", "<>", ">", "<"};
const Group* const kGroups[] = {&kConcatenation, &kAdditive, &kMultiplicative, &kComparison};

bool numeric(const ScriptValue& v) { return v.kind == ScriptValue::Kind::Number || v.kind == ScriptValue::Kind::Truth; }

double checkedResult(double value) {
  if (!std::isfinite(value)) core::raise(core::ErrorNumber::Overflow);
  return value;
}

// The structure of a script, found once, so that splitting it again and again costs no more than
// the parts it visits. Splitting reads a text from its right end: an apostrophe opens or closes a
// quoted stretch, and outside quotes a ")" goes one level deeper, a "(" one level up. Every part the
// evaluation splits off ends where an even number of apostrophes follows in the whole script, so
// these states are the same seen from the end of the script or from the end of the part.
class ScriptText {
 public:
  explicit ScriptText(std::string_view text) : text_(text), partner_(text.size(), kNone) {
    std::vector<char> quoted(text.size(), 0);
    std::vector<size_t> open;
    bool inQuotes = false;
    int level = 0;
    size_t nextDoubleQuote = kNone;
    for (size_t i = text.size(); i-- > 0;) {
      const char c = text[i];
      if (c == '"') {
        partner_[i] = nextDoubleQuote;
        nextDoubleQuote = i;
      }
      if (c == '\'') {
        inQuotes = !inQuotes;
        continue;
      }
      quoted[i] = inQuotes;
      if (inQuotes) continue;
      if (c == ')') {
        open.push_back(i);
        deepest_ = std::max(deepest_, ++level);
      } else if (c == '(') {
        --level;
        if (!open.empty()) {
          partner_[open.back()] = i;
          open.pop_back();
        }
      }
    }
    // A "(" read from the right takes the level up; the ")" further left that takes it back down is
    // found reading from the left, where each "(" closes the last ")" still open.
    std::vector<size_t> closing;
    size_t lastApostrophe = kNone;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\'') {
        partner_[i] = lastApostrophe;
        lastApostrophe = i;
      } else if (!quoted[i] && c == ')') {
        closing.push_back(i);
      } else if (!quoted[i] && c == '(' && !closing.empty()) {
        partner_[i] = closing.back();
        closing.pop_back();
      }
    }
  }

  std::string_view text() const { return text_; }
  // How deep parentheses nest, as the splitting counts them.
  int deepest() const { return deepest_; }

  // Narrows [b, e) to what Trim keeps.
  void trim(size_t& b, size_t& e) const {
    const std::string_view part = text_.substr(b, e - b);
    const std::string_view kept = core::TrimView(part);
    b += static_cast<size_t>(kept.data() - part.data());
    e = b + kept.size();
  }

  // A text literal: a double quote at each end and none between.
  bool literal(size_t b, size_t e) const {
    return e - b >= 2 && text_[b] == '"' && text_[e - 1] == '"' && partner_[b] == e - 1;
  }

  // "(…)" around the whole part: the ")" at its end is closed by no "(" after its first character.
  bool enclosed(size_t b, size_t e) const {
    if (e - b < 2 || text_[b] != '(' || text_[e - 1] != ')') return false;
    const size_t open = partner_[e - 1];
    return open == kNone || open <= b;
  }

  // Calls found(position, operator) for each operator of the group outside quotes and parentheses,
  // from the right, as the splitting meets them (an operator listed first wins where it ends), until
  // found returns false. Quoted stretches and parenthesised parts are passed over in one step.
  template <class Found>
  void operators(size_t b, size_t e, const Group& group, Found found) const {
    size_t i = e;
    while (i > b) {
      const size_t k = i - 1;
      const char c = text_[k];
      if (c == '\'' || c == '(' || c == ')') {
        const size_t p = partner_[k];
        if (p == kNone || p < b) return;  // the rest of the part is quoted or at another level
        i = p;
        continue;
      }
      i = k;
      for (const std::string_view op : group) {
        if (k + 1 < b + op.size() || text_.compare(k + 1 - op.size(), op.size(), op) != 0) continue;
        if (!found(k + 1 - op.size(), op)) return;
        i = k + 1 - op.size();
        break;
      }
    }
  }

 private:
  std::string_view text_;
  // A ")" outside quotes: the "(" that brings its level back, reading leftwards. A "(" outside quotes:
  // the ")" further left that does. An apostrophe: the one before it. A double quote: the next one.
  std::vector<size_t> partner_;
  int deepest_ = 0;
};

ScriptValue arithmetic(std::string_view op, const ScriptValue& left, const ScriptValue& right) {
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

ScriptValue equality(std::string_view op, const ScriptValue& left, const ScriptValue& right) {
  bool equal = false;
  if (numeric(left) && numeric(right))
    equal = left.number == right.number;
  else if (!numeric(left) && !numeric(right))
    equal = left.toText() == right.toText();
  return ScriptValue::fromTruth(op == "<>" ? !equal : equal);
}

// Arithmetic and the ordering comparisons evaluate their right side first; concatenation and the
// equality comparisons their left side.
bool rightSideFirst(std::string_view op) { return op != "&&" && op != "&" && op != "==" && op != "=" && op != "<>"; }

// The two sides of an operator, evaluated already. Once an error is pending they are nothing and
// nothing is computed.
ScriptValue combine(std::string_view op, ScriptValue left, const ScriptValue& right) {
  if (!gScriptErrorCode.empty()) return ScriptValue::nothing();
  if (op == "&&" || op == "&") {
    // The text grows in place: a long run of "&" costs no more than its result.
    if (left.kind != ScriptValue::Kind::Text) left = ScriptValue::fromText(left.toText());
    left.text += right.toText();
    return left;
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
  std::string result = function(args);
  // A function that failed gives its error alone.
  if (!gScriptErrorCode.empty()) return ScriptValue::nothing();
  return ScriptValue::fromText(std::move(result));
}

// Evaluates parts of one script. A run of operators of one group is taken in one pass and folded
// from the left; only parentheses and the groups below nest, so the depth of the evaluation is
// bounded by the nesting that the entry allows.
class Evaluator {
 public:
  explicit Evaluator(const ScriptText& script) : script_(script), text_(script.text()) {}

  ScriptValue eval(size_t b, size_t e) {
    if (!gScriptErrorCode.empty()) return ScriptValue::nothing();
    script_.trim(b, e);
    if (script_.literal(b, e)) return ScriptValue::fromText(std::string(text_.substr(b + 1, e - b - 2)));
    while (script_.enclosed(b, e)) {
      ++b;
      --e;
      script_.trim(b, e);
    }
    for (const Group* group : kGroups) {
      // A text that begins with "-" is never split at "+" or "-".
      if (group == &kAdditive && b < e && text_[b] == '-') continue;
      std::vector<Operator> run;
      script_.operators(b, e, *group, [&run](size_t at, std::string_view op) {
        run.push_back({at, op});
        return true;
      });
      if (!run.empty()) {
        std::reverse(run.begin(), run.end());
        return fold(b, e, run);
      }
    }
    const std::string s(text_.substr(b, e - b));
    if (!s.empty() && s[0] == '#') return callFunction(s);
    return ScriptValue::fromText(s);
  }

 private:
  struct Operator {
    size_t at;
    std::string_view op;
  };

  // The run a1 op1 a2 op2 … ak is ((a1 op1 a2) op2 …) ak, each operator splitting at its rightmost
  // place, in the order the splitting would evaluate: the right sides of right-side-first operators
  // from the last one down, then a1, then each operator from the left with its left-side-first right
  // side. A part left of an operator that is a whole text literal stands as one operand.
  ScriptValue fold(size_t b, size_t e, const std::vector<Operator>& run) {
    const size_t m = run.size();
    auto operand = [&run, e, m](size_t t) {  // the right side of operator t (from 1): a(t+1) above
      return std::pair<size_t, size_t>{run[t - 1].at + run[t - 1].op.size(), t == m ? e : run[t].at};
    };
    size_t first = 0;
    for (size_t t = m; t-- > 1;) {
      size_t pb = b;
      size_t pe = run[t].at;
      script_.trim(pb, pe);
      if (script_.literal(pb, pe)) {
        first = t;
        break;
      }
    }
    std::vector<ScriptValue> early(m + 1);
    for (size_t t = m; t-- > first;)
      if (rightSideFirst(run[t].op)) {
        const auto [ob, oe] = operand(t + 1);
        early[t + 1] = eval(ob, oe);
      }
    ScriptValue value = eval(b, run[first].at);
    for (size_t t = first; t < m; ++t) {
      ScriptValue right;
      if (rightSideFirst(run[t].op)) {
        right = std::move(early[t + 1]);
      } else {
        const auto [ob, oe] = operand(t + 1);
        right = eval(ob, oe);
      }
      value = combine(run[t].op, std::move(value), right);
    }
    return value;
  }

  const ScriptText& script_;
  std::string_view text_;
};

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
  const ScriptText script(text);
  if (script.deepest() > kMaxScriptNesting) {
    scriptError("CE0002", "括弧の入れ子が深すぎます。入れ子は " + std::to_string(kMaxScriptNesting) + " 段までです。");
    return ScriptValue::nothing();
  }
  return Evaluator(script).eval(0, text.size());
}

std::string funSplitOperator(const std::string& text, const std::vector<std::string>& group, std::string& left,
                             std::string& right) {
  const Group ops(group.begin(), group.end());
  std::string found;
  ScriptText(text).operators(0, text.size(), ops, [&](size_t at, std::string_view op) {
    left = core::Trim(std::string_view(text).substr(0, at));
    right = core::Trim(std::string_view(text).substr(at + op.size()));
    found = op;
    return false;
  });
  return found;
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
