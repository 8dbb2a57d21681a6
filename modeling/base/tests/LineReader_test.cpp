#include "base/LineReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "testing/test_env.h"

namespace {

using Reader = int16_t (*)(std::FILE*, char*, int32_t);

std::vector<std::string> ReadAll(const std::string& bytes, Reader reader, int32_t size) {
  const std::string path = zoltest::MakeTempFolder("lines") + "f.txt";
  zoltest::WriteFile(path, bytes);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  std::vector<std::string> lines;
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '#');
  while (reader(file.get(), buffer.data(), size)) lines.emplace_back(buffer.data());
  EXPECT_EQ(buffer[static_cast<std::size_t>(size)], '#');  // never beyond size
  return lines;
}

std::string Utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

using Lines = std::vector<std::string>;

TEST(ReadLine, LineEndsAndLongLines) {
  struct Case {
    std::string bytes;
    int32_t size;
    Lines lines;
  } cases[] = {
      {"a\rb", 16, {"a", "b"}},
      {"", 16, {}},
      {"one\r\ntwo\n\nthree\n", 16, {"one", "two", "", "three"}},
      {"abcdefghij\nk", 4, {"abc", "def", "ghi", "j", "k"}},
      {"abcdef\r\nx", 4, {"abc", "def", "x"}},
      {"ab\ncd", 1, {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes, &ReadLine, c.size), c.lines) << c.bytes;
}

TEST(ReadLineUtf16, ConvertsToUtf8AndSplitsWholeCharacters) {
  struct Case {
    std::u16string text;
    int32_t size;
    Lines lines;
  } cases[] = {
      {u"ab\r\ncd", 16, {"ab", "cd"}},
      {u"a\rb\n", 16, {"a\rb"}},
      {u"\u00B0C\n\U0001F600", 16, {"\xC2\xB0" "C", "\xF0\x9F\x98\x80"}},
      {u"abcdefg", 4, {"abc", "def", "g"}},
      {u"a\u00E9\u00E9", 4, {"a\xC3\xA9", "\xC3\xA9"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(Utf16(c.text), &ReadLineUtf16, c.size), c.lines);
}

}  // namespace
