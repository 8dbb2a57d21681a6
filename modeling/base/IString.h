#pragma once
// The table of user-visible texts, fetched by number from the language file
// ("Strings_" + language + ".lng") of the chosen language.
#include <cstdint>
#include <string>
#include <vector>

struct StringEntry {
  uint32_t id = 0;
  uint32_t length = 0;
  int32_t refCount = 0;
  uint32_t useCount = 0;
  std::string text;
};

class IString {
 public:
  // Loads the language chosen in "Strings.ini" (or the default language when
  // its file is missing) and answers whether a usable file was read; a file
  // that cannot be read whole leaves the table empty.
  bool Load(const std::string& defaultLanguage);
  // Reads one language file; false (and an empty table) when it cannot be
  // opened or is not exactly one complete file of format 1.
  bool LoadFile(const std::string& path);

  // The text of the id, or the shared empty text (counted as a miss). Never null.
  const char* GetString(uint32_t id);
  void ReleaseString(uint32_t id);

  uint32_t FormatVersion() const { return formatVersion_; }
  uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }
  uint32_t MissCount() const { return missCount_; }
  const StringEntry* Entry(uint32_t position) const;

  // Compiles the master text of the language into its ".lng" file in the
  // platform sub-folder ("win/" when empty) of the strings folder; 1 when the
  // master text was read to its end.
  static short BuildLanguageFile(const std::string& language, const std::string& platformFolder);
  static const char* NewLanguageKey() { return "Language_new"; }

 private:
  void Clear();
  void ExpandEntry(uint32_t position, bool debugIds);

  uint32_t formatVersion_ = 0;
  uint32_t missCount_ = 0;
  std::vector<StringEntry> entries_;
};

extern IString* gStringTable;

// 1 when the language file was read, 0 otherwise (start-up cannot go on).
short LoadStringTable();
void FreeStringTable();

// The language whose texts were loaded; empty before the first load.
std::string GetCurrentLanguage();
std::string GetDefaultLanguage();
std::string GetAutoLanguage();
std::string MakeLanguageFileName(const std::string& language);
// Accepts "Strings_<language>..." and "strings_<language>..."; the language
// ends before the first '.'.
bool ParseLanguageFileName(const std::string& fileName, std::string& language);
// A language name is a plain file-name part: no separators, no leading '.',
// no control characters, at most 99 bytes.
bool IsValidLanguageName(const std::string& language);
void ListLanguages(std::vector<std::string>& languages, bool withExtraNames);

// Borrows a text of the table for as long as the handle lives.
class LocalString {
 public:
  explicit LocalString(uint32_t id);
  ~LocalString();
  LocalString(const LocalString&) = delete;
  LocalString& operator=(const LocalString&) = delete;

  // Null when no table exists.
  const char* c_str() const { return text_; }
  operator const char*() const { return text_; }

 private:
  const char* text_ = nullptr;
  uint32_t id_;
};
