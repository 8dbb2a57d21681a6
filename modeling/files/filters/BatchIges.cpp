#include "files/filters/BatchIges.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/FileTables.h"
#include "base/FileSpec.h"
#include "base/IniFile.h"
#include "base/StrUtils.h"
#include "files/filters/FilterOptions.h"
#include "files/filters/zolIGSFilterC.h"

namespace {

constexpr FolderID kSettingsFolder = 2;
constexpr FileID kCamSettingsFile = 15;
constexpr const char* kCamSection = "Registration";

bool IsWord(const std::string& argument, const char* word) {
  return argument.size() == std::strlen(word) && StrEqualNoCaseN(argument.c_str(), word, -1);
}

bool IsPassedOver(const std::string& a) {
  return IsWord(a, "SAVETOIGESAS") || IsWord(a, "HIDE") || IsWord(a, "-HIDE");
}

void Refuse(BatchOrders& orders, std::uint32_t text, const std::string& word) {
  if (orders.errorText != 0) return;
  orders.errorText = text;
  orders.errorWord = word;
}

// The operand after position i: a word that is not itself an order.
bool TakeOperand(const std::vector<std::string>& args, std::size_t& i, std::string& out) {
  if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] == '-') return false;
  out = args[++i];
  return true;
}

std::int16_t Flag(std::int16_t value) { return value != 0 ? std::int16_t{1} : std::int16_t{0}; }

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

BatchOrders ParseBatchOrders(const std::vector<std::string>& args) {
  BatchOrders orders;
  for (std::size_t i = 0; i < args.size() && orders.errorText == 0; ++i) {
    const std::string& a = args[i];
    if (IsPassedOver(a)) continue;
    if (IsWord(a, "-SETIGESEXPORTPREFS")) {
      std::string path;
      if (!TakeOperand(args, i, path)) Refuse(orders, kBatchMissingOperandText, a);
      else orders.prefsFiles.push_back(path);
    } else if (IsWord(a, "-SAVETOIGESAS")) {
      std::string input, output;
      if (!TakeOperand(args, i, input) || !TakeOperand(args, i, output)) {
        Refuse(orders, kBatchMissingOperandText, a);
        continue;
      }
      orders.input = input;
      orders.output = output;
      orders.exportAsked = true;
    } else {
      Refuse(orders, kBatchUnknownOrderText, a);
    }
  }
  if (orders.errorText != 0) return orders;
  if (!orders.exportAsked) {
    Refuse(orders, kBatchNoExportText, std::string());
  } else {
    const std::filesystem::path out(orders.output);
    if (!out.has_filename()) Refuse(orders, kBatchNoOutputNameText, orders.output);
  }
  return orders;
}

bool ApplyIgesExportPrefs(const std::string& iniPath) {
  if (iniPath.empty() || !IsRegularFile(iniPath)) return false;
  std::ifstream probe(iniPath);
  if (!probe) return false;
  const std::string settings = FilterSettingsFilePath();
  const std::string cam = FILE_GetFilePath(kSettingsFolder, kCamSettingsFile);
  if (settings.empty() || cam.empty()) return false;

  IniFile in(iniPath, false);
  const char* s = "IGES";
  const std::uint32_t flavorImport = in.GetUINT32(s, "FlavorImport", 0u);
  const std::int16_t autoHeal = in.GetINT32(s, "AutoHeal", std::int16_t{1});
  const std::uint32_t trim = in.GetUINT32(s, "TrimCrvOpt", 0xFFFFFFFFu);
  const std::uint32_t flavorExport = in.GetUINT32(s, "FlavorExport", 0u);
  const std::int16_t msbo = in.GetINT32(s, "WriteMSBO", std::int16_t{1});
  const std::int16_t curves2d = in.GetINT32(s, "Write2dCurves", std::int16_t{1});
  const std::int16_t silhouette = in.GetINT32(s, "WriteSilhouette", std::int16_t{0});
  const std::int16_t nurbs = in.GetINT32(s, "WriteTrimmedSurfacesAsNurbs", std::int16_t{1});
  const std::int16_t units = in.GetINT32(s, "Units", std::int16_t{0});
  const std::int16_t sprut = in.GetINT32(s, "EnableSprut", std::int16_t{0});

  // The filter reads its options from the section named by its description.
  const char* d = zolIGSFilterC::kDescription;
  {
    IniFile out(settings);
    out.SetUINT32(d, "FlavorImport", flavorImport);
    out.SetINT32(d, "AutoHeal", Flag(autoHeal));
    out.SetUINT32(d, "TrimCrvOpt", trim);
    out.SetUINT32(d, "FlavorExport", flavorExport);
    out.SetINT32(d, "WriteMSBO", Flag(msbo));
    out.SetINT32(d, "Write2dCurves", curves2d);
    out.SetINT32(d, "WriteSilhouette", Flag(silhouette));
    out.SetINT32(d, "WriteTrimmedSurfacesAsNurbs", Flag(nurbs));
    out.SetINT32(d, "Units", units);
  }
  IniFile camFile(cam);
  camFile.SetINT32("IGES", "EnableSprut", sprut);
  return true;
}

bool WriteDocumentAsIges(const std::string& path) {
  const std::filesystem::path target(path);
  if (!target.has_filename()) return false;
  zolIGSFilterC filter;
  filter.LoadAllOptions();
  const std::string folder = target.has_parent_path() ? target.parent_path().string() + "/" : std::string("./");
  // The export replaces the file only once it is whole.
  FileSpec spec(folder.c_str(), target.filename().string().c_str());
  return filter.Export(spec) == 1 && IsRegularFile(path);
}

CamRegistration ReadCamRegistration() {
  CamRegistration r;
  const std::string cam = FILE_GetFilePath(kSettingsFolder, kCamSettingsFile);
  if (cam.empty() || !IsRegularFile(cam)) return r;
  IniFile ini(cam, false);
  r.executeCommand = ini.GetString(kCamSection, "ExecuteCommand");
  r.executablePath = ini.GetString(kCamSection, "ExecutablePath");
  return r;
}

bool IsSprutCamInstalled() { return !ReadCamRegistration().executeCommand.empty(); }
