#pragma once
// ERD profile files: the header record with its elevations, and the reader and writer.
// The TITLE line carries, besides the title, the start KP, the KP direction, the lane and a KP
// range, joined with the full-width bar "｜".
#include "core/run_time_error.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {

// The content of one ERD file, in the documented field order. -99999.0 marks a KP not given;
// a fresh record starts all zero and empty, as the reader expects (it does not clear it first).
struct typERDHeader {
  int NumChannels = 0;       // channel count of line 2 (1 or 2); 1 once the elevations are read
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

// The error of an ERD data line holding a value that is not a number: the runtime's type
// mismatch, described by the line's number in the file (from 1) so that the message points at it.
class ERDDataLineError : public RunTimeError {
 public:
  explicit ERDDataLineError(long long line)
      : RunTimeError(ErrorNumber::TypeMismatch, std::to_string(line) + " 行目のデータが数値ではありません。"),
        line_(line) {}
  long long line() const { return line_; }

 private:
  long long line_;
};

// Reads the file into the header (which is not cleared first: a field the file does not give
// keeps its value). Each data line holds one value per channel; the elevations are those of the
// first channel, and a record read from a two-channel file has NumChannels 1. False after a
// refusal shown as a warning titled "読み込みエラー" (not an ERD file, storage code not 5, channel
// count not 1 or 2, step not above 0, a data line whose number of values differs from the channel
// count, named by its line number, no data lines); the fields read before the refusal keep their
// new values. Distances in FT or KM and elevations in CM, M, IN or FT are converted to metres and
// millimetres. The texts are CP932, or UTF-8 when the head of the file tells UTF-8 as
// platform::TextEncodingCheck does (a byte-order mark is skipped). A file that cannot be opened (also
// one that is no ordinary file) or ends inside its keyword block, a short line 2 or a data value
// that is not a number (ERDDataLineError) raise an error, described in words the user can act on.
// A file whose samples need more memory than is available is refused before any is stored: the
// need is the elevation array's, or what `options.loadBytes` gives for the samples when the caller
// goes on to hold more for them. Messages name `options.shownName`, or the file when it is empty.
struct ERDReadOptions {
  std::string shownName;
  std::uint64_t (*loadBytes)(std::uint64_t samples) = nullptr;
};
bool ReadERD(const std::string& file, typERDHeader& header, const ERDReadOptions& options = {});

// Bytes of the elevation array of that many samples (element 0 included).
std::uint64_t elevationBytes(std::uint64_t samples);

// The eleven lines the writer puts before the elevations, "ERDFILEV2.00" to "END": the sizes line
// (channel count, samples read twice, 1, 5, the step), the TITLE line with its start KP, direction,
// lane and KP range, SHORTNAM, LONGNAME, UNITSNAM, GENNAME, XLABEL, XUNITS, FORMAT. UTF-8. The step
// (six decimals) and the start KP (five decimals) are written so that they read back as the same
// doubles: with more decimals only where those would not.
std::vector<std::string> erdHeaderLines(const typERDHeader& header);

// Writes the header and its elevations 1..NumSamples as an ERD file (created or replaced through a
// temporary file in the same folder); true. Failures (a folder that cannot be written, text with
// no CP932 form, a step that is not above 0, which no reader would take back) raise an error.
bool WriteERD(const std::string& file, const typERDHeader& header);

// Replaces the TITLE line's value of an existing file by `title`, written in the file's own
// encoding as the reader tells it, writing a new file beside it and renaming it over the old one;
// every other byte (a byte-order mark, the line ends) stays as it was. A file without a TITLE line
// gets one where WriteERD puts it, after the sizes line, ended as that line is. A title that would
// make the file read in the other encoding is refused, and so is a file the reader refuses (the
// reader judges the whole file), with a warning naming it and the reader's reason; only TITLE
// lines of the keyword block the reader reads are replaced.
// A file that another program replaces or changes while it is copied (its device, inode, size or
// modification time differ before the rename from those of the file read) is left as that program
// left it, with a warning naming it. Shows the confirmation unless showMessage is false. A file
// that cannot be opened (a folder, a named pipe) or read, and a new file that cannot be written, are
// named with the system's reason, and give false; the old file then stays whole.
bool UpdateERD(const std::string& file, const std::string& title, bool showMessage = true);

// Runs after each block the title rewrite has copied into its new file, before the rest is read
// (tests let another program change the file there); an empty one runs nothing. Returns the one
// replaced.
using TitleCopyProbe = std::function<void()>;
TitleCopyProbe setTitleCopyProbe(TitleCopyProbe probe);

// Frees the elevation array.
void EraseERDArray(typERDHeader& header);

}  // namespace core
