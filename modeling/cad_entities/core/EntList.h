#pragma once
// The doubly linked list that owns a document's entities, and the redraw of
// the current list.
#include "base/BlockPool.h"
#include "cad_entities/core/EntData.h"

class EntListClass;

class EntListElement {
 public:
  explicit EntListElement(EntListClass* owner) : Owner(owner) {}
  // Never used: an element always belongs to a list.
  EntListElement();

  EntListElement* Next() const { return NextElement; }
  EntListElement* Prev() const { return PrevElement; }
  EntData* GetEnt() const { return Ent; }
  static EntListElement* NextOf(const EntListElement* e) { return e ? e->NextElement : nullptr; }
  static EntListElement* PrevOf(const EntListElement* e) { return e ? e->PrevElement : nullptr; }
  EntData* Holds(const EntData* entity) const { return entity && entity == Ent ? Ent : nullptr; }
  // A null entity deletes the held one when asked.
  void SetEnt(EntData* entity, bool deleteOld);
  bool IsOwner(const EntListClass* list) const { return Owner == list; }

 private:
  friend class EntListClass;
  EntListClass* Owner = nullptr;
  EntData* Ent = nullptr;
  EntListElement* NextElement = nullptr;
  EntListElement* PrevElement = nullptr;
};

class EntListClass {
 public:
  EntListClass() { Init(); }
  ~EntListClass();
  EntListClass(const EntListClass&) = delete;
  EntListClass& operator=(const EntListClass&) = delete;

  // Forgets the elements without freeing them (the list frees their room
  // when it is cleared or goes).
  void Init() {
    HeadElement = TailElement = nullptr;
    Elements = 0;
    Changed();
  }
  EntListElement* Head() const { return HeadElement; }
  EntListElement* Tail() const { return TailElement; }
  EntData* FirstEntity() const { return HeadElement ? HeadElement->GetEnt() : nullptr; }
  EntData* LastEntity() const { return TailElement ? TailElement->GetEnt() : nullptr; }

  // The list owns an appended entity; null and kind-0 entities are refused.
  bool Append(EntData* entity);
  // Appends when before is not in the list.
  void InsertBefore(const EntData* before, EntData* entity);
  // The head for null; null after the last entity or for one not listed.
  EntListElement* NextAfter(const EntData* entity) const;
  EntListElement* Find(const EntData* entity) const;
  // Unlinks without deleting the entity; answers the former predecessor.
  EntListElement* RemoveEnt(const EntData* entity);
  EntListElement* Remove(EntListElement* element);
  // Takes out every element from start (one of this list's) to the end whose
  // entity doom says must go, and deletes that entity. doom sees each
  // element's entity once, from the last back to start's, null for an
  // element without one (which stays). A run of doomed elements is unlinked
  // at once. Answers how many went.
  //
  // Backwards, since the caller has mostly just walked the same elements
  // forwards to decide: the cache still holds the last of them.
  template <class Doom>
  int DeleteWhere(EntListElement* start, Doom doom);
  void Clear(bool deleteEntities);
  void DeleteAll() { Clear(true); }
  static void DeleteAll(EntListClass* list) {
    if (list) list->Clear(true);
  }
  int Count() const { return Elements; }
  // Changes whenever an entity joins the list, leaves it or is replaced in
  // it: what was found by walking the list holds while this stays. Two
  // states of any lists never share one.
  std::uint64_t Revision() const { return ListRevision; }

 private:
  friend class EntListElement;
  void Changed();

  EntListElement* NewElement(EntData* entity);
  void FreeElement(EntListElement* element);
  // Makes after follow before, either of them null for the list's ends.
  void Join(EntListElement* before, EntListElement* after);

  // Elements lie in blocks in the order they were made, so that walking a
  // long list reads memory straight through instead of jumping between
  // scattered small allocations.
  BlockPool<EntListElement> ElementRoom;
  EntListElement* HeadElement = nullptr;
  EntListElement* TailElement = nullptr;
  int Elements = 0;
  std::uint64_t ListRevision = 0;
};

template <class Doom>
int EntListClass::DeleteWhere(EntListElement* start, Doom doom) {
  if (!start) return 0;
  int deleted = 0;
  // The kept element after the run of doomed ones being taken out; a doomed
  // element is freed before the run ends, so the run is joined over to
  // here.
  EntListElement* after = nullptr;
  bool inRun = false;
  EntListElement* const stop = start->PrevElement;
  for (EntListElement* e = TailElement; e != stop;) {
    EntListElement* previous = e->PrevElement;
    EntData* entity = e->Ent;
    const bool doomed = doom(static_cast<const EntData*>(entity));
    if (doomed && entity) {
      if (!inRun) {
        after = e->NextElement;
        inRun = true;
      }
      FreeElement(e);
      delete entity;
      ++deleted;
    } else if (inRun) {
      Join(e, after);
      inRun = false;
    }
    e = previous;
  }
  if (inRun) Join(stop, after);
  return deleted;
}

// The current document's entity list (null without a drawing window).
extern EntListClass* gEntList;

// Redraw of the current list: unselected entities first, then the selected.
void DrawAllEntities(short mode);
// One pass; true when mode 4 passed over a selected entity.
bool DrawEntityList(short mode);
