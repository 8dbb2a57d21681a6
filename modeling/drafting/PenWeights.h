#pragma once
// The named line weights the weight menus offer: at most eight, read from the
// preferences file's "MetricPens" or "ImperialPens" section by the document
// unit, else eight built-in weights of that unit system. Menu item k shows
// and picks weight id k.
#include <array>
#include <cstdint>

class IniFile;

constexpr int PEN_MAX_WTS = 8;

struct PenWeightEntry {
  std::int16_t id = 0;  // 1-based position; 0 in an unfilled entry
  char name[64] = {};
  float weight = 0.0f;  // inches
};

using PenWeightTableType = std::array<PenWeightEntry, PEN_MAX_WTS>;
extern PenWeightTableType PenWeightTable;

// Values of 0 or below, not numbers or wider than an inch are passed over
// (the last two with a log line); without any usable entry the built-in
// weights are taken.
void LoadPenWeights(IniFile& file);
const PenWeightEntry* FindPenWeight(std::int16_t id);
// Inches; 0 when no entry has the id.
float GetPenWeightValue(std::int16_t id);
// The entry exists, the weight is not negative and both agree within 1e-4.
short PenWeightEntryMatches(const PenWeightEntry* entry, float weight);
short IsPenWeight(std::int16_t id, float weight);
// Null when no entry has the id, its name is empty or its weight is 0.
const char* GetPenWeightName(std::int16_t id, char* buffer, int size);
// Items first.. of the menu take the names of weights 1..8; an item without a
// weight reads "unused" and is greyed, so that it cannot set the weight 0.
void SetPenWeightMenuTexts(short menuId, short firstItem);
// Items first..first+10 name line patterns 0..10 ("name picture"); items
// without a pattern read "unused" and are greyed.
void SetLinePatternItemTexts(short menuId, short firstItem);
void UpdateLinePatternMenu();
