/*
 * Runs a chosen Help item: the menu file is read afresh on every call, an entry carrying the
 * number wins even over About, and the file object is gone before the entry runs.
 */
#include "ui/commands/HelpMenuRouter.h"

#include "base/HelpMenuFile.h"
#include "base/IniFile.h"
#include "dialogs/StartupDialogs.h"
#include "windows/system/HelpItems.h"

namespace {

void (*gAboutStandIn)() = nullptr;

}  // namespace

void SetAboutBoxStandIn(void (*standIn)()) { gAboutStandIn = standIn; }

void DoHelpMenu(short item) {
  std::string section;
  {
    IniFile ini(HelpMenuFilePath(), false);
    section = HelpSectionOfItem(ini, item);
  }
  if (!section.empty()) {
    ExecuteHelpItem(section.c_str());
    return;
  }
  if (item != kHelpAboutItem) return;
  if (gAboutStandIn)
    gAboutStandIn();
  else
    ShowSplash(1);
}
