// The program's side of the spreadsheet runner's protocol on any steps and any answer lines. A job
// is one line of JSON whose steps read back as written (texts exactly, numbers to the bit, a number
// that is not finite as null). Any line may come back as an answer: it is a result with a code, the
// office's group, or unreadable; a result written by the runner reads back as written; a group of
// 1 or less is never one the program would end.
#include "platform/cp932.h"
#include "reports/spreadsheet/office_session.h"
#include "fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using fuzzing::expect;
using fuzzing::splitAt;

// An array holding the one array. QJsonArray{inner} would be that array itself under Clang, which
// takes a single element of the class's own type for a copy.
QJsonArray holding(const QJsonArray& inner) {
  QJsonArray outer;
  outer.append(inner);
  return outer;
}

int small(const std::string& piece, size_t at) {
  return at < piece.size() ? static_cast<unsigned char>(piece[at]) % 7 + 1 : 1;
}

// Builds a job from the pieces and checks that its line reads back step by step.
void checkJob(const std::vector<std::string>& pieces) {
  reports::OfficeJob job;
  std::vector<QJsonObject> expected;
  for (const std::string& piece : pieces) {
    const int op = piece.empty() ? 0 : static_cast<unsigned char>(piece[0]) % 9;
    const int a = small(piece, 1), b = small(piece, 2), c = small(piece, 3), d = small(piece, 4);
    const QString q = QString::fromStdString(piece);
    switch (op) {
      case 0:
        job.open(piece, piece.size() % 2 ? reports::Macros::Allowed : reports::Macros::Refused);
        expected.push_back(piece.size() % 2 ? QJsonObject{{"op", "open"}, {"path", q}, {"macros", true}}
                                            : QJsonObject{{"op", "open"}, {"path", q}});
        break;
      case 1:
        job.sheet(piece);
        expected.push_back({{"op", "sheet"}, {"name", q}});
        break;
      case 2:
        job.macro(piece);
        expected.push_back({{"op", "macro"}, {"name", q}});
        break;
      case 3:
      case 6:
        if (op == 3)
          job.clear(a, b, a + c, b + d);
        else
          job.read(a, b, a + c, b + d);
        expected.push_back({{"op", op == 3 ? "clear" : "read"},
                            {"first_row", a},
                            {"first_col", b},
                            {"last_row", a + c},
                            {"last_col", b + d}});
        break;
      case 4: {
        std::vector<double> values;
        QJsonArray column;
        for (size_t k = 1; k + sizeof(double) <= piece.size(); k += sizeof(double)) {
          double v;
          std::memcpy(&v, piece.data() + k, sizeof v);
          values.push_back(v);
          column.append(std::isfinite(v) ? QJsonValue(v) : QJsonValue());
        }
        job.writeColumn(a, b, values);
        expected.push_back({{"op", "write"}, {"row", a}, {"col", b}, {"columns", holding(column)}});
        break;
      }
      case 5: {
        const std::vector<std::string> cells = splitAt(piece, '|');
        const std::vector<std::vector<std::string>> columns{cells, {piece}};
        QJsonArray first;
        for (const std::string& cell : cells) first.append(QString::fromStdString(cell));
        job.writeTexts(a, b, columns);
        expected.push_back({{"op", "write"}, {"row", a}, {"col", b}, {"columns", QJsonArray{first, QJsonArray{q}}}});
        break;
      }
      case 7:
        job.save(piece, 52);
        expected.push_back({{"op", "save"}, {"path", q}, {"format", 52}});
        break;
      default:
        job.close();
        expected.push_back({{"op", "close"}});
        break;
    }
  }
  const std::string line = job.json();
  expect(line.find_first_of("\r\n") == std::string::npos, "a job is one line");
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
  expect(error.error == QJsonParseError::NoError && doc.isObject(), "a job is JSON");
  const QJsonArray steps = doc.object().value("steps").toArray();
  expect(steps.size() == job.stepCount() && static_cast<size_t>(steps.size()) == expected.size(), "every step");
  for (qsizetype k = 0; k < steps.size(); ++k) {
    const QJsonObject step = steps[k].toObject();
    const QJsonObject& want = expected[static_cast<size_t>(k)];
    expect(step.keys() == want.keys(), "the step's fields");
    for (const QString& key : want.keys()) {
      const QJsonValue got = step.value(key);
      if (key == "columns") {
        const QJsonArray wantColumns = want.value(key).toArray();
        const QJsonArray gotColumns = got.toArray();
        expect(gotColumns.size() == wantColumns.size(), "every column");
        for (qsizetype c = 0; c < wantColumns.size(); ++c) {
          const QJsonArray w = wantColumns[c].toArray(), g = gotColumns[c].toArray();
          expect(w.size() == g.size(), "every cell");
          for (qsizetype r = 0; r < w.size(); ++r) {
            if (w[r].isString())
              expect(g[r].toString() == w[r].toString(), "a text as written");
            else if (w[r].isNull())
              expect(g[r].isNull(), "a number that is not finite as null");
            else
              expect(g[r].toDouble() == w[r].toDouble(), "a number to the bit");
          }
        }
      } else {
        expect(got == want.value(key), "a field as written");
      }
    }
  }
}

