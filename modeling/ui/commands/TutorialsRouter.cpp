#include "ui/commands/TutorialsRouter.h"

#include <string>

#include "base/document/FileOpenDispatcher.h"
#include "base/FileSpec.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellOpen.h"
#include "ui/commands/HelpMenuRouter.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "windows/system/HelpItems.h"
#include "windows/system/ShellServices.h"

namespace {

constexpr FolderID kTutorialsRouterTutorialsFolder = 33;
constexpr FolderID kTutorialsRouterSamplesFolder = 36;
constexpr short kTutorialsRouterListAll = 1;
constexpr unsigned kTutorialsRouterListFlags = 31;
constexpr short kNativeFile = 1, kOpenAsNewDocument = 103;
constexpr std::uint32_t kTutorialsRouterTextTutorialsPage = 6034, kTextMissing = 5812, kTextMissingHint = 5813;

struct ItemSection {
  const char* name;
  const char* defaultSuffix;  // null: an empty default target
};
constexpr ItemSection kItemSections[] = {{"Step-by-step", ".pdf"}, {"Video", nullptr}, {"Model", ".pn"}};

// Runs the item of one description file whose title matched.
void RunTutorialItem(const std::string& descriptionPath, const std::string& base, short item,
                     const zolFolder& material, zolMenuItem* menuItem) {
  IniFile description(descriptionPath, false);
  const ItemSection& section = kItemSections[item];
  const std::string fallback = section.defaultSuffix ? base + section.defaultSuffix : std::string();
  const std::string type = description.GetString(section.name, "type", std::string("file"));
  const std::string target = description.GetString(section.name, type.c_str(), fallback);
  if (type == "url") {
    // A web page of the tutorial; nothing but web addresses.
    if (IsWebAddress(target)) OpenWithBrowserIfAny(target);
    return;
  }
  if (type != "file") return;
  std::string path;
  if (!target.empty() && material.Find(target, path)) {
    ShellOpenIfAny(path);
    return;
  }
  Log::Warning("Tutorial file not found: " + (target.empty() ? std::string("(no name)") : target));
  const std::string text = LanguageText(kTextMissing) + "\n" + LanguageText(kTextMissingHint);
  RunMessageBoxDlg(text.c_str(), "Error", 1);
  if (menuItem) menuItem->SetEnabled(0);
}

}  // namespace

void DoSamplesMenu(short item) {
  if (item < 0) return;
  zolFolder samples(kTutorialsRouterSamplesFolder, "", "", kTutorialsRouterListAll, kTutorialsRouterListFlags);
  std::string path;
  if (!samples.GetEntry(item, path) || path.empty()) return;
  FileSpec spec(path.c_str());
  FILE_OpenFile(spec, kNativeFile, kOpenAsNewDocument);
}

void DoTutorialsMenu(short menuId, short item) {
  if (menuId == kTutorialsWebMenuId) {
    const std::string page = LanguageText(kTutorialsRouterTextTutorialsPage);
    if (IsWebAddress(page)) OpenWithBrowserIfAny(page);
    return;
  }
  if (menuId < kFirstTutorialMenuId || menuId > kLastTutorialMenuId || item < 0 || item > 2) return;
  zolMenu* root = gMenuBar ? gMenuBar->GetMenu() : nullptr;
  zolMenu* help = root ? root->FindSubMenu(kHelpMenuId) : nullptr;
  zolMenu* tutorials = help ? help->FindSubMenu(kTutorialsMenuId) : nullptr;
  zolMenu* tutorial = tutorials ? tutorials->FindSubMenu(menuId) : nullptr;
  zolMenuItem* menuItem = tutorial ? tutorial->FindItem(menuId * 256 + item) : nullptr;
  if (!menuItem) return;
  const std::string title = tutorial->GetTitle();

  zolFolder descriptions(kTutorialsRouterTutorialsFolder, "", ".ini", kTutorialsRouterListAll,
                         kTutorialsRouterListFlags);
  zolFolder material(kTutorialsRouterTutorialsFolder, "", "", kTutorialsRouterListAll, kTutorialsRouterListFlags);
  descriptions.Sort(true);
  material.Sort(true);
  for (int i = 0; i < descriptions.Count(); ++i) {
    std::string path, name;
    if (!descriptions.GetEntry(i, path) || !descriptions.GetName(i, name)) continue;
    const std::size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    std::string shownTitle;
    {
      IniFile description(path, false);
      shownTitle = description.GetString("Settings", "title", base);
    }
    if (shownTitle != title) continue;
    RunTutorialItem(path, base, item, material, menuItem);
  }
}
