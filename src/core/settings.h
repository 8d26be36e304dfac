#pragma once
// The settings file "KORVELPREC.ini" (program folder, read only), the colour palettes of
// "Default.ini" and the last-used values "Resource/前回値.ini" under the work root.
#include <array>
#include <string>
#include <vector>

namespace core {

// ---- The INI read primitive and the settings file ----

// Reads the key (at most 254 bytes of value, as the 255-character buffer held). False, with an
// empty value, when the file, section or key is absent or the value is empty.
bool GetIni(const std::string& file, const std::string& section, const std::string& key, std::string& value);
// The value with surrounding blanks removed and the path placeholders expanded; "" when the file is
// not found or the key is absent or empty. Never raises.
std::string GetIniPath(const std::string& file, const std::string& section, const std::string& key);
// The settings file: program folder joined with gIniFile.
std::string settingsFilePath();
// The defaults file: program folder joined with gDefaultIniFile.
std::string defaultsFilePath();

// Section "General" of the settings file.
struct typGeneral {
  int DebugLevel = 0;                 // above 0: the computations write diagnostic dumps
  int 長波長合算OctaveCount = 0;      // octaves added into the long-wave sum
  std::vector<int> 長波長合算Octave;  // elements 1..count (element 0 holds nothing)
  int 短波長合算OctaveCount = 0;      // octaves added into the short-wave sum
  std::vector<int> 短波長合算Octave;  // elements 1..count
  int SplushTime = 0;                 // splash time in seconds; 0 or less shows none
  int CSV出力プロファイル数制限 = 0;  // most profiles of one combined CSV export; 0 = no limit
};
extern typGeneral gGeneral;

// Colour palettes of "Default.ini": profile n takes colour ((n - 1) mod count) + 1.
extern int gPaletteCount1;          // section "ColorPalette_プロファイル分析"
extern std::vector<int> gPalette1;  // elements 1..count
extern int gPaletteCount2;          // section "ColorPalette_補修形状検討"
extern std::vector<int> gPalette2;

// Fills gGeneral from the settings file and the two palettes from the defaults file.
void ReadGeneral();

// A colour written "r, g, b": missing components count 255, a component that is not a number 0,
// components are limited to 0..255.
int colourFromText(const std::string& text);
// The colour as "r, g, b" (red the low byte, blue the colour divided by 65536).
std::string colourToText(int colour);

// ---- Display options ----

// One graph's display option: the value "caption1, caption2, caption3, fixed, min, max".
struct typGraphOption {
  bool Present = false;     // false when the key is absent or empty: the graph is not drawn
  std::string Caption1;     // x-axis caption
  std::string Caption2;     // y-axis caption
  std::string Caption3;     // graph title (drawn in blue); may hold "$(評価値)$"
  bool FixedRange = false;  // the y range is fixed to RangeMin..RangeMax
  double RangeMin = 0.0;
  double RangeMax = 0.0;
};

// The display options of every page; arrays hold their graphs in elements 1.. (element 0 nothing).
struct typGraphOptionSet {
  typGraphOption ProfileOption;  // "プロファイル_表示オプション" "Profile"
  typGraphOption FilterOption;   // "フィルター_表示オプション" "Profile"
  std::array<typGraphOption, 12> OctaveOption;  // "プロファイル分解_表示オプション": Profile, 合算バンド, 1-Oct..9-Oct
  std::array<typGraphOption, 12> BandOption;  // "バンド別低減_表示オプション": Profile, 低減合算, 1-Oct..9-Oct
  std::array<typGraphOption, 3> PsdOption;   // "PSD_表示オプション": wavelength axis, wave-number axis
  std::array<typGraphOption, 14> IriOption;  // "IRI_表示オプション": 10m連続, 10m/100m/200m固定, 1-Oct..9-Oct
  std::array<int, 10> gOctColor{};           // PSD octave colours, elements 1..9
  bool gPSD色分け表示 = false;               // the log graphs fill the octave bands in their colours
  int gPSD周波数表示 = 0;                    // 1: x axis in wave numbers (cycle/m), 0: wavelengths (m)
  std::array<typGraphOption, 7> ThreeWaveOption;  // "補修形状検討_3波分解_表示オプション": Graph01..Graph06
  std::array<typGraphOption, 25> MWaveOption;       // "補修形状検討_M波_表示オプション": 24 keys
  std::array<typGraphOption, 21> SWaveOption;       // "補修形状検討_S波_表示オプション": 20 keys
  std::array<typGraphOption, 21> IdealShapeOption;  // "補修形状検討_理想形状案_表示オプション": 20 keys
  std::array<typGraphOption, 5> ScreeningOption;    // "スクリーニング_表示オプション": Graph01..Graph04
};
extern typGraphOptionSet g表示オプション;

// Reads one display option from the settings file. An absent or empty key leaves the option not
// present and its other fields as they were. Never raises: an error leaves the option as far as it
// was filled.
void Get表示オプション(const std::string& section, const std::string& key, typGraphOption& option);

// Replaces every "$(評価値)$" of the option's title (its third caption, letter case as written) by
// the evaluation length without trailing zeros (10.0 gives "10", 12.5 gives "12.5").
void putEvaluationLength(typGraphOption& option, double evalLength);

// ---- Last-used values ----

// The last-used values file: work root joined with "Resource/前回値.ini".
std::string lastValuesFilePath();
// The stored value with surrounding blanks removed and the placeholders expanded; "" when the file
// or key is absent. Never raises.
std::string Read前回値(const std::string& section, const std::string& key);
// Stores the value, its leading program folder or work root folded into the placeholder; the file
// and section are created when missing. Shows nothing; a value with no CP932 form is not stored.
void Write前回値(const std::string& section, const std::string& key, const std::string& value);

}  // namespace core
