/*
 * Walks a format string and moves one field, or a repeated run of them, per letter between the
 * caller's variables and the stream. ExchangeFields only wraps the arguments; ExchangeFieldsV does
 * the work and asks stream.Reading() for the direction, so a single format serves both loading and
 * saving. It hands the argument cursor on by pointer, which lets registered handlers take their
 * own arguments and leave it at the next one. The handler table is shared by all streams of the
 * process.
 */
#include "files/tarvexread/ExchangeFields.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/OldFormatStream.h"
#include "files/tarvexread/PackedFields.h"
#include "math/pt3d.h"

namespace tarvex {
namespace {

struct LetterEntry {
  char letter;
  FieldHandler handler;
};

// Built on first use, so registration does not depend on the order in which static objects are
// initialised.
std::vector<LetterEntry>& Letters() {
  static std::vector<LetterEntry> letters;
  return letters;
}

FieldHandler FindHandler(char letter) {
  for (const LetterEntry& e : Letters())
    if (e.letter == letter) return e.handler;
  return nullptr;
}

// Windows-1252 bytes as stored, escapes as pairs; answers the bytes written.
int WriteStoredText(OldFormatStream& stream, const std::string& bytes) {
  int written = 0;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // A nonzero code means that the byte can't be stored as it is. It then takes two bytes in the
    // file, which the lengths written beforehand must already include.
    if (const int code = EscapeCode(b)) {
      PutByte(stream, 0xFF);
      PutByte(stream, static_cast<unsigned char>(code));
      written += 2;
    } else {
      PutByte(stream, b);
      ++written;
    }
  }
  return written;
}

// The longest run of whole UTF-8 characters of at most limit bytes.
std::size_t WholeCharacters(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // text[cut] is the first byte left out. If it continues a character, the cut moves back to that
  // character's start: a limit of 4 on "abc" plus a two-byte letter keeps 3 bytes.
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// The stored count is in file bytes, so an escape pair uses up two of it. On return *length
// changes from the buffer's size to the length of the text.
int ReadCounted(OldFormatStream& stream, std::uint16_t* length, char* buffer) {
  const std::int32_t stored = ReadPackedInt(stream);
  // One byte of the buffer is kept for the terminator. A null pointer or a size of 0 gives no
  // room, and the text is then read and dropped.
  const std::size_t room = length && buffer && *length ? *length - 1u : 0;
  std::string bytes;
  for (std::int32_t i = 0; i < stored && !stream.endOfData; ++i) {
    auto b = static_cast<unsigned char>(ReadByte(stream));
    if (b == 0xFF && !stream.endOfData) {
      b = DecodeEscape(ReadByte(stream));
      ++i;
    }
    if (stream.endOfData) break;
    // Bytes beyond the room are still taken from the stream, otherwise the next field would start
    // in the middle of this text.
    if (bytes.size() < room) bytes += static_cast<char>(b);
  }
  if (!length || !buffer) return 0;
  const std::string text = Cp1252ToUtf8(bytes);
  // The conversion can lengthen the text, so the limit is applied again. With room for 4, four
  // accented letters of one byte each become 8 bytes of UTF-8, and two letters are kept.
  const std::size_t kept = WholeCharacters(text, room);
  if (*length) {
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = '\0';
  }
  *length = static_cast<std::uint16_t>(kept);
  return 0;
}

// Here *length is the length of the text, not the size of the buffer. A null length or buffer is
// written as an empty text.
int WriteCounted(OldFormatStream& stream, const std::uint16_t* length, const char* buffer) {
  const std::size_t n = length && buffer ? *length : 0;
  const std::string bytes = Utf8ToCp1252(std::string_view(buffer ? buffer : "", n));
  // The count must cover both bytes of each escape: five characters with one escape among them are
  // announced as 6.
  int written = WritePackedInt(static_cast<std::int32_t>(bytes.size() + CountEscapes(bytes)), stream);
  return written + WriteStoredText(stream, bytes);
}

constexpr std::int32_t kLongestString = 16777216;

// The stored number is the length plus one, which keeps an absent string (0) apart from an empty
// one (1). A number out of range is taken as absent, and no text bytes are read for it.
int ReadAllocated(OldFormatStream& stream, std::optional<std::string>* target) {
  std::int32_t n = ReadPackedInt(stream);
  if (n < 0 || n > kLongestString) n = 0;
  if (target) target->reset();
  if (n == 0) return 0;
  const std::int64_t stored = n - 1;
  std::string bytes;
  // Never more room than the file has bytes.
  bytes.reserve(static_cast<std::size_t>(std::min<std::int64_t>(stored, BytesLeft(stream))));
  for (std::int64_t k = 0; k < stored && !stream.endOfData; ++k) {
    auto b = static_cast<unsigned char>(ReadByte(stream));
    // A 0xFF in the last stored place has no partner within the text and is kept as an ordinary
    // byte.
    if (b == 0xFF && k + 1 < stored) {
      b = DecodeEscape(ReadByte(stream));
      ++k;
    }
    if (!stream.endOfData) bytes += static_cast<char>(b);
  }
  // The text ends at its first zero byte, though the bytes after it have been read.
  if (const std::size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  if (target) *target = Cp1252ToUtf8(bytes);
  return 0;
}

int WriteAllocated(OldFormatStream& stream, const std::optional<std::string>* source) {
  if (!source || !source->has_value()) return WritePackedInt(0, stream);
  const std::string bytes = Utf8ToCp1252(**source);
  // The extra one marks the string as present; "abc" without escapes is announced as 4.
  const int written = WritePackedInt(static_cast<std::int32_t>(bytes.size() + CountEscapes(bytes) + 1), stream);
  return written + WriteStoredText(stream, bytes);
}

// With a null pointer the values are still read and dropped, or written as zeros, so the layout of
// the file does not depend on what the caller wants to keep. Narrower types take the low bits of
// the packed value.
template <typename T>
int ExchangeIntegers(OldFormatStream& stream, T* values, int repeat) {
  int written = 0;
  for (int k = 0; k < repeat; ++k) {
    if (stream.Reading()) {
      const std::int32_t v = ReadPackedInt(stream);
      if (values) values[k] = static_cast<T>(v);
    } else {
      written += WritePackedInt(values ? static_cast<std::int32_t>(values[k]) : 0, stream);
    }
  }
  return written;
}

// Floats pass through a double, so they have the same stored form as doubles. Null is handled as
// for the integers.
template <typename T>
int ExchangeReals(OldFormatStream& stream, T* values, int repeat) {
  int written = 0;
  for (int k = 0; k < repeat; ++k) {
    if (stream.Reading()) {
      double v = 0;
      ReadPackedReal(stream, v);
      if (values) values[k] = static_cast<T>(v);
    } else {
      written += WritePackedReal(values ? static_cast<double>(values[k]) : 0.0, stream);
    }
  }
  return written;
}

}  // namespace

int ExchangeFieldsV(OldFormatStream& stream, const char* format, std::va_list* args) {
  int result = 0;
  int repeat = 1;
  for (const char* p = format; p && *p; ++p) {
    const char letter = *p;
    // The C locale's white space, whatever the locale of the process.
    if (letter == ' ' || (letter >= '\t' && letter <= '\r')) continue;
    if (letter == '*' || letter == 'A') {
      repeat = va_arg(*args, int);
      if (repeat < 0) repeat = 0;
      continue;
    }
    if (letter >= '0' && letter <= '9') {
      repeat = 0;
      while (*p >= '0' && *p <= '9' && repeat < 100000) repeat = repeat * 10 + (*p++ - '0');
      // The loop has stopped behind the last digit it took, and the step of the for loop would
      // skip the character there.
      --p;
      continue;
    }
    const bool reading = stream.Reading();
    switch (letter) {
      case 'b': result += ExchangeIntegers(stream, va_arg(*args, std::int8_t*), repeat); break;
      case 's': result += ExchangeIntegers(stream, va_arg(*args, std::int16_t*), repeat); break;
      case 'i':
      case 'l': result += ExchangeIntegers(stream, va_arg(*args, std::int32_t*), repeat); break;
      case 'c': {
        auto* bytes = va_arg(*args, char*);
        for (int k = 0; k < repeat; ++k) {
          if (reading) {
            const int b = ReadByte(stream);
            if (bytes) bytes[k] = static_cast<char>(b);
          } else {
            PutByte(stream, bytes ? static_cast<unsigned char>(bytes[k]) : 0);
            ++result;
          }
        }
        break;
      }
      case 'f': result += ExchangeReals(stream, va_arg(*args, float*), repeat); break;
      case 'd':
      case 'R':
      case 'x':
      case 'E': result += ExchangeReals(stream, va_arg(*args, double*), repeat); break;
      case 'D': {
        auto* values = va_arg(*args, double*);
        // The pointer has been taken from the arguments by now, so the letters that follow still
        // find theirs when writing, although nothing is written here.
        if (!reading) break;
        for (int k = 0; k < repeat; ++k) {
          // The older form's eight bytes come as one packed real.
          double v = 0;
          ReadPackedReal(stream, v);
          if (values) values[k] = RebaseOldExtended(v);
        }
        break;
      }
      case 'V': {
        auto** points = va_arg(*args, Pt3D**);
        for (int k = 0; k < repeat; ++k) {
          // A null point still takes up its three reals in the file in both directions.
          Pt3D* point = points ? points[k] : nullptr;
          if (reading) {
            double xyz[3] = {};
            for (double& v : xyz) ReadPackedReal(stream, v);
            if (point) point->Set(xyz[0], xyz[1], xyz[2]);
          } else {
            result += WritePackedReal(point ? point->x : 0.0, stream);
            result += WritePackedReal(point ? point->y : 0.0, stream);
            result += WritePackedReal(point ? point->z : 0.0, stream);
          }
        }
        break;
      }
      case '.': {
        const int mask = va_arg(*args, int);
        // The width letter is part of this field and is consumed here. The test of p[1] keeps p
        // from stepping over the end of the format.
        const char width = p[1] ? *++p : '\0';
        void* target = va_arg(*args, void*);
        const auto m = static_cast<std::uint32_t>(mask);
        std::uint32_t value = 0;
        if (target) {
          if (width == 'i' || width == 'l')
            value = *static_cast<std::uint32_t*>(target);
          else if (width == 's')
            value = *static_cast<std::uint16_t*>(target);
          else
            value = *static_cast<std::uint8_t*>(target);
        }
        if (reading) {
          const bool on = ReadPackedInt(stream) != 0;
          // Only the masked bits change. With a target of 5 and a mask of 4, a stored 0 leaves 1
          // and a stored 1 leaves 5.
          value = on ? (value | m) : (value & ~m);
          if (target) {
            if (width == 'i' || width == 'l')
              *static_cast<std::uint32_t*>(target) = value;
            else if (width == 's')
              *static_cast<std::uint16_t*>(target) = static_cast<std::uint16_t>(value);
            else
              *static_cast<std::uint8_t*>(target) = static_cast<std::uint8_t>(value);
          }
        } else {
          result += WritePackedInt((value & m) ? 1 : 0, stream);
        }
        break;
      }
      case 'C': {
        auto* length = va_arg(*args, std::uint16_t*);
        auto* buffer = va_arg(*args, char*);
        result += reading ? ReadCounted(stream, length, buffer) : WriteCounted(stream, length, buffer);
        break;
      }
      case 'S': {
        auto* text = va_arg(*args, std::optional<std::string>*);
        result += reading ? ReadAllocated(stream, text) : WriteAllocated(stream, text);
        break;
      }
      case 'L': {
        auto* layer = va_arg(*args, std::uint8_t*);
        if (reading) {
          const std::int32_t v = ReadPackedInt(stream);
          if (layer) *layer = static_cast<std::uint8_t>(v);
        } else {
          result += WritePackedInt(layer ? *layer : 0, stream);
        }
        break;
      }
      default:
        // Without a handler no argument is taken, so a caller must not pass one for such a letter,
        // or the later fields would get the wrong pointers.
        if (const FieldHandler handler = FindHandler(letter)) result += handler(stream, repeat, args);
        break;
    }
    // Blanks and counts continue before this point, so "3 d" moves three doubles and the letter
    // after it is back to one.
    repeat = 1;
  }
  // Failure is looked at once, after the whole format. Variables may have been changed by then, so
  // their contents mean nothing after -1.
  if ((stream.file && std::ferror(stream.file)) || (stream.Reading() && stream.endOfData)) return -1;
  return result;
}

int ExchangeFields(OldFormatStream& stream, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int result = ExchangeFieldsV(stream, format, &args);
  va_end(args);
  return result;
}

// There is one entry per letter, and a second registration replaces the handler. The letters,
// digits and blanks that ExchangeFieldsV treats itself are matched first, so a handler for one of
// them is not reached.
void RegisterFieldLetter(char letter, FieldHandler handler) {
  std::vector<LetterEntry>& letters = Letters();
  for (LetterEntry& e : letters)
    if (e.letter == letter) {
      e.handler = handler;
      return;
    }
  if (letters.size() == letters.capacity()) letters.reserve(letters.size() + 8);
  letters.push_back({letter, handler});
}

bool IsFieldLetterRegistered(char letter) { return FindHandler(letter) != nullptr; }

void ClearFieldLetters() {
  // Swapping with an empty vector also gives back the storage, which clear() would keep.
  std::vector<LetterEntry>().swap(Letters());
}

}  // namespace tarvex
