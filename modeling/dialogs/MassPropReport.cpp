/*
 * Formats an item's mass properties as text lines and writes them to a file. The numbers come from
 * the item in the chosen unit; a switch to grams or ounces only multiplies masses, densities and
 * inertias by one factor and picks matching labels, while volumes and lengths stay as they are.
 * The writer puts the reports of several items one after another and leaves no partly written file
 * behind.
 */
#include "dialogs/MassPropReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "base/MaterialDB.h"
#include "base/UnitLabels.h"
#include "dialogs/MassPropItem.h"
#include "dialogs/MassPropTexts.h"

namespace {

const char* const kHyphens = "-----------------------------------------------------------";

// Per unit code 0..9; empty where the flag keeps the plain label.
const char* GramsLabel(const char* const (&table)[10], LengthUnit unit) {
  // The range check keeps special codes out of the table; callers resolve the document unit first,
  // so it arrives as a real code.
  return unit >= 0 && unit < 10 ? table[unit] : "";
}

constexpr const char* kOunceDensities[10] = {"", "oz/in3", "oz/ft3", "oz/ft3", "g/mm3", "g/cm3", "g/m3", "", "oz/ft3", "g/dm3"};
constexpr const char* kOunceInertias[10] = {"", "oz-in2", "oz-ft2", "oz-ft2", "g-mm2", "g-cm2", "g-m2", "", "oz-ft2", "g-dm2"};

LengthUnit Resolved(LengthUnit unit) { return unit == kDocumentUnit ? GetDocumentUnit() : unit; }

}  // namespace

double MassUnitFactor(LengthUnit unit, bool gramsOunces) {
  if (!gramsOunces) return 1;
  // 1000 grams to the kilogram, 16 ounces to the pound: a mass of 2.5 pounds is reported as 40
  // ounces.
  return IsMetricUnit(unit) ? 1000 : 16;
}

std::string MassUnitLabel(LengthUnit unit, bool gramsOunces) {
  const bool metric = IsMetricUnit(unit);
  if (gramsOunces) return LanguageText(metric ? MassPropText::kGrams : MassPropText::kOunces);
  return LanguageText(metric ? MassPropText::kKilograms : MassPropText::kPounds);
}

std::string MassDensityUnitLabel(LengthUnit unit, bool gramsOunces) {
  const std::string grams = gramsOunces ? GramsLabel(kOunceDensities, Resolved(unit)) : "";
  // Where the table has no gram or ounce label, the ordinary label of the unit is used.
  return grams.empty() ? DensityUnitLabel(Resolved(unit)) : grams;
}

std::string MassInertiaUnitLabel(LengthUnit unit, bool gramsOunces) {
  const std::string grams = gramsOunces ? GramsLabel(kOunceInertias, Resolved(unit)) : "";
  return grams.empty() ? InertiaUnitLabel(Resolved(unit)) : grams;
}

std::vector<std::string> MassPropReportLines(const MassPropItem& item, LengthUnit unit, bool gramsOunces,
                                             const zolMaterialDB* materials) {
  using namespace MassPropText;
  std::string labels[9];
  // The nine labels are consecutive texts, so their order is fixed: volume, mass, centroid,
  // moments, products, principal moments and the three axes.
  for (std::uint32_t i = 0; i < 9; ++i) labels[i] = LanguageText(kReportLabels + i);
  int width = 0;
  for (const std::string& l : labels) width = std::max(width, static_cast<int>(l.size()));
  // The longest label plus three sets the column. It is passed as both width and precision below,
  // which right-aligns every label so the colons line up in any language.
  width += 3;
  const double f = MassUnitFactor(unit, gramsOunces);
  const std::string inertia = MassInertiaUnitLabel(unit, gramsOunces);
  const auto label = [&](int i) { return labels[i].c_str(); };

  std::vector<std::string> lines;
  lines.emplace_back(kHyphens);
  lines.push_back(LanguageText(kReportHeading) + " " + item.GetName());
  lines.emplace_back(kHyphens);
  bool mixed = false;
  const double density = item.GetDensity(unit, &mixed);
  std::string suffix;
  bool mixedMaterial = false;
  const std::int16_t id = item.GetMaterialId(&mixedMaterial);
  // A mixed material has no single record to look up, and without a database none is looked up;
  // either way the mass line goes without its suffix.
  const MaterialRecord* material = materials && !mixedMaterial ? materials->FindById(id) : nullptr;
  if (density > 0 && !mixed && material)
    suffix = CFormatText("  @ %lf %s  %s", f * density, MassDensityUnitLabel(unit, gramsOunces).c_str(),
                         material->GetLabel(1).c_str());
  lines.push_back(CFormatText("%*.*s:%12.5lf %s ", width, width, label(0), item.GetVolume(unit),
                              VolumeUnitLabel(Resolved(unit))));
  lines.push_back(CFormatText("%*.*s:%12.5lf %s%s", width, width, label(1), f * item.GetMass(unit),
                              MassUnitLabel(unit, gramsOunces).c_str(), suffix.c_str()));
  lines.push_back(CFormatText("%*.*s:%12.5lf %12.5lf %12.5lf", width, width, label(2), item.GetCentroidX(unit),
                              item.GetCentroidY(unit), item.GetCentroidZ(unit)));
  lines.emplace_back();
  lines.push_back(CFormatText("%*.*s:%12.5lf %12.5lf %12.5lf (%s)", width, width, label(3), f * item.GetIxx(unit),
                              f * item.GetIyy(unit), f * item.GetIzz(unit), inertia.c_str()));
  lines.push_back(CFormatText("%*.*s:%12.5lf %12.5lf %12.5lf (%s)", width, width, label(4), f * item.GetIyz(unit),
                              f * item.GetIzx(unit), f * item.GetIxy(unit), inertia.c_str()));
  lines.emplace_back();
  // The combined item has no principal moments or axes, so its report ends after the products of
  // inertia and a blank line.
  if (item.IsCombined()) return lines;
  lines.push_back(CFormatText("%*.*s:%12.5lf %12.5lf %12.5lf (%s)", width, width, label(5),
                              f * item.GetPrincipalMoment(1, unit), f * item.GetPrincipalMoment(2, unit),
                              f * item.GetPrincipalMoment(3, unit), inertia.c_str()));
  for (int axis = 0; axis < 3; ++axis) {
    // Axis directions are pure numbers, so neither the gram factor nor a unit label applies to
    // them.
    const double* a = item.Props.principalAxes[axis];
    lines.push_back(CFormatText("%*.*s:%12.5lf %12.5lf %12.5lf ", width, width, label(6 + axis), a[0], a[1], a[2]));
  }
  lines.emplace_back();
  return lines;
}

bool WriteMassPropReport(const std::string& path, const std::vector<const MassPropItem*>& items, LengthUnit unit,
                         bool gramsOunces, const zolMaterialDB* materials) {
  {
    // Binary mode writes each '\n' as the single character it is, on Windows too. The inner block
    // closes the stream before the removal below, since Windows commonly refuses to delete an open
    // file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A file that cannot be opened is not ours to remove.
    if (!out.is_open()) return false;
    for (const MassPropItem* item : items)
      for (const std::string& line : MassPropReportLines(*item, unit, gramsOunces, materials)) out << line << '\n';
    // Flushed before the test, so that a write error still hidden in the buffer, such as a full
    // disk, shows in the stream's state.
    out.flush();
    if (out) return true;
  }
  std::remove(path.c_str());
  return false;
}
