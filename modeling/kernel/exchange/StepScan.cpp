#include "kernel/StepScan.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace kern {

namespace {

enum class Where { Text, String, StringQuote, CommentOpening, Comment, CommentClosing };

// A number longer than this is no number a writer makes.
constexpr std::size_t kLongestNumber = 400;

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool InNumber(char c) { return Digit(c) || c == '.' || c == 'E' || c == 'e' || c == '+' || c == '-'; }
bool InMantissa(char c) { return Digit(c) || c == '.'; }
bool Sign(char c) { return c == '+' || c == '-'; }

class ListCounter {
 public:
  ListCounter(std::size_t itemLimit, std::size_t nestingLimit) : itemLimit_(itemLimit), nestingLimit_(nestingLimit) {}

  // The library's steps over the lists so far: it walks a list from its
  // start for every item it adds.
  std::uint64_t Steps() const { return steps_; }
  std::size_t Longest() const { return longest_; }

  // False once the text goes beyond a limit; fault_ then tells why.
  bool Take(char c) {
    switch (where_) {
      // The parsers end a string only at a quote followed, past blanks, line
      // ends and double quotes, by a comma or a closing parenthesis.
      case Where::String:
        if (c == '\'') where_ = Where::StringQuote;
        return true;
      case Where::StringQuote:
        if (c == ' ' || c == '\n' || c == '\r' || c == '"' || c == '\'') return true;
        if (c != ',' && c != ')') {
          where_ = Where::String;
          return true;
        }
        where_ = Where::Text;
        break;
      case Where::Comment:
        if (c == '*') where_ = Where::CommentClosing;
        return true;
      case Where::CommentClosing:
        where_ = c == '/' ? Where::Text : c == '*' ? Where::CommentClosing : Where::Comment;
        return true;
      case Where::CommentOpening:
        if (c == '*') {
          where_ = Where::Comment;
          return true;
        }
        where_ = Where::Text;
        break;
      case Where::Text: break;
    }
    if (!TakeNumber(c) || !TakeName(c)) return false;
    return TakeText(c);
  }

  const std::string& Fault() const { return fault_; }

 private:
  // A real beyond the range of a double becomes infinite in the library,
  // whose geometry then runs without end. A run of the characters numbers
  // are made of is cut as the parsers cut it (a real begins with a sign, a
  // digit or a point and may end with an exponent), wherever the run begins:
  // a word before it may end earlier than its letters do.
  // Runs without a point (hexadecimal binaries, words) may be any length.
  bool TakeNumber(char c) {
    if (InNumber(c)) {
      if (number_.size() < kLongestNumber) number_ += c;
      ++runLength_;
      pointInRun_ = pointInRun_ || c == '.';
      return true;
    }
    if (runLength_ == 0) return true;
    const bool fits = runLength_ <= kLongestNumber ? RunFits()
                      : !pointInRun_ ? true
                                     : Refuse("The STEP file holds a number of more than " +
                                              std::to_string(kLongestNumber) + " characters.");
    number_.clear();
    runLength_ = 0;
    pointInRun_ = false;
    return fits;
  }

  bool RunFits() {
    const std::string& run = number_;
    std::size_t at = 0;
    while (at < run.size()) {
      if (!Sign(run[at]) && !InMantissa(run[at])) {
        ++at;
        continue;
      }
      std::size_t end = at + 1;
      while (end < run.size() && InMantissa(run[end])) ++end;
      const bool real = run.find('.', at) < end;
      bool negativeExponent = false;
      if (end + 1 < run.size() && (run[end] == 'E' || run[end] == 'e') &&
          (Sign(run[end + 1]) || Digit(run[end + 1]))) {
        negativeExponent = run[end + 1] == '-';
        end += 2;
        while (end < run.size() && Digit(run[end])) ++end;
      }
      if (real && !RealFits(run.substr(at, end - at), negativeExponent)) return false;
      at = end;
    }
    return true;
  }

