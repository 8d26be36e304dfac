// The cell expression language and its report functions, evaluated on small report data.
#include "core/run_time_error.h"
#include "reports/script/cell_expression.h"
#include "reports/script/cell_functions.h"
#include "reports/spreadsheet/template_report_data.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <pthread.h>

namespace {

using namespace reports;

struct Case {
  const char* script;
  const char* result;
  const char* code;
};

// Runs the work on a thread whose stack is only `bytes` long, as small as a Windows main thread's.
void onSmallStack(size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
  pthread_t thread;
  const auto body = [](void* w) -> void* {
    (*static_cast<const std::function<void()>*>(w))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

class CellExpression : public ::testing::Test {
 protected:
  void SetUp() override {
    gScriptContext = ScriptContext{};
    gScriptContext.unitLabel = "km";
    gScriptContext.outputReversed = [this] { return reversed; };
    gScriptContext.profileListItem = [](int k) { return "profile" + std::to_string(k); };
    gScriptContext.profileChoices = {{"p", 2}};
    gScriptContext.inputValues = {{"s", "10"}, {"e", "20"}, {"x", "abc"}};
    // Four rows 10 m apart; 10 m sections at 0, 10 and 20 m, the last without a value.
    typExlProfile e;
    e.ParamName = "P";  // entries are found ignoring case
    e.RowCount = 4;
    e.Positions = {0, 0, 10, 20, 30};
    e.Rows.resize(5);
    for (int r = 1; r <= 4; ++r) {
      e.Rows[r].ALL = r * 1.5;
      e.Rows[r].LONG = r * 2.0;
      e.Rows[r].SHORT = -r;
      for (int b = 1; b <= 9; ++b) e.Rows[r].OCT[b] = r * 100 + b;
      e.Rows[r].IRI10 = r == 1 ? -99999.0 : r * 0.25;
    }
    e.Section10Count = 3;
    e.Section10 = {{}, {0, 1.5}, {10, 2.5}, {20, -99999.0}};
    e.Section100Count = 1;
    e.Section100 = {{}, {0, 2.0}};
    gExlProfiles = {typExlProfile{}, e};
    gExlProfileCount = 1;
    gScriptContext.firstRowPosition = 0;
    gScriptContext.lastRowPosition = 30;
  }
  void TearDown() override {
    gExlProfiles.clear();
    gExlProfileCount = 0;
    gScriptContext = ScriptContext{};
  }
  void at(int row, int section) {
    gScriptContext.currentRow = row;
    gScriptContext.sectionCounter = section;
    gScriptContext.writeFlag = false;
    gScriptContext.stopFlag = false;
  }
  std::string run(const std::string& script) { return funScriptExecute(script, true).toText(); }
  template <size_t N>
  void expectCases(const Case (&cases)[N]) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.script);
      EXPECT_EQ(run(c.script), c.result);
      EXPECT_EQ(gScriptErrorCode, c.code);
    }
  }

  testing_support::MessageRecorder messages;
  bool reversed = false;
};

