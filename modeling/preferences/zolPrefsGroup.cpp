/*
 * Holds what preference groups have in common: their names, the path of their ini file, a version
 * stamp in their section and the table of functions that build their dialog pages. Load and Save
 * here deal with the stamp alone, each asking GetIniFileName for the path and GetSection for the
 * section. FileId and the section override are shared state that steers these two answers, and the
 * helpers at the end change them for the length of one call. An empty path means that nothing is
 * read or written.
 */
#include "preferences/zolPrefsGroup.h"

#include <cstdio>
#include <map>

#include "base/FileTables.h"
#include "base/IniFile.h"

namespace {

constexpr const char* kVersionKey = "PrefsGroupVersion";

// Without a usable buffer the result points into text itself, so it is valid only as long as that
// string lives and is unchanged. With a buffer, snprintf cuts the text to size - 1 characters and
// always ends it with a zero.
const char* CopyOut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return text.c_str();
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text.c_str());
  return buffer;
}

// The map is created at the first call, so a maker can be registered during the start-up of
// another source file without depending on the order in which globals are set up.
std::map<std::uint16_t, PrefsPageMaker>& PageMakers() {
  static std::map<std::uint16_t, PrefsPageMaker> makers;
  return makers;
}

}  // namespace

// A null maker removes the entry, after which CreatePage does nothing for that group.
void SetPrefsPageMaker(std::uint16_t groupId, PrefsPageMaker maker) {
  if (maker)
    PageMakers()[groupId] = maker;
  else
    PageMakers().erase(groupId);
}

PrefsPageMaker GetPrefsPageMaker(std::uint16_t groupId) {
  const auto it = PageMakers().find(groupId);
  return it == PageMakers().end() ? nullptr : it->second;
}

void zolPrefsGroup::CreatePage(zolDialog* dialog, zolListPgMgrControl* pages) {
  if (PrefsPageMaker maker = GetPrefsPageMaker(groupId_)) maker(this, dialog, pages);
}

zolPrefsGroup::zolPrefsGroup(std::uint16_t vendorId, std::uint16_t groupId, const char* title,
                             const char* vendorName)
    : vendorId_(vendorId), groupId_(groupId) {
  // Without a title, vendor 1 and group 2 give "PrefsGroup 1 2". The title also serves as the
  // section name, so two groups in one file need different titles.
  title_ = title ? title : "PrefsGroup " + std::to_string(vendorId) + " " + std::to_string(groupId);
  title_ = title_.substr(0, kTitleSize);
  vendorName_ = vendorName ? vendorName : "Vendor " + std::to_string(vendorId);
  vendorName_ = vendorName_.substr(0, kVendorSize);
}

std::string zolPrefsGroup::GetIniFileName(char* buffer, int size) const {
  std::string path;
  if (FileId == kFactoryFile) {
    const char* name = FILE_GetIniFileName(kFactoryFile);
    // Without a name for the factory file the path stays empty, which the version methods take as
    // no file.
    path = name ? FILE_GetFolderPath(Location, name) : std::string();
  } else {
    path = FILE_GetFilePath(Location, FileId);
  }
  CopyOut(path, buffer, size);
  return path;
}

void zolPrefsGroup::Load() { LoadVersion(GetIniFileName()); }

void zolPrefsGroup::Save() { SaveVersion(GetIniFileName()); }

const char* zolPrefsGroup::GetSection(char* buffer, int size) const {
  if (sectionOverride_) return sectionOverride_;
  return CopyOut(title_, buffer, size);
}

const char* zolPrefsGroup::GetVendorName(char* buffer, int size) const { return CopyOut(vendorName_, buffer, size); }

std::uint32_t zolPrefsGroup::CurrentVersion(std::uint32_t* major, std::uint32_t* minor, std::uint32_t* increment) {
  if (major) *major = 1;
  if (minor) *minor = 0;
  if (increment) *increment = 0;
  // Version 1.0.0 packed with the major number from bit 24, the minor from bit 16 and the
  // increment below, the same layout that LoadVersion builds for the comparison.
  return 1u << 24;
}

// The stamp is read from the section the group is saved to: the override
// when one is set.
void zolPrefsGroup::LoadVersion(const std::string& iniPath) {
  // Zero stands for no stamp. It differs from the packed 1.0.0, so a section without a stamp gets
  // one at the next save.
  storedVersion_ = 0;
  if (iniPath.empty()) return;
  const IniFile ini(iniPath, false);
  std::uint32_t major = 0, minor = 0, increment = 0;
  if (ini.GetVersion(GetSection(), kVersionKey, &major, &minor, &increment))
    storedVersion_ = major << 24 | minor << 16 | increment;
}

// The stored version is left as it was: the stamp is written again at every
// save until the next load.
void zolPrefsGroup::SaveVersion(const std::string& iniPath) {
  std::uint32_t major = 0, minor = 0, increment = 0;
  // The call also fills in the three numbers written below, so it is more than a comparison.
  if (iniPath.empty() || CurrentVersion(&major, &minor, &increment) == storedVersion_) return;
  IniFile ini(iniPath);
  ini.SetVersion(GetSection(), kVersionKey, major, minor, increment);
}

std::string zolPrefsGroup::GetFactoryIniFileName() {
  const std::int16_t fileId = FileId;
  // GetIniFileName is virtual and chooses by FileId, so switching the field for one call also gets
  // the factory path from a derived group's own version.
  FileId = kFactoryFile;
  std::string path = GetIniFileName();
  FileId = fileId;
  return path;
}

std::string zolPrefsGroup::SectionFileName(const char* section) {
  // The override is in place while the path is asked for, so a derived GetIniFileName can answer
  // by section. Afterwards no override is set, even if there was one before.
  SetSectionOverride(section);
  std::string path = GetIniFileName();
  SetSectionOverride(nullptr);
  return path;
}

std::string zolPrefsGroup::SaveVersionInSection(const char* section) {
  SetSectionOverride(section);
  // The qualified name runs the base Save and not a derived one, so only the stamp goes into the
  // section. The path is fetched before the override is cleared, so it belongs to the same
  // section.
  zolPrefsGroup::Save();
  std::string path = GetIniFileName();
  SetSectionOverride(nullptr);
  return path;
}
