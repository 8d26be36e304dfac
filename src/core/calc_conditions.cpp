/*
 * Loads and saves the program's default calculation settings in the defaults file, which holds ten
 * groups, each under its own section. Read規定値 sends a group number to a reader, which resets that
 * group's global default and then overwrites it with whatever keys the file holds. Write規定値 saves
 * the band, colour and boundary groups back. InitCalcCond reads each group and copies it into
 * g計算条件 right after reading it. Read errors are swallowed and write errors are logged.
 */
#include "core/calc_conditions.h"

#include "core/checked_math.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "platform/ini_file.h"

#include <optional>
#include <string>

namespace core {
namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kMagenta = 0xFF00FF;  // red 255, green 0, blue 255
constexpr int kGreen = 0x00FF00;

// The band colours of all three band groups are kept in this one section, so those groups share
// their colours on read; no writer here saves them.
const char* const kBandColourSection = "バンド別色分けリスト";

// The section of each group (index = group number) of "Default.ini".
const char* const kGroupSections[] = {"",
                                      "移動平均パラメータ",
                                      "IRI解析パラメータ",
                                      "プロファイル分解_バンド別低減ラインパラメータ",
                                      "プロファイル分解_表示オプション",
                                      "補修形状検討_バンド別低減ラインパラメータ",
                                      "補修形状検討_表示オプション",
                                      "補修形状検討_3波長境界値",
                                      "補修形状検討_IRI解析パラメータ",
                                      "スクリーニング_バンド別低減ラインパラメータ",
                                      "スクリーニング_3波長境界値"};

// Gives the key of band k in a band section: band 3 gives "3-Oct". Bands run from 1 to 9.
std::string bandKey(int band) { return std::to_string(band) + "-Oct"; }

// uCDbl: a text that is not a number gives 0.
double toDouble(const std::string& text) { return parseNumber(text).value_or(0.0); }

// Both cut-offs are reset to the type's defaults before reading, so a key missing from the file
// leaves the built-in default rather than an earlier value. A text that is not a number reads as
// 0.
void readCutOffs() {
  gDefCutOff = typDefCutOff{};
  const std::string file = defaultsFilePath();
  std::string value;
  const auto read = [&](const char* key, int& target) {
    if (!GetIni(file, kGroupSections[1], key, value)) return;
    try {
      target = toLong(toDouble(value));  // halves to the even neighbour
    } catch (const RunTimeError&) {
      // beyond the Long range: the default stays
    }
  };
  read("LongCutOffWavelength", gDefCutOff.LongCutOff);
  read("ShortCutOffWavelength", gDefCutOff.ShortCutOff);
}

// The six numeric parameters are set to zero first, so a missing key leaves 0 and not the previous
// value: a file without "Speed" gives Speed 0.
void readIriGroup(const char* section, typIRIParam& param) {
  // PowerWeighting keeps its previous value when the key is absent.
  param.Speed = param.KsMs = param.CsMs = param.MuMs = param.KtMs = param.InitFilter = 0.0;
  const std::string file = defaultsFilePath();
  std::string value;
  const std::pair<const char*, double*> doubles[] = {{"Speed", &param.Speed}, {"KsMs", &param.KsMs},
                                                     {"CsMs", &param.CsMs},   {"MuMs", &param.MuMs},
                                                     {"KtMs", &param.KtMs},   {"InitFilter", &param.InitFilter}};
  for (const auto& [key, target] : doubles)
    if (GetIni(file, section, key, value)) *target = toDouble(value);
  // A value that uCLng rejects with a RunTimeError sets PowerWeighting to 0.
  if (GetIni(file, section, "PowerWeighting", value)) {
    try {
      param.PowerWeighting = uCLng(value);
    } catch (const RunTimeError&) {
      param.PowerWeighting = 0;
    }
  }
}

void readBandGroup(const char* section, typBandLine& band) {
  const std::string file = defaultsFilePath();
  std::string value;
  // Every band starts unset and white, and it keeps those values when the file has no key for it.
  for (int k = 1; k <= 9; ++k) {
    band.Value[static_cast<size_t>(k)] = kUnset;
    band.Color[static_cast<size_t>(k)] = kWhite;
  }
  for (int k = 1; k <= 9; ++k) {
    if (!GetIni(file, section, bandKey(k), value)) continue;
    const std::string trimmed = Trim(value);
    if (const std::optional<double> v = parseNumber(trimmed); !trimmed.empty() && v)
      band.Value[static_cast<size_t>(k)] = *v;
  }
  // Colours are read from the shared colour section by the same band keys, whichever section the
  // values came from.
  for (int k = 1; k <= 9; ++k)
    if (GetIni(file, kBandColourSection, bandKey(k), value)) band.Color[static_cast<size_t>(k)] = colourFromText(value);
}

void readColourGroup(const char* section, typDefBandColor& colours) {
  colours.LineColor = kMagenta;
  colours.AppliedColor = kGreen;
  const std::string file = defaultsFilePath();
  std::string value;
  if (GetIni(file, section, "低減ライン値の表示色", value)) colours.LineColor = colourFromText(value);
  if (GetIni(file, section, "低減ライン値適用後のグラフ表示色", value)) colours.AppliedColor = colourFromText(value);
}

void readBoundaryGroup(const char* section, typDef3波長& boundaries) {
  boundaries = typDef3波長{};
  const std::string file = defaultsFilePath();
  // An absent key keeps the built-in default; an empty value is no boundary (the unset value), as
  // saving an empty box writes it.
  const auto read = [&](const char* key, double& target) {
    // iniRead is used here instead of GetIni so that an absent key can be told apart from an empty
    // one. A non-number text gives 0.
    const std::optional<std::string> stored = platform::iniRead(nativePath(file), section, key);
    if (!stored) return;
    target = Trim(*stored).empty() ? kUnset : toDouble(*stored);
  };
  read("長波側境界値", boundaries.LongSide);
  read("短波側境界値", boundaries.ShortSide);
}

// One value into the defaults file; a failure raises the write error of the file.
void writeDefault(const char* section, const std::string& key, const std::string& value) {
  const std::string file = defaultsFilePath();
  if (const platform::WriteResult written = platform::iniWrite(file, section, key, value); !written)
    raiseWriteError(file, written.error);
}

void writeBandGroup(const char* section, const typBandLine& band) {
  for (int k = 1; k <= 9; ++k) writeDefault(section, bandKey(k), uFormatD(band.Value[static_cast<size_t>(k)], "0.00000"));
}

void writeColourGroup(const char* section, const typDefBandColor& colours) {
  writeDefault(section, "低減ライン値の表示色", colourToText(colours.LineColor));
  writeDefault(section, "低減ライン値適用後のグラフ表示色", colourToText(colours.AppliedColor));
}

void writeBoundaryGroup(const char* section, const typDef3波長& boundaries) {
  writeDefault(section, "長波側境界値", uFormatD(boundaries.LongSide, "0.00000"));
  writeDefault(section, "短波側境界値", uFormatD(boundaries.ShortSide, "0.00000"));
}

}  // namespace

