#pragma once
// Parses an INI text file into a document.

#include <cstddef>
#include <string>

namespace Ini {
class Document;
}

class IniReader {
 public:
  // A settings file is never this large; a larger one is refused whole.
  static constexpr std::size_t kLargestFile = std::size_t{16} << 20;

  explicit IniReader(std::string path);
  virtual ~IniReader() = default;

  // Replaces the document's sections with the file's. A file that cannot be
  // opened leaves the document as it was; a syntax error is logged and thrown
  // as Ini::ini_error, with the lines before it kept. A UTF-8 byte-order mark
  // before the text is skipped. A file over kLargestFile is refused: the
  // document is left without sections, the user is told, and Ini::ini_error
  // is thrown.
  // linesNotRead, when given, takes the count of lines that are not blank
  // from the one that failed to the end (0 for a file read whole).
  // unended, when given, tells whether the last line lacks its line end, as
  // in a file cut short (the writer ends every line).
  void Read(Ini::Document& document, int* linesNotRead = nullptr, bool* unended = nullptr);

 private:
  std::string path_;
};
