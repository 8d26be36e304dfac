#pragma once
// What every fuzz target shares: a private scratch folder, silent message boxes, and a check that
// stops the run with a message libFuzzer keeps beside the input that broke it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// A folder of this process under the system's temporary folder, made at the first call and
// removed at exit; the start-up globals (program folder, work root, Temp, Debug) point inside it.
const std::string& scratch();
// scratch() + "/" + name
std::string scratchFile(const std::string& name);

// Writes the bytes to the file (folders created); reads a whole file ("" when it cannot).
void writeBytes(const std::string& path, std::string_view bytes);
std::string readBytes(const std::string& path);

// Every file and folder below the root, with each file's bytes (folders map to "/"); symbolic
// links map to "->" so that they show in a comparison.
std::map<std::string, std::string> tree(const std::string& root);

// Removes the folder with everything in it and creates it again, empty.
void emptyFolder(const std::string& path);

// The text cut at every separator, empty pieces kept.
std::vector<std::string> splitAt(const std::string& text, char separator);

// Aborts with the message when the condition does not hold.
void expect(bool condition, const char* what);

// How many message boxes were answered since the last call (and resets the count).
int messagesShown();

}  // namespace fuzzing
