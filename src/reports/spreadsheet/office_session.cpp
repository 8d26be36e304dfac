/*
 * Runs office work through a separate runner process, by default a Python script started with
 * --session. OfficeJob builds a JSON list of steps as text. OfficeSession::run starts the runner
 * when none is running, writes the job as one line on its standard input and reads newline-ended
 * JSON answers from its standard output. An office_pgid answer records the office's process group
 * once groupCheck accepts it, and the first result answer ends the job. The runner is put in a
 * session of its own, so kill can signal its group and the office's.
 */
#include "reports/spreadsheet/office_session.h"

#include "core/app_globals.h"
#include "platform/event_loop.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <charconv>
#include <cmath>
#include <csignal>
#include <limits>
#include <unistd.h>

namespace reports {
namespace {

// Used when the runner command sets no positive timeout; past it, run kills the runner and fails
// with "timeout".
constexpr int kDefaultTimeoutMs = 120000;
constexpr int kEndWaitMs = 20000;  // the runner closes the workbook and quits its office

// Function statics, built on first use and replaced through setOfficeGroupCheck and
// setOfficeRunnerCommand.
OfficeGroupCheck& groupCheck() {
  static OfficeGroupCheck check = officeGroupOfRunner;
  return check;
}

OfficeRunnerCommand& customCommand() {
  static OfficeRunnerCommand command;
  return command;
}

void appendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

void appendNumber(std::string& out, double value) {
  // JSON has no NaN or infinity, so such values are sent as null.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The shortest text that reads back as the same double.
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

// For example, block("clear", 3, 1, 4000, 34) gives
// {"op":"clear","first_row":3,"first_col":1,"last_row":4000,"last_col":34}.
std::string block(const char* op, int r1, int c1, int r2, int c2) {
  return std::string("{\"op\":\"") + op + "\",\"first_row\":" + std::to_string(r1) +
         ",\"first_col\":" + std::to_string(c1) + ",\"last_row\":" + std::to_string(r2) +
         ",\"last_col\":" + std::to_string(c2) + "}";
}

std::string namedStep(const char* op, const char* key, const std::string& value) {
  std::string step = std::string("{\"op\":\"") + op + "\",\"" + key + "\":";
  appendJsonString(step, value);
  return step + "}";
}

OfficeResult failure(const std::string& code, const std::string& message) {
  OfficeResult r;
  r.code = code;
  r.message = message;
  return r;
}

OfficeBlock parseBlock(const QJsonArray& rows) {
  OfficeBlock block;
  block.reserve(static_cast<size_t>(rows.size()));
  for (const QJsonValue& row : rows) {
    std::vector<OfficeCell> cells;
    for (const QJsonValue& value : row.toArray()) {
      OfficeCell cell;
      // A JSON number becomes a number cell. Any other value takes its text from toString, which
      // is empty for null, booleans and arrays.
      if (value.isDouble()) {
        cell.isText = false;
        cell.number = value.toDouble();
      } else {
        cell.text = value.toString().toStdString();
      }
      cells.push_back(std::move(cell));
    }
    block.push_back(std::move(cells));
  }
  return block;
}

}  // namespace

OfficeAnswer parseOfficeAnswer(const std::string& line) {
  OfficeAnswer answer;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
  // A line that is not a JSON object returns with kind left as constructed; only the office_pgid
  // case and a non-empty code set it.
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return answer;
  const QJsonObject object = doc.object();
  if (object.contains("office_pgid")) {
    answer.kind = OfficeAnswer::Kind::OfficeGroup;
    answer.officeGroup = object.value("office_pgid").toInteger();
    return answer;
  }
  OfficeResult& result = answer.result;
  result.step = object.value("step").toInt();
  result.code = object.value("code").toString().toStdString();
  // A missing or empty code also leaves kind unset, and run then ends the runner.
  if (result.code.empty()) return answer;
  result.message = object.value("message").toString().toStdString();
  for (const QJsonValue& read : object.value("reads").toArray()) result.reads.push_back(parseBlock(read.toArray()));
  answer.kind = OfficeAnswer::Kind::Result;
  return answer;
}

bool officeGroupOfRunner(long long group, long long session) {
  // Groups 0 and 1 are refused, along with numbers too big for pid_t, because kill(-0) would
  // signal the caller's own group and kill(-1) every process it may. The rest must still lead
  // their group and belong to the runner's session.
  if (group <= 1 || session <= 1 || group > std::numeric_limits<pid_t>::max()) return false;
  const auto leader = static_cast<pid_t>(group);
  return ::getpgid(leader) == leader && ::getsid(leader) == static_cast<pid_t>(session);
}

OfficeGroupCheck setOfficeGroupCheck(OfficeGroupCheck check) {
  OfficeGroupCheck old = std::move(groupCheck());
  // An empty check restores officeGroupOfRunner; the old check is returned so that it can be put
  // back.
  groupCheck() = check ? std::move(check) : OfficeGroupCheck(officeGroupOfRunner);
  return old;
}

// ---- OfficeJob ----------------------------------------------------------------------------------

void OfficeJob::add(const std::string& step) {
  // count_ decides the comma, so steps_ is always a comma-separated list that json() wraps in
  // {"steps":[…]}.
  if (count_ > 0) steps_ += ',';
  steps_ += step;
  ++count_;
}

void OfficeJob::open(const std::string& path, Macros macros) {
  std::string step = namedStep("open", "path", path);
  // The flag is inserted before the closing brace, giving {"op":"open","path":"…","macros":true}.
  if (macros == Macros::Allowed) step.insert(step.size() - 1, ",\"macros\":true");
  add(step);
}
void OfficeJob::sheet(const std::string& name) { add(namedStep("sheet", "name", name)); }
void OfficeJob::macro(const std::string& name) { add(namedStep("macro", "name", name)); }
void OfficeJob::clear(int r1, int c1, int r2, int c2) { add(block("clear", r1, c1, r2, c2)); }
void OfficeJob::read(int r1, int c1, int r2, int c2) { add(block("read", r1, c1, r2, c2)); }
void OfficeJob::close() { add("{\"op\":\"close\"}"); }

void OfficeJob::writeColumn(int row, int col, std::span<const double> values) {
  // Written straight into the job text: a long profile's columns are millions of numbers.
  if (count_ > 0) steps_ += ',';
  // A single column, written from (row, col) downward: "columns":[[v1,v2,…]].
  steps_ += "{\"op\":\"write\",\"row\":" + std::to_string(row) + ",\"col\":" + std::to_string(col) + ",\"columns\":[[";
  // About 24 bytes a number, so the loop rarely reallocates.
  steps_.reserve(steps_.size() + values.size() * 24 + 8);
  bool first = true;
  for (const double v : values) {
    if (!first) steps_ += ',';
    first = false;
    appendNumber(steps_, v);
  }
  steps_ += "]]}";
  ++count_;
}

void OfficeJob::writeTexts(int row, int col, const std::vector<std::vector<std::string>>& columns) {
  std::string step =
      "{\"op\":\"write\",\"row\":" + std::to_string(row) + ",\"col\":" + std::to_string(col) + ",\"columns\":[";
  for (size_t c = 0; c < columns.size(); ++c) {
    step += c > 0 ? ",[" : "[";
    for (size_t r = 0; r < columns[c].size(); ++r) {
      if (r > 0) step += ',';
      appendJsonString(step, columns[c][r]);
    }
    step += ']';
  }
  add(step + "]}");
}

void OfficeJob::save(const std::string& path, int fileFormat) {
  std::string step = "{\"op\":\"save\",\"path\":";
  appendJsonString(step, path);
  add(step + ",\"format\":" + std::to_string(fileFormat) + "}");
}

std::string OfficeJob::json() const { return "{\"steps\":[" + steps_ + "]}"; }

void OfficeJob::append(const OfficeJob& other) {
  // An empty job adds nothing, not even a comma.
  if (other.count_ == 0) return;
  if (count_ > 0) steps_ += ',';
  steps_ += other.steps_;
  count_ += other.count_;
}

void OfficeJob::clearSteps() {
  steps_.clear();
  count_ = 0;
}

// ---- the runner command -------------------------------------------------------------------------

OfficeRunnerCommand officeRunnerCommand() {
  // A set program makes the custom command win. Otherwise python3 runs office_runner.py from the
  // application folder with the default timeout.
  if (!customCommand().program.empty()) return customCommand();
  OfficeRunnerCommand command;
  command.program = "/usr/bin/python3";
  command.arguments = {core::gAppPath + "/office_runner.py", "--session"};
  command.timeoutMs = kDefaultTimeoutMs;
  return command;
}

OfficeRunnerCommand setOfficeRunnerCommand(OfficeRunnerCommand command) {
  OfficeRunnerCommand old = customCommand();
  customCommand() = std::move(command);
  return old;
}

// ---- OfficeSession ------------------------------------------------------------------------------

OfficeSession::OfficeSession() = default;

OfficeSession::~OfficeSession() { end(); }

bool OfficeSession::running() const { return process_ && process_->state() != QProcess::NotRunning; }

bool OfficeSession::start(OfficeResult& result) {
  const OfficeRunnerCommand command = officeRunnerCommand();
  timeoutMs_ = command.timeoutMs > 0 ? command.timeoutMs : kDefaultTimeoutMs;
  const QFileInfo program(QString::fromStdString(command.program));
  // A missing or non-executable program fails as no_runner before any process exists. So does a
  // .py first argument naming no file; the message is the missing path.
  if (!program.isFile() || !program.isExecutable()) {
    result = failure("no_runner", command.program);
    return false;
  }
  QStringList arguments;
  for (const std::string& a : command.arguments) arguments << QString::fromStdString(a);
  if (!arguments.isEmpty() && arguments.front().endsWith(".py") && !QFileInfo(arguments.front()).isFile()) {
    result = failure("no_runner", command.arguments.front());
    return false;
  }
  process_ = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Japanese file names reach the office intact only in a UTF-8 locale.
  env.insert("LC_ALL", "C.UTF-8");
  env.insert("PYTHONIOENCODING", "utf-8");
  env.insert("PYTHONDONTWRITEBYTECODE", "1");
  process_->setProcessEnvironment(env);
  // The runner leads a process group of its own, so that it can be ended with everything it started.
  process_->setChildProcessModifier([] { ::setsid(); });
  process_->start(QString::fromStdString(command.program), arguments);
  // The wait is 10 s. On failure the process is discarded, so running() is false and the next run
  // starts again.
  if (!process_->waitForStarted(10000)) {
    result = failure("no_runner", command.program + ": " + process_->errorString().toStdString());
    process_.reset();
    return false;
  }
  // setsid made the runner the leader of its own group and session.
  runnerGroup_ = process_->processId();
  // Leftover output and the office group of any earlier runner are dropped.
  buffer_.clear();
  officeGroup_ = 0;
  return true;
}

std::string OfficeSession::errorTail() {
  if (!process_) return {};
  std::string text = process_->readAllStandardError().toStdString();
  // Only the last 600 bytes of standard error are kept, without trailing line ends, for the
  // failure message.
  if (text.size() > 600) text = text.substr(text.size() - 600);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

OfficeResult OfficeSession::run(const OfficeJob& job) {
  // doEvents below can deliver another command while this one waits, so a nested call fails as
  // "busy"; Release clears the flag on every return.
  if (busy_) return failure("busy", "a job is running");
  busy_ = true;
  struct Release {
    bool& busy;
    ~Release() { busy = false; }
  } release{busy_};
  OfficeResult result;
  if (!running()) {
    // A runner that has exited is cleaned up with end before a new one is started.
    if (process_) end();
    if (!start(result)) return result;
  }
  const std::string line = job.json() + "\n";
  process_->write(line.data(), static_cast<qint64>(line.size()));
  QElapsedTimer clock;
  clock.start();
  // Each pass drains standard output and handles every complete line. It then checks for exit and
  // timeout, waits up to 50 ms and lets the event loop run.
  for (;;) {
    buffer_ += process_->readAllStandardOutput().toStdString();
    size_t end;
    while ((end = buffer_.find('\n')) != std::string::npos) {
      const std::string text = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      OfficeAnswer answer = parseOfficeAnswer(text);
      if (answer.kind == OfficeAnswer::Kind::OfficeGroup) {
        // Only a group of the runner's own session is ever ended; any other is not taken.
        if (groupCheck()(answer.officeGroup, runnerGroup_)) officeGroup_ = answer.officeGroup;
        continue;
      }
      if (answer.kind == OfficeAnswer::Kind::Unreadable) {
        kill();
        return failure("runner_failed", "unreadable answer: " + text.substr(0, 200));
      }
      // The first result ends the job; any lines after it stay in buffer_ for the next run.
      return std::move(answer.result);
    }
    // Tested only after the complete lines are handled, so an answer the runner wrote before it
    // exited is still returned.
    if (process_->state() == QProcess::NotRunning) {
      const std::string detail = errorTail();
      kill();
      return failure("runner_failed", detail.empty() ? "the runner ended without an answer" : detail);
    }
    if (clock.elapsed() > timeoutMs_) {
      kill();
      // The message is the timeout in whole seconds: 120000 ms gives "120".
      return failure("timeout", std::to_string(timeoutMs_ / 1000));
    }
    process_->waitForReadyRead(50);
    platform::doEvents();
    // An end called during doEvents finds busy_ set and kills the runner, leaving process_ null.
    if (!process_) return failure("ended", "");
  }
}

void OfficeSession::kill() {
  // Checked again: once the office has ended, its number may lead some other group.
  if (groupCheck()(officeGroup_, runnerGroup_)) ::kill(static_cast<pid_t>(-officeGroup_), SIGKILL);
  if (process_) {
    // The runner's group goes first, taking the children it started. QProcess's own kill and a
    // wait of up to 5 s then reap the process.
    if (runnerGroup_ > 0) ::kill(static_cast<pid_t>(-runnerGroup_), SIGKILL);
    process_->kill();
    process_->waitForFinished(5000);
    process_.reset();
  }
  officeGroup_ = runnerGroup_ = 0;
  buffer_.clear();
}

void OfficeSession::end() {
  if (!process_) return;
  // A job in progress cannot be asked to finish in order, so the runner is killed.
  if (busy_) {
    kill();
    return;
  }
  if (process_->state() != QProcess::NotRunning) {
    // End of input: the runner closes what is open without saving and quits its office.
    process_->closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    // Polls every 50 ms for up to kEndWaitMs, keeping the window responsive.
    while (process_->state() != QProcess::NotRunning && clock.elapsed() < kEndWaitMs) {
      process_->waitForFinished(50);
      platform::doEvents();
    }
    // Only a normal exit is taken to mean the office was ended. Otherwise officeGroup_ stays, so
    // kill still signals it.
    if (process_->state() == QProcess::NotRunning && process_->exitStatus() == QProcess::NormalExit) {
      officeGroup_ = 0;  // the runner ended its office itself
    }
  }
  // kill runs in every case: it reaps the process and clears the group numbers and the buffer.
  kill();
}

}  // namespace reports
