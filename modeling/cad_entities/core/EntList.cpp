#include "cad_entities/core/EntList.h"

#include <atomic>
#include <new>
#include <type_traits>
#include <unordered_set>

#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"

EntListClass* gEntList = nullptr;

EntListElement::EntListElement() {
  AssertFailed("EntListElement::EntListElement -- never use the default constructor", __FILE__, __LINE__);
}

void EntListElement::SetEnt(EntData* entity, bool deleteOld) {
  if (Owner) Owner->Changed();
  if (entity) {
    Ent = entity;
    return;
  }
  if (deleteOld && Ent) delete Ent;
  Ent = nullptr;
}

EntListClass::~EntListClass() { Clear(true); }

void EntListClass::Changed() {
  static std::atomic<std::uint64_t> revisions{0};
  ListRevision = revisions.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Elements are given back to the pool without running a destructor.
static_assert(std::is_trivially_destructible_v<EntListElement>);

EntListElement* EntListClass::NewElement(EntData* entity) {
  void* room = ElementRoom.Take();
  if (!MemCheckPtr(room, "EntListElement")) return nullptr;
  auto* element = ::new (room) EntListElement(this);
  element->Ent = entity;
  ++Elements;
  Changed();
  return element;
}

void EntListClass::FreeElement(EntListElement* element) {
  --Elements;
  Changed();
  // A stale pointer to a freed element is no longer this list's.
  element->Owner = nullptr;
  ElementRoom.Give(element);
}

void EntListClass::Join(EntListElement* before, EntListElement* after) {
  if (before)
    before->NextElement = after;
  else
    HeadElement = after;
  if (after)
    after->PrevElement = before;
  else
    TailElement = before;
}

bool EntListClass::Append(EntData* entity) {
  if (!entity || entity->Header.Kind == 0) return false;
  EntListElement* element = NewElement(entity);
  if (!element) return false;
  element->PrevElement = TailElement;
  if (TailElement)
    TailElement->NextElement = element;
  else
    HeadElement = element;
  TailElement = element;
  return true;
}

void EntListClass::InsertBefore(const EntData* before, EntData* entity) {
  EntListElement* found = Find(before);
  if (!found) {
    Append(entity);
    return;
  }
  EntListElement* element = NewElement(entity);
  if (!element) return;
  element->NextElement = found;
  element->PrevElement = found->PrevElement;
  if (found->PrevElement)
    found->PrevElement->NextElement = element;
  else
    HeadElement = element;
  found->PrevElement = element;
}

EntListElement* EntListClass::Find(const EntData* entity) const {
  if (!entity) return nullptr;
  for (EntListElement* e = HeadElement; e; e = e->NextElement)
    if (e->Ent == entity) return e;
  return nullptr;
}

EntListElement* EntListClass::NextAfter(const EntData* entity) const {
  if (!entity) return HeadElement;
  const EntListElement* e = Find(entity);
  return e ? e->NextElement : nullptr;
}

EntListElement* EntListClass::RemoveEnt(const EntData* entity) {
  EntListElement* e = Find(entity);
  return e ? Remove(e) : nullptr;
}

EntListElement* EntListClass::Remove(EntListElement* element) {
  if (!element || !element->IsOwner(this)) {
    AssertFailed("EntListClass::Remove -- not (cur && cur->IsOwner(this))", __FILE__, __LINE__);
    return element;
  }
  EntListElement* previous = element->PrevElement;
  Join(previous, element->NextElement);
  FreeElement(element);
  return previous;
}

void EntListClass::Clear(bool deleteEntities) {
  // An entity's destructor walks its links to the other ends; a link that was
  // never resolved on one side leaves the other end pointing at it, so every
  // entity drops its links while all of them are still alive.
  if (deleteEntities) {
    // When no link leads out of the list, every end goes with it: the
    // chains are dropped as they are, where taking each pair apart would
    // search a definition's chain once for each of its many instances.
    std::unordered_set<const EntData*> listed;
    for (EntListElement* e = HeadElement; e; e = e->NextElement)
      if (e->Ent) listed.insert(e->Ent);
    bool closed = true;
    for (EntListElement* e = HeadElement; e && closed; e = e->NextElement)
      for (const LinkRecord* r = e->Ent ? e->Ent->Links : nullptr; r && closed; r = r->next)
        closed = !r->other || listed.count(r->other) != 0;
    for (EntListElement* e = HeadElement; e; e = e->NextElement) {
      if (!e->Ent || !e->Ent->Links) continue;
      if (closed) {
        LINK_FreeChain(e->Ent->Links);
        e->Ent->Links = nullptr;
      } else {
        LINK_RemoveLinks(e->Ent, false, false);
      }
    }
  }
  EntListElement* e = HeadElement;
  while (e) {
    EntListElement* next = e->NextElement;
    e->SetEnt(nullptr, deleteEntities);
    e = next;
  }
  HeadElement = TailElement = nullptr;
  Elements = 0;
  Changed();
  ElementRoom.Release();
}

namespace {

bool SkippedByRedraw(const EntData& entity) {
  const EntHeader& h = entity.Header;
  return h.Owner || h.Deleted || h.Member || h.NoDraw || !h.Shown || h.Kind == EntKind::kAuxView ||
         !EntLayerShown(h.LayerId);
}

}  // namespace

bool DrawEntityList(short mode) {
  bool skippedSelected = false;
  if (!gEntList) return false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity) continue;
    if (mode == 3) {
      if (globals) globals->DrewOnScreen = 0;
    } else {
      if (globals) globals->DrewOnScreen = 1;
      entity->Header.Drawn = 0;
    }
    if (SkippedByRedraw(*entity)) continue;
    switch (mode) {
      case 1:
        entity->DrawGeometry(1);
        break;
      case 2:
        // The extents box is drawn by the display once it exists.
        break;
      case 3:
        if (entity->Header.Drawn) entity->DrawGeometry(1);
        break;
      case 4:
        if (entity->Header.Selected)
          skippedSelected = true;
        else
          entity->DrawGeometry(1);
        break;
      case 5:
        if (entity->Header.Selected) entity->DrawGeometry(1);
        break;
      default:
        break;
    }
    entity->Header.Drawn = globals ? globals->DrewOnScreen : 1;
  }
  return skippedSelected;
}

void DrawAllEntities(short mode) {
  if (!globals || globals->CurDrawWindow < 0) return;
  if (globals->Printing) mode = 1;
  const EntLayerPass layers;
  if (mode == 1 || mode == 3) {
    if (DrawEntityList(4)) DrawEntityList(5);
  } else {
    DrawEntityList(mode);
  }
  globals->CallDrawAllHook(1);
}
