#pragma once
// The one error type of the program: a run-time error with the old runtime's number and
// description, raised by routines that do not trap their errors and caught by the handler of the
// command that called them, which shows the description.
#include <stdexcept>
#include <string>

namespace core {

// Error numbers of the runtime the descriptions come from.
enum class ErrorNumber : int {
  InvalidProcedureCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  InputPastEndOfFile = 62,
  PermissionDenied = 70,
  PathFileAccessError = 75,
  PathNotFound = 76,
  ApplicationDefined = 1000,
};

class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(ErrorNumber number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  explicit RunTimeError(ErrorNumber number);  // with the runtime's standard description
  ErrorNumber number() const { return number_; }
  const char* description() const { return what(); }

 private:
  ErrorNumber number_;
};

// The runtime's standard description of an error number.
std::string standardDescription(ErrorNumber number);

[[noreturn]] void raise(ErrorNumber number);
[[noreturn]] void raise(ErrorNumber number, const std::string& description);

// A failed write as the project save reports it: "<what>を作成できませんでした。（<reason>）", a line
// break and "ファイル名：<file>".
std::string writeErrorDescription(const std::string& what, const std::string& file, const std::string& reason);
// A failed write, raised with the file and the system's reason beside the description the handlers
// show, so that a command can say in its own words what was not saved.
class FileWriteError : public RunTimeError {
 public:
  // what: "ファイル", "プロジェクトファイル"; the description is writeErrorDescription's.
  FileWriteError(const std::string& what, const std::string& file, const std::string& reason);
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string reason_;
};

// The system's reason for an error number, worded as the ZIP library words a failed write:
// "Write error: No space left on device".
std::string writeErrorReason(int error);
// Raises the failed write of a file (what: "ファイル") with the system's reason for the error number.
[[noreturn]] void raiseWriteError(const std::string& file, int error);

// The description of any caught exception, as the handlers show it.
std::string errorDescription(const std::exception& error);

}  // namespace core
