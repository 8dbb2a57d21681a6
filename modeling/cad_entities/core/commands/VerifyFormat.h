#pragma once
// Texts of the Verify reports: numbers in fixed notation (the same in every
// locale) and the values converted from inches into the document unit.
#include <string>

#include "math/pt3d.h"

// Fixed notation with the places; right-aligned to the width when wider.
std::string FixedNumber(double value, int places, int width = 0);

// An area in three units: mm2, cm2 and m2 for a metric document, otherwise
// in2, ft2 and yd2.
struct AreaColumns {
  const char* words[3];
  double values[3];
};
AreaColumns AreaInReportUnits(double squareInches);

// The lines of an area report: the name, then one line per unit.
std::string AreaReportText(const std::string& name, double squareInches);
// " <label> = <volume %8.4f> <word> <unit>." in the document unit.
std::string VolumeReportText(double cubicInches);
// The distance from p1 to p2 and its three deltas, one per line.
std::string DistanceReportText(const Pt3D& p1, const Pt3D& p2);
// "<name>\n\n <label> =  <length>" in the document unit.
std::string LengthReportText(const std::string& name, double inches);
// One line of the interference results: the names of the two solids and of
// their common part, its volume and its centroid.
std::string InterferenceLine(const std::string& first, const std::string& second, const std::string& common,
                             double cubicInches, const Pt3D& centroidInches);
// The line of a pair the kernel could not intersect.
std::string InterferenceFailedLine(const std::string& first, const std::string& second);