// A result as the runner writes it reads back as written; the raw line is read without harm.
void checkAnswers(const std::string& raw, const std::vector<std::string>& pieces) {
  const reports::OfficeAnswer any = reports::parseOfficeAnswer(raw);
  if (any.kind == reports::OfficeAnswer::Kind::Result) expect(!any.result.code.empty(), "a result has a code");
  if (any.kind == reports::OfficeAnswer::Kind::OfficeGroup && any.officeGroup <= 1)
    expect(!reports::officeGroupOfRunner(any.officeGroup, ::getsid(0)), "group 1 or less is never ended");

  QJsonArray block;
  QJsonArray row;
  for (const std::string& piece : pieces) {
    if (piece.size() >= 1 + sizeof(double) && piece[0] == 'n') {
      double v;
      std::memcpy(&v, piece.data() + 1, sizeof v);
      if (std::isfinite(v)) row.append(v);
    } else {
      row.append(QString::fromStdString(piece));
    }
    if (row.size() == 3) {
      block.append(row);
      row = {};
    }
  }
  const std::string code = pieces.front().empty() ? "ok" : pieces.front();
  const QJsonObject result{{"step", static_cast<int>(pieces.size())},
                           {"code", QString::fromStdString(code)},
                           {"message", QString::fromStdString(pieces.back())},
                           {"reads", holding(block)}};
  const reports::OfficeAnswer back =
      reports::parseOfficeAnswer(QJsonDocument(result).toJson(QJsonDocument::Compact).toStdString());
  expect(back.kind == reports::OfficeAnswer::Kind::Result, "a result reads as one");
  expect(back.result.code == code && back.result.message == pieces.back(), "code and message as written");
  expect(back.result.step == static_cast<int>(pieces.size()), "the step as written");
  expect(back.result.reads.size() == 1 && back.result.reads[0].size() == static_cast<size_t>(block.size()),
         "the read block as written");
  for (qsizetype r = 0; r < block.size(); ++r) {
    const QJsonArray cells = block[r].toArray();
    const std::vector<reports::OfficeCell>& got = back.result.reads[0][static_cast<size_t>(r)];
    expect(got.size() == static_cast<size_t>(cells.size()), "every cell read");
    for (qsizetype c = 0; c < cells.size(); ++c) {
      const reports::OfficeCell& cell = got[static_cast<size_t>(c)];
      if (cells[c].isString())
        expect(cell.isText && cell.text == cells[c].toString().toStdString(), "a text cell as written");
      else
        expect(!cell.isText && cell.number == cells[c].toDouble(), "a number cell as written");
    }
  }

  // The office's group as announced, whatever number it is.
  std::int64_t group = 0;
  std::memcpy(&group, raw.data(), std::min(raw.size(), sizeof group));
  group >>= 11;  // within the range a JSON number holds exactly
  const reports::OfficeAnswer announced = reports::parseOfficeAnswer(
      QJsonDocument(QJsonObject{{"office_pgid", static_cast<qint64>(group)}}).toJson(QJsonDocument::Compact).toStdString());
  expect(announced.kind == reports::OfficeAnswer::Kind::OfficeGroup && announced.officeGroup == group,
         "the group as announced");
  if (group <= 1) expect(!reports::officeGroupOfRunner(group, ::getsid(0)), "group 1 or less is never ended");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::scratch();
  const std::string raw(reinterpret_cast<const char*>(data), size);
  // Pieces of the text, parted by a byte 0, make the steps and the values.
  const std::string decoded = platform::fromCp932(raw);
  const std::vector<std::string> pieces = splitAt(decoded, '\0');
  checkJob(pieces);
  checkAnswers(raw, pieces);
  return 0;
}
