#pragma once
// The dimension standards: named sets of style values applied to a
// dimension's style in one step. Codes 1 to 9 are built in (their values may
// be overridden by the system standards file), user standards from code 10
// on live in the user standards file. Each standard is an INI section named
// after it; section "Index" lists a file's standards as keys.
#include <cstdint>
#include <string>
#include <vector>

#include "dimensions/DimStyle.h"

class IniFile;

struct DimStdEntry {
  std::int16_t Editable = 0;
  DimStyle Style;

  std::string Name() const { return Style.StandardName.data(); }
  std::uint16_t Code() const { return Style.StandardCode; }
};

// Where the standards are kept and the preferred linear tolerance type
// (4 makes the built-in lower tolerance positive).
struct DimStdFiles {
  std::string System;
  std::string User;
  int LinearToleranceType = 1;
};

class DimStdDefs {
 public:
  static constexpr int kLastBuiltIn = 9;
  static constexpr const char* kIndexSection = "Index";

  // The program's own files (FileID 22 and 21) and preference.
  static DimStdFiles InstalledFiles();

  explicit DimStdDefs(const DimStdFiles& files);
  ~DimStdDefs();
  DimStdDefs(const DimStdDefs&) = delete;
  DimStdDefs& operator=(const DimStdDefs&) = delete;

  // The list the program uses; null until one is built, and again after it is gone.
  static DimStdDefs* Current();

  int Count() const { return static_cast<int>(entries_.size()); }
  const DimStdEntry* GetEntry(int index) const;
  const DimStdEntry* FindByName(const char* name, int* index = nullptr) const;
  const DimStdEntry* FindByCode(int code, int* index = nullptr) const;
  const DimStdEntry* FindMatching(const DimStyle& style, int* index = nullptr) const;
  int FindMatchingStandard(const DimStyle& style) const;

  bool Add(const DimStdEntry& entry);
  bool AddUser(DimStdEntry entry);
  int NextFreeCode() const;
  bool IsUserStandard(int index) const;
  bool IsUserStandardCode(int code) const;

  bool SaveEntry(const DimStdEntry& entry);
  bool SaveAt(int index);
  bool ReplaceAt(int index, const DimStdEntry& entry);
  bool DeleteAt(int index);
  bool DeleteByCode(int code);

  void ApplyStandard(DimStyle& style, int code, bool withFont) const;

 private:
  int LoadStandards(IniFile& file, bool forceNotEditable);

  std::vector<DimStdEntry> entries_;
  std::string userFile_;
  int linearToleranceType_ = 1;
};

// A name can become a section name and an "Index" key: not empty, at most
// DimStyle::kNameMost characters, none of "]", "=", ";" or line breaks.
bool IsUsableStandardName(const std::string& name);

// Reads the section into the entry (name: the display name when given, else
// the section's); false, leaving the values alone, when there is no such section.
bool ReadStdEntry(const IniFile& file, const char* section, DimStdEntry& entry, const char* displayName);
void WriteStdEntry(IniFile& file, const DimStdEntry& entry);

// The built-in values of the code; linearToleranceType 4 makes the lower tolerance positive.
void InitStdStyle(DimStyle& style, int code, int linearToleranceType = 1);
// The code's own values on a style, without the common defaults.
void InitStdValues(DimStyle& style, int code, int linearToleranceType = 1);
void SetStyleStandard(DimStyle& style, int code);
bool StdStylesMatch(const DimStyle& a, const DimStyle& b);
// Applies with the list the program uses, or the built-in values without one.
void ApplyDimStandard(DimStyle& style, int code, bool withFont);

const char* TextPlacementName(int code);
int TextPlacementFromName(const char* name);
