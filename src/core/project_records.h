#pragma once
// The loaded project (typProject, the image of "User.dat"), the octave graph scales it carries, and
// the project globals.
#include "core/profile_records.h"

#include <array>
#include <string>
#include <vector>

namespace core {

// One octave band's graph scale. Entries 1..9 of typOctGraphScale belong to bands "1-OCT".."9-OCT";
// the horizontal settings are entered once (in entry 1) and copied to entries 2..9.
struct typOctGraphScaleEntry {
  int HorizontalMode = 0;      // 0 automatic, 1 fixed
  int VerticalMode = 0;        // 0 automatic, 1 fixed
  double HorizontalMin = 0.0;  // -99999.0 = unset
  double HorizontalMax = 0.0;  // -99999.0 = unset
  double Unused5 = 0.0;        // carried along, never read
  double Unused6 = 0.0;
  double VerticalMax = 0.0;  // -99999.0 = unset
  double Unused8 = 0.0;
};
// Entries 0..10; entries 0 and 10 are carried along unchanged.
using typOctGraphScale = std::array<typOctGraphScaleEntry, 11>;

// The loaded project.
struct typProject {
  int VersionMajor = 0;  // program version that wrote "User.dat", from [VER]
  int VersionMinor = 0;
  int VersionRevision = 0;
  std::string User;  // the line after [USER] when the file has one (never written)
  int ProfileCount = 0;
  std::vector<typProfile> Profiles;  // 0..ProfileCount; element 0 holds no profile
  typOctGraphScale OctGraphScale;    // edited by the octave graph-scale dialog; not in "User.dat"
  typOctGraphScale OctGraphScale2;   // same layout, not used
};

// The numbers of the profiles, in list order, whose present state only the work folder holds and
// which the next start, emptying that folder, loses. Safe is a profile that a file of the user's
// holds as it is now, in everything the user can change about it: `savedFile`, the records of the
// project as its file was last saved or opened (null when no project file holds them); or an ERD
// file (typProfileHeld): the last one the profile export wrote, or the one it was registered from
// while that file is still there and outside the work root.
std::vector<int> profilesLostAtRestart(const typProject& project, const std::string& workRoot,
                                       const typProject* savedFile = nullptr);

// True when the profile's measurement information is what registering an ERD file gives it, the
// only one an ERD file holds: no route name or comment of the user's.
bool hasRegisteredInfo(const typProfile& profile);

// What an ERD file written from the header holds.
typHeldContent heldContentOf(const typERDHeader& header);

// What the ERD file holds now, read as a registration reads it (a text without a CP932 form takes
// the stand-in); nothing, which no profile matches, for a file that cannot be read.
typHeldContent heldContentOfFile(const std::string& file);

extern typProject gProjectData;   // the image of the open project's "User.dat"
extern std::string gProjectFile;  // full path of the open project file; "" when none
extern bool gModified;            // the project changed since it was created, opened or saved
extern int gCurProfile;           // number of the current profile; -1 when none

}  // namespace core
