#pragma once
// The print-option file "*.prt": a CP932 text file whose first line is "PRINTOPTION", with the
// sections [グラフスケール], [ヘッダー], [表示色オプション] and [レイアウト] and comment lines
// beginning with "*". These are the only routines that read or write the format.
#include "core/print_option.h"

#include <string>
#include <vector>

namespace reports {

// Reads the file into the record, field by field as it goes (FileName is not touched); true when
// the whole file was read. A missing file or a first line other than "PRINTOPTION" shows an
// information box and changes nothing; any other error shows a critical box ("ReadPrintoption")
// and leaves the fields read before it in the record.
bool ReadPrintoption(const std::string& fileName, core::typPrintOption& option);

// The 48 lines of the file for the record. Header texts lose CR and LF and are written between
// double quotes (inner quotes doubled) when not empty, so that a text beginning with "*" or "'",
// or holding a comma or a quote, reads back unchanged.
std::vector<std::string> printOptionLines(const core::typPrintOption& option);

// Writes the record as a print-option file through a temporary file renamed over the target, so a
// failed write leaves an existing file whole. Raises a run-time error when the file cannot be
// written (or a text cannot be written in CP932).
void WritePrintoption(const std::string& fileName, const core::typPrintOption& option);

}  // namespace reports
