/*
 * Evaluates typed expressions by recursive descent over the characters themselves, with no token
 * list or tree. ExprParse and ExprEvaluate each build a Parser; its Parse goes down one precedence
 * level per call, from 7 to 0, where Unary and Primary read the operands, and a parenthesis or
 * function argument climbs back to level 7 through Evaluate. Names are looked up in the document
 * variables, the function table and ExprVars(), which calls ExprEvaluate again for a macro. Plain
 * syntax failures travel back as false, failures with a text for the user as a thrown ExprMessage.
 * The nesting count and the random generator outlive a single evaluation.
 */
#include "base/ExprEvaluator.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <random>
#include <string_view>

#include "base/AsciiCase.h"
#include "base/AsciiChars.h"
#include "base/EvalValueText.h"
#include "base/DocumentVariables.h"
#include "base/ExprVariables.h"
#include "base/LengthUnits.h"

namespace {

// Absolute tolerance for truth, equality and results meant to be zero. It does not grow with the
// operands: near 1000 neighbouring doubles lie about 1.1e-13 apart, so two different values there
// never count as equal.
constexpr double kEpsilon = 1e-14;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr std::size_t kMaxPartLength = 511;
constexpr int kMaxNesting = 200;
constexpr std::size_t kMaxFunctionName = 31;

const char* const kIfFormat = "Invalid format: IF(condition ; exp1; exp2)\n";

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsTrue(double x) { return std::fabs(x) > kEpsilon; }
const char* SkipSpaces(const char* p) {
  while (*p == ' ') ++p;
  return p;
}

// The keyword (lower case) starts the text and no name character follows it.
bool KeywordAt(const char* p, std::string_view keyword) {
  // A text that ends early differs at its terminating zero, so nothing beyond the end is read.
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (AsciiLower(p[i]) != keyword[i]) return false;
  // Keeps a name such as "order" from being read as the operator "or", while "or(" still passes.
  return !ExprIsNameChar(p[keyword.size()]);
}

// Nesting of parentheses, signs, IF conditions and macros, shared by every
// evaluation in progress on the thread, so that a macro evaluating another
// counts too.
int gNesting = 0;

// Holds one nesting step for as long as the object lives, so a return and an exception both give
// it back.
class Deeper {
 public:
  Deeper() {
    if (++gNesting > kMaxNesting) {
      // The destructor does not run when the constructor throws, so the step is taken back here;
      // otherwise each refused text would lower the limit for later ones.
      --gNesting;
      throw ExprMessage("The expression is nested too deeply.");
    }
  }
  ~Deeper() { --gNesting; }
  Deeper(const Deeper&) = delete;
  Deeper& operator=(const Deeper&) = delete;
};

// Keeps the arc functions defined when rounding carries an argument just past 1. ASIN(5) therefore
// gives 90, like ASIN(1).
double ClampUnit(double x) {
  if (x > 1) return 1;
  if (x < -1) return -1;
  return std::fabs(x) < kEpsilon ? 0 : x;
}
// Removes rounding residue: the sine of 180 degrees comes out near 1.2e-16 and is handed on as 0.
double ZeroBelowEpsilon(double x) { return std::fabs(x) < kEpsilon ? 0 : x; }
// Works on the magnitude, because floor(x + 0.5) alone would turn -2.5 into -2; this gives -3,
// just as 2.5 gives 3.
double RoundHalfAway(double x) { return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

std::mt19937& RandomEngine(bool reseed = false, std::uint32_t seed = 0) {
  static bool seeded = false;
  static std::mt19937 engine;
  if (reseed) {
    engine.seed(seed);
    // Marks the explicit seed as set, so that the next plain call does not replace it with the
    // clock.
    seeded = true;
  } else if (!seeded) {
    engine.seed(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    seeded = true;
  }
  return engine;
}

// n! in double: exact up to 22!, 100! at most.
double Factorial(double x) {
  // 3.7 counts as 3 and gives 6; zero and negative numbers skip the loop and give 1. The cap keeps
  // the product within the range of a double and the loop short.
  const double n = std::min(std::trunc(x), 100.0);
  double product = 1;
  for (int i = 2; i <= n; ++i) product *= i;
  return product;
}

// Remainders take 32-bit operands: |x| below 2^31 after truncation.
bool InIntRange(double x) { return std::fabs(std::trunc(x)) < 2147483648.0; }

// Odd and even of x truncated toward zero.
bool TruncatedIsOdd(double x) { return std::fmod(std::trunc(x), 2.0) != 0; }

double RandomUpTo(double x) {
  // An argument of about zero stands for 1, so RND(0) draws between 0 and 1. A negative argument
  // gives a value between itself and 0.
  if (std::fabs(x) < 1e-8) x = 1;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  return unit(RandomEngine()) * x;
}

using Function = double (*)(double);
struct FunctionRow {
  const char* name;
  Function apply;
};

// Names are matched whole, so the order of the rows is free. ATANR to COSR work in radians, their
// namesakes above them in degrees. SQRT gives 0 for a negative argument instead of failing.
constexpr FunctionRow kFunctions[] = {
    {"ABS", [](double x) { return std::fabs(x); }},
    {"ATAN", [](double x) { return std::atan(x) * kDegreesPerRadian; }},
    {"ASIN", [](double x) { return std::asin(ClampUnit(x)) * kDegreesPerRadian; }},
    {"ACOS", [](double x) { return std::acos(ClampUnit(x)) * kDegreesPerRadian; }},
    {"TAN", [](double x) { return std::tan(ZeroBelowEpsilon(x * kRadiansPerDegree)); }},
    {"SIN", [](double x) { return ZeroBelowEpsilon(std::sin(ZeroBelowEpsilon(x * kRadiansPerDegree))); }},
    {"COS", [](double x) { return ZeroBelowEpsilon(std::cos(ZeroBelowEpsilon(x * kRadiansPerDegree))); }},
    {"ATANR", [](double x) { return std::atan(x); }},
    {"ASINR", [](double x) { return std::asin(ClampUnit(x)); }},
    {"ACOSR", [](double x) { return std::acos(ClampUnit(x)); }},
    {"TANR", [](double x) { return std::tan(x); }},
    {"SINR", [](double x) { return ZeroBelowEpsilon(std::sin(x)); }},
    {"COSR", [](double x) { return ZeroBelowEpsilon(std::cos(x)); }},
    {"CEILING", [](double x) { return std::ceil(x); }},
    {"CEIL", [](double x) { return std::ceil(x); }},
    {"DTOR", [](double x) { return x * kRadiansPerDegree; }},
    {"EXP", [](double x) { return std::exp(x); }},
    {"FLOOR", [](double x) { return std::floor(x); }},
    {"FACTORIAL", Factorial},
    {"FACT", Factorial},
    {"LOG", [](double x) { return std::log10(x); }},
    {"LN", [](double x) { return std::log(x); }},
    {"NEG", [](double x) { return -x; }},
    {"ROUND", RoundHalfAway},
    {"RTOD", [](double x) { return x * kDegreesPerRadian; }},
    {"RND", RandomUpTo},
    {"SQRT", [](double x) { return x < kEpsilon ? 0 : std::sqrt(x); }},
    {"TRUNCATE", [](double x) { return std::trunc(x); }},
    {"TRUNC", [](double x) { return std::trunc(x); }},
    {"SQR", [](double x) { return x * x; }},
    {"CUBE", [](double x) { return x * x * x; }},
    {"ODD", [](double x) { return TruncatedIsOdd(x) ? 1.0 : 0.0; }},
    {"EVEN", [](double x) { return TruncatedIsOdd(x) ? 0.0 : 1.0; }},
    {"SIGN", [](double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }},
};

const FunctionRow* FindFunction(std::string_view name) {
  for (const FunctionRow& row : kFunctions) {
    // Equal lengths keep the index below inside row.name and stop SIN from answering for SINR.
    if (std::strlen(row.name) != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = AsciiLower(row.name[i]) == AsciiLower(name[i]);
    if (same) return &row;
  }
  return nullptr;
}

// One evaluation: keeps the texts that IF expansions write, so that the
// positions handed back stay valid until it ends.
class Parser {
 public:
  // Reads operands one level down and joins them from the left: 10-4-3 is (10-4)-3 = 3, and in
  // 2+3*4 level 3 receives 12 as its right operand and returns 14. IFs are expanded first at each
  // level, so an operand may itself begin with one.
  bool Parse(const char* text, const char** end, double* value, int level) {
    text = ExpandIfs(text);
    double left = 0;
    if (level == 0) return Unary(text, end, value);
    const char* p = nullptr;
    if (!Parse(text, &p, &left, level - 1)) return false;
    for (;;) {
      p = SkipSpaces(p);
      const std::size_t opLength = OperatorAt(p, level);
      if (opLength == 0) break;
      const char op = AsciiLower(*p);
      const char second = p[1];
      double right = 0;
      const char* after = nullptr;
      // An operator once seen commits the parser: a right operand that cannot be read throws,
      // rather than ending the phrase before the operator.
      if (!Parse(p + opLength, &after, &right, level - 1)) {
        const std::string rest(p + 1);
        throw ExprMessage(rest.empty() ? std::string("An operator lacks its right operand.") : rest);
      }
      // After an IF in the right operand this position lies in a rewritten string, which also
      // carries the rest of the text; going on from the old string would read the IF again.
      p = after;
      left = Combine(op, second, opLength, left, right);
      // The other operators go on in a chain, "=" included: 3=3=3 first gives 1, then compares 1
      // with 3 and gives 0.
      if (level == 7 || level == 4 || level == 1 || op == '%') break;
    }
    *end = p;
    *value = left;
    return true;
  }

 private:
  // Length of this level's operator at p; 0 when there is none.
  static std::size_t OperatorAt(const char* p, int level) {
    switch (level) {
      case 7: return KeywordAt(p, "or") ? 2 : 0;
      case 6: return KeywordAt(p, "and") ? 3 : 0;
      case 5: return *p == '=' ? 1 : 0;
      case 4:
        if ((*p == '<' || *p == '>') && p[1] == '=') return 2;
        return *p == '<' || *p == '>' ? 1 : 0;
      case 3: return *p == '+' || *p == '-' ? 1 : 0;
      case 2: return *p == '*' || *p == '/' || *p == '%' ? 1 : 0;
      case 1: return *p == '^' ? 1 : 0;
      default: return 0;
    }
  }

  static double Combine(char op, char second, std::size_t length, double a, double b) {
    switch (op) {
      // Both operands were evaluated before this call, so a true left side does not spare the
      // right one: 1 or 1/(1-1) still ends in "Division by zero".
      case 'o': return IsTrue(a) || IsTrue(b) ? 1 : 0;
      case 'a': return IsTrue(a) && IsTrue(b) ? 1 : 0;
      // 0.1+0.2=0.3 gives 1, since the two sides differ by only about 5.6e-17.
      case '=': return std::fabs(a - b) < kEpsilon ? 1 : 0;
      case '<':
        if (length == 2 && second == '=') return a < b || std::fabs(a - b) < kEpsilon ? 1 : 0;
        // The margin keeps the strict comparisons in step with "=": 0.3<0.1+0.2 gives 0, because
        // the two count as equal.
        return a < b - kEpsilon ? 1 : 0;
      case '>':
        if (length == 2 && second == '=') return a > b || std::fabs(a - b) < kEpsilon ? 1 : 0;
        return a > b + kEpsilon ? 1 : 0;
      case '+': return a + b;
      case '-': return a - b;
      case '*': return a * b;
      case '/':
        // Only an exact zero is refused, without the tolerance; a divisor of 1e-20 still divides.
        if (b == 0) throw ExprMessage("Division by zero");
        return a / b;
      case '%': {
        // Must come before the casts: converting a NaN or a far too large double to an integer is
        // undefined. Both fail this test.
        if (!InIntRange(a) || !InIntRange(b)) throw ExprMessage("A value of \"%\" is out of range.");
        // The fractions are dropped first: 7.9 % 3 gives 1, and a divisor of 0.5 becomes 0 and is
        // refused below. The result takes the sign of the left operand, so -7 % 3 gives -1.
        const long long x = static_cast<long long>(a), y = static_cast<long long>(b);
        if (y == 0) throw ExprMessage("Division by zero");
        return static_cast<double>(x % y);
      }
      case '^': return std::pow(a, b);
      default: return 0;
    }
  }

  bool Unary(const char* text, const char** end, double* value) {
    const char* p = SkipSpaces(text);
    if (*p == '+' || *p == '-') {
      const Deeper deeper;
      // Level 0 makes a sign bind tighter than "^": -2^2 is (-2)^2 = 4. It also allows a sign
      // after an operator, as in 2^-1 = 0.5.
      if (!Parse(p + 1, end, value, 0)) return false;
      if (*p == '-') *value = -*value;
      return true;
    }
    // The word "not" alone, with nothing after it, is read as a name. Its operand is a single
    // level 0 phrase: not 1 = 0 means (not 1) = 0 and gives 1.
    if (strnlen(p, 4) > 3 && KeywordAt(p, "not")) {
      const Deeper deeper;
      if (!Parse(p + 3, end, value, 0)) return false;
      *value = IsTrue(*value) ? 0 : 1;
      return true;
    }
    return Primary(p, end, value);
  }

  static std::size_t NameLength(const char* p) {
    if (!ExprIsNameStart(*p)) return 0;
    std::size_t n = 1;
    while (ExprIsNameChar(p[n])) ++n;
    return n;
  }

  bool Primary(const char* p, const char** end, double* value) {
    // The order decides who wins a shared name: a document variable hides a function, and a
    // function followed by "(" hides a named variable. A name found nowhere falls through to the
    // number reader.
    if (const std::size_t n = NameLength(p)) {
      const std::string name(p, n);
      double inches = 0;
      if (FindExprDocumentVariable(name.c_str(), &inches)) {
        *value = InchesToUnit(inches, kDocumentUnit);
        *end = p + n;
        return true;
      }
      if (IsLetter(*p)) {
        const std::string_view functionName(p, std::min(n, kMaxFunctionName));
        const char* open = p + n;
        while (*open == ' ' || *open == '\t') ++open;
        // Without a "(" the word is left to the variables, so a parameter may be called log.
        const FunctionRow* function = *open == '(' ? FindFunction(functionName) : nullptr;
        if (function && n <= kMaxFunctionName) {
          double argument = 0;
          if (!Parenthesis(open, end, &argument)) return false;
          *value = function->apply(argument);
          return true;
        }
      }
      if (ExprVars().GetValue(name, value)) {
        *end = p + n;
        return true;
      }
    }
    if (*p == '(') return Parenthesis(p, end, value);
    return ReadNumberLiteral(p, end, value);
  }

  bool Parenthesis(const char* p, const char** end, double* value) {
    const Deeper deeper;
    const char* q = nullptr;
    // Evaluate also accepts the end of the text, so the closing parenthesis is checked here;
    // "(1+2" returns false.
    if (!Evaluate(p + 1, &q, value) || *q != ')') return false;
    *end = q + 1;
    return true;
  }

 public:
  bool Evaluate(const char* text, const char** end, double* value) {
    const char* p = nullptr;
    if (!Parse(text, &p, value, 7)) return false;
    p = SkipSpaces(p);
    *end = p;
    // Stopping at ")" lets one method serve nested and whole texts. At the outer level "1)" thus
    // succeeds with the end at ")", which the caller has to check.
    return *p == '\0' || *p == ')';
  }

 private:
  // Rewrites every IF that starts the text into its chosen branch followed
  // by the rest of the text.
  const char* ExpandIfs(const char* text) {
    for (;;) {
      const char* p = SkipSpaces(text);
      // The shortest complete form, IF(1;2;3), has 9 characters; anything shorter is left to the
      // other rules and gets no IF message.
      if (strnlen(p, 9) < 9 || AsciiLower(p[0]) != 'i' || AsciiLower(p[1]) != 'f' || ExprIsNameChar(p[2])) return text;
      p = SkipSpaces(p + 2);
      if (*p != '(') throw ExprMessage(std::string(kIfFormat) + "Missed '('");
      ++p;
      const char* conditionEnd = PartEnd(p, ';', "Missed ';'");
      const char* firstEnd = PartEnd(conditionEnd + 1, ';', "Missed ';'");
      const char* secondEnd = PartEnd(firstEnd + 1, ')', "Missed ')'");
      const std::string condition = Part(p, conditionEnd);
      const std::string first = Part(conditionEnd + 1, firstEnd);
      const std::string second = Part(firstEnd + 1, secondEnd);
      double test = 0;
      const char* conditionStop = nullptr;
      {
        const Deeper deeper;
        // When the condition cannot be read, its own text becomes the message.
        if (!Evaluate(condition.c_str(), &conditionStop, &test)) throw ExprMessage(condition);
      }
      // Only the chosen branch is ever parsed, so the other may hold a division by zero. It goes
      // in as bare text without parentheses: IF(1;1+2;0)*4 becomes 1+2*4 and gives 9.
      std::string rewritten = IsTrue(test) ? first : second;
      rewritten += secondEnd + 1;
      if (rewritten.size() > kMaxPartLength) throw ExprMessage("An IF expression is too long.");
      // A deque does not move its elements on push_back, so pointers into earlier rewritten texts
      // stay valid; a vector would break them.
      texts_.push_back(std::move(rewritten));
      // Goes round again because the branch may start with another IF. Each rewritten text is
      // shorter than the one it replaces, so the loop ends.
      text = texts_.back().c_str();
    }
  }

  // The end of an IF part: the first stop character met at a parenthesis
  // depth that is not positive.
  static const char* PartEnd(const char* p, char stop, const char* missed) {
    int depth = 0;
    for (; *p; ++p) {
      // Tested before the depth changes, so that the ")" closing the IF ends the last part, while
      // a nested one, met at depth 1, only lowers the depth.
      if (*p == stop && depth <= 0) return p;
      if (*p == '(') ++depth;
      if (*p == ')') --depth;
    }
    throw ExprMessage(std::string(kIfFormat) + missed);
  }

  static std::string Part(const char* from, const char* to) {
    if (static_cast<std::size_t>(to - from) > kMaxPartLength) throw ExprMessage("An IF expression is too long.");
    return std::string(from, to);
  }

  std::deque<std::string> texts_;
};

// A position in a text the parser wrote maps to the same distance from the
// end of the original text: a rewritten text always ends with the rest of
// the original one.
const char* MapEnd(const char* text, const char* end) {
  // For "IF(1;2;3))" the parser stops at the last character of "2)"; one character remains, so the
  // result is the last character of the original. The parser must still exist here, as its string
  // is measured.
  const std::size_t length = std::strlen(text);
  if (end >= text && end <= text + length) return end;
  return text + length - std::min(length, std::strlen(end));
}

}  // namespace

bool ExprIsNameStart(char c) { return IsLetter(c) || c == '$'; }
bool ExprIsNameChar(char c) { return IsLetter(c) || IsAsciiDigit(c); }

void ExprSetRandomSeed(std::uint32_t seed) { RandomEngine(true, seed); }

bool ExprParse(const char* text, const char** end, double* value, int level) {
  if (!text || !end || !value || level < 0 || level > 7) return false;
  Parser parser;
  const char* stop = text;
  // Starts at the text so that MapEnd has a valid position even when parsing fails before storing
  // one.
  double result = 0;
  const bool parsed = parser.Parse(text, &stop, &result, level);
  *end = MapEnd(text, stop);
  if (parsed) *value = result;
  return parsed;
}

bool ExprEvaluate(const char* text, const char** end, double* value) {
  if (!text || !end || !value) return false;
  Parser parser;
  const char* stop = text;
  double result = 0;
  const bool parsed = parser.Evaluate(text, &stop, &result);
  *end = MapEnd(text, stop);
  // On failure the caller's value stays as it was, though the end position is written; an
  // ExprMessage leaves both untouched.
  if (parsed) *value = result;
  return parsed;
}
