/*
 * Builds the report page's quick workbook report. fixedReportProblem checks one profile's pitch,
 * sample counts, octave bands and 10 m IRI, and fixedReportData copies the columns out of it.
 * cmxExlsTest_Click then copies the template and opens the copy with macros allowed, through the
 * window's ExcelConnection. It queues a clear and every column, then closes with a save. Once the
 * copy exists, any failure removes it; a saved copy is offered to the user to open.
 */
#include "reports/spreadsheet/fixed_template_report.h"

#include "core/app_globals.h"
#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/profile_writes.h"
#include "core/text_routines.h"
#include "graph/graph_records.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "profiles/position_display_options.h"
#include "profiles/profile_lists.h"
#include "reports/sheets/report_profiles.h"
#include "reports/spreadsheet/excel_connection.h"
#include "reports/spreadsheet/report_support.h"
#include "reports/spreadsheet/template_option.h"
#include "reports/spreadsheet/template_report_output.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>

namespace reports {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxSheetRows = 1048576;
constexpr int kSteps = 11;  // elevations, IRI and nine bands

void warn(const std::string& text) {
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
}

void removeFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Called after the elevations, the IRI and each of the nine bands, so the bar reaches 11/11 = 100
// % with the last band; the positions add no step.
void writeAndCount(mainwindow::frmTop& top, int& step) {
  ++step;
  top.subProgressValue(static_cast<double>(step) / kSteps * 100.0);
}

}  // namespace

std::string fixedReportProblem(const core::typProfile& p) {
  const core::typERDHeader& h = p.ERDHeader;
  const core::typProfileAnalysis& a = p.Analysis;
  const std::string name = core::flGetFileNameNonExt(p.FileName);
  // NaN fails !(Step > 0.0). Elevations is read from index 1, so it needs more than NumSamples
  // entries to supply elements 1..NumSamples.
  if (!(h.Step > 0.0) || !std::isfinite(h.Step) || a.PointCount < 1 ||
      static_cast<int>(h.Elevations.size()) <= h.NumSamples)
    return "プロファイル「" + name + "」のデータ間隔またはデータ数が正しくありません。";
  // Only band 1's Valid flag is read; each of bands 1..9 must then hold values 1..PointCount, so
  // its size must exceed PointCount.
  bool bands = a.OctaveBands[1].Valid;
  for (int k = 1; k <= 9 && bands; ++k) bands = static_cast<int>(a.OctaveBands[k].Values.size()) > a.PointCount;
  if (!bands) return "プロファイル「" + name + "」のプロファイル分解が計算されていません。";
  if (!a.IRI10m.Valid || a.IRI10mCount < 0 || static_cast<int>(a.IRI10m.Values.size()) <= a.IRI10mCount)
    return "プロファイル「" + name + "」のIRI(10m連続)が計算されていません。";
  // Rows start at 3, so n values end on row 2 + n, and the IRI ends on 2 + r + its count. With
  // Step 0.25, PointCount 1000, NumSamples 1000 and IRI10mCount 960: r = 20, giving rows 1002,
  // 1002 and 982, so lastRow is 1002. The arithmetic is done in double, so large counts cannot
  // overflow.
  const double r = std::nearbyint(5.0 / h.Step);
  const double lastRow = std::max({2.0 + a.PointCount, 2.0 + h.NumSamples, 2.0 + r + a.IRI10mCount});
  if (lastRow > kMaxSheetRows)
    return "プロファイル「" + name + "」はデータ数が多すぎるため、エクセルの1シートに収まりません。";
  return {};
}

FixedReportData fixedReportData(const core::typProfile& p, int kpDisplay) {
  const core::typERDHeader& h = p.ERDHeader;
  const core::typProfileAnalysis& a = p.Analysis;
  const int n = a.PointCount;
  FixedReportData d;
  d.elevations.assign(h.Elevations.begin() + 1, h.Elevations.begin() + 1 + h.NumSamples);
  d.positions.resize(static_cast<size_t>(n));
  // Positions are carried forward by repeated addition, as the template's users know them.
  if (kpDisplay == 0) {
    double kp = core::uUnset2Zero(h.StartKP);
    for (int i = 0; i < n; ++i) {
      d.positions[static_cast<size_t>(i)] = kp;
      // KPDirection 0 counts upward, any other value downward, by Step/1000 (metres to km). Step
      // 0.25 from KP 12 gives 12, 12.00025, 12.0005, …
      kp = h.KPDirection == 0 ? kp + h.Step / 1000.0 : kp - h.Step / 1000.0;
    }
  } else {
    double distance = 0.0;
    for (int i = 0; i < n; ++i) {
      d.positions[static_cast<size_t>(i)] = distance;
      distance += h.Step;
    }
  }
  // The first value belongs to the window around the sample 5 m from the start.
  d.iriRow = 3 + static_cast<int>(std::nearbyint(5.0 / h.Step));
  d.iri.assign(a.IRI10m.Values.begin() + 1, a.IRI10m.Values.begin() + 1 + a.IRI10mCount);
  for (int k = 1; k <= 9; ++k) {
    std::vector<double>& band = d.bands[static_cast<size_t>(k)];
    band.resize(static_cast<size_t>(n));
    const std::vector<double>& values = a.OctaveBands[static_cast<size_t>(k)].Values;
    for (int i = 1; i <= n; ++i) band[static_cast<size_t>(i - 1)] = values[static_cast<size_t>(i)];
  }
  return d;
}

