/*
 * Reads the program's INI files through GetIni, which treats an empty value as absent and cuts
 * every value to 254 bytes. ReadGeneral first resets gGeneral, then fills it from the settings
 * file's General section, then loads the two colour palettes from the defaults file. Display
 * options are read one key at a time with Get表示オプション. Last-used values live under the work root:
 * their placeholders are expanded on read and folded back on write. Numbers that fail to parse
 * fall back to 0, or are dropped, instead of raising.
 */
#include "core/settings.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/file_templates.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/cp932.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <utility>

namespace core {
namespace {

// The whole number of a text, or nullopt when it is not numeric or beyond the Long range.
std::optional<int> wholeNumber(const std::string& text) {
  // Text that is not numeric is rejected before conversion. Catching RunTimeError also turns
  // uCLng's own failures into nullopt, so callers can simply use value_or(0).
  try {
    if (!parseNumber(text)) return std::nullopt;
    return uCLng(text);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

int colourComponent(const std::string& field) {
  const std::optional<double> value = parseNumber(field);
  if (!value) return 0;
  // The value is rounded to nearest, with ties to even under the default rounding mode, and then
  // limited: "127.5" gives 128, "300" gives 255, "-4" gives 0.
  return static_cast<int>(std::clamp(std::nearbyint(*value), 0.0, 255.0));
}

// The octave numbers 1..9 of a comma-separated list, in the order written; other fields dropped.
void readOctaveList(const std::string& file, const std::string& key, int& count, std::vector<int>& octaves) {
  count = 0;
  // Element 0 is a placeholder that keeps the list 1-based. For "3, x, 12, 5" the result is {0, 3,
  // 5} with count 2, because x is not a number and 12 is out of range.
  octaves.assign(1, 0);
  std::string value;
  if (!GetIni(file, "General", key, value)) return;
  std::vector<std::string> fields;
  int fieldCount = 0;
  uToken(value, ",", fields, fieldCount);
  for (int k = 0; k < fieldCount; ++k) {
    const std::optional<int> octave = wholeNumber(fields[static_cast<size_t>(k)]);
    if (octave && *octave >= 1 && *octave <= 9) octaves.push_back(*octave);
  }
  count = static_cast<int>(octaves.size()) - 1;
}

// The palette of a section: "numColor" colours "Color-1".."Color-n", an absent colour black. The
// section is read once; a count beyond the section's key lines cannot be backed by the file and
// leaves the palette empty, as an absent count does.
void readPalette(const std::string& file, const std::string& section, int& count, std::vector<int>& palette) {
  count = 0;
  palette.assign(1, 0);
  const std::vector<std::pair<std::string, std::string>> entries = platform::iniSection(nativePath(file), section);
  // The first line of a key counts, as for a single read; values are cut as GetIni cuts them.
  std::unordered_map<std::string, std::string> values;
  // Keys are lower-cased so lookups ignore letter case. emplace does not overwrite, so a duplicate
  // key keeps its first line.
  for (const auto& [key, value] : entries) values.emplace(LCase(key), platform::ansiLeftBytes(value, 254));
  const auto value = [&values](const std::string& key) -> const std::string* {
    const auto it = values.find(LCase(key));
    return it == values.end() || it->second.empty() ? nullptr : &it->second;
  };
  int stated = 0;
  if (const std::string* text = value("numColor")) stated = std::max(0, wholeNumber(*text).value_or(0));
  // The stated count is compared with the number of key lines in the section. numColor=20 in a
  // section of 12 lines leaves count 0 and an empty palette.
  if (stated <= 0 || static_cast<size_t>(stated) > entries.size()) return;
  count = stated;
  // Colours whose key is absent or empty stay 0 (black).
  palette.assign(static_cast<size_t>(count) + 1, 0);
  for (int k = 1; k <= count; ++k)
    if (const std::string* text = value("Color-" + std::to_string(k))) palette[static_cast<size_t>(k)] = colourFromText(*text);
}

}  // namespace

// Until ReadGeneral runs, the palettes hold only element 0 and their counts are 0.
typGeneral gGeneral;
int gPaletteCount1 = 0;
std::vector<int> gPalette1(1, 0);
int gPaletteCount2 = 0;
std::vector<int> gPalette2(1, 0);
typGraphOptionSet g表示オプション;

bool GetIni(const std::string& file, const std::string& section, const std::string& key, std::string& value) {
  value.clear();
  const std::optional<std::string> stored = platform::iniRead(nativePath(file), section, key);
  if (!stored || stored->empty()) return false;
  // Cutting to 254 bytes can still leave an empty value, so the result is tested again after the
  // cut.
  value = platform::ansiLeftBytes(*stored, 254);
  return !value.empty();
}

std::string GetIniPath(const std::string& file, const std::string& section, const std::string& key) {
  try {
    std::string value;
    // A missing file yields "" without reading, and the catch below turns any other failure into
    // "" as well.
    if (!flSearchPath(file) || !GetIni(file, section, key, value)) return {};
    return uMacroToPath(Trim(value));
  } catch (const std::exception&) {
    return {};
  }
}

std::string settingsFilePath() { return flAddDirSep(gAppPath) + gIniFile; }
std::string defaultsFilePath() { return flAddDirSep(gAppPath) + gDefaultIniFile; }

int colourFromText(const std::string& text) {
  std::vector<std::string> fields;
  int count = 0;
  // Components not written keep 255, so "10, x" gives RGB(10, 0, 255): the x becomes 0 and the
  // missing blue becomes 255.
  uToken(Trim(text), ",", fields, count);
  int rgb[3] = {255, 255, 255};
  for (int k = 0; k < std::min(count, 3); ++k) rgb[k] = colourComponent(fields[static_cast<size_t>(k)]);
  return RGB(rgb[0], rgb[1], rgb[2]);
}

std::string colourToText(int colour) {
  int red = 0, green = 0, blue = 0;
  uRGBSplit(colour, red, green, blue);
  return std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue);
}

void ReadGeneral() {
  const std::string settings = settingsFilePath();
  // Resetting first means a key absent from the file leaves its field at the typGeneral default of
  // 0.
  gGeneral = typGeneral{};
  gGeneral.長波長合算Octave.assign(1, 0);
  gGeneral.短波長合算Octave.assign(1, 0);
  std::string value;
  if (GetIni(settings, "General", "DebugLevel", value)) gGeneral.DebugLevel = wholeNumber(value).value_or(0);
  if (GetIni(settings, "General", "SplushTime", value)) gGeneral.SplushTime = wholeNumber(value).value_or(0);
  if (GetIni(settings, "General", "CSV出力プロファイル数制限", value))
    gGeneral.CSV出力プロファイル数制限 = wholeNumber(value).value_or(0);
  readOctaveList(settings, "長波長合算Octave", gGeneral.長波長合算OctaveCount, gGeneral.長波長合算Octave);
  readOctaveList(settings, "短波長合算Octave", gGeneral.短波長合算OctaveCount, gGeneral.短波長合算Octave);

  // The palettes come from the defaults file, not from the settings file read above.
  const std::string defaults = defaultsFilePath();
  readPalette(defaults, "ColorPalette_プロファイル分析", gPaletteCount1, gPalette1);
  readPalette(defaults, "ColorPalette_補修形状検討", gPaletteCount2, gPalette2);
}

void Get表示オプション(const std::string& section, const std::string& key, typGraphOption& option) {
  try {
    option.Present = false;
    const std::string value = GetIniPath(settingsFilePath(), section, key);
    if (value.empty()) return;
    std::vector<std::string> fields;
    int count = 0;
    uToken(value, ",", fields, count, 21);
    // Present is set before the fields are converted. If uCLng or uCDbl raises, the option stays
    // present with the captions already filled.
    option.Present = true;
    option.Caption1 = Trim(fields[0]);
    option.Caption2 = Trim(fields[1]);
    option.Caption3 = Trim(fields[2]);
    // Any nonzero whole number means the range is fixed.
    option.FixedRange = uCLng(fields[3]) != 0;
    option.RangeMin = uCDbl(fields[4]);
    option.RangeMax = uCDbl(fields[5]);
  } catch (const std::exception&) {
    // The option stays as far as it was filled.
  }
}

void putEvaluationLength(typGraphOption& option, double evalLength) {
  const std::string token = "$(評価値)$";
  const std::string value = uFormatTrimZero(evalLength);
  std::string& title = option.Caption3;
  // The search resumes after the inserted text, so that text is never scanned again. With 10.0,
  // "長さ $(評価値)$ m" becomes "長さ 10 m".
  for (size_t at = title.find(token); at != std::string::npos; at = title.find(token, at + value.size()))
    title.replace(at, token.size(), value);
}

std::string lastValuesFilePath() { return flAddDirSep(gUserLocalPath) + "Resource/前回値.ini"; }

std::string Read前回値(const std::string& section, const std::string& key) {
  try {
    // Without a work root there is no file to read, so "" is returned.
    if (gUserLocalPath.empty()) return {};
    const std::string file = lastValuesFilePath();
    std::string value;
    if (!flSearchPath(file) || !GetIni(file, section, key, value)) return {};
    return uMacroToPath(Trim(value));
  } catch (const std::exception&) {
    return {};
  }
}

void Write前回値(const std::string& section, const std::string& key, const std::string& value) {
  try {
    if (gUserLocalPath.empty()) return;  // no work root yet
    const std::string file = lastValuesFilePath();
    std::error_code ec;
    // The error_code overload keeps a failed folder creation from throwing; the write below is
    // attempted regardless.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    platform::iniWrite(file, section, key, uPathToMacro(value));
  } catch (const std::exception&) {
    // A last-used value is a convenience: losing one is not reported.
  }
}

}  // namespace core