TEST_F(CellExpression, OperatorsPrecedenceLiteralsAndConversions) {
  const Case cases[] = {
      {"1+2*3", "7", ""},
      {"(1+2)*3", "9", ""},
      {"2-3-4", "-5", ""},
      {"8/2/2", "2", ""},
      {"10/4", "2.5", ""},
      {"1+2&3", "33", ""},
      {"a && b", "ab", ""},
      {"1+1==2", "1", ""},  // comparisons bind tighter; a truth value reads 0
      {"2*3>5", "0", ""},
      {"(1+1)==2", "False", ""},  // a number never equals a text
      {"(2*1)==(1+1)", "True", ""},
      {"1<2", "True", ""},
      {"1>=1", "True", ""},
      {"1<=0", "False", ""},
      {"2>1", "True", ""},
      {"1<>2", "True", ""},
      {"a==a", "True", ""},
      {"a=A", "False", ""},
      {"-1+2", "-1+2", ""},  // a leading minus is never split
      {"(-1+2)*3", "-3", ""},
      {"2*-3", "-3", ""},
      {"1/3*3", "0.999999999999999", ""},  // 1/3 passes through its 15-digit text
      {"abc+1", "1", ""},
      {"12abc+0", "12", ""},
      {"1 2+0", "12", ""},
      {"1.5.5+0", "1.5", ""},
      {"1e3+0", "1000", ""},
      {"True+0", "0", ""},
      {"5+(-99999)", "5", ""},        // unset counts as 0 in arithmetic
      {"(-99999)<(-5)", "True", ""},  // but not in comparisons
      {"((1))", "1", ""},
      {"(1)+(2)", "3", ""},
      {"\"a+b\"", "a+b", ""},
      {"\" a b \"", " a b ", ""},
      {"(\"a+b\")", "0", ""},  // no longer a literal once unwrapped
      {"(\"abc\")", "\"abc\"", ""},
      {"\"", "\"", ""},
      {"'a+b'", "'a+b'", ""},
      {"100000000000000*10", "1E+15", ""},
      {"99999999999999*10", "999999999999990", ""},
      {"1/10000", "0.0001", ""},
      {"1/100000", "1E-05", ""},
      {"-3*0.5", "-1.5", ""},
      {"#unit()", "km", ""},
      {"#UNIT()==km", "True", ""},
      {"#UNIT", "km", ""},
      {"#FOO(1)", "", "CE0001"},
      {"#FOO() & #BAR()", "", "CE0001"},
      {"#FOO()/0", "", "CE0001"},  // nothing is divided once an error is pending
      {"  ", "", "CE0000"},
  };
  expectCases(cases);
  // Only the first error is announced, with its message alone.
  messages.clear();
  run("#FOO() & #BAR()");
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "関数が定義されていません。関数名( #FOO ) ");
  EXPECT_EQ(messages.last().title, "コンパイルエラー");
  EXPECT_EQ(messages.last().icon, platform::Icon::Exclamation);
  run("");
  EXPECT_EQ(messages.last().text, "スクリプト関連付け文字列が指定されていません。");
  // Errors not shown when asked so.
  messages.clear();
  funScriptExecute("#FOO()", false);
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(gScriptErrorCode, "CE0001");
}

TEST_F(CellExpression, ArithmeticFaultsAndMalformedCallsAreRunTimeErrors) {
  const std::pair<const char*, core::ErrorNumber> faults[] = {
      {"3/0", core::ErrorNumber::DivisionByZero},          {"0/0", core::ErrorNumber::Overflow},
      {"1e308*10", core::ErrorNumber::Overflow},           {"1e999+0", core::ErrorNumber::Overflow},
      {"#UNIT(", core::ErrorNumber::InvalidProcedureCall},
  };
  for (const auto& [script, number] : faults) {
    SCOPED_TRACE(script);
    try {
      run(script);
      ADD_FAILURE() << "no run-time error";
    } catch (const core::RunTimeError& e) {
      EXPECT_EQ(e.number(), number);
    }
    EXPECT_EQ(gScriptErrorCode, "");
  }
}

TEST_F(CellExpression, LongRunsAndDeepNestingWithinTheLimit) {
  // The longest text a cell holds: 16,384 ones joined by 16,383 plus signs.
  std::string ones = "1";
  while (ones.size() < 32767) ones += "+1";
  ASSERT_EQ(ones.size(), 32767u);
  const auto nested = [](int depth) { return std::string(depth, '(') + "1+2" + std::string(depth, ')'); };
  // Neither the longest run nor the deepest nesting allowed needs more than a small stack.
  onSmallStack(1 << 20, [&] {
    EXPECT_EQ(run(ones), "16384");
    EXPECT_EQ(run(nested(100)), "3");
  });
  std::string letters = "\"a+b\"";  // a literal stands whole at the head of a run
  for (int k = 0; k < 10000; ++k) letters += "&c";
  EXPECT_EQ(run(letters), "a+b" + std::string(10000, 'c'));
  std::string steps = "(0)";
  for (int k = 0; k < 5000; ++k) steps += k % 2 ? "-(2*1)" : "+(3)";
  EXPECT_EQ(run(steps), "2500");

  EXPECT_EQ(run(nested(100)), "3");
  EXPECT_EQ(gScriptErrorCode, "");
  messages.clear();
  EXPECT_EQ(run("#UNIT()&" + nested(101)), "");
  EXPECT_EQ(gScriptErrorCode, "CE0002");
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().title, "コンパイルエラー");
  EXPECT_EQ(messages.last().text, "括弧の入れ子が深すぎます。入れ子は 100 段までです。");
  // A deeper nesting anywhere is refused, however little of it would be split.
  EXPECT_EQ(run("#DIST(" + nested(100) + ",,)"), "");
  EXPECT_EQ(gScriptErrorCode, "CE0002");
}

