#include "kernel/StepScan.h"

#include <array>
#include <vector>

namespace kern {

namespace {

enum class Where { Text, String, CommentOpening, Comment, CommentClosing };

class ListCounter {
 public:
  ListCounter(std::size_t itemLimit, std::size_t nestingLimit) : itemLimit_(itemLimit), nestingLimit_(nestingLimit) {}

  // False once the text goes beyond a limit; fault_ then tells why.
  bool Take(char c) {
    switch (where_) {
      case Where::String:
        if (c == '\'') where_ = Where::Text;  // a doubled quote closes and opens again
        return true;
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
    return TakeText(c);
  }

  const std::string& Fault() const { return fault_; }

 private:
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
        break;
      case ')':
        if (!items_.empty()) items_.pop_back();
        break;
      case ';': items_.clear(); break;  // an entity ends: unbalanced lists go with it
      case ',':
        if (!items_.empty() && ++items_.back() > itemLimit_) {
          fault_ = "A list in the STEP file holds more than " + std::to_string(itemLimit_) + " items.";
          return false;
        }
        break;
      default: break;
    }
    return true;
  }

  std::size_t itemLimit_;
  std::size_t nestingLimit_;
  Where where_ = Where::Text;
  std::vector<std::size_t> items_;  // per open list, the items begun so far
  std::string fault_;
};

}  // namespace

std::string StepListFault(std::istream& in, std::size_t itemLimit, std::size_t nestingLimit) {
  ListCounter counter(itemLimit, nestingLimit);
  std::array<char, 1 << 16> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    const std::streamsize got = in.gcount();
    for (std::streamsize i = 0; i < got; ++i)
      if (!counter.Take(buffer[static_cast<std::size_t>(i)])) return counter.Fault();
  }
  return {};
}

}  // namespace kern
