#pragma once
// The fake spreadsheet engine for the report tests: the runner's own protocol over "workbooks"
// that are JSON files of sheets, cells ("row,col") and macros (null succeeds, a text fails).
#include "analysis/continuous_iri.h"
#include "analysis/iri_test_support.h"
#include "analysis/octave_decomposition.h"
#include "reports/spreadsheet/office_session.h"
#include "support/external_programs.h"
#include "support/test_folders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <string>
#include <vector>

namespace reports_testing {

// Success when the real office can be started: the system's Python, which runs the runner, and
// LibreOffice Calc; otherwise a failure naming the package to install.
inline ::testing::AssertionResult officeInstalled() {
  ::testing::AssertionResult python = testing_support::programInstalled("/usr/bin/python3", "python3");
  if (!python) return python;
  return testing_support::programInstalled("soffice", "libreoffice-calc-nogui");
}

// Points the program at the fake runner (or at another command) while it lives.
class FakeOffice {
 public:
  explicit FakeOffice(std::vector<std::string> options = {}, int timeoutMs = 20000) {
    EXPECT_TRUE(testing_support::programInstalled("/usr/bin/python3", "python3"));
    reports::OfficeRunnerCommand command;
    command.program = "/usr/bin/python3";
    command.arguments.push_back(FAKE_OFFICE_RUNNER);
    for (std::string& o : options) command.arguments.push_back(std::move(o));
    command.arguments.push_back("--session");
    command.timeoutMs = timeoutMs;
    previous_ = reports::setOfficeRunnerCommand(command);
  }
  explicit FakeOffice(reports::OfficeRunnerCommand command) { previous_ = reports::setOfficeRunnerCommand(command); }
  ~FakeOffice() { reports::setOfficeRunnerCommand(previous_); }
  FakeOffice(const FakeOffice&) = delete;
  FakeOffice& operator=(const FakeOffice&) = delete;

 private:
  reports::OfficeRunnerCommand previous_;
};

struct FakeSheet {
  std::string name;
  std::map<std::string, QJsonValue> cells;  // "row,col" -> value
};

// Writes a fake workbook; `macros` maps a name to "" (succeeds) or an error text.
inline std::string writeFakeBook(const std::string& path, const std::vector<FakeSheet>& sheets,
                                 const std::map<std::string, std::string>& macros) {
  QJsonArray sheetArray;
  for (const FakeSheet& s : sheets) {
    QJsonObject cells;
    for (const auto& [key, value] : s.cells) cells.insert(QString::fromStdString(key), value);
    sheetArray.append(QJsonObject{{"name", QString::fromStdString(s.name)}, {"cells", cells}});
  }
  QJsonObject macroObject;
  for (const auto& [name, error] : macros)
    macroObject.insert(QString::fromStdString(name),
                       error.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(error)));
  const QJsonObject book{{"sheets", sheetArray}, {"macros", macroObject}};
  return testing_support::writeFile(path, QJsonDocument(book).toJson(QJsonDocument::Compact).toStdString());
}

// The saved fake workbook (an empty object when it cannot be read).
inline QJsonObject readFakeBook(const std::string& path) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(testing_support::readFile(path))).object();
}

// The cells of one sheet of a saved fake workbook.
inline QJsonObject fakeCells(const QJsonObject& book, const std::string& sheet) {
  for (const QJsonValue& s : book.value("sheets").toArray())
    if (s.toObject().value("name").toString().toStdString() == sheet) return s.toObject().value("cells").toObject();
  return {};
}

// Gives a loaded profile its octave bands and its 10 m continuous IRI, as the drivers leave them.
inline bool computeBandsAndIri(core::typProfileAnalysis& a) {
  int counter = 0;
  if (!analysis::Cal_プロファイル分解_単体処理(0, counter, 1, a.PointCount, a.FFTLength, a.FFTLength2, a.BandGains,
                                               a.Profile, a.OctaveBands))
    return false;
  a.OctaveBands[1].Valid = true;
  analysis::CalcIRI10mContinuous(a, iri_test::referenceParams(), false);
  a.IRI10m.Valid = true;
  return true;
}

inline std::string cellKey(int row, int col) { return std::to_string(row) + "," + std::to_string(col); }

}  // namespace reports_testing
