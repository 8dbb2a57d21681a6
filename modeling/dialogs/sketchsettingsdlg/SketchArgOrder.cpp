/*
 * One pass puts each argument into the slot its preset entry gives and collects the rest, which
 * are then appended behind the last filled slot.
 */
#include "dialogs/sketchsettingsdlg/SketchArgOrder.h"

#include "base/IniFile.h"

void OrderByAlignment(const IniFile& preset, std::vector<SketchStyleArg>& args) {
  std::vector<SketchStyleArg> placed, unplaced;
  for (const SketchStyleArg& arg : args) {
    std::int16_t x = 0, y = 0;
    if (!preset.GetPoint("Alignment", arg.name.c_str(), &x, &y)) {
      unplaced.push_back(arg);
      continue;
    }
    const int slot = x + y - 2;
    // An empty name marks a gap that may still be filled: slot 2 first leaves 0 and 1 open.
    const bool taken = slot >= 0 && slot < static_cast<int>(placed.size()) && !placed[slot].name.empty();
    if (slot < 0 || slot > kLastAlignmentSlot || taken) {
      unplaced.push_back(arg);
      continue;
    }
    if (slot >= static_cast<int>(placed.size())) placed.resize(static_cast<std::size_t>(slot) + 1);
    placed[static_cast<std::size_t>(slot)] = arg;
  }
  placed.insert(placed.end(), unplaced.begin(), unplaced.end());
  args = std::move(placed);
}
