#include "ui/commands/HelpMenu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/HelpMenuFile.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/IniFile.h"
#include "base/Log.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/HelpMenuRouter.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/TutorialsRouter.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "windows/system/HelpItems.h"

namespace {

constexpr const char* kMenuSection = "MenuText";
constexpr std::uint32_t kTextHelp = 1834, kTextAbout = 1837;
constexpr std::uint32_t kTextTutorials = 5808, kTextTutorialsWeb = 6033, kTextTutorialsPage = 6034;
constexpr std::uint32_t kTextSamples = 6032;
constexpr FolderID kTutorialsFolder = 33;
constexpr FolderID kSamplesFolder = 36;
constexpr short kListAll = 1;
constexpr unsigned kListFlags = 31;

struct Material {
  const char* section;
  const char* defaultSuffix;  // null: no default
  std::uint32_t text;
};
constexpr Material kMaterials[] = {{"Step-by-step", ".pdf", 5809}, {"Video", nullptr, 5810}, {"Model", ".pn", 5811}};

void AddHelpItem(zolMenu* menu, short menuId, short item, const std::string& text) {
  menu->AddItem(new zolMenuItem(text.c_str(), menuId * 256 + item, 0, 0, MenuCommandCallback, menuId, item));
}

// Adds the tutorial's sub-menu with the materials it has.
void AddTutorial(zolMenu* tutorials, short menuId, const std::string& path, const std::string& name,
                 const zolFolder& files) {
  const std::size_t dot = name.rfind('.');
  const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  IniFile description(path, false);
  const std::string title = description.GetString("Settings", "title", base);
  auto* menu = new zolMenu(title.c_str(), menuId * 256);
  for (short item = 0; item < 3; ++item) {
    const Material& m = kMaterials[item];
    const std::string type = description.GetString(m.section, "type", std::string("file"));
    const std::string target =
        description.GetString(m.section, type.c_str(), m.defaultSuffix ? base + m.defaultSuffix : std::string());
    std::string found;
    if (type == "file" && (target.empty() || !files.Find(target, found))) continue;
    AddHelpItem(menu, menuId, item, LanguageText(m.text));
  }
  tutorials->AddSubMenu(menu);
}

}  // namespace

std::string GetMenuText(const IniFile& ini, const char* section, const char* key, const char* def, int size) {
  std::string text = def ? def : "";
  if (ini.GetBool(kMenuSection, "UseThese", true)) text = ini.GetString(section, key, text);
  const std::size_t limit = size > 0 ? static_cast<std::size_t>(size - 1) : 0;
  if (text.size() > limit) text.resize(limit);
  return text;
}

zolMenu* BuildTutorialsMenu() {
  zolFolder descriptions(kTutorialsFolder, "", ".ini", kListAll, kListFlags);
  if (descriptions.Count() == 0) return nullptr;
  zolFolder files(kTutorialsFolder, "", "", kListAll, kListFlags);
  descriptions.Sort(true);
  files.Sort(true);
  auto* menu = NewMenu(kTutorialsMenuId, kTextTutorials, "Tutorials");
  for (int i = 0; i < descriptions.Count(); ++i) {
    std::string path, name;
    if (!descriptions.GetEntry(i, path) || !descriptions.GetName(i, name)) continue;
    if (i >= kMaxTutorials) {
      // Menus past 249 cannot be routed to the tutorials.
      Log::Warning("Tutorials: more than " + std::to_string(kMaxTutorials) + " tutorial files, left out: " + name);
      continue;
    }
    AddTutorial(menu, static_cast<short>(kFirstTutorialMenuId + i), path, name, files);
  }
  menu->AddSeparator();
  AddHelpItem(menu, kTutorialsWebMenuId, 0, LanguageText(kTextTutorialsWeb));
  // Greyed while the language file gives no web address to open.
  if (!IsWebAddress(LanguageText(kTextTutorialsPage)))
    if (zolMenuItem* web = menu->GetItem(menu->GetItemCount())) web->SetEnabled(0);
  return menu;
}

zolMenu* BuildHelpMenu() {
  zolMenu* menu = NewMenu(kHelpMenuId, kTextHelp, "Help");
  {
    IniFile ini(HelpMenuFilePath(), false);
    for (const HelpMenuEntry& entry : ClassifyHelpMenuEntries(ini)) {
      switch (entry.kind) {
        case HelpEntryKind::Item:
          AddHelpItem(menu, kHelpMenuId, entry.item,
                      GetMenuText(ini, kMenuSection, entry.key.c_str(), "", kHelpTextLimit + 1));
          break;
        case HelpEntryKind::Separator: menu->AddSeparator(); break;
        case HelpEntryKind::SubMenu:
          if (entry.key == "Tutorials") {
            if (zolMenu* tutorials = BuildTutorialsMenu()) menu->AddSubMenu(tutorials);
          } else {
            Log::Warning("help.ini: only the key Tutorials opens a sub-menu, left out: " + entry.key);
          }
          break;
        case HelpEntryKind::Switch:
        case HelpEntryKind::Dropped: break;
      }
    }
  }
  menu->AddSeparator();
  AddMenuCommand(menu, kHelpMenuId, kHelpAboutItem, kTextAbout, "About");
  return menu;
}

std::string MenuItemTextOf(const std::string& name) {
  std::string out;
  for (char ch : name) {
    if (ch == '&') out += '&';
    out += ch;
  }
  return out;
}

bool IsNativeModelName(const std::string& name) {
  const std::string lower = AsciiLowered(name);
  for (const char* extension : {".pn", ".tv", ".ul"}) {
    const std::string ext = extension;
    if (lower.size() >= ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0) return true;
  }
  return false;
}

zolMenu* BuildSamplesMenu() {
  auto* menu = NewMenu(kSamplesMenuId, kTextSamples, "Samples");
  zolFolder samples(kSamplesFolder, "", "", kListAll, kListFlags);
  // Item numbers are indexes of the listing, which the command lists again;
  // a command id holds no more than 256 of them. Only model files are listed.
  for (int i = 0; i < samples.Count() && i < 256; ++i) {
    std::string name;
    if (samples.GetName(i, name) && IsNativeModelName(name))
      AddHelpItem(menu, kSamplesMenuId, static_cast<short>(i), "&" + MenuItemTextOf(name));
  }
  return menu;
}

void BuildNoDocumentMenuBar(zolMenuBar* bar) {
  if (!bar) return;
  zolMenu* file = BuildNoDocumentFileMenu();
  bar->GetMenu()->AddSubMenu(file);
  bar->GetMenu()->AddSubMenu(BuildHelpMenu());
}
