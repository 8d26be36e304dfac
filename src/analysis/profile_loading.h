#pragma once
// A profile file becomes its analysis record: the elevations as the working series with their
// statistics, the reciprocal pitch, the two FFT lengths and the ten octave band masks.
#include "core/profile_records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

// Reads the ERD file into the profile's header and prepares its analysis record (InvPitch,
// PointCount, FFTLength, FFTLength2, Profile with its statistics, BandGains 1..10) and the
// header's KP position text. False when the reader refused the file (it showed why); nothing
// beyond what the reader wrote has then changed. With DebugLevel above zero it writes
// "Profile.csv" and "BandFilter.dat" into the Debug folder. Run-time errors propagate.
// The result series and their Valid flags are not touched.
// The reader refuses a file whose load (loadingBytes) needs more memory than is available; its
// messages name `shownName`, or the path when it is empty.
// Header texts without a CP932 form (a UTF-8 file's, a damaged CP932 byte's) take the stand-in, so
// that every file of the profile can be written and a file read again gives the same texts;
// `standIns`, when given, receives the characters replaced, for the caller to tell.
bool LoadProfileData(const std::string& path, core::typProfile& profile, const std::string& shownName = {},
                     std::vector<std::string>* standIns = nullptr);

// Bytes LoadProfileData holds for a file of that many samples: the header's elevations, the
// working series and the ten octave band masks.
std::uint64_t loadingBytes(std::uint64_t samples);

}  // namespace analysis
