#include "base/EvalValueText.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "base/AsciiCase.h"
#include "base/AsciiChars.h"
#include "base/CLocaleNumbers.h"
#include "base/ExprEvaluator.h"
#include "base/ExprVariables.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"

namespace {

constexpr std::uint32_t kTextExpressionErrorTitle = 5393;
constexpr int kMessageBoxOk = 1;

// Longest words first, so that "mm" is found before "m".
constexpr UnitWord kUnitWords[] = {
    {"millimeters", 4, 11}, {"centimeters", 5, 11}, {"decimeters", 9, 10}, {"millimeter", 4, 10},
    {"centimeter", 5, 10},  {"decimeter", 9, 9},    {"meters", 6, 6},      {"inches", 1, 6},
    {"yards", 8, 5},        {"inchs", 1, 5},        {"meter", 6, 5},       {"inch", 1, 4},
    {"feet", 2, 4},         {"yds", 8, 3},          {"pts", 10, 3},        {"in", 1, 2},
    {"ft", 2, 2},           {"yd", 8, 2},           {"mm", 4, 2},          {"cm", 5, 2},
    {"dm", 9, 2},           {"pt", 10, 2},          {"i", 1, 1},           {"\"", 1, 1},
    {"f", 2, 1},            {"'", 2, 1},            {"y", 8, 1},           {"m", 6, 1},
    {"p", 10, 1},
};

const char* SkipBlanks(const char* p) {
  while (IsSpaceOrTab(*p)) ++p;
  return p;
}

bool IsWordDelimiter(char c) {
  return c == '\0' || std::string_view(" )+-*^/!%1234567890.").find(c) != std::string_view::npos;
}

double FromUnit(double length, int16_t unit) { return InchesToUnit(UnitToInches(length, unit), kDocumentUnit); }

// A run of decimal digits as a number; null when none starts the text.
const char* ReadInteger(const char* p, double* value) {
  const char* q = p;
  while (IsAsciiDigit(*q)) ++q;
  if (q == p) return nullptr;
  *value = CStrToD(std::string(p, q).c_str(), nullptr);
  return q;
}

// n / d: an integer, "/", an integer not followed by "." and not 0.
const char* ReadFraction(const char* p, double* value) {
  double n = 0, d = 0;
  const char* q = ReadInteger(p, &n);
  if (!q) return nullptr;
  q = SkipBlanks(q);
  if (*q != '/') return nullptr;
  q = ReadInteger(SkipBlanks(q + 1), &d);
  if (!q || d == 0 || *SkipBlanks(q) == '.') return nullptr;
  *value = n / d;
  return q;
}

const char* ConsumeUnitWord(const char* p, double* value) {
  if (const UnitWord* unit = FindUnitWord(p)) {
    *value = FromUnit(*value, unit->UnitCode);
    return p + unit->Length;
  }
  return p;
}

// The part after the composite's terms: a fraction, a mixed number or an
// integer that an operator follows.
const char* ReadTail(const char* p, double* value) {
  if (const char* q = ReadFraction(p, value)) return ConsumeUnitWord(q, value);
  double whole = 0, fraction = 0;
  const char* q = ReadInteger(p, &whole);
  if (!q) return nullptr;
  if (IsSpaceOrTab(*q)) {
    if (const char* r = ReadFraction(SkipBlanks(q), &fraction)) {
      *value = whole + fraction;
      return ConsumeUnitWord(r, value);
    }
  }
  const char next = *SkipBlanks(q);
  if (next && std::string_view("+-*/^%)").find(next) != std::string_view::npos) {
    *value = whole;
    return q;
  }
  return nullptr;
}

// Terms of an integer and a unit word, blank-separated, then a tail.
bool ReadComposite(const char* text, const char** end, double* value) {
  double total = 0;
  bool any = false;
  const char* p = text;
  for (bool first = true;; first = false) {
    const char* s = p;
    if (!first) {
      if (!IsSpaceOrTab(*s)) break;
      s = SkipBlanks(s);
    }
    double n = 0;
    const char* q = ReadInteger(s, &n);
    const UnitWord* unit = q ? FindUnitWord(q) : nullptr;
    if (!unit) break;
    total += FromUnit(n, unit->UnitCode);
    any = true;
    p = q + unit->Length;
  }
  double tail = 0;
  if (const char* q = ReadTail(SkipBlanks(p), &tail)) {
    total += tail;
    any = true;
    p = q;
  }
  if (!any) return false;
  *end = p;
  *value = total;
  return true;
}

// Digits, an optional point with digits, an optional exponent: what strtod
// reads of a decimal, without its hexadecimal and infinity forms.
bool ReadDecimal(const char* text, const char** end, double* value) {
  const char* p = text;
  while (IsAsciiDigit(*p)) ++p;
  bool digits = p != text;
  if (*p == '.') {
    const char* q = p + 1;
    while (IsAsciiDigit(*q)) ++q;
    digits = digits || q != p + 1;
    p = q;
  }
  if (!digits) return false;
  if (AsciiLower(*p) == 'e') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (IsAsciiDigit(*q)) {
      while (IsAsciiDigit(*q)) ++q;
      p = q;
    }
  }
  double read = CStrToD(std::string(text, p).c_str(), nullptr);
  *end = ConsumeUnitWord(p, &read);
  *value = read;
  return true;
}

