#pragma once
// Marks a group while an operation walks its members, so that a group
// reached again through its own members (a cycle of groups) is not entered.
#include "cad_entities/misc/group/GroupClass.h"

class GroupWalk {
 public:
  explicit GroupWalk(const GroupClass* group) : group_(group), entered_(group && !group->walking_) {
    if (entered_) group_->walking_ = 1;
  }
  ~GroupWalk() {
    if (entered_) group_->walking_ = 0;
  }
  GroupWalk(const GroupWalk&) = delete;
  GroupWalk& operator=(const GroupWalk&) = delete;

  // False when the group was already being walked.
  bool Entered() const { return entered_; }

 private:
  const GroupClass* group_;
  bool entered_;
};
