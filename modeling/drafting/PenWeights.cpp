#include "drafting/PenWeights.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "base/StrUtils.h"
#include "drafting/LinePattern.h"

PenWeightTableType PenWeightTable;

namespace {

constexpr float kTolerance = 1e-4f;
constexpr double kWidestInches = 1.0;
constexpr short kLinePatternMenu = 190;
constexpr int kLinePatternItems = 11;
constexpr const char* kUnused = "unused";

struct BuiltInWeight {
  const char* name;
  double value;
};

constexpr BuiltInWeight kMetric[PEN_MAX_WTS] = {{"0.18mm", 0.18}, {"0.25", 0.25}, {"0.35", 0.35}, {"0.50", 0.50},
                                                {"0.70", 0.70},   {"1.00", 1.00}, {"1.40", 1.40}, {"2.00", 2.00}};
constexpr BuiltInWeight kImperial[PEN_MAX_WTS] = {{"0.002\"", 0.002}, {"0.005", 0.005}, {"0.010", 0.010},
                                                  {"0.016", 0.016},   {"0.020", 0.020}, {"0.032", 0.032},
                                                  {"0.040", 0.040},   {"0.050", 0.050}};

void Fill(PenWeightEntry& entry, int position, const char* name, double inches) {
  entry.id = static_cast<std::int16_t>(position + 1);
  StrCopyN(entry.name, name, sizeof entry.name);
  entry.weight = static_cast<float>(inches);
}

}  // namespace

void LoadPenWeights(IniFile& file) {
  const bool metric = IsMetricUnit(kDocumentUnit);
  const char* section = metric ? "MetricPens" : "ImperialPens";
  PenWeightTable = {};
  int count = 0;
  std::vector<std::string> names;
  file.GetSectionEntries(section, names);
  for (const std::string& name : names) {
    if (count >= PEN_MAX_WTS) break;
    bool usedDefault = false;
    const double value = file.GetDFLOAT(section, name.c_str(), 0.0, &usedDefault);
    const double inches = UnitToInches(value, kDocumentUnit);
    if (usedDefault && !file.GetString(section, name.c_str()).empty()) {
      Log::Warning(std::string("Pen weight \"") + name + "\" in [" + section + "] is not a number; it is passed over");
      continue;
    }
    if (!(value > 0)) continue;
    if (!std::isfinite(inches) || inches > kWidestInches) {
      Log::Warning(std::string("Pen weight \"") + name + "\" in [" + section + "] is too wide; it is passed over");
      continue;
    }
    Fill(PenWeightTable[static_cast<std::size_t>(count)], count, name.c_str(), inches);
    ++count;
  }
  if (count > 0) return;
  for (int i = 0; i < PEN_MAX_WTS; ++i) {
    const BuiltInWeight& b = metric ? kMetric[i] : kImperial[i];
    Fill(PenWeightTable[static_cast<std::size_t>(i)], i, b.name, metric ? UnitToInches(b.value, kUnitMillimetre)
                                                                          : b.value);
  }
}

const PenWeightEntry* FindPenWeight(std::int16_t id) {
  for (const PenWeightEntry& e : PenWeightTable)
    if (e.id == id) return &e;
  return nullptr;
}

float GetPenWeightValue(std::int16_t id) {
  const PenWeightEntry* e = id > 0 ? FindPenWeight(id) : nullptr;
  return e ? e->weight : 0.0f;
}

short PenWeightEntryMatches(const PenWeightEntry* entry, float weight) {
  return entry && weight >= 0 && std::fabs(entry->weight - weight) < kTolerance ? 1 : 0;
}

short IsPenWeight(std::int16_t id, float weight) {
  return id > 0 ? PenWeightEntryMatches(FindPenWeight(id), weight) : 0;
}

const char* GetPenWeightName(std::int16_t id, char* buffer, int size) {
  const PenWeightEntry* e = id > 0 ? FindPenWeight(id) : nullptr;
  if (!e || !e->name[0] || PenWeightEntryMatches(e, 0.0f)) return nullptr;
  if (buffer && StrCopyN(buffer, e->name, size)) return buffer;
  return e->name;
}

void SetPenWeightMenuTexts(short menuId, short firstItem) {
  for (int i = 0; i < PEN_MAX_WTS; ++i) {
    const auto item = static_cast<short>(firstItem + i);
    const char* name = GetPenWeightName(static_cast<std::int16_t>(i + 1), nullptr, 0);
    MenuSetItemText(menuId, item, MenuTextWithMnemonic(name ? name : kUnused).c_str());
    MenuEnableItem(menuId, item, name != nullptr);
  }
}

void SetLinePatternItemTexts(short menuId, short firstItem) {
  for (int i = 0; i < kLinePatternItems; ++i) {
    const auto item = static_cast<short>(firstItem + i);
    char name[32] = {}, picture[19] = {};
    const bool known = LinePattern::GetName(i, name, picture) != 0;
    MenuSetItemText(menuId, item, MenuTextWithMnemonic(known ? std::string(name) + " " + picture : kUnused).c_str());
    MenuEnableItem(menuId, item, known);
  }
}

void UpdateLinePatternMenu() { SetLinePatternItemTexts(kLinePatternMenu, 1); }
