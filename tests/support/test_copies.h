#pragma once
// Tests run in a copy of the test program: a process of its own, started by another test, for what
// one process cannot show (a second instance, another user, a limit in force from the start).
#include "support/test_folders.h"

#include <QProcess>
#include <QString>

#include <string>

namespace testing_support {

// A program folder with or without the shipped defaults file (and without the settings file, so
// that no splash window waits).
class ProgramFolder {
 public:
  explicit ProgramFolder(bool withDefaults);
  const std::string& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
};

// Waits for the copy to end and checks that it ended by itself, that its test ran there and passed;
// `output` is what it wrote before.
void expectPassed(QProcess& copy, QString output = {});

}  // namespace testing_support
