#pragma once
// ERD profile files: the header record with its elevations, and the reader and writer.
// The TITLE line carries, besides the title, the start KP, the KP direction, the lane and a KP
// range, joined with the full-width bar "｜".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

// The content of one ERD file, in the documented field order. -99999.0 marks a KP not given;
// a fresh record starts all zero and empty, as the reader expects (it does not clear it first).
struct typERDHeader {
  int NumChannels = 0;       // channel count of line 2 (1 or 2)
  int NumSamples = 0;        // samples read: the number of elevations in Elevations
  int NumSamplesHeader = 0;  // sample count stated in line 2 as read
  int StorageCode = 0;       // field 5 of line 2; only 5 is accepted
  double Step = 0.0;         // distance between samples, m
  std::string Title;
  std::string XUnits;                    // distance unit as read
  std::array<std::string, 3> UnitsName;  // 8-character UNITSNAM slice per channel (index 1, 2)
  std::array<std::string, 3> ShortName;  // 8-character SHORTNAM slice per channel (index 1, 2)
  bool Metric = false;                   // distance unit "M" (true) or "FT" (false)
  std::int16_t MetricReserved = 0;       // 2-byte field after the metric flag (kept and compared only)
  double IRIUnitFactor = 0.0;            // 1000 for metres (m/km), 63360 for feet (in/mi)
  std::string IRIUnitText;               // " m/km" or " in/mi"
  std::string GenName;                   // GENNAME value
  std::string XLabel;                    // XLABEL value
  std::vector<double> Elevations;        // mm, indices 1..NumSamples; index 0 unused
  double StartKP = 0.0;                  // km, KP of the first sample
  int KPDirection = 0;                   // 0: KP increases along the profile ("+"), 1: decreases ("-")
  int Lane = 0;                          // 1 ("+"), -1 ("-"), 0 ("0")
  std::string PositionText;              // second "｜" field of the TITLE line as read
  std::string KPPositionText;            // filled by the profile loading
  int RangeSwitch = 0;      // repair-plan range switch / KP counting of the header editor; 0 after reading a TITLE
  double RangeStart = 0.0;  // first number of the TITLE line's third field
  double RangeEnd = 0.0;    // second number of that field
  std::string RangeText;    // third "｜" field of the TITLE line as read
};

}  // namespace core
