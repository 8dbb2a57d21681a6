#pragma once
// The control codes of 2D part texts reduced to what the program shows: the
// degree, plus-minus and diameter signs, character codes and underlining.
#include <string>

namespace Part2d {

constexpr int kUnderlineStyle = 4;

// Cleans the text in place: "%%" codes (as UTF-8; %%000 stays), one enclosing pair of braces and
// the \L \U \C \F \H \f format codes. Answers kUnderlineStyle when the text
// asked for underlining, else 0.
int FilterTextCodes(std::string& text);
// An MTEXT's one leading format code (\A1; or \P) taken off.
void StripLeadingMTextCode(std::string& text);

}  // namespace Part2d
