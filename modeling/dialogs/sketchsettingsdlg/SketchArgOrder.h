#pragma once
// The order in which a sketch style's arguments get their pages: the
// "Alignment" section of a preset file gives an argument its slot (x + y - 2
// of its point entry); arguments without a usable slot follow the placed
// ones in the style's own order.
#include <cstdint>
#include <string>
#include <vector>

class IniFile;

struct SketchStyleArg {
  std::string name;      // empty for a slot that holds no argument
  std::int32_t type = 0; // the argument's type code, 0 when unknown
  friend bool operator==(const SketchStyleArg&, const SketchStyleArg&) = default;
};

// The last slot an "Alignment" entry may name.
constexpr int kLastAlignmentSlot = 255;

// Reorders args. A slot outside 0 ... kLastAlignmentSlot, and a slot an
// earlier argument already holds, leave the argument unplaced: no argument
// ever loses its page.
void OrderByAlignment(const IniFile& preset, std::vector<SketchStyleArg>& args);
