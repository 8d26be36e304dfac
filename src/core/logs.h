#pragma once
// The two plain-text logs ("debug.log" in the work root, "Drevo_Err.log" in the Temp folder) and
// the two ways routines report a trapped error: the logged warning of the library routines and the
// critical box of the window routines.
#include <exception>
#include <string>

namespace core {

// Creates or truncates "debug.log" in the work root and writes "YYYY/MM/DD HH:MM:SS : [START]".
// Returns false when the file cannot be written.
bool DebugLogStart();

// Appends "YYYY/MM/DD HH:MM:SS  [ label : routine ]  ERROR : description" to "Drevo_Err.log" and
// shows the warning "ERROR : description" titled "[ label : routine ]". The description is that of
// the exception being handled: call it from a catch block. Never raises: when the log cannot be
// written the Temp folder is recreated, and when that fails too the line is skipped; the box is
// shown in every case.
void ErrLogWrite(const std::string& moduleLabel, const std::string& routineName);
// The same with the description given; showBox false logs without the box (the optional flag).
void ErrLogWrite(const std::string& moduleLabel, const std::string& routineName, const std::string& description,
                 bool showBox = true);

// The description of the exception being handled (empty outside a catch block).
std::string currentErrorDescription();

// The window routines' error box: the description, a line break and the routine name, critical
// icon, titled with the application title. The description is that of the exception being handled.
void ShowErrorBox(const std::string& routineName);
void ShowErrorBox(const std::string& routineName, const std::string& description);

}  // namespace core
