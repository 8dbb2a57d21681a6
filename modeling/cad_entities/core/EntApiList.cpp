// The build list of the entity-building interface and its hand-over.
#include <new>

#include "base/IString.h"
#include "base/ProgressReport.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"

namespace {

constexpr int kBuildListStep = 25;
constexpr std::uint32_t kTextAddingEntities = 822;
constexpr std::uint8_t kEntApiListSymbolDefinition = 1;
constexpr std::uint8_t LINK_SYMBOL_INSTANCE = 29;
constexpr std::uint8_t LINK_SYMBOL_MEMBER = 23;

EntApiHooks gHooks;

bool IsOwnerTag(std::int32_t tag) {
  const auto word = static_cast<std::uint32_t>(tag);
  return (word & 0xFFFFu) != 0 && (word >> 16) != 0;
}

short CountOne(EntData*, void* count) {
  ++*static_cast<int*>(count);
  return 1;
}

}  // namespace

void SetEntApiHooks(const EntApiHooks& hooks) { gHooks = hooks; }

namespace EntApi {

EntApiStatus NewList(zolList** out) {
  if (!out) return kNothing;
  *out = new (std::nothrow) zolList();
  if (!*out) return kRefused;
  (*out)->SetGrowStep(kBuildListStep);
  return kDone;
}

EntApiStatus AddToList(zolList* list, EntData* entity) {
  if (!list || !entity) return kNothing;
  if (entity->Header.IsType(0) != 0) list->Add(entity);
  return kDone;
}

EntApiStatus AddToModel(zolList** address, std::int16_t showProgress, std::int16_t memberTest) {
  if (!address) return kNothing;
  zolList* list = *address;
  if (!list || !gEntList) return kRefused;
  const int n = list->Count();
  const LocalString title(kTextAddingEntities);
  if (showProgress) ReportProgress(kProgressDialog, title.c_str(), n, 1, 0);
  bool viewAdded = false;
  for (int i = 0; i < n; ++i) {
    if (showProgress) ReportProgress(kProgressDialog, title.c_str(), n, 10, i);
    auto* entity = static_cast<EntData*>(list->Get(i));
    if (!entity) continue;
    if (entity->Header.Kind == EntKind::kView) {
      // A view goes to the window's stored views; without them it is added
      // nowhere and stays in the build list for the caller to delete.
      if (gHooks.addStoredView && gHooks.addStoredView(entity)) {
        list->Set(i, nullptr);
        viewAdded = true;
      }
      continue;
    }
    if (memberTest && IsOwnerTag(entity->TagId)) entity->Header.Member = 1;
    entity->TagId = 0;
    // The entity list refuses kind 0; such an entity stays the caller's.
    if (gEntList->Append(entity)) list->Set(i, nullptr);
  }
  // Whatever was not handed over stays for DeleteList.
  zolList kept;
  for (int i = 0; i < n; ++i)
    if (void* left = list->Get(i)) kept.Add(left);
  list->Clear();
  for (int i = 0; i < kept.Count(); ++i) list->Add(kept.Get(i));
  if (viewAdded && gHooks.rebuildViewMenus) gHooks.rebuildViewMenus();
  if (showProgress) EndProgress(kProgressDialog);
  return kDone;
}

EntApiStatus DeleteList(zolList* list) {
  if (!list) return kNothing;
  for (int i = 0; i < list->Count(); ++i) delete static_cast<EntData*>(list->Get(i));
  delete list;
  return kDone;
}

EntApiStatus MarkUnusedSymbolDefs(zolList* list) {
  if (!list) return kRefused;
  for (int i = 0; i < list->Count(); ++i) {
    auto* e = static_cast<EntData*>(list->Get(i));
    if (!e || e->Header.Kind != EntKind::kSymbol || e->Header.SubType != kEntApiListSymbolDefinition || e->Header.Deleted)
      continue;
    int instances = 0, members = 0;
    LINK_ForEachCLink(e->Links, LINK_SYMBOL_INSTANCE, CountOne, &instances);
    LINK_ForEachPLink(e, LINK_SYMBOL_MEMBER, CountOne, &members);
    if (instances == 0 && members == 0) e->Header.Deleted = 2;
  }
  return kDone;
}

}  // namespace EntApi
