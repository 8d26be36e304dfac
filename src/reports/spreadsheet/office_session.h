#pragma once
// The spreadsheet engine out of process: a runner program (office_runner.py beside the program)
// drives its own headless LibreOffice Calc through UNO. The program sends it jobs, lists of steps
// in JSON, one per line, and reads one result per line: {step, code, message, reads}. A runner that
// hangs or dies ends a child process, never the window.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QProcess;

namespace reports {

// Whether a workbook's macros may run, on opening and through the macro step. The engine keeps its
// macro security at the highest level; only a workbook opened with Allowed runs its macros.
enum class Macros { Refused, Allowed };

// Steps gathered into one job. Rows and columns count from 1.
class OfficeJob {
 public:
  void open(const std::string& path, Macros macros = Macros::Refused);
  void sheet(const std::string& name);
  void macro(const std::string& name);
  void clear(int firstRow, int firstCol, int lastRow, int lastCol);
  // One column of numbers from (row, col) down; a value that is not finite leaves its cell empty.
  void writeColumn(int row, int col, std::span<const double> values);
  // Columns of texts side by side from (row, col) down.
  void writeTexts(int row, int col, const std::vector<std::vector<std::string>>& columns);
  void read(int firstRow, int firstCol, int lastRow, int lastCol);
  void save(const std::string& path, int fileFormat);
  void close();

  bool empty() const { return count_ == 0; }
  int stepCount() const { return count_; }
  // The job as one line of JSON (without the line end).
  std::string json() const;
  // Appends the other job's steps after these.
  void append(const OfficeJob& other);
  void clearSteps();

 private:
  void add(const std::string& step);
  std::string steps_;
  int count_ = 0;
};

// One cell of a read block: a text, or a number.
struct OfficeCell {
  bool isText = true;
  std::string text;
  double number = 0.0;
};
using OfficeBlock = std::vector<std::vector<OfficeCell>>;  // rows of cells

struct OfficeResult {
  int step = 0;                    // the failed step (from 1), or the number of steps when all succeeded
  std::string code;                // "ok" or the failure (see officeFailureText)
  std::string message;             // the runner's detail
  std::vector<OfficeBlock> reads;  // one per read step, in order
  bool ok() const { return code == "ok"; }
};

// One line of the runner's answers: the office's process group, a job's result, or a line that is
// neither (not a JSON object, or a result without a code).
struct OfficeAnswer {
  enum class Kind { OfficeGroup, Result, Unreadable };
  Kind kind = Kind::Unreadable;
  long long officeGroup = 0;  // as announced; 0 when it is not a whole number
  OfficeResult result;
};

// Reads one answer line (without its line end).
OfficeAnswer parseOfficeAnswer(const std::string& line);

// True when `group` may be ended as the office of the runner whose session is `session`: a group
// above 1 whose leader lives in that session. Anything else (1 would be every process) is refused.
bool officeGroupOfRunner(long long group, long long session);

// The check a session makes when the office's group is announced and again before every kill
// (officeGroupOfRunner by default). Tests put another in place; an empty one restores the default.
// Returns the check replaced.
using OfficeGroupCheck = std::function<bool(long long group, long long session)>;
OfficeGroupCheck setOfficeGroupCheck(OfficeGroupCheck check);

// How the runner is started. The program is the Python interpreter that has the UNO bridge.
struct OfficeRunnerCommand {
  std::string program;
  std::vector<std::string> arguments;  // the runner's path and "--session"
  int timeoutMs = 0;                   // longest wait for one job's result
};

// The command in force: by default /usr/bin/python3 with office_runner.py of the program folder.
OfficeRunnerCommand officeRunnerCommand();
// Replaces the command (tests point it at a fake runner); an empty program restores the default.
// Returns the previous command.
OfficeRunnerCommand setOfficeRunnerCommand(OfficeRunnerCommand command);

// One runner with its office, started by the first job and kept until end(). While a job runs,
// pending window events are let through.
class OfficeSession {
 public:
  OfficeSession();
  ~OfficeSession();
  OfficeSession(const OfficeSession&) = delete;
  OfficeSession& operator=(const OfficeSession&) = delete;

  // Runs the job. Failures of the runner itself come back as codes too: "no_runner" (it cannot be
  // started), "timeout" (no answer in time: runner and office are ended), "runner_failed" (it ended
  // or answered something that is not a result), "ended" (end() was called meanwhile) and "busy"
  // (a job is running already).
  OfficeResult run(const OfficeJob& job);
  bool running() const;
  // True while a job runs (window events are let through meanwhile).
  bool busy() const { return busy_; }
  // Ends the runner, which closes an open workbook without saving and quits its office; a runner
  // that does not end in time is killed with its office. Called while a job runs (the window is
  // closing), it kills them at once and the job comes back as "ended".
  void end();

 private:
  bool start(OfficeResult& failure);
  void kill();
  std::string errorTail();
  std::unique_ptr<QProcess> process_;
  long long officeGroup_ = 0;  // accepted only when it belongs to the runner's session
  long long runnerGroup_ = 0;  // the runner leads its group and its session
  std::string buffer_;
  int timeoutMs_ = 0;
  bool busy_ = false;
};

}  // namespace reports