  // Too small a real (a negative exponent) is read as nought.
  bool RealFits(const std::string& real, bool negativeExponent) {
    double value = 0;
    const char* start = real.data() + (real[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(start, real.data() + real.size(), value);
    (void)end;
    if (error != std::errc::result_out_of_range || negativeExponent) return true;
    return Refuse("The STEP file holds a number beyond the range of the reader: " + real + ".");
  }

  // An entity number defined twice makes the library's load differ from one
  // run to the next (its pass over the numbers that only duplicates reach
  // reads what it never filled). Numbers are compared by value, as the
  // library reads them; the set holds at most one name per definition.
  bool TakeName(char c) {
    switch (name_) {
      case Name::Digits:
        if (c >= '0' && c <= '9') {
          digits_ += c;
          return true;
        }
        if (digits_.empty()) {
          name_ = Name::None;
          break;
        }
        name_ = Name::Blank;
        [[fallthrough]];
      case Name::Blank:
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return true;
        name_ = Name::None;
        if (c == '=') return Define();
        break;
      case Name::None: break;
    }
    if (c == '#' && items_.empty()) {
      name_ = Name::Digits;
      digits_.clear();
    }
    return true;
  }

  bool Define() {
    const std::size_t first = std::min(digits_.find_first_not_of('0'), digits_.size() - 1);
    if (defined_.insert(digits_.substr(first)).second) return true;
    return Refuse("The STEP file's entity #" + digits_ + " is defined twice.");
  }

  bool Refuse(std::string fault) {
    fault_ = std::move(fault);
    return false;
  }

  bool TakeText(char c) {
    switch (c) {
      case '\'': where_ = Where::String; break;
      case '/': where_ = Where::CommentOpening; break;
      case '(':
        if (items_.size() >= nestingLimit_) {
          fault_ = "The STEP file nests lists more than " + std::to_string(nestingLimit_) + " deep.";
          return false;
        }
        items_.push_back(1);
        ++steps_;
        break;
      case ')':
        if (!items_.empty()) items_.pop_back();
        break;
      case ';': items_.clear(); break;  // an entity ends: unbalanced lists go with it
      case ',':
        if (items_.empty()) break;
        if (++items_.back() > itemLimit_) {
          fault_ = "A list in the STEP file holds more than " + std::to_string(itemLimit_) + " items.";
          return false;
        }
        steps_ += items_.back();
        longest_ = std::max(longest_, items_.back());
        break;
      default: break;
    }
    return true;
  }

  std::size_t itemLimit_;
  std::size_t nestingLimit_;
  std::uint64_t steps_ = 0;
  std::size_t longest_ = 0;
  std::string number_;  // the run of number characters so far
  std::size_t runLength_ = 0;
  bool pointInRun_ = false;
  Where where_ = Where::Text;
  std::vector<std::size_t> items_;  // per open list, the items begun so far
  enum class Name { None, Digits, Blank } name_ = Name::None;  // an entity's name before its "="
  std::string digits_;
  std::unordered_set<std::string> defined_;
  std::string fault_;
};

}  // namespace

std::string StepListFault(std::istream& in, std::size_t itemLimit, std::size_t nestingLimit) {
  ListCounter counter(itemLimit, nestingLimit);
  std::array<char, 1 << 16> buffer{};
  std::uint64_t bytes = 0;
  while (in) {
    in.read(buffer.data(), buffer.size());
    const std::streamsize got = in.gcount();
    bytes += static_cast<std::uint64_t>(got);
    for (std::streamsize i = 0; i < got; ++i)
      if (!counter.Take(buffer[static_cast<std::size_t>(i)])) return counter.Fault();
  }
  if (!counter.Take('\n')) return counter.Fault();
  if (counter.Steps() > StepListSteps(bytes))
    return "The lists of the STEP file hold too many items for its size (the longest " +
           std::to_string(counter.Longest()) + "): the reader would take minutes over them.";
  return {};
}

}  // namespace kern
