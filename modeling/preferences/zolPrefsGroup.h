#pragma once
// The base of the preference groups: the owner and number of a group, its
// title (also its INI section), where its INI file lies, and the version
// stamp "PrefsGroupVersion" kept in its section.
#include <cstdint>
#include <string>

class zolDialog;
class zolListPgMgrControl;
class zolPrefsGroup;

// The pages live with the dialogs, above the groups: the dialog library
// installs one maker per group id. A null maker removes it.
using PrefsPageMaker = void (*)(zolPrefsGroup* group, zolDialog* dialog, zolListPgMgrControl* pages);
void SetPrefsPageMaker(std::uint16_t groupId, PrefsPageMaker maker);
PrefsPageMaker GetPrefsPageMaker(std::uint16_t groupId);

class zolPrefsGroup {
 public:
  static constexpr std::size_t kTitleSize = 32;
  static constexpr std::size_t kVendorSize = 64;
  static constexpr std::int16_t kUserFile = 0;
  static constexpr std::int16_t kFactoryFile = 2;

  // A null title becomes "PrefsGroup <vendor> <group>", a null vendor name
  // "Vendor <vendor>". The stored version is read by Load, not here.
  zolPrefsGroup(std::uint16_t vendorId, std::uint16_t groupId, const char* title, const char* vendorName);
  virtual ~zolPrefsGroup() = default;
  zolPrefsGroup(const zolPrefsGroup&) = delete;
  zolPrefsGroup& operator=(const zolPrefsGroup&) = delete;

  // Builds the group's page on the preferences dialog's page list through the
  // page maker installed for its group id; a group without one adds nothing.
  virtual void CreatePage(zolDialog* dialog, zolListPgMgrControl* pages);
  // FileID 2: the factory file in the folder Location; else the program file
  // FileID in the folder Location. Also copied into buffer, cut to size - 1.
  virtual std::string GetIniFileName(char* buffer = nullptr, int size = 0) const;
  // The factory file's path (GetIniFileName with FileID 2).
  std::string GetFactoryIniFileName();
  // The group's file, looked up while its fixed section is the override.
  std::string SectionFileName(const char* section);
  // The first step of a save into the fixed section: the version stamp
  // (Save of the base) written there; answers the group's file.
  std::string SaveVersionInSection(const char* section);
  // Reads the stored version from the group's section.
  virtual void Load();
  virtual void LoadLate() {}
  // Writes the version stamp when the stored version differs from it.
  virtual void Save();
  virtual void Apply() {}

  // The override while one is set (buffer unused), else the title.
  const char* GetSection(char* buffer = nullptr, int size = 0) const;
  // The group keeps the pointer: the text must outlive the override.
  void SetSectionOverride(const char* section) { sectionOverride_ = section; }
  const char* GetVendorName(char* buffer = nullptr, int size = 0) const;
  static std::uint32_t CurrentVersion(std::uint32_t* major = nullptr, std::uint32_t* minor = nullptr,
                                      std::uint32_t* increment = nullptr);

  std::uint16_t VendorId() const { return vendorId_; }
  std::uint16_t GroupId() const { return groupId_; }
  std::uint32_t StoredVersion() const { return storedVersion_; }

  std::int16_t Location = 2;
  std::int16_t FileId = kUserFile;
  // Set while every key is to be written (the reset to factory values).
  std::uint8_t ForceWrite = 0;

 protected:
  void LoadVersion(const std::string& iniPath);
  void SaveVersion(const std::string& iniPath);

 private:
  std::uint32_t storedVersion_ = 0;
  std::uint16_t vendorId_;
  std::string vendorName_;
  std::uint16_t groupId_;
  std::string title_;
  const char* sectionOverride_ = nullptr;
};
