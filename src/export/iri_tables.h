#pragma once
// The IRI page's CSV tables: the continuous table of one profile with its 10 m, 100 m and 200 m
// fixed-section tables, and the combined continuous and whole-section tables of several profiles.
// The combined tables are built as lines (without line ends); the per-profile tables, which can be
// tens of megabytes, as texts with CR LF line ends. Writing them is the export command's job.
#include "core/profile_records.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace exporting {

// How the position columns read: KP in kilometres, or the distance from the profile's first
// point in metres or kilometres. The reversed x axis plays no part in the IRI tables.
struct IriAxis {
  bool kpMode = true;       // KP位置表示 = 0
  bool kilometres = false;  // KP単位 = 1; only read in the distance mode
};

// The axis of the main window's current display options (gAxisView).
IriAxis currentIriAxis();

// "Start(KP), End(KP), Mid(KP), IRI(mm/m), IRI(OCT-1), ..." (16 fields) and the four-field form.
std::string iriLongHeader(const IriAxis& axis);
std::string iriShortHeader(const IriAxis& axis);

// File-name kinds ("$(IRI種別)$"): "10m連続", and "10m固定", "100m固定", "200m固定" for E = 10.
std::string iriContinuousKind(double E);
std::string iriFixedKind(double E, int table);  // table 0: E, 1: 10·E, 2: 20·E

// The thirteen continuous series of a profile in column order: the profile, octave bands 1..9,
// the combined bands, the long-wave and the short-wave sums.
constexpr int kIriColumns = 13;
std::array<const core::typSeries*, kIriColumns> iriContinuousColumns(const core::typProfileAnalysis& a);

// The continuous table of one profile: the long header, then one row per evaluation window j
// (window j starts at point j) with Start, End, Mid and the thirteen values. The table has as
// many rows as its longest series; a shorter series leaves its field empty in the rows beyond it.
// The text goes to `sink` while it is built, in pieces of whole lines ended by CR LF.
using TextSink = std::function<void(std::string_view)>;
void iriContinuousTable(const core::typProfile& p, double E, const IriAxis& axis, const TextSink& sink);

// The combined continuous table of layout 2: four fields per profile in every line (the quoted
// name and three empty fields, the short header, then Start, End, Mid and the profile's IRI or
// four empty fields where its series has ended).
class IriCombinedTable {
 public:
  void append(const std::string& name, const core::typProfile& p, double E, const IriAxis& axis);
  // The lines, each followed by `pad` (the empty places of profiles left out by the limit).
  std::vector<std::string> lines(const std::string& pad) const;
  int profiles() const { return profiles_; }

 private:
  std::vector<std::string> lines_;
  int profiles_ = 0;
};

// The whole-section file of layout 2: three lines with one field per profile.
class IriWholeSectionTable {
 public:
  void append(const std::string& name, double wholeIri);
  std::vector<std::string> lines(const std::string& pad) const;

 private:
  std::array<std::string, 3> lines_;
  int profiles_ = 0;
};

// The fixed-section tables of one profile: one per stored signal (the profile, bands 1..9, the
// long-wave and short-wave sums) from the fixed-section routine, and the combined-band table
// built from the nine band tables. Index in column order: 0 profile, 1..9 bands, 10 combined,
// 11 long wave, 12 short wave.
struct IriFixedSections {
  std::array<core::typSectionTable, kIriColumns> tables;
};

// Builds the tables with the evaluation length E; in the distance mode the sections are laid from
// 0 with the KP growing, as the position columns read.
IriFixedSections buildIriFixedSections(const core::typProfile& p, double E, const IriAxis& axis);

// The 10 m (table 0), 100 m (1) or 200 m (2) file of the fixed sections: the long header and one
// line per section of the profile's own table; the other twelve values are written as they
// stand, the unset value included, and empty where a table has fewer rows. Lines end in CR LF.
std::string iriFixedSectionTable(const IriFixedSections& sections, int table, const IriAxis& axis);

// The per-profile layout of one profile: the fixed sections are built first, then the continuous
// table and the 10 m, 100 m and 200 m files are handed to `write` in that order, each with its
// file-name kind ("10m連続", "10m固定", ...) and the routine that gives its text to a sink, one
// at a time. Returns whether the 100 m and the 200 m file hold a full group.
using IriTableText = std::function<void(const TextSink&)>;
std::array<bool, 2> writeIriProfileTables(
    const core::typProfile& p, double E, const IriAxis& axis,
    const std::function<void(const std::string& kind, const IriTableText& text)>& write);

}  // namespace exporting
