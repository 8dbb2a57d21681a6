#pragma once
// Writes an INI document: one line per entry or comment, an empty line and a
// header before each section, every line ended by CR LF. The file is replaced
// only once the whole document is on disk: a failed write (a full disk)
// leaves the earlier file as it was.

#include <fstream>
#include <memory>
#include <string>

class FileReplacement;

namespace Ini {
class Document;
class Section;
}  // namespace Ini

class IniWriter {
 public:
  explicit IniWriter(std::string path);
  virtual ~IniWriter();
  IniWriter(const IniWriter&) = delete;
  IniWriter& operator=(const IniWriter&) = delete;

  const std::string& Path() const { return path_; }

  // Starts the new file; throws Ini::ini_error when it cannot.
  void Open(Ini::Document& document);
  void BeginSection(Ini::Section& section);
  void EndSection(Ini::Section& section);
  void WriteEntry(const std::string& name, const std::string& value);
  void WriteComment(const std::string& text);
  // Puts the new file in place of the old one; throws Ini::ini_error when
  // anything was not written, the old file then kept.
  void Close(Ini::Document& document);

 private:
  void WriteLine(const std::string& text);
  // Whether the file holds what was written, byte for byte.
  bool HoldsWritten() const;

  std::string path_;
  std::unique_ptr<FileReplacement> replacement_;
  std::ofstream out_;
  Ini::Document* document_ = nullptr;
  Ini::Section* section_ = nullptr;
  std::string written_;
};
