#pragma once
// Reads back a written PDF through its own cross-reference table: every
// offset must name the start of its object, every stream length the bytes
// between "stream" and "endstream", and startxref the table itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zoltest {

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Whether a command-line tool is installed.
inline bool HaveTool(const char* name) {
  const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class PdfReader {
 public:
  explicit PdfReader(const std::string& path) : bytes(ReadBytes(path)) { Parse(); }

  // The object's text from "N 0 obj" to its "endobj"; empty when it is not
  // in the table.
  std::string Object(int number) const {
    const auto found = offsets.find(number);
    if (found == offsets.end()) return {};
    const std::size_t end = bytes.find("endobj", found->second);
    return bytes.substr(found->second, end == std::string::npos ? std::string::npos : end + 6 - found->second);
  }
  // The raw bytes of an object's stream, as long as its length object says.
  std::string Stream(int number) const {
    const auto found = offsets.find(number);
    if (found == offsets.end()) return {};
    const std::string text = Object(number);
    const std::size_t key = text.find("/Length ");
    const std::size_t stream = text.find("stream\n");
    if (key == std::string::npos || stream == std::string::npos) return {};
    const long long length = ValueOf(std::atoi(text.c_str() + key + 8));
    if (length < 0) return {};
    return bytes.substr(found->second + stream + 7, static_cast<std::size_t>(length));
  }
  // The single number a length object holds; -1 when none.
  long long ValueOf(int number) const {
    std::istringstream in(Object(number));
    int n = 0, zero = 0;
    std::string obj;
    long long value = -1;
    in >> n >> zero >> obj >> value;
    return value;
  }
  // The integer after a key in an object's text; -1 when missing.
  int IntAfter(int number, const std::string& key) const {
    const std::string text = Object(number);
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
  }
  int Count() const { return static_cast<int>(offsets.size()); }
  std::string Trailer() const {
    const std::size_t at = bytes.rfind("trailer");
    return at == std::string::npos ? std::string() : bytes.substr(at);
  }

  std::string bytes;
  std::map<int, std::size_t> offsets;
  int size = 0;
  std::size_t firstOffset = 0;

 private:
  void Parse() {
    ASSERT_EQ(bytes.compare(0, 9, "%PDF-1.4\n"), 0);
    ASSERT_GE(bytes.size(), 5u);
    ASSERT_EQ(bytes.substr(bytes.size() - 5), "%%EOF");
    const std::size_t start = bytes.rfind("startxref\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t xref = static_cast<std::size_t>(std::atoll(bytes.c_str() + start + 10));
    ASSERT_EQ(bytes.compare(xref, 5, "xref\n"), 0) << "startxref names the table";
    std::istringstream table(bytes.substr(xref + 5));
    int first = -1;
    table >> first >> size;
    ASSERT_EQ(first, 0);
    std::string offset, generation, kind;
    table >> offset >> generation >> kind;
    ASSERT_EQ(kind, "f");
    for (int n = 1; n < size; ++n) {
      table >> offset >> generation >> kind;
      ASSERT_EQ(offset.size(), 10u);
      ASSERT_EQ(kind, "n");
      const std::size_t at = static_cast<std::size_t>(std::atoll(offset.c_str()));
      if (n == 1) firstOffset = at;
      const std::string head = std::to_string(n) + " 0 obj";
      ASSERT_EQ(bytes.compare(at, head.size(), head), 0) << "object " << n << " at " << at;
      offsets[n] = at;
    }
    // Stream lengths: a length object follows each stream object.
    for (const auto& [n, at] : offsets) {
      const std::string text = Object(n);
      const std::size_t key = text.find("/Length ");
      const std::size_t stream = text.find("stream\n");
      if (key == std::string::npos || stream == std::string::npos) continue;
      const long long value = ValueOf(std::atoi(text.c_str() + key + 8));
      const std::size_t data = at + stream + 7;
      const std::size_t end = bytes.find("endstream", data + static_cast<std::size_t>(value));
      EXPECT_TRUE(end == data + static_cast<std::size_t>(value) ||
                  end == data + static_cast<std::size_t>(value) + 1)
          << "stream of object " << n << " is " << value << " bytes";
    }
  }
};

}  // namespace zoltest
