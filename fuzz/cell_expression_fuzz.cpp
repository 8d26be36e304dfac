// The cell expression language on any script, on long runs of one operator and on deep nesting. An
// evaluation ends with a value, with an error alone, or with a run-time error. A run of "&", "+" or
// "*" over one operand gives what folding it one operator at a time gives. Parentheses around a
// balanced script change nothing while the nesting stays within the limit and are refused beyond it.
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "reports/script/cell_expression.h"
#include "reports/spreadsheet/template_report_data.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using reports::ScriptValue;
using fuzzing::expect;

// A value, an error code, or the number of a run-time error.
struct Outcome {
  ScriptValue value;
  std::string code;
  std::optional<core::ErrorNumber> fault;
};

Outcome evaluate(const std::string& script) {
  Outcome out;
  try {
    out.value = reports::funScriptExecute(script, false);
    out.code = reports::gScriptErrorCode;
  } catch (const core::RunTimeError& e) {
    out.fault = e.number();
  }
  if (!out.fault) expect(out.code.empty() == (out.value.kind != ScriptValue::Kind::Nothing), "an error comes alone");
  return out;
}

bool same(const Outcome& a, const Outcome& b) {
  if (a.fault || b.fault) return a.fault == b.fault;
  return a.code == b.code && a.value.kind == b.value.kind && a.value.toText() == b.value.toText();
}

// Report data of four rows 10 m apart, so that the functions have something to read.
void setUpContext() {
  reports::ScriptContext& c = reports::gScriptContext;
  c = reports::ScriptContext{};
  c.unitLabel = "km";
  c.profileListItem = [](int k) { return "profile" + std::to_string(k); };
  c.profileChoices = {{"p", 1}};
  c.inputValues = {{"s", "10"}, {"e", "20"}};
  c.firstRowPosition = 0;
  c.lastRowPosition = 30;
  c.currentRow = 2;
  c.sectionCounter = 1;
  reports::typExlProfile e;
  e.ParamName = "p";
  e.RowCount = 4;
  e.Positions = {0, 0, 10, 20, 30};
  e.Rows.resize(5);
  for (int r = 1; r <= 4; ++r) {
    e.Rows[static_cast<size_t>(r)].ALL = r * 1.5;
    e.Rows[static_cast<size_t>(r)].IRI10 = r * 0.25;
  }
  e.Section10Count = 2;
  e.Section10 = {{}, {0, 1.5}, {10, 2.5}};
  reports::gExlProfiles = {reports::typExlProfile{}, e};
  reports::gExlProfileCount = 1;
}

// Parentheses that close in order, no quotes of either kind: such a text in parentheses is one
// operand. Gives the deepest nesting, or nothing for any other text.
std::optional<int> balancedDepth(const std::string& text) {
  int depth = 0;
  int deepest = 0;
  for (const char c : text) {
    if (c == '\'' || c == '"') return std::nullopt;
    if (c == '(') deepest = std::max(deepest, ++depth);
    if (c == ')' && --depth < 0) return std::nullopt;
  }
  if (depth != 0) return std::nullopt;
  return deepest;
}

// One step of a fold of "+" or "*" as the language defines it: the sides' texts read as numbers,
// unset as 0.
Outcome foldStep(char op, const ScriptValue& left, const ScriptValue& right) {
  Outcome out;
  try {
    const double r = core::uUnset2Zero(reports::scriptLeadingNumber(right.toText()));
    const double l = core::uUnset2Zero(reports::scriptLeadingNumber(left.toText()));
    const double v = op == '+' ? l + r : l * r;
    if (!std::isfinite(v)) core::raise(core::ErrorNumber::Overflow);
    out.value = ScriptValue::fromNumber(v);
  } catch (const core::RunTimeError& e) {
    out.fault = e.number();
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzzing::scratch();
    setUpContext();
    return true;
  }();
  (void)ready;
  if (size < 2) return 0;
  const int mode = data[0] % 3;
  const int count = data[1];
  const std::string text = platform::fromCp932(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
  reports::gScriptContext.writeFlag = reports::gScriptContext.stopFlag = false;

  const Outcome plain = evaluate(text);
  const std::optional<int> depth = balancedDepth(text);
  if (mode == 0 || !depth) return 0;

  if (mode == 1) {
    // A long run: the operand in parentheses, as many times as fits in 64 KiB.
    static const char kOps[] = {'&', '+', '*'};
    const char op = kOps[count % 3];
    const std::string operand = "(" + text + ")";
    const size_t times = std::clamp<size_t>(static_cast<size_t>(count) * 97 % 4000 + 2, 2, 65536 / (operand.size() + 1));
    std::string script = operand;
    for (size_t k = 1; k < times; ++k) (script += op) += operand;
    const Outcome run = evaluate(script);
    const Outcome one = evaluate(operand);
    if (one.fault || !one.code.empty()) {
      // The first operand evaluated fails, and with it the run: the same error or run-time error.
      expect(same(run, one), "a failing operand fails the run alike");
      return 0;
    }
    Outcome folded = one;
    if (op == '&') {
      // Folding "&" joins the operand's text `times` times; joined in place, so the check stays linear.
      const std::string piece = one.value.toText();
      std::string joined;
      joined.reserve(piece.size() * times);
      for (size_t k = 0; k < times; ++k) joined += piece;
      folded.value = ScriptValue::fromText(std::move(joined));
    } else {
      for (size_t k = 1; k < times && !folded.fault; ++k) folded = foldStep(op, folded.value, one.value);
    }
    expect(same(run, folded), "a run gives what folding it one operator at a time gives");
    return 0;
  }

  // Deep nesting: the text inside up to 160 pairs of parentheses.
  const int pairs = count % 161;
  const Outcome nested = evaluate(std::string(static_cast<size_t>(pairs), '(') + text +
                                  std::string(static_cast<size_t>(pairs), ')'));
  if (*depth + pairs > reports::kMaxScriptNesting) {
    expect(!nested.fault && nested.code == "CE0002", "nesting beyond the limit is refused");
  } else if (!core::TrimView(text).empty()) {
    expect(same(nested, plain), "parentheses around a balanced script change nothing");
  }
  return 0;
}
