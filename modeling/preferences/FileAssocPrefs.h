#pragma once
// The file-association preferences (INI section "Associations"): which of
// the product family's file types the desktop opens with this program. The
// page's button registers them: "prodassoc.reg" of the temporary folder is
// written for the record, and the desktop learns the types through its own
// XDG files (DesktopAssociations.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "preferences/DesktopAssociations.h"
#include "preferences/zolPrefsGroup.h"

class zolFileAssocPrefsGroup : public zolPrefsGroup {
 public:
  static constexpr std::uint16_t kGroupId = 22;
  static constexpr int kTypeCount = 5;
  struct FileType {
    const char* key;        // INI key and extension: "pn"
    const char* label;      // ".pn"
    const char* programId;  // "Pelmor.v8"
    int checkBox;           // 1300
  };
  static const std::array<FileType, kTypeCount>& Types();

  zolFileAssocPrefsGroup();

  // Each flag from the factory file with TRUE as default, then from the
  // preferences file with the factory value as default.
  void Load() override;
  void LoadSettings(const std::string& iniPath, const std::string& factoryPath);
  // Writes the changed flags (every flag with ForceWrite) in the order
  // pn, tv, ul, qm6, tw.
  void Save() override;
  void SaveToFile(const std::string& iniPath);

  // Writes "prodassoc.reg" and registers the flagged types with the
  // desktop; the failed steps in the result.
  DesktopAssociationResult RegisterAssociations();
  // The registry text after ext.reg's bytes: one block per flagged type.
  std::string ProgIdBlocks(const std::string& programPath) const;
  // The plan the desktop registration follows for this program file.
  DesktopAssociationPlan DesktopPlan(const std::string& programPath) const;

  // One flag per type, in the order of Types().
  std::array<std::int16_t, kTypeCount> Flags{1, 1, 1, 1, 1};

  // Where RegisterAssociations looks and writes (tests); empty: the program
  // file, FolderID 5's "ext.reg", the desktop's own folders.
  std::string ProgramPathOverride;
  std::string ExtRegOverride;
  std::string DataHomeOverride, ConfigHomeOverride, UpdateProgramOverride;
  // The icon handed to the desktop, set by the shell (the model tier has no pictures of its own).
  std::vector<std::uint8_t> IconPng;

 private:
  std::array<std::int16_t, kTypeCount> stored_{1, 1, 1, 1, 1};
};

// The program file's base name: after the last '/' (or '\'), up to the first '.'.
std::string ProgramBaseName(const std::string& programPath);
// A value in the registry file's string form: in double quotes, with '\'
// and '"' escaped.
std::string RegistryString(const std::string& value);
