#pragma once
// The packed forms of the older format: integers in 1 to 5 bytes, reals in
// 1 to 9 bytes, the older extended reals, the escape pairs of its strings
// and the conversion of its Windows-1252 texts to and from UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex {

struct OldFormatStream;

// Reading: past the end of the file the next byte is 0xFF and the stream's
// end-of-data mark is set; a packed integer is then -1.
int ReadByte(OldFormatStream& stream);
std::int32_t ReadPackedInt(OldFormatStream& stream);
// Fills the double's 8 bytes; answers the bytes consumed.
int ReadPackedReal(OldFormatStream& stream, double& value);
// The older extended form (8 bytes read as a packed real, then re-based
// from a 15-bit exponent to the double's 11 bits, keeping the sign).
double RebaseOldExtended(double packed);

// The encodings alone, for writers and tests; each answers its length.
int EncodePackedInt(std::int32_t value, unsigned char out[5]);
int EncodePackedReal(double value, unsigned char out[9]);
// Decodes from a byte run; false when the run ends inside the value.
bool DecodePackedInt(const unsigned char* bytes, std::size_t size, std::int32_t& value, std::size_t& used);
bool DecodePackedReal(const unsigned char* bytes, std::size_t size, double& value, std::size_t& used);

int WritePackedInt(std::int32_t value, OldFormatStream& stream);
int WritePackedReal(double value, OldFormatStream& stream);

// The escape code 1 to 5 of a Windows-1252 byte, else 0.
int EscapeCode(unsigned char byte);
std::size_t CountEscapes(std::string_view bytes);
unsigned char DecodeEscape(int code);

// Windows-1252 bytes to UTF-8, and back (a character the code page lacks
// becomes '?'; malformed UTF-8 bytes too).
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view text);

}  // namespace tarvex
