#pragma once
// Writes an INI document: one line per entry or comment, an empty line and a
// header before each section, every line ended by CR LF.

#include <fstream>
#include <string>

namespace Ini {
class Document;
class Section;
}  // namespace Ini

class IniWriter {
 public:
  explicit IniWriter(std::string path);
  virtual ~IniWriter() = default;
  IniWriter(const IniWriter&) = delete;
  IniWriter& operator=(const IniWriter&) = delete;

  const std::string& Path() const { return path_; }

  // Opens the file, emptying it; throws Ini::ini_error when it cannot.
  void Open(Ini::Document& document);
  void BeginSection(Ini::Section& section);
  void EndSection(Ini::Section& section);
  void WriteEntry(const std::string& name, const std::string& value);
  void WriteComment(const std::string& text);
  void Close(Ini::Document& document);

 private:
  void WriteLine(const std::string& text);

  std::string path_;
  std::ofstream out_;
  Ini::Document* document_ = nullptr;
  Ini::Section* section_ = nullptr;
};
