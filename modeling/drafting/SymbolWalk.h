#pragma once
// Walks of what symbols show. Definitions may nest as deep as a file makes
// them (a chain of blocks each placing the next): every walk through them
// keeps its own stack, so that none grows the machine stack with the depth.
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "math/Xform3D.h"

class EntListElement;
class SymbolClass;

// Keeps a definition's members from being walked again inside their own
// walk: a damaged file may make a definition hold an instance of itself.
// Entered() is false when the definition is already being walked, by a
// guard or by a SymbolTreeWalk that lasts.
class SymbolWalkGuard {
 public:
  explicit SymbolWalkGuard(const SymbolClass* definition);
  ~SymbolWalkGuard();
  SymbolWalkGuard(const SymbolWalkGuard&) = delete;
  SymbolWalkGuard& operator=(const SymbolWalkGuard&) = delete;
  bool Entered() const { return entered_; }

 private:
  const SymbolClass* definition_;
  bool entered_ = false;
};

// While one lives (a redraw pass, an export: a series of steps between
// which no link changes), every definition's live members are gathered once
// and kept for all its instances, however many. Scopes nest: the outermost
// one keeps them.
class SymbolMembersKept {
 public:
  SymbolMembersKept();
  ~SymbolMembersKept();
  SymbolMembersKept(const SymbolMembersKept&) = delete;
  SymbolMembersKept& operator=(const SymbolMembersKept&) = delete;
};

// The definition's live members in link order: the kept ones while a
// SymbolMembersKept lives, else gathered into scratch.
const std::vector<EntData*>& SymbolMembersOf(const SymbolClass& definition, std::vector<EntData*>& scratch);

// A walk, depth first in member order, of the live members of definitions,
// each step giving a member with the transform that places it in the model
// and the layer it is shown on. Place begins with a definition and, during
// the walk, puts another (an instance among the members, with its transform
// chained onto the member's) before the rest of the member's definition.
// A definition that is being walked (here, by another walk that lasts or
// under a SymbolWalkGuard) is not entered again. The walk keeps the members
// of each definition while it lasts: no link may change meanwhile.
class SymbolTreeWalk {
 public:
  struct Step {
    EntData* member = nullptr;
    // From the member's definition to the model; valid until the next step
    // or Place.
    const Xform3D* toModel = nullptr;
    std::int16_t layer = 0;
    // The same for the steps of one placement, and only for them.
    std::uint32_t placement = 0;
  };

  SymbolTreeWalk() = default;
  // Begins at the members of the instance's definition (none without one),
  // placed through the instance on its layer.
  explicit SymbolTreeWalk(const SymbolClass& instance);
  ~SymbolTreeWalk();
  SymbolTreeWalk(const SymbolTreeWalk&) = delete;
  SymbolTreeWalk& operator=(const SymbolTreeWalk&) = delete;

  // False, placing nothing, when the definition is being walked.
  bool Place(const SymbolClass& definition, const Xform3D& toModel, std::int16_t layer);
  // The members of the instance's definition, placed through the instance
  // from where the step places it, on the step's layer; false when it has
  // no definition or that one is being walked.
  bool Enter(const SymbolClass& instance, const Step& at);
  // The next live member; false when the walk is over. Most steps are the
  // next member of the definition under way: those are taken here.
  bool Next(Step* step) {
    if (!frames_.empty()) {
      Frame& top = frames_.back();
      if (top.placed.empty() && top.next < top.members->size()) {
        EntData* member = (*top.members)[top.next++];
        if (member && !member->Header.Deleted) {
          *step = Step{member, &top.toModel, top.layer, top.placement};
          return true;
        }
      }
    }
    return NextAfterTurn(step);
  }
  // The step's member when it is an instance (which Enter would walk into),
  // else null.
  static const SymbolClass* InstanceAt(const Step& step);

  // The placement of the member given last (identity before the first).
  const Xform3D& CurrentToModel() const;

 private:
  struct Placement {
    const SymbolClass* definition;
    Xform3D toModel;
    std::int16_t layer;
  };
  struct Frame {
    const SymbolClass* definition;
    const std::vector<EntData*>* members;
    std::size_t next;
    Xform3D toModel;
    std::int16_t layer;
    std::uint32_t placement;
    // Placed while the frame's member was visited: walked before its next.
    std::vector<Placement> placed;
    std::size_t placedNext;
  };
  // False, walking nothing, when the definition is being walked.
  bool Push(Placement placement);
  void Pop();
  // Next where the walk turns: into what was placed, out of a definition
  // that ended, past a deleted member.
  bool NextAfterTurn(Step* step);

  SymbolMembersKept kept_;
  std::vector<Frame> frames_;
  std::uint32_t placements_ = 0;
};

// A member copied through its placement for one write, taken back whole
// when it goes: with it the copies that copying a group puts into the
// current list, which would stay there, members of nothing, after every
// export.
class PlacedCopy {
 public:
  PlacedCopy(const EntData& member, const Xform3D& toModel);
  ~PlacedCopy();
  PlacedCopy(const PlacedCopy&) = delete;
  PlacedCopy& operator=(const PlacedCopy&) = delete;
  // Null when the member's class makes no copy.
  EntData* get() const { return copy_; }

 private:
  EntListElement* before_;
  EntData* copy_;
};
