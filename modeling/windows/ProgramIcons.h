#pragma once
// The program's window icons by resource name, made from the SVG drawings in
// icons/ when the program is built.
#include <cstddef>
#include <cstdint>

struct ProgramIconData {
  const char* name;
  const std::uint8_t* png;
  std::size_t size;
};
extern const ProgramIconData kProgramIcons[];
extern const int kProgramIconCount;

// The icon of that resource name; null when the program has none.
const ProgramIconData* FindProgramIcon(const char* name);