// Holds the current calculation conditions, which InitCalcCond seeds. The gDef globals below hold
// each group's defaults as last read, or as they will be written.
typCalcCond g計算条件;
typDefCutOff gDefCutOff;
typIRIParam gDefIRI;
typBandLine gDefBand;
typDefBandColor gDefBandColor;
typBandLine gDef補修Band;
typDefBandColor gDef補修BandColor;
typDef3波長 gDef補修3波長;
typIRIParam gDef補修IRI;
typBandLine gDefScreeningBand;
typDef3波長 gDefScreening3波長;

// Groups outside 1..10 do nothing. Group 1 feeds gDefCutOff, 2 and 8 the two IRI sets, 3, 5 and 9
// the band lines, 4 and 6 the colours, and 7 and 10 the boundaries.
void Read規定値(int group) {
  if (group < 1 || group > 10) return;
  const char* section = kGroupSections[group];
  try {
    switch (group) {
      case 1:
        readCutOffs();
        break;
      case 2:
        readIriGroup(section, gDefIRI);
        break;
      case 3:
        readBandGroup(section, gDefBand);
        break;
      case 4:
        readColourGroup(section, gDefBandColor);
        break;
      case 5:
        readBandGroup(section, gDef補修Band);
        break;
      case 6:
        readColourGroup(section, gDef補修BandColor);
        break;
      case 7:
        readBoundaryGroup(section, gDef補修3波長);
        break;
      case 8:
        readIriGroup(section, gDef補修IRI);
        break;
      case 9:
        readBandGroup(section, gDefScreeningBand);
        break;
      case 10:
        readBoundaryGroup(section, gDefScreening3波長);
        break;
    }
  } catch (const std::exception&) {
    // Defaults are never reported: what was read so far stays.
  }
}

