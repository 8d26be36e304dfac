#pragma once
// Windows colour values in Qt: an RGB value with red in the low byte, or a system colour code
// (0x80000000 + the system colour index) taken from the application palette.
#include <QColor>

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kSysColorWindow = 0x80000005;      // window background
inline constexpr std::uint32_t kSysColorWindowText = 0x80000008;  // window text
inline constexpr std::uint32_t kSysColorButtonFace = 0x8000000F;  // button face
inline constexpr std::uint32_t kSysColorButtonText = 0x80000012;  // button text

QColor qColorFromWindows(std::uint32_t colour);

}  // namespace platform
