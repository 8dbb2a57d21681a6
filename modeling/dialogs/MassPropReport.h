#pragma once
// Unit labels and mass factors of the mass properties dialog, and the text
// report it writes. Numbers are written in the "C" form in every locale.
#include <string>
#include <vector>

#include "base/LengthUnits.h"

class MassPropItem;
class zolMaterialDB;

// 1 without grams/ounces; 1000 (kilograms to grams) for a metric unit, 16
// (pounds to ounces) otherwise.
double MassUnitFactor(LengthUnit unit, bool gramsOunces);
std::string MassUnitLabel(LengthUnit unit, bool gramsOunces);
std::string MassDensityUnitLabel(LengthUnit unit, bool gramsOunces);
std::string MassInertiaUnitLabel(LengthUnit unit, bool gramsOunces);

// The report's lines of one item, without line ends; the combined item
// leaves out the principal moments and axes. The table, when given, names
// the item's material after its density.
std::vector<std::string> MassPropReportLines(const MassPropItem& item, LengthUnit unit, bool gramsOunces,
                                             const zolMaterialDB* materials = nullptr);

// Writes the lines of every item; false (and no file left behind) when the
// file cannot be written.
bool WriteMassPropReport(const std::string& path, const std::vector<const MassPropItem*>& items, LengthUnit unit,
                         bool gramsOunces, const zolMaterialDB* materials = nullptr);
