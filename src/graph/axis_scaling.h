#pragma once
// Axis bounds and tick values of every graph, and the text of a number on an axis or in a
// statistics box. Tick lists are 1-based: ticks in elements 1..count (ascending), element 0 unused.
#include <string>
#include <vector>

namespace graph {

// Fixed axis ranges handed to a plotter. A field holding -99999.0 is automatic even when its
// axis's flag is set.
struct typAxisScale {
  int FixX = 0;
  int FixY = 0;
  double XMin = -99999.0;
  double XMax = -99999.0;
  double XStep = -99999.0;
  double YMin = -99999.0;
  double YMax = -99999.0;
  double YStep = -99999.0;
};

// Bounds on multiples of a step of 1, 2, 2.5 or 5 times a power of ten and the ticks between them,
// for about `divisions` intervals. Zero divisions raise DivisionByZero.
void autoScaleAxis(double min, double max, int divisions, int& count, std::vector<double>& ticks);

// The powers of ten from the last one below the minimum to the first at or above the maximum.
void autoScaleLogAxis(double min, double max, int& count, std::vector<double>& ticks);

// The tick lists of both axes of a graph from its data ranges, with the fixed ranges of the
// record applied; an axis always starts at its minimum and ends at its maximum. Divisions are
// rounded to whole numbers. A zero fixed step raises DivisionByZero.
void GetAxisTicks(double xMin, double xMax, double yMin, double yMax, double xDivisions, double yDivisions,
                  const typAxisScale& scale, int& xCount, std::vector<double>& xTicks, int& yCount,
                  std::vector<double>& yTicks);

// The value with a number of decimals chosen by its decimal exponent ("0.0" below 1e-32).
std::string FormatByMagnitude(double value);

// The label of a position at an end of an axis spanning `span`, which need not be a multiple of the
// tick step: rounded to a thousandth of the span or finer (three significant digits of the span),
// trailing zeros trimmed ("1.61" for 1.610951292 on a span of 1.6; "20163" for 20163.4 on 20000).
std::string axisEndLabel(double value, double span);

}  // namespace graph
