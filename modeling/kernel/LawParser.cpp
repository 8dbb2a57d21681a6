// The law language: a recursive-descent reader that builds a tree of
// nodes, each answering a scalar or a point.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <locale>
#include <numbers>
#include <vector>

#include "kernel/Laws.h"

namespace kern {

namespace {

// Bounds the reader's recursion. Brackets, function arguments, vec parts, signs and exponents all
// pass through Unary, which does the counting.
constexpr int kMaxDepth = 64;

// A number travels in x with the flag down; y and z then carry no meaning.
struct Value {
  bool point = false;
  double x = 0, y = 0, z = 0;
};

bool Finite(const Value& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The flag is settled when the node is built, so the reader can refuse a mix of points and numbers
// once and Eval need not check for it.
struct Node {
  virtual ~Node() = default;
  virtual Value Eval(const double* inputs) const = 0;
  // Whether the node answers a point, known when it is read.
  bool point = false;
};
using NodePtr = std::unique_ptr<Node>;

struct Number : Node {
  explicit Number(double v) : value(v) {}
  Value Eval(const double*) const override { return {false, value, 0, 0}; }
  double value;
};

// The index is not checked against the inputs here: InputIndex gives 1 only for a law of two
// inputs, and the caller of Eval must supply that many values.
struct Input : Node {
  explicit Input(int i) : index(i) {}
  Value Eval(const double* inputs) const override { return {false, inputs[index], 0, 0}; }
  int index;
};

struct Function : Node {
  Function(double (*f)(double), NodePtr a) : fn(f), arg(std::move(a)) {}
  Value Eval(const double* inputs) const override { return {false, fn(arg->Eval(inputs).x), 0, 0}; }
  double (*fn)(double);
  NodePtr arg;
};

// Needs two or three parts, each a number, which Vector ensures; with two parts z stays 0.
struct VecNode : Node {
  explicit VecNode(std::vector<NodePtr> c) : parts(std::move(c)) { point = true; }
  Value Eval(const double* inputs) const override {
    Value v{true, parts[0]->Eval(inputs).x, parts[1]->Eval(inputs).x, 0};
    if (parts.size() > 2) v.z = parts[2]->Eval(inputs).x;
    return v;
  }
  std::vector<NodePtr> parts;
};

struct Negate : Node {
  explicit Negate(NodePtr a) : arg(std::move(a)) { point = arg->point; }
  Value Eval(const double* inputs) const override {
    Value v = arg->Eval(inputs);
    return {v.point, -v.x, -v.y, -v.z};
  }
  NodePtr arg;
};

struct Binary : Node {
  Binary(char o, NodePtr l, NodePtr r) : op(o), left(std::move(l)), right(std::move(r)) {
    point = left->point || right->point;
  }
  Value Eval(const double* inputs) const override {
    const Value a = left->Eval(inputs), b = right->Eval(inputs);
    switch (op) {
      case '+': return {point, a.x + b.x, a.y + b.y, a.z + b.z};
      case '-': return {point, a.x - b.x, a.y - b.y, a.z - b.z};
      // The factor may stand on either side, and a number's value is in x: vec(1, 2, 3) * 2 and 2
      // * vec(1, 2, 3) both give (2, 4, 6).
      case '*':
        if (a.point) return {true, a.x * b.x, a.y * b.x, a.z * b.x};
        return {b.point, a.x * b.x, a.x * b.y, a.x * b.z};
      case '/': return {a.point, a.x / b.x, a.y / b.x, a.z / b.x};
      default: return {false, std::pow(a.x, b.x), 0, 0};
    }
  }
  char op;
  NodePtr left, right;
};

double Log10(double v) { return std::log10(v); }

struct NamedFunction {
  const char* name;
  double (*fn)(double);
};
// Names are in lower case because the reader lowers what it reads. Angles are in radians, ln is
// the natural logarithm and log the one to base 10.
const NamedFunction kFunctions[] = {
    {"sin", [](double v) { return std::sin(v); }},   {"cos", [](double v) { return std::cos(v); }},
    {"tan", [](double v) { return std::tan(v); }},   {"asin", [](double v) { return std::asin(v); }},
    {"acos", [](double v) { return std::acos(v); }}, {"atan", [](double v) { return std::atan(v); }},
    {"sinh", [](double v) { return std::sinh(v); }}, {"cosh", [](double v) { return std::cosh(v); }},
    {"tanh", [](double v) { return std::tanh(v); }}, {"exp", [](double v) { return std::exp(v); }},
    {"ln", [](double v) { return std::log(v); }},    {"log", Log10},
    {"sqrt", [](double v) { return std::sqrt(v); }}, {"abs", [](double v) { return std::fabs(v); }},
};

// Reads from the loosest binding to the tightest: Sum, Product, Unary, Power, Primary. A null node
// means that a fault has been noted, and each caller passes it straight up. The text is held by
// reference and must outlive the reader.
class LawReader {
 public:
  LawReader(const std::string& text, int inputs) : text_(text), inputs_(inputs) {}

  NodePtr Read() {
    NodePtr node = Sum();
    Skip();
    // A complete law followed by more text, such as "x )", is a fault and not a shorter law.
    if (node && at_ < text_.size()) Fault("an operator or the end");
    return problem_.empty() ? std::move(node) : nullptr;
  }
  const std::string& Problem() const { return problem_; }

 private:
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Skips blanks even when the character does not match, so afterwards the position is at the next
  // visible character or the end.
  bool Take(char c) {
    Skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Only the first fault is kept, as it is nearest the cause. Positions count from 1 in the
  // message, and the null answer converts to a NodePtr so that callers can return it directly.
  std::nullptr_t Fault(const std::string& expected) {
    if (problem_.empty())
      problem_ = "The law has a fault at character " + std::to_string(at_ + 1) + ": " + expected + " expected.";
    return nullptr;
  }
  bool StartsFactor() {
    Skip();
    return at_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[at_])) || text_[at_] == '(');
  }

