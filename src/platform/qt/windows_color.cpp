/*
 * Converts a Windows colour value to a QColor. A value with the top bit clear is read as red,
 * green and blue bytes; a value with it set is a system colour code, whose low byte picks a role
 * from the application palette.
 */
#include "platform/qt/windows_color.h"

#include <QApplication>
#include <QPalette>

namespace platform {

QColor qColorFromWindows(std::uint32_t colour) {
  // Red sits in the low byte, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  if ((colour & 0x80000000u) == 0)
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
  const QPalette palette = QApplication::palette();
  switch (colour & 0xFF) {
    case 0x05:
      return palette.color(QPalette::Base);  // window
    case 0x08:
      return palette.color(QPalette::Text);  // window text
    case 0x0D:
      return palette.color(QPalette::Highlight);  // highlight
    case 0x0E:
      return palette.color(QPalette::HighlightedText);  // highlight text
    case 0x0F:
      return palette.color(QPalette::Button);  // button face
    case 0x11:
      return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 0x12:
      return palette.color(QPalette::ButtonText);  // button text
    case 0x18:
      return palette.color(QPalette::ToolTipBase);  // info background
    case 0x17:
      return palette.color(QPalette::ToolTipText);  // info text
    default:
      // Any system colour index not listed falls back to the palette's window colour.
      return palette.color(QPalette::Window);
  }
}

}  // namespace platform
