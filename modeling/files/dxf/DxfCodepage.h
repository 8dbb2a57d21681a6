#pragma once
// Texts of DXF files to UTF-8: files before R2007 hold 8-bit text in the
// code page that $DWGCODEPAGE names ("ANSI_1252", ...); later files hold
// UTF-8. Both may hold \U+XXXX escapes.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

bool DxfCodePageKnown(std::string_view name);
// Whether the text has bytes above 127 or an escape.
bool DxfTextNeedsConversion(std::string_view text);
// utf8: the file's texts are UTF-8 already (malformed bytes become U+FFFD);
// otherwise bytes above 127 are read in the code page (Latin-1 when the
// page is unknown).
std::string DxfTextToUtf8(std::string_view text, std::string_view codePage, bool utf8);
// Appends the UTF-8 form of a character.
void DxfAppendUtf8(std::string& out, std::uint32_t c);

// Writing 8-bit text: the byte of each character in one of the pages above.
class DxfCodePageEncoder {
 public:
  // An unknown name stands for ANSI_1252.
  explicit DxfCodePageEncoder(std::string_view codePage);
  const std::string& name() const { return name_; }
  // The page's byte of a character above 127; 0 when the page has none.
  unsigned char byteOf(std::uint32_t c) const;

 private:
  std::string name_;
  // The page's characters above 127 by code, with their bytes.
  std::vector<std::pair<std::uint32_t, unsigned char>> bytes_;
};

// The page an 8-bit file should declare for these characters (each above
// 127): the first of ANSI_1252, ANSI_1251, ANSI_1250, ANSI_1253 ... that
// holds them all, else the one that holds the most.
std::string DxfCodePageHolding(const std::vector<std::uint32_t>& characters);