  // The loop groups from the left: 5 - 2 - 1 is (5 - 2) - 1 = 2.
  NodePtr Sum() {
    NodePtr left = Product();
    while (left) {
      const char op = Take('+') ? '+' : Take('-') ? '-' : 0;
      if (!op) break;
      NodePtr right = Product();
      if (!right) return nullptr;
      if (left->point != right->point) return Fault("points added to points only");
      left = std::make_unique<Binary>(op, std::move(left), std::move(right));
    }
    return left;
  }

  // Unwritten products rank with the written ones and also group from the left, so 1/2x is (1/2) *
  // x, which is 2 at x = 4.
  NodePtr Product() {
    NodePtr left = Unary();
    while (left) {
      char op = Take('*') ? '*' : Take('/') ? '/' : 0;
      // A number straight before a name or a bracket is a factor.
      if (!op && lastWasNumber_ && StartsFactor()) op = '*';
      if (!op) break;
      NodePtr right = Unary();
      if (!right) return nullptr;
      if (left->point && right->point) return Fault("a point times a number only");
      if (op == '/' && right->point) return Fault("a division by a number");
      left = std::make_unique<Binary>(op, std::move(left), std::move(right));
    }
    return left;
  }

  // A sign binds more loosely than a power, so -3^2 is -9. The depth is not counted down after the
  // limit is hit, which does no harm since that fault ends the whole reading.
  NodePtr Unary() {
    if (++depth_ > kMaxDepth) return Fault("a law less deeply nested");
    NodePtr node;
    if (Take('-')) {
      NodePtr arg = Unary();
      if (arg) node = std::make_unique<Negate>(std::move(arg));
    } else if (Take('+')) {
      node = Unary();
    } else {
      node = Power();
    }
    --depth_;
    return node;
  }

  NodePtr Power() {
    NodePtr base = Primary();
    if (!base || !Take('^')) return base;
    // Reading the exponent through Unary allows 2^-1 and groups powers from the right: 2^3^2 is
    // 2^9 = 512.
    NodePtr exponent = Unary();
    if (!exponent) return nullptr;
    if (base->point || exponent->point) return Fault("numbers on both sides of ^");
    // Without this the number ending x^2 would count as a plain factor, and x^2y would be read as
    // (x^2) * y instead of being refused.
    lastWasNumber_ = false;
    return std::make_unique<Binary>('^', std::move(base), std::move(exponent));
  }

  // Notes whether the primary read was a plain number, which a following
  // name or bracket multiplies.
  NodePtr Primary() {
    NodePtr node = PrimaryNode();
    // The second flag tells a written number from pi, e or a bracketed number, which are Number
    // nodes too: 2x is a product, but (2)x and pi x are refused.
    lastWasNumber_ = node && dynamic_cast<const Number*>(node.get()) && numberJustRead_;
    numberJustRead_ = false;
    return node;
  }