TEST_F(CellExpression, ErrorsComeAloneInTheOrderTheSidesAreEvaluated) {
  // Arithmetic and ordering evaluate the right side first; joining and equality the left side.
  const std::pair<const char*, const char*> firstFailure[] = {
      {"#A()+#B()", "#B"}, {"#A()*#B()", "#B"}, {"#A()<#B()", "#B"}, {"#A()&#B()", "#A"},
      {"#A()=#B()", "#A"}, {"#A()-#B()&#C()", "#B"}, {"#C()&#A()-#B()", "#C"},
  };
  for (const auto& [script, name] : firstFailure) {
    messages.clear();
    run(script);
    ASSERT_EQ(messages.count(), 1u) << script;
    EXPECT_EQ(messages.last().text, std::string("関数が定義されていません。関数名( ") + name + " ) ") << script;
  }
  // A function that fails gives its error and no value beside it.
  at(2, 1);
  for (const char* script : {"#DIST(50,,)", "#DIST(1e20,,)", "#IRI(XYZ,p,,)", "#FOO()"}) {
    const ScriptValue value = funScriptExecute(script, false);
    EXPECT_NE(gScriptErrorCode, "") << script;
    EXPECT_EQ(value.kind, ScriptValue::Kind::Nothing) << script;
  }
  EXPECT_EQ(funScriptExecute("#DIST(10,,)", false).kind, ScriptValue::Kind::Text);
}

TEST(ScriptNumberText, FifteenDigitsAndTheExponentBoundaries) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1e15, "1E+15"},
      {999999999999999.0, "999999999999999"},
      {9999999999999999.0, "1E+16"},  // rounds to 16 digits' worth
      {123456789012345678.0, "1.23456789012346E+17"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-1.5e-7, "-1.5E-07"},
      {0.1 + 0.2, "0.3"},
      {1e-300, "1E-300"},
      {2.5, "2.5"},
      {-99999.0, "-99999"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(scriptNumberText(value), text) << value;
}

