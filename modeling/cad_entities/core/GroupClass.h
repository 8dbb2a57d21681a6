#pragma once
// The group entity (kind 22): a named set of entities, its members, each
// linked to it with LINK_GROUP. Its own record holds nothing beyond the
// entity header; what the group stands for comes from the members.
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntData.h"

class zolList;

class GroupClass : public EntData {
 public:
  static constexpr int kNameSize = 80;

  GroupClass();

  // Links the entity as the next member (link flag 1); null is ignored.
  void AddMember(EntData* member);
  // The members in the order they were added.
  std::vector<EntData*> Members() const;
  // The group's members added to the list; false when the entity is no
  // group or has no members.
  static bool ForEachMember(EntData* group, zolList* list);
  // A new group (subtype 1) of the listed entities, which take its layer;
  // regenerated, in no list. Null for an empty list.
  static GroupClass* CreateFromList(zolList* list);
  // The members ordered end to end (ends within 1e-4 meet), starting with
  // the first; members that are no curves or meet no end follow in their
  // order. Empty when the entity is no group.
  static std::vector<EntData*> GetChainedMembers(EntData* group);
  // Records the group's creation (3) and flag changes (5) for undo.
  void UndoAction(int command, long data) override;
  // A group has no geometry of its own: it is rebuilt by its members.
  bool Regenerate() override { return true; }

  // Set while the group is being made or rebuilt, so that its members'
  // changes do not rebuild it again.
  std::uint8_t rebuildInProgress = 0;
  // The name it was made with (not kept in the model file yet).
  char GroupName[kNameSize] = {};
};
