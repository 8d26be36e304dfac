/*
 * Writes CSV text to disk. writeCsvFile joins the lines with CR LF for writeCsvText, which runs a
 * CsvTextWriter through write and then finish. Each piece goes out converted to CP932, and only
 * commit lets the new file take the target's place.
 */
#include "core/csv_file_writer.h"

#include "core/run_time_error.h"
#include "platform/text_file.h"

namespace core {

void writeCsvFile(const std::string& path, const std::vector<std::string>& lines) {
  size_t size = 0;
  // Two extra bytes per line for the CR LF, so one reservation holds the whole text.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) text.append(line).append("\r\n");
  writeCsvText(path, text);
}

void writeCsvText(const std::string& path, std::string_view text) {
  CsvTextWriter file(path);
  file.write(text);
  file.finish();
}

CsvTextWriter::CsvTextWriter(const std::string& path) : path_(path), file_(path) {}

void CsvTextWriter::write(std::string_view text) {
  bool ok = true;
  const platform::Cp932Text bytes = platform::toCp932Text(text, ok);
  if (!ok) raise(ErrorNumber::ApplicationDefined, "CP932で書けない文字があります。: " + path_);
  if (!file_.write(bytes.converted) || !file_.write(bytes.rest)) raiseWriteError(path_, file_.error());
}

void CsvTextWriter::finish() {
  if (!file_.commit()) raiseWriteError(path_, file_.error());
}

}  // namespace core
