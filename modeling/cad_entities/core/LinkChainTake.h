#pragma once
// Links removed with undo by handing whole chains to the history.
class EntData;

// Hands an entity's whole chain to the undo history, leaving the entity
// without links; false when it could not.
using LinkTakeFn = bool (*)(EntData* entity, void* context);

// While one is alive, LINK_RemoveLinks recording undo hands the chains over
// whole where cutting pair by pair would end the same: when the entity and
// its dependants, with theirs, link only among themselves, cutting empties
// every one of their chains, each recorded before it changes, and touches
// no other entity. Larger or open sets are cut as before.
class LinkChainTake {
 public:
  LinkChainTake(LinkTakeFn take, void* context);
  ~LinkChainTake();
  LinkChainTake(const LinkChainTake&) = delete;
  LinkChainTake& operator=(const LinkChainTake&) = delete;

  bool Take(EntData* entity) const { return take_(entity, context_); }

 private:
  LinkTakeFn take_;
  void* context_;
  const LinkChainTake* outer_;
};