void lstXls_Click(mainwindow::frmTop& top) { top.page8->cmxExlsTest->setEnabled(true); }

void cmxExlsTest_Click(mainwindow::frmTop& top) {
  // When the guard is not entered, as for a click that doEvents delivers while a report is under
  // way, nothing is done.
  static bool busy = false;
  const ReentryGuard guard(busy);
  if (!guard.entered()) return;
  reportingFailures("cmxExlsTest_Click", [&top] {
    // The profile is taken by its name: the report list need not follow every change of the project.
    QListWidget* list = top.page8->lstXls;
    const QListWidgetItem* item = list->currentItem();
    if (!item || !item->isSelected()) {
      warn("出力するプロファイルを選択してください。");
      return;
    }
    const std::string name = item->text().toStdString();
    const int k = profileByName(top, name);
    if (k == 0) {
      warn("プロファイル「" + name + "」はプロジェクトにありません。");
      return;
    }
    profiles::getParam_表示オプション(top);
    const int kpDisplay = graph::gAxisView.KP位置表示;

    const core::typProfile& profile = profiles::loadedProject(top).Profiles[static_cast<size_t>(k)];
    if (const std::string problem = fixedReportProblem(profile); !problem.empty()) {
      // Results missing because the profile is too short for them: said with what it lacks.
      const std::optional<ReportShortfall> s = reportShortfall(top, profile);
      warn(s ? core::tooShortMessage(name, s->action, s->noun, s->need, s->length) : problem);
      return;
    }
    const FixedReportData data = fixedReportData(profile, kpDisplay);

    const std::string templatePath = reportTemplatePath(kFixedTemplateName);
    const std::string outputFolder = reportFolder("Exel帳票出力");
    if (outputFolder.empty()) return;
    if (!core::flSearchPath(templatePath)) {
      warn("指定されたエクセルファイルが見つかりません。\n\nファイル名：" + templatePath);
      return;
    }
    // The copy runs the template's macros: a template from elsewhere than the program's own folder
    // is named to the user first, and No leaves everything as it was. The file judged is the one copied.
    const std::optional<std::string> judged = workbookForMacros(templatePath);
    if (!judged) return;
    const std::string output = stampedOutputPath(outputFolder, "帳表(補修前後)", ".xlsm");
    if (!core::uFileCopy_A(*judged, output)) return;
    // The copy is the user's to write, whatever the permissions of the shipped template.
    std::error_code ec;
    // Adding owner read and write keeps the other bits. Errors go to ec; ExcelOpen, asked for
    // writing, then refuses a copy that stays read-only.
    fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    ExcelConnection& c = excelConnection(top);
    c.xlOutputPath = output;

    bool saved = false;
    {
      mainwindow::LongWork work(top, top.SSTab1, "エクセルファイルの接続中です", "しばらくお待ちください。", true);
      platform::doEvents();
      // Either failure has already shown its message and ended the connection without saving, so
      // only the copy is left to remove.
      if (!ExcelOpen(c, output, "データ", true, Macros::Allowed) || !ExcelRunMacro(c, "select_データシート")) {
        removeFile(output);
        return;
      }
      // A3:AH4000 loses its contents and formats. This clear and the writes below are only queued,
      // and they reach the engine with ExcelClose.
      ExcelClearRange(c, 3, 1, kFixedClearLastRow, kFixedClearLastCol);
      int step = 0;
      setStage(top, "プロファイルの出力");
      ExcelWriteColumn(c, 3, 5, data.elevations);
      writeAndCount(top, step);
      ExcelWriteColumn(c, 3, 1, data.positions);
      setStage(top, "IRI(10m連続)の出力");
      ExcelWriteColumn(c, data.iriRow, 2, data.iri);
      writeAndCount(top, step);
      for (int band = 1; band <= 9; ++band) {
        setStage(top, "プロファイル分解( " + std::to_string(band) + "-OCT )の出力");
        // Band k goes to column 8 + 3(k − 1): band 1 to column 8, band 9 to column 32.
        ExcelWriteColumn(c, 3, 8 + 3 * (band - 1), data.bands[static_cast<size_t>(band)]);
        writeAndCount(top, step);
      }
      setStage(top, "エクセルファイルの終了処理中です");
      saved = ExcelClose(c, output, true);
      if (!saved) removeFile(output);
    }
    platform::doEvents();
    if (!saved) return;
    offerToOpen(output);
  });
}

void installSpreadsheetReports(mainwindow::frmTop& top) {
  installExcelConnection(top);
  mainwindow::frmTop* window = &top;
  mainwindow::ReportPage& page = *top.page8;
  // Each lambda has the window as its context object, so Qt drops the connection when the window
  // is destroyed.
  QObject::connect(page.lstXls, &QListWidget::itemClicked, window, [window] { lstXls_Click(*window); });
  QObject::connect(page.cmxExlsTest, &QPushButton::clicked, window, [window] { cmxExlsTest_Click(*window); });
  QObject::connect(page.cmxExlsCreate, &QPushButton::clicked, window, [window] { cmxExlsCreate_Click(*window); });
  QObject::connect(page.cmxReadExlFile, &QPushButton::clicked, window, [window] { cmxReadExlFile_Click(*window); });
}

}  // namespace reports