std::string gWorkingCopy;
bool gPrepared = false;

void Prepare() {
  if (gPrepared) return;
  gPrepared = true;  // before loading: settings read meanwhile evaluate too
  ExprVars().Load(nullptr, nullptr, nullptr, nullptr);
}

// "$name=...": the name is the text between "$" and the first "=" as typed.
int16_t Assign(const char* dollar, const char** end, double* value) {
  const char* equals = std::strchr(dollar, '=');
  if (!equals || equals == dollar + 1) return 0;
  const std::string name(dollar + 1, equals);
  const char* expression = equals + 1;
  double result = 0;
  if (*expression == '$') {
    ExprVars().SetMacro(name, expression + 1, true);
    const char* stop = nullptr;
    if (!ExprEvaluate(expression + 1, &stop, &result)) return 0;
    if (!std::isfinite(result)) throw ExprMessage("The value is out of range.");
    *value = result;
    return 1;
  }
  const bool constant = *expression == '#';
  if (constant) ++expression;
  if (!ExprEvaluate(expression, end, &result)) return 0;
  if (!std::isfinite(result)) throw ExprMessage("The value is out of range.");
  const double inches = UnitToInches(result, kDocumentUnit);
  if (constant) ExprVars().SetConst(name, inches);
  else ExprVars().SetParam(name, inches, true);
  *value = result;
  return 1;
}

}  // namespace

const UnitWord* FindUnitWord(const char* text) {
  if (!text) return nullptr;
  for (const UnitWord& row : kUnitWords) {
    bool same = true;
    for (int32_t i = 0; i < row.Length && same; ++i) same = text[i] && AsciiLower(text[i]) == row.Word[i];
    if (same && IsWordDelimiter(text[row.Length])) return &row;
  }
  return nullptr;
}

bool ReadNumberLiteral(const char* text, const char** end, double* value) {
  if (!text || !end || !value) return false;
  return ReadComposite(text, end, value) || ReadDecimal(text, end, value);
}

int16_t EvalValueText(const char* text, const char** end, double* value, int report) {
  const bool wasPrepared = gPrepared;
  gWorkingCopy.clear();
  try {
    Prepare();
  } catch (const std::exception&) {
  }
  if (!text && !end && !value) {
    if (!wasPrepared) return 0;
    ExprVars().Save();
    return 1;
  }
  if (!text || !end || !value) return 0;
  try {
    gWorkingCopy = text;
    for (char& c : gWorkingCopy)
      if (c == ',') c = '.';
    const char* start = SkipBlanks(gWorkingCopy.c_str());
    *end = start;
    if (*start == '$') return Assign(start, end, value);
    double result = 0;
    if (!ExprEvaluate(start, end, &result)) return 0;
    if (!std::isfinite(result)) throw ExprMessage("The value is out of range.");
    *value = result;
    return 1;
  } catch (const ExprMessage& message) {
    if (report) RunMessageBoxDlg(message.what(), LanguageText(kTextExpressionErrorTitle).c_str(), kMessageBoxOk);
    return 0;
  } catch (const std::exception&) {
    return 0;
  }
}