  NodePtr PrimaryNode() {
    Skip();
    if (at_ >= text_.size()) return Fault("a number, a name or a bracket");
    const char c = text_[at_];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      double value = 0;
      const char* begin = text_.data() + at_;
      // Takes the longest number it can, with a point as decimal mark in any locale: 2e3 is 2000,
      // while 2e leaves the e to be read as a name, giving 2 * e. A value too large for a double
      // is a fault.
      const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value);
      if (error != std::errc() || !std::isfinite(value)) return Fault("a number");
      at_ += static_cast<std::size_t>(end - begin);
      numberJustRead_ = true;
      return std::make_unique<Number>(value);
    }
    if (Take('(')) {
      NodePtr inner = Sum();
      if (!inner) return nullptr;
      if (!Take(')')) return Fault("a closing bracket");
      return inner;
    }
    if (!std::isalpha(static_cast<unsigned char>(c))) return Fault("a number, a name or a bracket");
    std::string name;
    // Digits belong to the name, so x2 is one unknown name and not x times 2.
    while (at_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_])))
      name += std::use_facet<std::ctype<char>>(std::locale::classic()).tolower(text_[at_++]);
    return Named(name);
  }

  NodePtr Named(const std::string& name) {
    if (name == "pi") return std::make_unique<Number>(std::numbers::pi);
    if (name == "e") return std::make_unique<Number>(std::numbers::e);
    const int input = InputIndex(name);
    if (input >= 0) return std::make_unique<Input>(input);
    if (name == "vec") return Vector();
    for (const NamedFunction& f : kFunctions) {
      if (name != f.name) continue;
      if (!Take('(')) return Fault("a bracket after " + name);
      NodePtr arg = Sum();
      if (!arg) return nullptr;
      if (arg->point) return Fault("a number inside " + name);
      if (!Take(')')) return Fault("a closing bracket");
      return std::make_unique<Function>(f.fn, std::move(arg));
    }
    return Fault("a known name instead of \"" + name + "\"");
  }

  // A law of one input may call it x, t or u. With two, u or x is the first and v or y the second,
  // and t is unknown.
  int InputIndex(const std::string& name) const {
    if (inputs_ == 1) return name == "x" || name == "t" || name == "u" ? 0 : -1;
    if (name == "u" || name == "x") return 0;
    if (name == "v" || name == "y") return 1;
    return -1;
  }

  NodePtr Vector() {
    if (!Take('(')) return Fault("a bracket after vec");
    std::vector<NodePtr> parts;
    do {
      NodePtr part = Sum();
      if (!part) return nullptr;
      if (part->point) return Fault("numbers inside vec");
      parts.push_back(std::move(part));
    } while (parts.size() < 3 && Take(','));
    if (parts.size() < 2) return Fault("a comma");
    if (!Take(')')) return Fault("a closing bracket");
    return std::make_unique<VecNode>(std::move(parts));
  }

  const std::string& text_;
  int inputs_;
  std::size_t at_ = 0;
  int depth_ = 0;
  bool lastWasNumber_ = false;
  bool numberJustRead_ = false;
  std::string problem_;
};

class TreeLaw : public Law {
 public:
  explicit TreeLaw(NodePtr root) : root_(std::move(root)) {}
  bool Evaluate(const double* inputs, Pt& out) const override {
    const Value v = root_->Eval(inputs);
    // Only the finished point is tested, so a division by zero or a root of a negative number
    // shows up here: vec(1/t, t) has no point at t = 0.
    if (!v.point || !Finite(v)) return false;
    out = Pt{v.x, v.y, v.z};
    return true;
  }

 private:
  NodePtr root_;
};

}  // namespace

// Sets the result only on success. The law keeps the tree alone, so the text may go away
// afterwards.
Outcome ParseLaw(const std::string& text, int inputs, std::unique_ptr<Law>& out) {
  if (inputs != 1 && inputs != 2) return Fail(err::BadArgument, "A law takes one or two inputs.");
  LawReader reader(text, inputs);
  NodePtr root = reader.Read();
  if (!root) return Fail(err::BadArgument, reader.Problem());
  if (!root->point) return Fail(err::BadArgument, "The law gives a number, not a point: write vec(x, y, z).");
  out = std::make_unique<TreeLaw>(std::move(root));
  return {};
}

}  // namespace kern
