#include "base/EvalValueText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <strings.h>

#include "base/CLocaleNumbers.h"
#include "base/LengthUnits.h"

namespace {

struct UnitWord {
  const char* word;
  int16_t unitCode;
};

// Longest words first, so that "mm" is found before "m".
constexpr UnitWord kUnitWords[] = {
    {"millimeters", 4}, {"centimeters", 5}, {"decimeters", 9}, {"millimeter", 4}, {"centimeter", 5},
    {"decimeter", 9},   {"meters", 6},      {"inches", 1},     {"yards", 8},      {"inchs", 1},
    {"meter", 6},       {"inch", 1},        {"feet", 2},       {"yds", 8},        {"pts", 10},
    {"in", 1},          {"ft", 2},          {"yd", 8},         {"mm", 4},         {"cm", 5},
    {"dm", 9},          {"pt", 10},         {"i", 1},          {"\"", 1},         {"f", 2},
    {"'", 2},           {"y", 8},           {"m", 6},          {"p", 10},
};

bool IsWordDelimiter(char c) {
  return c == '\0' || std::string_view(" )+-*^/!%1234567890.").find(c) != std::string_view::npos;
}

const UnitWord* FindUnitWord(const char* text) {
  for (const UnitWord& row : kUnitWords) {
    const std::size_t n = std::char_traits<char>::length(row.word);
    if (strncasecmp(text, row.word, n) == 0 && IsWordDelimiter(text[n])) return &row;
  }
  return nullptr;
}

// Parentheses, signs and powers nest by recursion: a text that nests deeper
// than any typed value would fails instead of exhausting the stack.
constexpr int kMaxNesting = 200;

class Parser {
 public:
  explicit Parser(const char* text) : p_(text) {}

  bool Expression(double& value) {
    if (!Term(value)) return false;
    for (;;) {
      SkipBlanks();
      const char op = *p_;
      if (op != '+' && op != '-') return true;
      ++p_;
      double rhs = 0;
      if (!Term(rhs)) return false;
      value = op == '+' ? value + rhs : value - rhs;
    }
  }

  const char* Position() const { return p_; }
  void SkipBlanks() {
    while (std::isspace(static_cast<unsigned char>(*p_))) ++p_;
  }

 private:
  bool Term(double& value) {
    if (!Power(value)) return false;
    for (;;) {
      SkipBlanks();
      const char op = *p_;
      if (op != '*' && op != '/') return true;
      ++p_;
      double rhs = 0;
      if (!Power(rhs)) return false;
      if (op == '/' && rhs == 0) return false;
      value = op == '*' ? value * rhs : value / rhs;
    }
  }

  bool Power(double& value) {
    if (!Unary(value)) return false;
    SkipBlanks();
    if (*p_ != '^') return true;
    ++p_;
    const Nesting nesting(depth_);
    double exponent = 0;
    if (!nesting.Allowed() || !Power(exponent)) return false;
    value = std::pow(value, exponent);
    return true;
  }

  bool Unary(double& value) {
    SkipBlanks();
    if (*p_ == '-' || *p_ == '+') {
      const bool negate = *p_++ == '-';
      const Nesting nesting(depth_);
      if (!nesting.Allowed() || !Unary(value)) return false;
      if (negate) value = -value;
      return true;
    }
    return Primary(value);
  }

  bool Primary(double& value) {
    SkipBlanks();
    if (*p_ == '(') {
      ++p_;
      const Nesting nesting(depth_);
      if (!nesting.Allowed() || !Expression(value)) return false;
      SkipBlanks();
      if (*p_ != ')') return false;
      ++p_;
      return true;
    }
    return Number(value);
  }

  bool Number(double& value) {
    if (!std::isdigit(static_cast<unsigned char>(*p_)) && *p_ != '.') return false;
    char* end = nullptr;
    value = CStrToD(p_, &end);
    if (end == p_) return false;
    p_ = end;
    if (const UnitWord* unit = FindUnitWord(p_)) {
      value = InchesToUnit(UnitToInches(value, unit->unitCode), kDocumentUnit);
      p_ += std::char_traits<char>::length(unit->word);
    }
    return true;
  }

  // One level deeper for its lifetime.
  class Nesting {
   public:
    explicit Nesting(int& depth) : depth_(++depth) {}
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    bool Allowed() const { return depth_ <= kMaxNesting; }

   private:
    int& depth_;
  };

  const char* p_;
  int depth_ = 0;
};

std::string g_workingCopy;

}  // namespace

int16_t EvalValueText(const char* text, const char** end, double* value, int /*report*/) {
  if (!text || !end || !value) return 0;
  g_workingCopy = text;
  for (char& c : g_workingCopy)
    if (c == ',') c = '.';
  Parser parser(g_workingCopy.c_str());
  parser.SkipBlanks();
  *end = parser.Position();
  if (*parser.Position() == '$') return 0;
  double result = 0;
  const bool parsed = parser.Expression(result);
  parser.SkipBlanks();
  *end = parser.Position();
  if (!parsed || !std::isfinite(result)) return 0;
  if (**end != '\0' && **end != ')') return 0;
  *value = result;
  return 1;
}
