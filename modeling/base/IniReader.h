#pragma once
// Parses an INI text file into a document.

#include <string>

namespace Ini {
class Document;
}

class IniReader {
 public:
  explicit IniReader(std::string path);
  virtual ~IniReader() = default;

  // Replaces the document's sections with the file's. A file that cannot be
  // opened leaves the document as it was; a syntax error is logged and thrown
  // as Ini::ini_error, with the lines before it kept.
  void Read(Ini::Document& document);

 private:
  std::string path_;
};
