// links: reports
// The user-template report on long profiles: two chosen profiles of 30,000 samples laid out on
// common rows with their section tables, and the data scripts of three output columns evaluated
// for every row as the fill does it.
#include "reports/script/cell_expression.h"
#include "reports/spreadsheet/template_option.h"
#include "reports/spreadsheet/template_report_data.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace reports;

core::typProfile longProfile(int n, double startKp) {
  core::typProfile p;
  p.FileName = "long.ERD";
  p.ERDHeader.Step = 0.25;
  p.ERDHeader.StartKP = startKp;
  core::typProfileAnalysis& a = p.Analysis;
  a.PointCount = n;
  const size_t size = static_cast<size_t>(n) + 1;
  a.Profile.Values.assign(size, 0.0);
  a.LongWaveSum.Values.assign(size, 0.0);
  a.ShortWaveSum.Values.assign(size, 0.0);
  for (int b = 1; b <= 9; ++b) a.OctaveBands[static_cast<size_t>(b)].Values.assign(size, {});
  for (int i = 1; i <= n; ++i) a.Profile.Values[static_cast<size_t>(i)] = std::sin(i * 0.01) * 10;
  a.IRI10mCount = n - 40;
  a.IRI10m.Values.assign(static_cast<size_t>(a.IRI10mCount) + 1, 1.5);
  return p;
}

void chooseTwo(core::typProject& project, int n) {
  project = core::typProject{};
  project.Profiles = {core::typProfile{}, longProfile(n, 1.0), longProfile(n, 1.5)};
  project.ProfileCount = 2;
  gExlSetting = typExlSetting{};
  gExlSetting.Params = {typExlCell{}, {"対象", "p", "選択"}, {"比較", "q", "選択"}};
  gExlSetting.ParamCount = 2;
  gScriptContext.profileChoices = {{"p", 1}, {"q", 2}};
}

void BM_CommonRows(benchmark::State& state) {
  core::typProject project;
  chooseTwo(project, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(buildExlProfiles(project, {true, false}));
  state.SetLabel(std::to_string(gExlProfiles[1].RowCount) + " rows");
}
BENCHMARK(BM_CommonRows)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_ColumnScripts(benchmark::State& state) {
  core::typProject project;
  chooseTwo(project, 20000);  // 22,000 common rows: the profiles overlap by 3.5 km
  buildExlProfiles(project, {true, false});
  const int n = gExlProfiles[1].RowCount;
  const char* scripts[] = {"#DIST(,,)", "#PROF(ALL,p,,)", "(#IRI(10B,q,,)+#PROF(LONG,q,,))*1000"};
  ScriptContext& c = gScriptContext;
  c.firstRowPosition = gExlProfiles[1].Positions[1];
  c.lastRowPosition = gExlProfiles[1].Positions[static_cast<size_t>(n)];
  for (auto _ : state) {
    for (const char* script : scripts) {
      c.sectionCounter = 1;
      c.writeFlag = c.stopFlag = false;
      for (int r = 1; r <= n; ++r) {
        c.currentRow = r;
        benchmark::DoNotOptimize(funScriptExecute(script, false).toText());
        ++c.sectionCounter;
      }
    }
  }
  state.SetLabel(std::to_string(n) + " rows x 3 columns");
}
BENCHMARK(BM_ColumnScripts)->Unit(benchmark::kMillisecond);

// One evaluation of the longest script a cell holds, a run of 16,384 ones joined by plus signs: the
// time grows with the text's length, not with its square.
void BM_LongOperatorRun(benchmark::State& state) {
  std::string script = "1";
  while (script.size() < static_cast<size_t>(state.range(0))) script += "+1";
  for (auto _ : state) benchmark::DoNotOptimize(funScriptExecute(script, false));
  state.SetLabel(std::to_string(script.size()) + " characters");
}
BENCHMARK(BM_LongOperatorRun)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace
