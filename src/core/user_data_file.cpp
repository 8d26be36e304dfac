#include "core/user_data_file.h"

#include "core/app_globals.h"
#include "core/checked_math.h"
#include "core/csv_fields.h"
#include "core/date_time.h"
#include "core/day_numbers.h"
#include "core/file_paths.h"
#include "core/file_templates.h"
#include "core/logs.h"
#include "core/plain_names.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace core {

namespace {

const std::string kHyphenLine = "*" + std::string(79, '-');
constexpr const char* kReadTitle = "プロジェクトの読込";
constexpr const char* kIRIComment =
    "'   Speed, Ks/Ms, Cs/Ms, Mu/Ms, Kt/Ms, Initialization distance for a custom filter, Power "
    "weighting(=0:ARS/=1:RMS)";
constexpr const char* kProfileComment =
    " ) : 読み込みファイルタイプ(=0:ERD形式/=1:PMSファイル形式),  読み込みファイル名, 読み込みフルパスファイル名, "
    "路線名, "
    "計測日, コメント";
constexpr const char* kBar = "｜";  // stands for a line break of a comment

// A refusal that has shown its own message: the reader returns false without the error box.
struct Refused {};

std::string padLeft(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string replaceAll(std::string text, const std::string& find, const std::string& replacement) {
  for (size_t pos = text.find(find); pos != std::string::npos; pos = text.find(find, pos + replacement.size()))
    text.replace(pos, find.size(), replacement);
  return text;
}

// A field between double quotes, inner quotes doubled, as uToken reads it back.
std::string quoted(const std::string& text) { return "\"" + replaceAll(text, "\"", "\"\"") + "\""; }

// A comma-separated field: quoted only when it must be, so ordinary values are written as the older
// files have them.
std::string field(const std::string& text) { return csvField(text); }

// A field that opens a line read with uLineInput: also quoted when it would read as a comment line
// or lose surrounding blanks.
std::string leadingField(const std::string& text) {
  if (text.find_first_of(",\"") != std::string::npos || text != Trim(text) || text.starts_with("'") ||
      text.starts_with("*"))
    return quoted(text);
  return text;
}

std::string integerText(double value) { return FormatNumber(value, "0"); }

std::string commentToLine(const std::string& comment) {
  return replaceAll(replaceAll(replaceAll(comment, "\r\n", kBar), "\r", kBar), "\n", kBar);
}

// "count," followed by each top's exclusion mark, separated by ",".
std::string flagList(const typRepairAux& aux) {
  const int count = std::max(0, std::min(aux.PointCount, static_cast<int>(aux.Points.size()) - 1));
  std::string line = std::to_string(count) + ",";
  for (int j = 1; j <= count; ++j)
    line += (j > 1 ? "," : "") + std::to_string(aux.Points[static_cast<size_t>(j)].Excluded);
  return line;
}

// "count," followed by each valley's thickness rounded down to a whole number, separated by ",".
std::string valueList(const typRepairAux& aux) {
  const int count = std::max(0, std::min(aux.ValleyCount, static_cast<int>(aux.Valleys.size()) - 1));
  std::string line = std::to_string(count) + ",";
  for (int j = 1; j <= count; ++j)
    line += (j > 1 ? "," : "") + integerText(std::floor(aux.Valleys[static_cast<size_t>(j)].UserAdjustment));
  return line;
}

// "count," followed by each valley's thickness with its decimals (-99999: none), separated by ",".
std::string exactValueList(const typRepairAux& aux) {
  const int count = std::max(0, std::min(aux.ValleyCount, static_cast<int>(aux.Valleys.size()) - 1));
  std::string line = std::to_string(count) + ",";
  for (int j = 1; j <= count; ++j)
    line += (j > 1 ? "," : "") + uFormatTrimZero(aux.Valleys[static_cast<size_t>(j)].UserAdjustment);
  return line;
}

// A stretch end of the equal-interval linearisation: blank when not given.
std::string kpField(double kp) { return kp == kUnset ? std::string() : uFormatTrimZero(kp); }

std::string iriLine(const typIRIParam& p) {
  std::string line;
  for (double v : {p.Speed, p.KsMs, p.CsMs, p.MuMs, p.KtMs, p.InitFilter})
    line += padLeft(FormatNumber(v, "0.00000"), 15) + ", ";
  return line + padLeft(std::to_string(p.PowerWeighting), 6);
}

std::vector<std::string> userDataLines(const typProject& project, const typCalcCond& conditions) {
  std::vector<std::string> lines{kHyphenLine,
                                 "*         veltrane",
                                 kHyphenLine,
                                 "*  コメント行：",
                                 "*              ① 行頭1文字が半角アスタリスク(*)の場合はコメント行とする",
                                 "*              ② 行頭1文字が半角リテラル(')の場合はコメント行とする",
                                 "*              ③ 空白行の場合はコメント行とする",
                                 kHyphenLine};
  auto add = [&lines](std::string line) { lines.push_back(std::move(line)); };
  add("[VER]");
  add(std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) + "." +
      std::to_string(kProgramVersionRevision));
  add("");
  add("[DATE]");
  add(formatDateTime(currentLocalDateTime(), "YYYY/MM/DD HH:NN:SS"));
  add("");

  const int count = std::max(0, std::min(project.ProfileCount, static_cast<int>(project.Profiles.size()) - 1));
  auto profile = [&project](int i) -> const typProfile& { return project.Profiles[static_cast<size_t>(i)]; };
  add(kHyphenLine);
  add("*    プロファイル・緒元");
  add(kHyphenLine);
  add("[PROFILE_NUM]");
  add("' プロファイル数");
  add(padLeft(std::to_string(count), 10));
  add("");
  add("[PROFILE_INFO]");
  for (int i = 1; i <= count; ++i) {
    const typProfile& p = profile(i);
    add("' NO.( " + std::to_string(i) + kProfileComment);
    // A path that CP932 cannot hold (a folder named on Linux) is not stored: read back, the profile
    // has no known source file, as when the file has gone.
    std::string fullPath = Trim(uPathToMacro(p.FullPath));
    if (!platform::isCp932Representable(fullPath)) fullPath.clear();
    add(padLeft(std::to_string(p.FileType), 5) + ", " + field(Trim(p.FileName)) + ", " + field(fullPath) + ", " +
        field(Trim(p.Info.RouteName)) + ", " + FormatDayNumber(p.Info.MeasureDate, "YYYY/MM/DD HH:NN:SS") + ", " +
        field(Trim(commentToLine(p.Info.Comment))));
    add("");
  }

  auto items = [&profile](int i) -> const typMWaveStudyList& { return profile(i).Analysis.RepairStudy.StudyItems; };
  auto itemCount = [&items](int i) {
    return std::max(0, std::min(items(i).Count, static_cast<int>(items(i).Items.size()) - 1));
  };
  add(kHyphenLine);
  add("*    M波・検討データ");
  add(kHyphenLine);
  add("[M波検討データ]");
  for (int i = 1; i <= count; ++i) {
    add(std::to_string(itemCount(i)));
    for (int k = 1; k <= itemCount(i); ++k) {
      const typMWaveStudy& item = items(i).Items[static_cast<size_t>(k)];
      const bool plan = item.Plan.ThicknessMode;
      add(leadingField(item.Name) + "," + (plan ? "1" : "0"));
      const typRepairAux& lists = plan ? item.Plan.MarkedPlanPoints : item.Extremes;
      add(flagList(lists));
      add(valueList(lists));
    }
  }
  add(kHyphenLine);
  add("*    M波・補修計画");
  add(kHyphenLine);
  add("[M波補修計画データ]");
  for (int i = 1; i <= count; ++i) {
    add(std::to_string(itemCount(i)));
    for (int k = 1; k <= itemCount(i); ++k) {
      const typMWaveStudy& item = items(i).Items[static_cast<size_t>(k)];
      const typMWaveSub& plan = item.Plan;
      add(leadingField(item.Name) + "," + (plan.ThicknessMode ? "1" : "0") + "," + std::to_string(plan.EqualInterval) +
          "," + std::to_string(plan.PlanLong2) + "," + std::to_string(plan.PlanLong3) + "," +
          FormatNumber(plan.Interval, "0.0000") + "," + leadingField(plan.Texts[0]));
      add(flagList(plan.MarkedPlanPoints));
      add(valueList(plan.MarkedPlanPoints));
    }
  }

  // What a repair plan needs besides the two sections above to be laid again as it was: its
  // stretch ends and the lists of the item it was made from (they give the item's straight line).
  // Written only for projects that hold a plan, so files without one keep the older layout. A plan
  // read from an older file and not laid since has no stretch to write: it is left out, so that it
  // is still checked when it is first laid.
  auto stretchKnown = [&items](int i, int k) {
    const typMWaveSub& plan = items(i).Items[static_cast<size_t>(k)].Plan;
    return plan.ThicknessMode && !plan.StretchUnknown;
  };
  bool anyPlan = false;
  for (int i = 1; i <= count; ++i)
    for (int k = 1; k <= itemCount(i); ++k) anyPlan = anyPlan || stretchKnown(i, k);
  if (anyPlan) {
    add(kHyphenLine);
    add("*    M波・補修計画の直線化範囲と元の検討データ");
    add(kHyphenLine);
    add("[M波補修計画範囲データ]");
    for (int i = 1; i <= count; ++i) {
      std::vector<int> plans;
      for (int k = 1; k <= itemCount(i); ++k)
        if (stretchKnown(i, k)) plans.push_back(k);
      add(std::to_string(plans.size()));
      for (int k : plans) {
        const typMWaveStudy& item = items(i).Items[static_cast<size_t>(k)];
        add(std::to_string(k) + "," + kpField(item.Plan.RangeFrom) + "," + kpField(item.Plan.RangeTo));
        add(flagList(item.Extremes));
        add(exactValueList(item.Extremes));
      }
    }
  }

  add(kHyphenLine);
  add("*    計算計算条件");
  add(kHyphenLine);
  add("[FILTER]");
  add("'   Long CutOff Wavelength, Short CutOff Wavelength");
  add(padLeft(std::to_string(conditions.LongCutOff), 6) + ", " + padLeft(std::to_string(conditions.ShortCutOff), 6));
  add("");
  add("[IRI]");
  add(kIRIComment);
  add(iriLine(conditions.IRI));
  add("");
  add("[補修形状検討_IRI]");
  add(kIRIComment);
  add(iriLine(conditions.補修IRI));
  add("");
  return lines;
}

// ---- Reading ----

void refuse(const std::string& text) {
  platform::msgBox(text, platform::Buttons::OK, platform::Icon::Exclamation, kReadTitle);
  throw Refused{};
}

void refuseDamaged(const std::string& file) {
  refuse("プロジェクトのデータが正しくありません。\n\nファイル名：" + file + "\n\n確認してください。");
}

std::vector<std::string> split(const std::string& line, const char* delimiter, int minimumUpperIndex, int& count) {
  std::vector<std::string> fields;
  uToken(line, delimiter, fields, count, minimumUpperIndex);
  return fields;
}

// A count read from a file before anything is sized by it: refused unless 0..limit.
int checkedCount(const std::string& text, long long limit, const std::string& file) {
  const int count = uCLng(text);
  if (count < 0 || count > limit) refuseDamaged(file);
  return count;
}

// A line read where a data line of a section must stand: the end of the file, or a section header
// where a number leads the line, means the section is shorter than its count says. Item names may
// begin with "[" themselves.
std::string sectionLine(TextInputFile& in, const std::string& file, bool mayLookLikeHeader = false) {
  std::string line = uLineInput(in);
  if (line.empty() || (!mayLookLikeHeader && line.starts_with("["))) refuseDamaged(file);
  return line;
}

// How many records the data lines still unread can back: `perRecord` lines each, and never more
// than `ceiling`.
long long backedCount(const TextInputFile& in, int perRecord, long long ceiling) {
  return std::min(static_cast<long long>(in.remainingDataLines()) / perRecord, ceiling);
}

// The leading fields of an item line: the name, and `fixed` fields after it. A name written by
// older versions without quotes may hold commas: every field beyond the fixed ones belongs to it.
std::vector<std::string> itemFields(const std::string& line, int fixed) {
  int count = 0;
  std::vector<std::string> f = split(line, ",", fixed, count);
  std::vector<std::string> result(static_cast<size_t>(fixed) + 1);
  const int extra = std::max(0, count - 1 - fixed);
  result[0] = f[0];
  for (int j = 1; j <= extra; ++j) result[0] += "," + f[static_cast<size_t>(j)];
  for (int j = 1; j <= fixed; ++j) result[static_cast<size_t>(j)] = f[static_cast<size_t>(extra + j)];
  return result;
}

void readFlagList(const std::string& line, typRepairAux& aux, const std::string& file) {
  int fields = 0;
  const std::vector<std::string> f = split(line, ",", 0, fields);
  const int count = checkedCount(f[0], fields - 1, file);
  aux.PointCount = count;
  aux.Points.assign(static_cast<size_t>(count) + 1, typPeakPoint{});
  for (int j = 1; j <= count; ++j) {
    const int flag = uCLng(f[static_cast<size_t>(j)]);
    if (flag < 0 || flag > 255) raise(ErrorNumber::Overflow);
    aux.Points[static_cast<size_t>(j)].Excluded = static_cast<std::uint8_t>(flag);
  }
}

void readValueList(const std::string& line, typRepairAux& aux, const std::string& file) {
  int fields = 0;
  const std::vector<std::string> f = split(line, ",", 0, fields);
  const int count = checkedCount(f[0], fields - 1, file);
  aux.ValleyCount = count;
  aux.Valleys.assign(static_cast<size_t>(count) + 1, typValleyPoint{});
  for (int j = 1; j <= count; ++j)
    aux.Valleys[static_cast<size_t>(j)].UserAdjustment = uCDbl(f[static_cast<size_t>(j)]);
}

void readIRI(const std::string& line, typIRIParam& p) {
  int count = 0;
  const std::vector<std::string> f = split(line, ",", 6, count);
  p.Speed = uCDbl(f[0]);
  p.KsMs = uCDbl(f[1]);
  p.CsMs = uCDbl(f[2]);
  p.MuMs = uCDbl(f[3]);
  p.KtMs = uCDbl(f[4]);
  p.InitFilter = uCDbl(f[5]);
  p.PowerWeighting = uCLng(f[6]);
}

typMWaveStudyList& studyItems(typProject& project, int i) {
  return project.Profiles[static_cast<size_t>(i)].Analysis.RepairStudy.StudyItems;
}

// A study item added to a list being read. Its plan's stretch is blank and unknown until the file
// gives it: files of older versions do not, and which stretch their plans covered is not known.
typMWaveStudy& newItem(typMWaveStudyList& list) {
  typMWaveStudy& item = list.Items.emplace_back();
  item.Plan.RangeFrom = kUnset;
  item.Plan.RangeTo = kUnset;
  item.Plan.StretchUnknown = true;
  return item;
}

// The profile lines of [PROFILE_INFO], one per counted profile. Records are added as their lines are
// read, so the memory they take is backed by the file.
void readProfiles(TextInputFile& in, typProject& project, const std::string& file) {
  for (int i = 1; i <= project.ProfileCount; ++i) {
    int count = 0;
    const std::vector<std::string> f = split(sectionLine(in, file), ",", 20, count);
    if (project.Profiles.size() <= static_cast<size_t>(i)) project.Profiles.resize(static_cast<size_t>(i) + 1);
    typProfile& p = project.Profiles[static_cast<size_t>(i)];
    p.FileType = uCLng(f[0]);
    const std::string name = Trim(f[1]);
    if (!isPlainFileName(name))
      refuse("プロファイルのファイル名が正しくありません。\n\nファイル名：" + name + "\n\n確認してください。");
    p.FileName = name;
    const std::string path = uMacroToPath(Trim(f[2]));
    p.FullPath = flSearchPath(path) ? path : std::string();
    p.Info.RouteName = Trim(f[3]);
    p.Info.MeasureDate = DayNumberFromDateText(f[4]);
    p.Info.Comment = replaceAll(Trim(f[5]), kBar, "\n");
  }
}

// The study items of every profile: a count, then three lines per item. Items are added as their
// lines are read; the counts of the whole file together stay within kMaxStudyItems.
void readStudyItems(TextInputFile& in, typProject& project, const std::string& file, long long& itemsLeft) {
  for (int i = 1; i <= project.ProfileCount; ++i) {
    const int count = checkedCount(sectionLine(in, file), backedCount(in, 3, itemsLeft), file);
    itemsLeft -= count;
    typMWaveStudyList& list = studyItems(project, i);
    list.Count = count;
    list.Items.assign(1, typMWaveStudy{});
    for (int k = 1; k <= count; ++k) {
      typMWaveStudy& item = newItem(list);
      const std::vector<std::string> f = itemFields(sectionLine(in, file, true), 1);
      item.Name = f[0];
      item.Plan.ThicknessMode = uCLng(f[1]) == 1;
      typRepairAux& lists = item.Plan.ThicknessMode ? item.Plan.MarkedPlanPoints : item.Extremes;
      readFlagList(sectionLine(in, file), lists, file);
      readValueList(sectionLine(in, file), lists, file);
    }
  }
}

void readPlanItems(TextInputFile& in, typProject& project, const std::string& file, long long& itemsLeft) {
  for (int i = 1; i <= project.ProfileCount; ++i) {
    typMWaveStudyList& list = studyItems(project, i);
    // Items the study section already holds are filled again; only new ones count against the limit.
    const int held = std::clamp(list.Count, 0, static_cast<int>(list.Items.size()) - 1);
    const int count = checkedCount(sectionLine(in, file), backedCount(in, 3, held + itemsLeft), file);
    itemsLeft -= std::max(0, count - held);
    list.Items.resize(static_cast<size_t>(held) + 1);
    for (int k = 1; k <= count; ++k) {
      typMWaveStudy& item = k <= held ? list.Items[static_cast<size_t>(k)] : newItem(list);
      typMWaveSub& plan = item.Plan;
      const std::vector<std::string> f = itemFields(sectionLine(in, file, true), 6);
      item.Name = f[0];
      plan.ThicknessMode = uCLng(f[1]) == 1;
      plan.EqualInterval = uCLng(f[2]);
      plan.PlanLong2 = uCLng(f[3]);
      plan.PlanLong3 = uCLng(f[4]);
      plan.Interval = uCDbl(f[5]);
      plan.Texts[0] = f[6];
      readFlagList(sectionLine(in, file), plan.MarkedPlanPoints, file);
      readValueList(sectionLine(in, file), plan.MarkedPlanPoints, file);
    }
    list.Count = std::max(held, count);
  }
}

// The stretch ends and the own lists of the plans of every profile: a count, then three lines per
// plan, the first naming the item by its number in the profile's list.
void readPlanRanges(TextInputFile& in, typProject& project, const std::string& file) {
  for (int i = 1; i <= project.ProfileCount; ++i) {
    typMWaveStudyList& list = studyItems(project, i);
    const int held = std::clamp(list.Count, 0, static_cast<int>(list.Items.size()) - 1);
    const int count = checkedCount(sectionLine(in, file), backedCount(in, 3, held), file);
    for (int j = 1; j <= count; ++j) {
      int fields = 0;
      const std::vector<std::string> f = split(sectionLine(in, file), ",", 2, fields);
      const int k = uCLng(f[0]);
      if (k < 1 || k > held) refuseDamaged(file);
      typMWaveStudy& item = list.Items[static_cast<size_t>(k)];
      item.Plan.RangeFrom = uCDblUnset(f[1]);
      item.Plan.RangeTo = uCDblUnset(f[2]);
      item.Plan.StretchUnknown = false;
      readFlagList(sectionLine(in, file), item.Extremes, file);
      readValueList(sectionLine(in, file), item.Extremes, file);
    }
  }
}

// Only plans can lack their stretch: study items that are no plan are cleared of the mark.
void keepUnknownStretchOfPlansOnly(typProject& project) {
  for (int i = 1; i <= project.ProfileCount && i < static_cast<int>(project.Profiles.size()); ++i)
    for (typMWaveStudy& item : studyItems(project, i).Items)
      item.Plan.StretchUnknown = item.Plan.StretchUnknown && item.Plan.ThicknessMode;
}

// The profile records must exist for every counted profile before their items are read.
void requireProfileRecords(const typProject& project, const std::string& file) {
  if (project.ProfileCount < 0 || project.Profiles.size() <= static_cast<size_t>(project.ProfileCount))
    refuseDamaged(file);
}

}  // namespace

void writeUserData(const std::string& file, const typProject& project, const typCalcCond& conditions) {
  const std::vector<std::string> lines = userDataLines(project, conditions);
  bool ok = true;
  const std::string bytes = platform::joinCp932Lines(lines, ok);
  if (!ok) {
    std::string offending;
    for (const std::string& line : lines)
      if (!platform::isCp932Representable(line)) {
        offending = line;
        break;
      }
    raise(ErrorNumber::InvalidProcedureCall, "シフトJISで書けない文字が含まれています。\n" + offending);
  }
  if (const platform::WriteResult written = platform::writeWholeFileAtomic(nativePath(file), bytes); !written)
    raiseWriteError(file, written.error);
}

bool funWriteUserData(const std::string& file, const typProject& project, const typCalcCond& conditions) {
  try {
    writeUserData(file, project, conditions);
    return true;
  } catch (const std::exception& error) {
    ShowErrorBox("funWriteUserData", errorDescription(error));
    return false;
  }
}

bool funReadUserData(const std::string& file, typProject& project, typCalcCond& conditions) {
  if (!flSearchPath(file)) {
    platform::msgBox("ファイルが見つかりませんでした。\n\nファイル名：" + file + "\n\n確認してください。",
                     platform::Buttons::OK, platform::Icon::Information, kAppTitle);
    return false;
  }
  try {
    TextInputFile in;
    if (!in.open(nativePath(file))) raise(ErrorNumber::PathFileAccessError);
    // Read into copies: a refused or damaged file leaves the caller's records as they were.
    typProject read = project;
    typCalcCond readConditions = conditions;
    // A profile count waits for its [PROFILE_INFO] lines, which must be the next section.
    bool profilesPending = false;
    long long studyItemsLeft = kMaxStudyItems;
    while (!in.eof()) {
      const std::string line = Trim(in.lineInput());
      if (line.empty() || line.starts_with(";") || line.starts_with("*")) continue;
      const std::string section = UCase(line);
      if (profilesPending && section.starts_with("[") && section != "[PROFILE_INFO]") refuseDamaged(file);
      if (section == "[VER]") {
        int count = 0;
        const std::vector<std::string> f = split(uLineInput(in), ".", 2, count);
        read.VersionMajor = uCLng(f[0]);
        read.VersionMinor = uCLng(f[1]);
        read.VersionRevision = uCLng(f[2]);
        if (read.VersionMajor * 1000LL + read.VersionMinor > kProgramVersionMajor * 1000LL + kProgramVersionMinor) {
          project.VersionMajor = read.VersionMajor;
          project.VersionMinor = read.VersionMinor;
          project.VersionRevision = read.VersionRevision;
          refuse("指定されたファイルのバージョンが違います。\n\nVER. " + std::to_string(read.VersionMajor) + "." +
                 std::to_string(read.VersionMinor) + " 以上のプログラムを入手してください。");
        }
      } else if (section == "[USER]") {
        read.User = uLineInput(in);
      } else if (section == "[PROFILE_NUM]") {
        // Each profile needs a line of its own below the count.
        read.ProfileCount = checkedCount(sectionLine(in, file), backedCount(in, 1, kMaxProfiles), file);
        read.Profiles.assign(1, typProfile{});
        profilesPending = read.ProfileCount > 0;
      } else if (section == "[PROFILE_INFO]") {
        readProfiles(in, read, file);
        profilesPending = false;
      } else if (section == "[FILTER]") {
        int count = 0;
        const std::vector<std::string> f = split(uLineInput(in), ",", 1, count);
        readConditions.LongCutOff = toLong(uCDbl(f[0]));
        readConditions.ShortCutOff = toLong(uCDbl(f[1]));
      } else if (section == "[IRI]") {
        readIRI(uLineInput(in), readConditions.IRI);
      } else if (section == "[補修形状検討_IRI]") {
        readIRI(uLineInput(in), readConditions.補修IRI);
      } else if (section == "[M波検討データ]") {
        requireProfileRecords(read, file);
        readStudyItems(in, read, file, studyItemsLeft);
      } else if (section == "[M波補修計画データ]") {
        requireProfileRecords(read, file);
        readPlanItems(in, read, file, studyItemsLeft);
      } else if (section == "[M波補修計画範囲データ]") {
        requireProfileRecords(read, file);
        readPlanRanges(in, read, file);
      }
    }
    // A count whose profile lines never came would leave profiles without file names.
    if (profilesPending) refuseDamaged(file);
    keepUnknownStretchOfPlansOnly(read);
    project = std::move(read);
    conditions = readConditions;
    return true;
  } catch (const Refused&) {
    return false;
  } catch (const std::exception& error) {
    ShowErrorBox("funReadUserData", errorDescription(error));
    return false;
  }
}

namespace {

// The next line of the bytes from pos (moved past it) as UTF-8: "\r\n" and "\n" end a line.
std::string nextLine(const std::string& bytes, size_t& pos) {
  size_t end = bytes.find('\n', pos);
  if (end == std::string::npos) end = bytes.size();
  size_t stop = end;
  if (stop > pos && bytes[stop - 1] == '\r') --stop;
  // A damaged byte reads as the stand-in, so that what is read can be written again.
  std::string line = platform::withStandIns(platform::fromCp932(std::string_view(bytes).substr(pos, stop - pos)));
  pos = end + 1;
  return line;
}

// A line uLineInput returns: neither blank nor a comment.
bool isDataLine(const std::string& trimmed) {
  return !trimmed.empty() && !trimmed.starts_with("'") && !trimmed.starts_with("*");
}

}  // namespace

bool TextInputFile::open(const std::string& path) {
  bytes_.clear();
  next_ = 0;
  dataLinesLeft_ = 0;
  if (!platform::readWholeFile(path, bytes_)) return false;
  for (size_t pos = 0; pos < bytes_.size();)
    if (isDataLine(Trim(nextLine(bytes_, pos)))) ++dataLinesLeft_;
  return true;
}

std::string TextInputFile::lineInput() {
  if (eof()) return std::string();
  std::string line = nextLine(bytes_, next_);
  if (dataLinesLeft_ > 0 && isDataLine(Trim(line))) --dataLinesLeft_;
  return line;
}

std::string uLineInput(TextInputFile& file) {
  try {
    while (!file.eof()) {
      std::string line = Trim(file.lineInput());
      if (isDataLine(line)) return line;
    }
  } catch (const std::exception& error) {
    ShowErrorBox("uLineInput", errorDescription(error));
  }
  return std::string();
}

}  // namespace core
