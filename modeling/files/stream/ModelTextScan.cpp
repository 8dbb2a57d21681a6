#include "files/stream/ModelTextScan.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <string>
#include <type_traits>

#include "base/CLocaleNumbers.h"
#include "files/stream/ModelStreamBytes.h"

namespace {

// The characters a source holds ahead, for a number read in one piece, and
// whether the input ends after them.
struct Ahead {
  const char* begin;
  const char* end;
  bool endsInput;
};

// One character at a time, with the one character of push-back scanf uses.
struct FileSource {
  ModelStream* stream;
  int Get() { return ModelTakeByte(stream); }
  void Unget(int c) { ModelUntakeByte(stream, c); }
  Ahead Look() const {
    const ModelBufferedBytes buffered = ModelBuffered(stream);
    return {buffered.data, buffered.data + buffered.size, false};
  }
  void Take(const char* upTo) { ModelTakeBuffered(stream, static_cast<std::size_t>(upTo - ModelBuffered(stream).data)); }
};

struct TextSource {
  const char* at;
  int Get() { return *at ? static_cast<unsigned char>(*at++) : EOF; }
  void Unget(int c) {
    if (c != EOF) --at;
  }
  Ahead Look() const { return {at, at + std::strlen(at), true}; }
  void Take(const char* upTo) { at = upTo; }
};

// The characters taken for one number; rarely longer than the inline room.
class Token {
 public:
  void Add(int c) {
    if (size_ < kInline) {
      inline_[size_++] = static_cast<char>(c);
      return;
    }
    if (spill_.empty()) spill_.assign(inline_, kInline);
    spill_ += static_cast<char>(c);
    ++size_;
  }
  int Size() const { return size_; }
  char Last() const { return spill_.empty() ? inline_[size_ - 1] : spill_.back(); }
  const char* Text() {
    if (!spill_.empty()) return spill_.c_str();
    inline_[size_] = '\0';
    return inline_;
  }

