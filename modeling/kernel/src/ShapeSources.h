#pragma once
// The two sources the shape checks read from: the bytes of a binary shape,
// and the tokens of a text shape taken from a stream. Each reads values as
// the library's reader of that form does and refuses what that reader would
// misread: reals that are not finite, degrees beyond the library's limit,
// tokens and lines longer than its buffers.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <istream>
#include <limits>
#include <streambuf>
#include <string>
#include <string_view>

namespace kern::detail {

inline constexpr std::string_view kBinaryShapeVersion = "Open CASCADE Topology V3 (c)";
inline constexpr std::string_view kTextShapeVersion = "CASCADE Topology V2, (c) Matra-Datavision";
inline constexpr int kVersionLineMax = 99;
inline constexpr std::size_t kTokenMax = 250;  // the library reads tokens into 255 characters
inline constexpr std::size_t kTextLineMax = 200;
inline constexpr int kMaxDegree = 25;
inline constexpr int kMaxContinuity = 6;
inline constexpr double kMaxReal = 4e100;  // twice the library's infinity

inline bool Finite(double v) { return std::fabs(v) <= kMaxReal; }  // false for NaN too

// The bytes of a binary shape.
class BinarySource {
 public:
  BinarySource(const char* data, std::size_t size)
      : at_(reinterpret_cast<const unsigned char*>(data)), end_(at_ + size) {}

  std::size_t Size() const { return static_cast<std::size_t>(end_ - at_) + used_; }
  bool AtEnd() const { return at_ == end_; }
  // An upper bound of the items of at least one byte that remain.
  std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }

  bool Skip(std::size_t n) {
    if (Left() < n) return false;
    at_ += n;
    used_ += n;
    return true;
  }
  bool Byte(int& value) {
    if (Left() < 1) return false;
    value = *at_;
    return Skip(1);
  }
  bool Int(std::int64_t& value) {
    std::int32_t v;
    if (Left() < sizeof v) return false;
    std::memcpy(&v, at_, sizeof v);
    value = v;
    return Skip(sizeof v);
  }
  // Reals must be finite and within the library's own infinity: a NaN
  // trimming parameter sends the library round a loop for ever.
  bool Reals(std::size_t count) {
    if (Left() / sizeof(double) < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
      double v;
      std::memcpy(&v, at_, sizeof v);
      if (!Finite(v) || !Skip(sizeof v)) return false;
    }
    return true;
  }
  bool Type(int& value) { return Byte(value); }
  bool Flag() {
    int v = 0;
    return Byte(v);
  }
  bool Degree(int& degree) {
    std::uint16_t v;
    if (Left() < sizeof v) return false;
    std::memcpy(&v, at_, sizeof v);
    degree = v;
    return Skip(sizeof v) && degree >= 1 && degree <= kMaxDegree;
  }
  bool Continuity() {
    int v = 0;
    return Byte(v) && v <= kMaxContinuity;
  }
  // Poles of count, poleSize reals each: the count is checked against the
  // bytes left before anything is read.
  bool Poles(std::int64_t count, std::size_t poleSize) {
    return count >= 2 && static_cast<std::size_t>(count) <= Left() / (poleSize * sizeof(double)) &&
           Reals(count * poleSize);
  }
  static bool Space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  void SkipSpace() {
    while (at_ < end_ && Space(*at_)) Skip(1);
  }
  bool VersionLine() {
    // Lines up to the version line are passed over, as the library does.
    while (at_ < end_) {
      const unsigned char* start = at_;
      while (at_ < end_ && *at_ != '\n') Skip(1);
      if (at_ == end_ || at_ - start > kVersionLineMax) return false;
      std::string_view line(reinterpret_cast<const char*>(start), static_cast<std::size_t>(at_ - start));
      Skip(1);
      while (line.size() > 1 && line.back() == '\r') line.remove_suffix(1);
      if (line == kBinaryShapeVersion) return true;
      if (line.find("CASCADE Topology V") != std::string_view::npos) return false;
    }
    return false;
  }
  // A table's word, its decimal count and the one character after it.
  bool Header(std::string_view word, std::int64_t& count) {
    SkipSpace();
    const unsigned char* start = at_;
    while (at_ < end_ && !Space(*at_)) Skip(1);
    if (std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(at_ - start)) != word)
      return false;
    SkipSpace();
    if (at_ < end_ && *at_ == '+') Skip(1);
    const unsigned char* digits = at_;
    count = 0;
    while (at_ < end_ && *at_ >= '0' && *at_ <= '9') {
      count = count * 10 + (*at_ - '0');
      Skip(1);
      if (count > std::numeric_limits<std::int32_t>::max()) return false;
    }
    return at_ > digits && Skip(1) && static_cast<std::size_t>(count) <= Left();
  }

 private:
  const unsigned char* at_;
  const unsigned char* end_;
  std::size_t used_ = 0;
};

