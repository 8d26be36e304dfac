#pragma once
// One string at a point in user coordinates on a registered device context. Arguments not given
// come from the picture box's Font and ForeColor; the angle (degrees, counter-clockwise) turns the
// line of text about the point, which is the top-left corner of the first character cell.
// Errors are logged ("DRAWwithAPI", "drText"); nothing is drawn on an unregistered handle.
#include <optional>
#include <string>

namespace graph {

void drText(int hDC, double x, double y, const std::string& text, std::optional<std::string> faceName = {},
            std::optional<double> size = {}, std::optional<int> color = {}, std::optional<bool> bold = {},
            std::optional<bool> italic = {}, std::optional<bool> underline = {}, std::optional<bool> strikethrough = {},
            std::optional<double> angle = {});

}  // namespace graph
