#pragma once
// The expression language of typed values: arithmetic with precedence,
// comparisons and logic ("and", "or", "not"), 31 named functions, the
// conditional IF(condition; exp1; exp2), named variables and number literals
// with unit words. Values are doubles in the current length unit.
//
// Precedence, lowest first: or; and; =; < <= > >=; + -; * / %; ^; then
// unary + - not and the primaries. "or", "<"-type comparisons and "^" take
// one operator per level, so 2^3^2 and 1<2<3 are not values; a "%" ends its
// chain. A comparison or logical operator gives exactly 1 or 0; a value is
// true when its magnitude exceeds 1e-14.
//
// Texts are parsed directly; an IF is expanded by rewriting the text. Each
// IF part and each rewritten text is limited to 511 characters, and
// parentheses, signs, IF conditions and macros nest at most 200 deep: deeper
// or longer texts fail with a message instead of exhausting the stack.
#include <cstdint>
#include <stdexcept>
#include <string>

// A failure with a text for the user (division by zero, a malformed IF, an
// operator without its right operand, ...). Malformed texts elsewhere fail
// without one.
class ExprMessage : public std::runtime_error {
 public:
  explicit ExprMessage(const std::string& text) : std::runtime_error(text) {}
};

// True when a phrase of the level (0..7) starts the text; stores its value
// and the position after it (inside text). Throws ExprMessage.
bool ExprParse(const char* text, const char** end, double* value, int level);
// True when a whole expression starts the text and what follows it, after
// blanks, is empty or begins with ")". Throws ExprMessage.
bool ExprEvaluate(const char* text, const char** end, double* value);

// The seed of the RND function's generator; without a call it is seeded from
// the clock at its first use. Tests fix it.
void ExprSetRandomSeed(std::uint32_t seed);

// Names: a letter or "$", then letters and digits.
bool ExprIsNameStart(char c);
bool ExprIsNameChar(char c);
