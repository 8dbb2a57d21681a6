#include "preferences/FileAssocPrefs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/ShellFolders.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr const char* kSection = "Associations";
constexpr std::uint32_t kTitleText = 5328;
constexpr FolderID kProgramFolder = 5;
constexpr const char* kExtReg = "ext.reg";
constexpr const char* kRegFile = "prodassoc.reg";
constexpr const char* kBlockFile = "prodassoctmp.reg";
// The order in which Save writes the keys, as indexes into Types().
constexpr int kSaveOrder[] = {0, 2, 1, 4, 3};

std::string ProgramPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? GetExeFolder() + "duzevuru" : self.string();
}

bool Append(std::ofstream& out, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out << in.rdbuf();
  return true;
}

}  // namespace

const std::array<zolFileAssocPrefsGroup::FileType, zolFileAssocPrefsGroup::kTypeCount>&
zolFileAssocPrefsGroup::Types() {
  static const std::array<FileType, kTypeCount> types = {{
      {"pn", ".pn", "Pelmor.v8", 1300},
      {"ul", ".ul", "Ulvar.v8", 1301},
      {"tv", ".tv", "Tavik.v8", 1302},
      {"tw", ".tw", "TarvexSolids", 1303},
      {"qm6", ".qm6", "Quillmar.Document", 1304},
  }};
  return types;
}

std::string ProgramBaseName(const std::string& programPath) {
  const std::size_t slash = programPath.find_last_of("/\\");
  std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string RegistryString(const std::string& value) {
  std::string out = "\"";
  for (char ch : value) {
    if (ch == '\\' || ch == '"') out += '\\';
    out += ch;
  }
  return out + "\"";
}

zolFileAssocPrefsGroup::zolFileAssocPrefsGroup()
    : zolPrefsGroup(kVendorId, kGroupId, LanguageText(kTitleText).c_str(), kVendorName) {}

void zolFileAssocPrefsGroup::Load() {
  SetSectionOverride(kSection);
  const std::string path = GetIniFileName();
  const std::string factory = GetFactoryIniFileName();
  SetSectionOverride(nullptr);
  LoadSettings(path, factory);
}

void zolFileAssocPrefsGroup::LoadSettings(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  for (int i = 0; i < kTypeCount; ++i) {
    const char* key = Types()[static_cast<std::size_t>(i)].key;
    const bool fromFactory = factory.GetBool(kSection, key, true);
    const std::int16_t flag = ini.GetBool(kSection, key, fromFactory) ? 1 : 0;
    Flags[static_cast<std::size_t>(i)] = stored_[static_cast<std::size_t>(i)] = flag;
  }
}

void zolFileAssocPrefsGroup::Save() {
  SetSectionOverride(kSection);
  zolPrefsGroup::Save();
  const std::string path = GetIniFileName();
  SetSectionOverride(nullptr);
  if (!path.empty()) SaveToFile(path);
}

void zolFileAssocPrefsGroup::SaveToFile(const std::string& iniPath) {
  IniFile ini(iniPath);
  for (int i : kSaveOrder) {
    const auto at = static_cast<std::size_t>(i);
    if (ForceWrite || Flags[at] != stored_[at]) {
      ini.SetBool(kSection, Types()[at].key, Flags[at] != 0);
      stored_[at] = Flags[at];
    }
  }
}

std::string zolFileAssocPrefsGroup::ProgIdBlocks(const std::string& programPath) const {
  const std::string quoted = "\"" + programPath + "\"";
  const std::string values[] = {ProgramBaseName(programPath) + " Drawing", quoted + ",1", "", "",
                                quoted + " \"%1\""};
  const char* const keys[] = {"", "\\DefaultIcon", "\\shell", "\\shell\\open", "\\shell\\open\\command"};
  const std::string block = FILE_GetTempFilePath(kBlockFile);
  std::string text;
  for (int i = 0; i < kTypeCount; ++i) {
    if (!Flags[static_cast<std::size_t>(i)]) continue;
    // Each block goes through the INI writer, as its sections and lines are.
    std::error_code ec;
    std::filesystem::remove(block, ec);
    {
      IniFile ini(block);
      const std::string root = std::string("HKEY_CLASSES_ROOT\\") + Types()[static_cast<std::size_t>(i)].programId;
      for (int k = 0; k < 5; ++k) ini.SetString((root + keys[k]).c_str(), "@", RegistryString(values[k]).c_str());
    }
    std::ifstream in(block, std::ios::binary);
    text += "\n";
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return text;
}

DesktopAssociationPlan zolFileAssocPrefsGroup::DesktopPlan(const std::string& programPath) const {
  DesktopAssociationPlan plan;
  plan.program = programPath;
  plan.entryName = ProgramBaseName(programPath);
  plan.title = plan.entryName;
  plan.iconPng = IconPng;
  plan.dataHome = DataHomeOverride;
  plan.configHome = ConfigHomeOverride;
  plan.updateProgram = UpdateProgramOverride;
  for (int i = 0; i < kTypeCount; ++i) {
    const FileType& type = Types()[static_cast<std::size_t>(i)];
    plan.types.push_back({type.key, "application/x-" + plan.entryName + "-" + type.key,
                          ProgramBaseName(programPath) + " Drawing (" + type.label + ")",
                          Flags[static_cast<std::size_t>(i)] != 0});
  }
  return plan;
}

DesktopAssociationResult zolFileAssocPrefsGroup::RegisterAssociations() {
  const std::string program = ProgramPathOverride.empty() ? ProgramPath() : ProgramPathOverride;
  DesktopAssociationResult registryFile;
  {
    std::ofstream out(FILE_GetTempFilePath(kRegFile), std::ios::binary | std::ios::trunc);
    const std::string ext = ExtRegOverride.empty() ? FILE_GetFolderPath(kProgramFolder, kExtReg) : ExtRegOverride;
    if (!Append(out, ext)) registryFile.failures.push_back("The file " + ext + " could not be read.");
    out << ProgIdBlocks(program);
    if (!out.flush()) registryFile.failures.push_back(std::string("The file ") + kRegFile + " could not be written.");
  }
  if (!registryFile.failures.empty()) {
    // A half-written registry file is worse than none, and the desktop is
    // told nothing that the record does not hold.
    std::error_code ec;
    std::filesystem::remove(FILE_GetTempFilePath(kRegFile), ec);
    return registryFile;
  }
  DesktopAssociationResult result = RegisterDesktopAssociations(DesktopPlan(program));
  result.failures.insert(result.failures.begin(), registryFile.failures.begin(), registryFile.failures.end());
  result.ok = result.failures.empty();
  return result;
}