 private:
  static constexpr int kInline = 79;
  char inline_[kInline + 1];
  int size_ = 0;
  std::string spill_;
};

bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int Lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// The first character after any white space; EOF when there is none.
template <typename Source>
int SkipSpace(Source& source) {
  int c = source.Get();
  while (IsSpace(c)) c = source.Get();
  return c;
}

// Sign and digits; base 16 also takes a "0x" prefix, which is left out of
// the token just as scanf leaves it out.
template <typename Source>
TextScan ScanInteger(Source& source, int base, Token& token) {
  int c = SkipSpace(source);
  if (c == EOF) return TextScan::kEnd;
  if (c == '-' || c == '+') {
    token.Add(c);
    c = source.Get();
  }
  if (base == 16 && c == '0') {
    token.Add(c);
    c = source.Get();
    if (Lower(c) == 'x') c = source.Get();
  }
  while (c != EOF && (base == 16 ? IsHexDigit(c) : IsDigit(c))) {
    token.Add(c);
    c = source.Get();
  }
  source.Unget(c);
  if (token.Size() == 0 || (token.Size() == 1 && (token.Last() == '-' || token.Last() == '+')))
    return TextScan::kNoValue;
  return TextScan::kValue;
}

// Takes the characters of word after its first (already taken); false, with
// the mismatching character consumed, when they differ.
template <typename Source>
bool TakeWord(Source& source, const char* word, Token& token) {
  for (const char* w = word; *w; ++w) {
    const int c = source.Get();
    if (c == EOF || Lower(c) != *w) return false;
    token.Add(c);
  }
  return true;
}

template <typename Source>
TextScan ScanReal(Source& source, Token& token) {
  int c = SkipSpace(source);
  if (c == EOF) return TextScan::kEnd;
  if (c == '-' || c == '+') {
    token.Add(c);
    c = source.Get();
    if (c == EOF) return TextScan::kNoValue;
  }
  if (Lower(c) == 'n') {
    token.Add(c);
    return TakeWord(source, "an", token) ? TextScan::kValue : TextScan::kNoValue;
  }
  if (Lower(c) == 'i') {
    token.Add(c);
    if (!TakeWord(source, "nf", token)) return TextScan::kNoValue;
    const int next = source.Get();
    if (Lower(next) != 'i') {
      source.Unget(next);
      return TextScan::kValue;
    }
    token.Add(next);
    return TakeWord(source, "nity", token) ? TextScan::kValue : TextScan::kNoValue;
  }
  const int sign = token.Size();
  bool hex = false, gotDigit = false, gotDot = false, gotExponent = false;
  int exponentChar = 'e';
  if (c == '0') {
    token.Add(c);
    c = source.Get();
    if (Lower(c) == 'x') {
      token.Add(c);
      hex = true;
      exponentChar = 'p';
      c = source.Get();
    } else {
      gotDigit = true;
    }
  }
  for (; c != EOF; c = source.Get()) {
    if (IsDigit(c) || (hex && !gotExponent && IsHexDigit(c))) {
      token.Add(c);
      gotDigit = true;
    } else if (gotExponent && token.Last() == exponentChar && (c == '-' || c == '+')) {
      token.Add(c);
    } else if (gotDigit && !gotExponent && Lower(c) == exponentChar) {
      token.Add(exponentChar);
      gotExponent = gotDot = true;
    } else if (!gotDot && c == '.') {
      token.Add(c);
      gotDot = true;
    } else {
      source.Unget(c);
      break;
    }
  }
  if (token.Size() == 0 || (hex && token.Size() == sign + 2)) return TextScan::kNoValue;
  return TextScan::kValue;
}

// The conversions of strtol and strtoul; short runs of digits, which cannot
// overflow, are added up here.
long ToLong(Token& token) {
  constexpr int kSafeDigits = 18;
  const char* text = token.Text();
  const bool negative = *text == '-';
  const char* digits = text + (*text == '-' || *text == '+' ? 1 : 0);
  if (token.Size() - (digits - text) > kSafeDigits) return CStrToL(text, nullptr, 10);
  long value = 0;
  for (const char* d = digits; *d; ++d) value = value * 10 + (*d - '0');
  return negative ? -value : value;
}

unsigned long ToUnsignedHex(Token& token) {
  constexpr int kSafeDigits = 15;
  const char* text = token.Text();
  const bool negative = *text == '-';
  const char* digits = text + (*text == '-' || *text == '+' ? 1 : 0);
  if (token.Size() - (digits - text) > kSafeDigits) return CStrToUL(text, nullptr, 16);
  unsigned long value = 0;
  for (const char* d = digits; *d; ++d) {
    const int c = Lower(*d);
    value = value * 16 + static_cast<unsigned long>(IsDigit(c) ? c - '0' : c - 'a' + 10);
  }
  return negative ? 0 - value : value;
}

// Both strtod and from_chars round correctly, so where from_chars takes the
// whole run it gives the same bits; anything else (a leading '+', infinity,
// NaN, hexadecimal, values out of range, a run cut short) goes to strtod.
template <typename T>
bool FromChars(const char* text, int size, T* value) {
  if (*text == '+') return false;
  for (int i = 0; i < size; ++i) {
    const char c = text[i];
    if (!IsDigit(c) && c != '.' && c != '-' && c != '+' && c != 'e') return false;
  }
  T converted{};
  const auto [end, error] = std::from_chars(text, text + size, converted);
  if (error != std::errc{} || end != text + size) return false;
  *value = converted;
  return true;
}

// A plain number (digits, a point, an exponent, a leading minus) that
// from_chars takes whole, up to white space or the end of the input: the run
// scanf would take, converted as strtol or strtod converts it. It is taken
// from the source; anything else is left for the character-wise scan.
template <typename T, typename Source, typename... Base>
bool QuickNumber(Source& source, T* value, Base... base) {
  const Ahead ahead = source.Look();
  const char* from = ahead.begin;
  while (from < ahead.end && IsSpace(static_cast<unsigned char>(*from))) ++from;
  if (from == ahead.end) return false;
  const char* digits = from + (*from == '-' ? 1 : 0);
  if (digits == ahead.end) return false;
  const auto first = static_cast<unsigned char>(*digits);
  if constexpr (sizeof...(Base) == 0) {
    if (!IsDigit(first) && first != '.') return false;
  } else {
    if (!IsHexDigit(first) || (*from == '-' && !std::is_signed_v<T>)) return false;
  }
  T converted{};
  const auto [stop, error] = std::from_chars(from, ahead.end, converted, base...);
  if (error != std::errc{}) return false;
  if (stop == ahead.end ? !ahead.endsInput : !IsSpace(static_cast<unsigned char>(*stop))) return false;
  source.Take(stop);
  *value = converted;
  return true;
}

template <typename Source>
TextScan Long(Source source, long* value) {
  if (QuickNumber(source, value, 10)) return TextScan::kValue;
  Token token;
  TextScan result = ScanInteger(source, 10, token);
  if (result == TextScan::kValue) *value = ToLong(token);
  return result;
}

template <typename Source>
TextScan Hex(Source source, unsigned long* value) {
  if (QuickNumber(source, value, 16)) return TextScan::kValue;
  Token token;
  TextScan result = ScanInteger(source, 16, token);
  if (result == TextScan::kValue) *value = ToUnsignedHex(token);
  return result;
}

template <typename T, typename Source, typename Convert>
TextScan Real(Source source, T* value, Convert convert) {
  if (QuickNumber(source, value)) return TextScan::kValue;
  Token token;
  TextScan result = ScanReal(source, token);
  if (result != TextScan::kValue) return result;
  const char* text = token.Text();
  if (FromChars(text, token.Size(), value)) return result;
  char* end = nullptr;
  const T converted = convert(text, &end);
  if (end == text) return TextScan::kNoValue;
  *value = converted;
  return result;
}

}  // namespace

TextScan ModelScanLong(ModelStream* stream, long* value) { return Long(FileSource{stream}, value); }
TextScan ModelScanHex(ModelStream* stream, unsigned long* value) { return Hex(FileSource{stream}, value); }
TextScan ModelScanFloat(ModelStream* stream, float* value) {
  return Real(FileSource{stream}, value, [](const char* t, char** e) { return CStrToF(t, e); });
}
TextScan ModelScanDouble(ModelStream* stream, double* value) {
  return Real(FileSource{stream}, value, [](const char* t, char** e) { return CStrToD(t, e); });
}

TextScan ModelScanLong(const char* text, long* value) { return Long(TextSource{text}, value); }
TextScan ModelScanHex(const char* text, unsigned long* value) { return Hex(TextSource{text}, value); }
TextScan ModelScanFloat(const char* text, float* value) {
  return Real(TextSource{text}, value, [](const char* t, char** e) { return CStrToF(t, e); });
}
TextScan ModelScanDouble(const char* text, double* value) {
  return Real(TextSource{text}, value, [](const char* t, char** e) { return CStrToD(t, e); });
}