// The tokens of a text shape, read from a stream and kept, so that the
// library reads exactly what was checked and the stream stands after it.
class TextSource {
 public:
  TextSource(std::istream& in, std::string& kept) : in_(in), buf_(in.good() ? in.rdbuf() : nullptr), kept_(kept) {}

  std::size_t Size() const { return kept_.size(); }
  // Text counts are checked as the items are read.
  std::size_t Left() const { return std::numeric_limits<std::size_t>::max(); }

  // An integer as the stream reads one: blanks skipped, a sign and digits,
  // up to the first other character, which stays (as in "3CN": 3, then CN).
  bool Int(std::int64_t& value) {
    int c = Peek();
    while (c != EOF && Space(c)) c = Take();
    const std::size_t start = kept_.size();
    if (c == '+' || c == '-') c = Take();
    const std::size_t digits = kept_.size();
    while (c >= '0' && c <= '9') {
      if (kept_.size() - start > 11) return false;
      c = Take();
    }
    if (kept_.size() == digits) return false;
    const char* first = kept_.data() + start + (kept_[start] == '+' ? 1 : 0);
    std::int32_t v = 0;
    const auto [end, error] = std::from_chars(first, kept_.data() + kept_.size(), v);
    if (error != std::errc()) return false;
    value = v;
    return true;
  }
  bool Reals(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      std::string_view token;
      double v = 0;
      if (!Token(token)) return false;
      const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), v);
      if (error != std::errc() || end != token.data() + token.size() || !Finite(v)) return false;
    }
    return true;
  }
  bool Type(int& value) {
    std::int64_t v = 0;
    if (!Int(v) || v < 0 || v > 255) return false;
    value = static_cast<int>(v);
    return true;
  }
  // A flag read as a bool: the digit 0 or 1.
  bool Flag() {
    std::string_view token;
    return Token(token) && (token == "0" || token == "1");
  }
  bool Degree(int& degree) {
    std::int64_t v = 0;
    if (!Int(v) || v < 1 || v > kMaxDegree) return false;
    degree = static_cast<int>(v);
    return true;
  }
  bool Continuity() {
    std::string_view token;
    if (!Token(token)) return false;
    for (std::string_view name : {"C0", "C1", "C2", "C3", "CN", "G1", "G2"})
      if (token == name) return true;
    return false;
  }
  bool Poles(std::int64_t count, std::size_t poleSize) { return count >= 2 && Reals(count * poleSize); }
  bool VersionLine() {
    std::string_view line;
    for (int lines = 0; lines < 4; ++lines) {
      if (!Line(line, kVersionLineMax)) return false;
      while (line.size() > 1 && line.back() == '\r') line.remove_suffix(1);
      if (line == kTextShapeVersion) return true;
      if (line.find("CASCADE Topology V") != std::string_view::npos) return false;
    }
    return false;
  }
  bool Header(std::string_view word, std::int64_t& count) {
    std::string_view token;
    return Token(token) && token == word && Int(count) && count >= 0;
  }
  bool Token(std::string_view& token) {
    int c = Peek();
    while (c != EOF && Space(c)) c = Take();
    const std::size_t start = kept_.size();
    while (c != EOF && !Space(c)) {
      if (kept_.size() - start >= kTokenMax) return false;
      c = Take();
    }
    token = std::string_view(kept_).substr(start);
    return !token.empty();
  }
  // The rest of the line (its end consumed), as the library's getline.
  bool Line(std::string_view& line, std::size_t max = kTextLineMax) {
    const std::size_t start = kept_.size();
    for (int c = Peek(); c != '\n'; c = Peek()) {
      if (c == EOF || kept_.size() - start >= max) return false;
      Take();
    }
    Take();
    line = std::string_view(kept_).substr(start, kept_.size() - start - 1);
    return true;
  }

 private:
  static bool Space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  // The character ahead, read from the stream's buffer: a stream's own peek
  // and get build a sentry for every character, which cost more than the
  // check itself. The end of the data sets the stream's end flag as they do.
  int Peek() {
    if (buf_ == nullptr) return EOF;
    const int c = buf_->sgetc();
    if (c == EOF) End();
    return c;
  }
  // Keeps the character ahead and answers the one after it.
  int Take() {
    if (buf_ == nullptr) return EOF;
    kept_ += static_cast<char>(buf_->sbumpc());
    return Peek();
  }
  void End() {
    buf_ = nullptr;
    in_.setstate(std::ios::eofbit);
  }
  std::istream& in_;
  std::streambuf* buf_;
  std::string& kept_;
};

}  // namespace kern::detail