TEST(ScriptArguments, SplitAtTopLevelCommasOnly) {
  std::vector<std::string> a;
  EXPECT_EQ(funSplitArgs("", a), 1);
  EXPECT_EQ(a[0], "");
  EXPECT_EQ(funSplitArgs(" a ,, b", a), 3);
  EXPECT_EQ(a, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(funSplitArgs("f(1,2),'x,y',z", a), 3);
  EXPECT_EQ(a, (std::vector<std::string>{"f(1,2)", "'x,y'", "z"}));
}

TEST_F(CellExpression, ReportFunctionsReadTheCurrentRowAndSection) {
  at(2, 1);
  const Case cases[] = {
      {"#DIST(,,)", "10", ""},
      {"#DIST(10,s,e)", "0", ""},
      {"#DIST(10.4,,)", "0", ""},
      {"#DIST(100,,)", "0", ""},
      {"#DIST(200,,)", "1E+20", ""},  // no 200 m section
      {"#DIST(50,,)", "", "CE0021"},
      {"#DIST(x,,)", "", "CE0021"},
      {"#DIST(10,s)", "", "CE0021"},
      {"#DIST(10,a,b", "0", ""},  // the missing parenthesis costs the last character
      {"#PROF(ALL,p,,)", "3", ""},
      {"#PROF(long,p,,)", "4", ""},
      {"#PROF(SHORT,p,,)", "-2", ""},
      {"#PROF(3OCT,p,,)", "203", ""},
      {"#PROF(XYZ,p,,)", "0", ""},
      {"#PROF(ALL,q,,)", "-99999", ""},
      {"#PROF(ALL,p,)", "", "CE0021"},
      {"#IRI(10B,p,,)", "0.5", ""},
      {"#IRI(10A,p,,)", "1.5", ""},
      {"#IRI(100A,p,,)", "2", ""},
      {"#IRI(200A,p,,)", "-99999", ""},
      {"#IRI(10A,q,,)", "-99999", ""},
      {"#IRI(XYZ,p,,)", "", "CE0021"},
      {"#UNIT(1,2,3)", "km", ""},
      {"#GETPROFILENAME(p)", "profile2", ""},
      {"#GETPROFILENAME(q)", "", ""},
      {"#GETPROFILENAME(p,q)", "", "CE0021"},
      {"#GETPROFILENAME(p)&#DIST(,,)", "profile210", ""},
  };
  expectCases(cases);
  messages.clear();
  run("#DIST(50,,)");
  EXPECT_EQ(messages.last().text,
            "関数 #DIST の第1引数は 10, 100, 200 のいずれかで指定してください。[ #DIST( 50,, ) ]");
  run("#DIST(10,s)");
  EXPECT_EQ(messages.last().text, "関数 #DIST の引数は３個で指定してください。[ #DIST( 10,s ) ]");
  run("#PROF(ALL,p,)");
  EXPECT_EQ(messages.last().text, "関数 #PROF の引数は４個で指定してください。[ #PROF( ALL,p, ) ]");
  run("#IRI(XYZ,p,,)");
  EXPECT_EQ(messages.last().text,
            "関数 #IRI の第1引数は 10B, 10A, 100A, 200A のいずれかで指定してください。[ #IRI( XYZ,p,, ) ]");
  run("#GETPROFILENAME()");  // one empty argument: a name with no choice
  EXPECT_EQ(gScriptErrorCode, "");
  run("#DIST(1e20,,)");  // too large a whole number: a failure inside the function
  EXPECT_EQ(gScriptErrorCode, "E0001");
  EXPECT_NE(gScriptErrorMessage.find(" [ funAT_DIST ]"), std::string::npos) << gScriptErrorMessage;

  // Reversed output takes the sections from the high end.
  reversed = true;
  EXPECT_EQ(run("#DIST(10,,)"), "20");
  EXPECT_EQ(run("#IRI(10A,p,,)"), "-99999");
  at(2, 4);
  EXPECT_EQ(run("#DIST(10,,)"), "-1E+20");
  EXPECT_TRUE(gScriptContext.stopFlag);
}

TEST_F(CellExpression, DistanceWindowSwitchesWriteAndStop) {
  struct Window {
    bool reversed;
    const char* from;
    const char* to;
    double position;
    bool write, stop;
  };
  const Window cases[] = {
      {false, "10", "20", 10 - 5e-11, true, false},  // 1e-10 tolerance where the column begins
      {false, "10", "20", 10 - 2e-10, false, false},
      {false, "10", "20", 20, true, false},
      {false, "10", "20", 20 + 1e-12, true, true},  // none where it ends
      {false, "", "", -1e19, true, false},
      {false, "", "", 31, true, true},  // past the last row
      {false, "20", "10", 15, false, true},
      {false, "abc", "", -1, false, false},  // a text that is not a number reads 0
      {true, "10", "20", 20 + 5e-11, true, false},
      {true, "10", "20", 10 - 1e-12, true, true},
      {true, "", "", -1, true, true},  // below the first row
  };
  for (const Window& w : cases) {
    SCOPED_TRACE(w.position);
    reversed = w.reversed;
    at(1, 1);
    subCheckDistWindow(w.from, w.to, w.position);
    EXPECT_EQ(gScriptContext.writeFlag, w.write);
    EXPECT_EQ(gScriptContext.stopFlag, w.stop);
  }
  // The flags are only ever switched on.
  at(1, 1);
  gScriptContext.writeFlag = gScriptContext.stopFlag = true;
  subCheckDistWindow("100", "-100", 0);
  EXPECT_TRUE(gScriptContext.writeFlag && gScriptContext.stopFlag);
}

}  // namespace
