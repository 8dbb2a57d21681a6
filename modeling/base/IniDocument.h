#pragma once
// In-memory INI document: an unnamed part before the first header, then named
// sections of ordered entries. Section and entry names compare without regard
// to letter case and keep the case in which they were created.

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "base/AsciiCase.h"

namespace Log {
class Scope;
}

class IniWriter;

namespace Ini {

// Thrown by the reader and the writer after the error has been logged.
class ini_error {
 public:
  explicit ini_error(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// An entry with an empty name is a comment line; its value is the comment text.
struct Entry {
  std::string name;
  std::string value;
};

struct ParsedLine {
  enum Kind { SectionHeader = 1, EntryLine = 2, Comment = 3 };
  int kind = 0;
  std::string name;
  std::string value;
};

bool NamesEqual(const std::string& a, const std::string& b);

// The text without " \t\r\n" at both ends.
std::string Trim(const std::string& text);

// Logs the message as an Error record in the scope, then throws it.
[[noreturn]] void RaiseError(const Log::Scope& scope, const std::string& message);

class Section {
 public:
  Section() = default;
  explicit Section(std::string name) : name_(std::move(name)) {}
  virtual ~Section() = default;
  Section(const Section&) = default;
  Section& operator=(const Section&) = default;

  const std::string& Name() const { return name_; }
  const std::vector<Entry>& Entries() const { return entries_; }

  void SetValue(const std::string& name, const std::string& value);
  bool FindValue(const std::string& name, std::string& value) const;
  // The value of the named entry, or null; valid until the section changes.
  const std::string* Value(const std::string& name) const;
  void RemoveEntry(const std::string& name);
  void AddComment(const std::string& text);
  void GetEntryNames(std::vector<std::string>& names) const;

  virtual void Write(IniWriter& writer);

 private:
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, AsciiLessNoCase> positions_;  // named entries in entries_
  std::string name_;
};

class Document : public Section {
 public:
  Document() = default;
  Document(const Document& other);
  Document& operator=(const Document& other);

  // The first section of that name; a missing one is appended empty.
  Section& GetSection(const std::string& name);
  Section* FindSection(const std::string& name);
  const Section* FindSection(const std::string& name) const;
  void RemoveSection(const std::string& name);
  // Removes every section; the entries before the first header stay.
  void Clear();
  void GetSectionNames(std::vector<std::string>& names) const;
  void SortSections(bool ascending);
  const std::list<Section>& Sections() const { return sections_; }

  void Write(IniWriter& writer) override;

 private:
  void IndexSections();

  std::list<Section> sections_;  // a list keeps references stable while sections are added
  std::map<std::string, Section*, AsciiLessNoCase> byName_;
};

}  // namespace Ini
