#pragma once
// A look over a STEP file's text before it is parsed. The modelling
// library's parser, which still reads any text not of the plain form our own
// parse takes (kernel/src/StepRecords.h), takes time that grows with the
// square of one list's length and recurses once per level of parentheses,
// so a long list runs for minutes and deep nesting overflows the stack; a
// real too large for a double becomes infinite in the library's reading,
// and its geometry runs without end; an entity number defined twice makes
// its load differ from one run to the next. The look runs in time linear in
// the file and refuses all of them.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace kern {

inline constexpr std::size_t StepListItemLimit = 50000;
inline constexpr std::size_t StepNestingLimit = 100;
// The steps the parser may take over the file's lists (for each item, the
// items before it in its list; a few seconds at the least, and about as
// long again as the rest of the read for each byte): so the read takes time
// that grows with the file.
inline constexpr std::uint64_t StepListFixedSteps = 2000000000;
inline constexpr std::uint64_t StepListStepsPerByte = 1000;
inline constexpr std::uint64_t StepListSteps(std::uint64_t bytes) {
  return StepListFixedSteps + StepListStepsPerByte * bytes;
}

// Empty when the text's lists, nesting and numbers stay within the limits
// and no entity number is defined twice; else the reason it is refused. Strings and comments are passed over.
std::string StepListFault(std::istream& in, std::size_t itemLimit = StepListItemLimit,
                          std::size_t nestingLimit = StepNestingLimit);

}  // namespace kern
