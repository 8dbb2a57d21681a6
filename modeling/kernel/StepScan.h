#pragma once
// A look over a STEP file's text before the modelling library parses it. The
// library's parser takes time that grows with the square of one list's
// length and recurses once per level of parentheses, so a long list runs for
// minutes and deep nesting overflows the stack; the look runs in time linear
// in the file and refuses both.
#include <cstddef>
#include <istream>
#include <string>

namespace kern {

inline constexpr std::size_t StepListItemLimit = 50000;
inline constexpr std::size_t StepNestingLimit = 100;

// Empty when the text's lists and nesting stay within the limits; else the
// reason it is refused. Strings and comments are passed over.
std::string StepListFault(std::istream& in, std::size_t itemLimit = StepListItemLimit,
                          std::size_t nestingLimit = StepNestingLimit);

}  // namespace kern