// Only the band (3, 5, 9), colour (4, 6) and boundary (7, 10) groups are written. A failing key
// stops its group there, and the keys before it are already saved.
void Write規定値(int group) {
  if (group < 1 || group > 10) return;
  const char* section = kGroupSections[group];
  try {
    switch (group) {
      case 3:
        writeBandGroup(section, gDefBand);
        break;
      case 4:
        writeColourGroup(section, gDefBandColor);
        break;
      case 5:
        writeBandGroup(section, gDef補修Band);
        break;
      case 6:
        writeColourGroup(section, gDef補修BandColor);
        break;
      case 7:
        writeBoundaryGroup(section, gDef補修3波長);
        break;
      case 9:
        writeBandGroup(section, gDefScreeningBand);
        break;
      case 10:
        writeBoundaryGroup(section, gDefScreening3波長);
        break;
      default:
        break;  // groups 1, 2 and 8 are not written
    }
  } catch (const std::exception&) {
    // The defaults the user asked to keep are not kept: say which file failed and why.
    ErrLogWrite("bas共通", "Write規定値");
  }
}

void InitCalcCond() {
  typCalcCond& c = g計算条件;
  // Each group is read just before it is copied into g計算条件, so a read that stops partway still
  // copies whatever it left.
  Read規定値(1);
  c.LongCutOff = gDefCutOff.LongCutOff;
  c.ShortCutOff = gDefCutOff.ShortCutOff;
  Read規定値(2);
  c.IRI = gDefIRI;
  // The evaluation length is not read from the file; it is set to 10 m for both IRI sets.
  c.IRI.EvalLength = 10.0;
  Read規定値(8);
  c.補修IRI = gDef補修IRI;
  c.補修IRI.EvalLength = 10.0;
  Read規定値(3);
  c.Band = gDefBand;
  Read規定値(4);
  c.BandLineColor = gDefBandColor.LineColor;
  c.BandAppliedColor = gDefBandColor.AppliedColor;
  Read規定値(5);
  c.補修Band = gDef補修Band;
  Read規定値(6);
  c.補修BandLineColor = gDef補修BandColor.LineColor;
  c.補修BandAppliedColor = gDef補修BandColor.AppliedColor;
  Read規定値(7);
  c.補修3波長Long = gDef補修3波長.LongSide;
  c.補修3波長Short = gDef補修3波長.ShortSide;
  Read規定値(9);
  c.ScreeningBand = gDefScreeningBand;
  Read規定値(10);
  c.Screening3波長Long = gDefScreening3波長.LongSide;
  c.Screening3波長Short = gDefScreening3波長.ShortSide;
  // With 0, Cal_IRI固定区間 computes the short sections at both ends.
  c.IRI短区間 = 0;
}

}  // namespace core
