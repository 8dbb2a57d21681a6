/*
 * Keeps the work-plane menu in step with the stored planes and carries out what is chosen in its
 * three plane submenus. CPClass::UpdateMenu sets the enabled and checked states and has
 * BuildPlaneSubmenus refill the submenus from the custom plane and the named planes in gEntList. A
 * chosen item comes back through OnPlaneSubmenu, which finds the plane by the item's text and
 * makes a plane current. The installed hooks trigger the same update when the document or the
 * current plane changes.
 */
#include "cad_entities/core/commands/CPMenu.h"

#include <string>

#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/CPInput.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SketchState.h"
#include "display/DrawUtil.h"
#include "display/view/View.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"

namespace {

constexpr std::uint32_t kTextDeleteTitle = 5114;
constexpr std::uint32_t kTextDeleteQuestion1 = 5115;
constexpr std::uint32_t kTextDeleteQuestion2 = 5116;
constexpr int kCPMenuNameSize = 128;
constexpr short kPlaneSubmenus[3] = {kMakePlaneCurrentMenuId, kEditPlaneMenuId, kDeletePlaneMenuId};

std::int16_t PlaneItemCallback(std::intptr_t submenu, std::intptr_t item) {
  return OnPlaneSubmenu(static_cast<int>(submenu), static_cast<int>(item));
}

// The plane gets the same number n in all three submenus. An item id is the submenu id times 256
// plus n, so submenu 5 with n = 3 would give 1283; ids of different submenus stay distinct while n
// is below 256.
void AddPlaneItems(zolMenu* const submenus[3], CPClass* plane, int n) {
  char name[kCPMenuNameSize + 1] = {};
  plane->GetName(name, sizeof name);
  for (int i = 0; i < 3; ++i)
    submenus[i]->AddItem(
        new zolMenuItem(name, kPlaneSubmenus[i] * 256 + n, 0, 0, PlaneItemCallback, kPlaneSubmenus[i], n));
  CheckIfCurrentPlane(plane, n);
}

// After a deletion: the global plane, else the custom plane, else the first
// named plane.
CPClass* PlaneAfterDeletion() {
  if (CPClass* plane = GetGlobalPlane(false)) return plane;
  if (CPClass* plane = GetCustomPlane(false)) return plane;
  return FindStoredPlane(nullptr, PlaneSubType::kNamed, 0, false);
}

}  // namespace

void CPClass::UpdateMenu(CPClass* plane) {
  if (!plane) plane = gWorkPlane;
  if (!plane || !gMenuBar) return;
  const int v = gCurView ? gCurView->subType : -1;
  // Sketch mode keeps the work plane on the sketch: its items stay grey.
  if (!SketchModeActive()) {
    // The view's subtype decides which of items 2 to 4 are usable: subtype 1 leaves just item 3, 2
    // just item 2 and 3 just item 4. Other subtypes, or no view (-1), enable all three.
    gMenuBar->EnableItem(kWorkPlaneMenuId, 2, v != 1 && v != 3);
    gMenuBar->EnableItem(kWorkPlaneMenuId, 3, v != 2 && v != 3);
    gMenuBar->EnableItem(kWorkPlaneMenuId, 4, v != 1 && v != 2);
  }
  BuildPlaneSubmenus();
  const PlaneNameCode c = plane->GetPlaneName(nullptr, 0);
  // Plane codes 1 to 5 equal their item numbers, so each pass also clears an outdated check mark.
  for (int item = 1; item <= 5; ++item) gMenuBar->CheckItem(kWorkPlaneMenuId, item, c == item ? 1 : 0);
  gMenuBar->CheckItem(kWorkPlaneMenuId, 12, c == kPlaneCustom ? 1 : 0);
}

void BuildPlaneSubmenus() {
  if (!gMenuBar) return;
  zolMenu* submenus[3];
  // All three submenus must be found before any is emptied, so a missing one leaves the menu as it
  // was.
  for (int i = 0; i < 3; ++i)
    if (!(submenus[i] = gMenuBar->GetMenu()->FindSubMenu(kPlaneSubmenus[i]))) return;
  for (short id : kPlaneSubmenus) gMenuBar->RemoveItemsFrom(id, 1);
  int n = 0;
  // The custom plane, if present, takes number 1, and its delete item is disabled.
  if (CPClass* custom = GetCustomPlane(false)) {
    AddPlaneItems(submenus, custom, ++n);
    gMenuBar->EnableItem(kDeletePlaneMenuId, n, 0);
  }
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* p = e->GetEnt();
          p && p->Header.Kind == EntKind::kPlane && p->Header.SubType == PlaneSubType::kNamed)
        AddPlaneItems(submenus, static_cast<CPClass*>(p), ++n);
  if (!SketchModeActive())
    for (short item : kPlaneSubmenus) gMenuBar->EnableItem(kWorkPlaneMenuId, item, n > 0);
}

// Compares entity ids, not pointers. It sets the mark but does not clear others; that relies on
// the items having just been rebuilt.
void CheckIfCurrentPlane(const CPClass* plane, int item) {
  if (gMenuBar && gWorkPlane && plane && plane->Header.EntityId == gWorkPlane->Header.EntityId)
    gMenuBar->CheckItem(kMakePlaneCurrentMenuId, item, 1);
}

std::int16_t OnPlaneSubmenu(int submenu, int item) {
  char text[kCPMenuNameSize + 1] = {};
  if (gMenuBar) gMenuBar->GetItemText(submenu, item, text, sizeof text);
  CPClass* plane = FindStoredPlane(text, PlaneSubType::kAny, 0, false);
  if (!plane) return 1;
  if (submenu == kEditPlaneMenuId) {
    // The dialog edits the stored plane's frame in place. The custom plane's name is read-only
    // there.
    if (!RunPlaneDialog(text, kCPMenuNameSize, &plane->DefXAxis, &plane->DefYAxis, &plane->DefNormal, &plane->DefOrigin,
                        plane->Header.SubType == PlaneSubType::kCustom, true))
      return 1;
    plane->SetName(text);
  } else if (submenu == kDeletePlaneMenuId) {
    const std::string question =
        LanguageText(kTextDeleteQuestion1) + "\n" + LanguageText(kTextDeleteQuestion2) + " \"" + text + " \"";
    if (!ShowMessageBox(kMessageBoxQuestion, question.c_str(), LanguageText(kTextDeleteTitle).c_str())) return 1;
    // The plane leaves the list before it is deleted, so the list keeps no pointer to freed
    // memory. The pointer is then replaced, because the call below still uses it.
    if (gEntList) gEntList->RemoveEnt(plane);
    delete plane;
    plane = PlaneAfterDeletion();
  }
  // Shared by all three submenus: an edited plane also becomes current, and after a deletion its
  // successor does.
  CPClass::SetCurrentFrom(plane, true);
  return 1;
}

void ShowCurrentPlane(short indicator, bool redraw) {
  DataEntryBar_SetPlaneIndicator(indicator, redraw ? 1 : 0);
  if (!redraw) return;
  if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
  CPClass::UpdateMenu(nullptr);
}

void InstallWorkPlaneMenuHooks() {
  SetWorkPlaneShownHook(ShowCurrentPlane);
  // The existing hooks are read first and one is replaced, so the others stay installed.
  MenuStateHooks hooks = GetMenuStateHooks();
  hooks.refreshForDocument = [] { CPClass::UpdateMenu(nullptr); };
  SetMenuStateHooks(hooks);
}
