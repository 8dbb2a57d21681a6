/*
 * Walks nested symbol definitions with a vector of frames, one for each definition entered. Two
 * process-wide statics stand behind it: the set of definitions being walked, which refuses
 * re-entry, and the member lists, kept while some scope is alive. Pushing a frame puts its
 * definition in the set and popping takes it out, so guards and tree walks see each other's
 * entries. A temporary copy of a placed member is handled apart, by unwinding the entity list to
 * its earlier tail.
 */
#include "drafting/SymbolWalk.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "cad_entities/core/EntList.h"
#include "drafting/SymbolClass.h"

namespace {

// The definitions being walked; deep nesting asks it once a level.
std::unordered_set<const SymbolClass*>& WalkStack() {
  static std::unordered_set<const SymbolClass*> stack;
  return stack;
}

struct KeptMembers {
  int scopes = 0;
  std::unordered_map<const SymbolClass*, std::vector<EntData*>> members;
};

KeptMembers& Kept() {
  static KeptMembers kept;
  return kept;
}

}  // namespace

SymbolWalkGuard::SymbolWalkGuard(const SymbolClass* definition) : definition_(definition) {
  // When the definition is already in the set, entered_ stays false and the destructor leaves the
  // outer walk's entry alone.
  if (!definition || !WalkStack().insert(definition).second) return;
  entered_ = true;
}

SymbolWalkGuard::~SymbolWalkGuard() {
  if (entered_) WalkStack().erase(definition_);
}

SymbolMembersKept::SymbolMembersKept() { ++Kept().scopes; }

SymbolMembersKept::~SymbolMembersKept() {
  if (--Kept().scopes == 0) Kept().members.clear();
}

const std::vector<EntData*>& SymbolMembersOf(const SymbolClass& definition, std::vector<EntData*>& scratch) {
  KeptMembers& kept = Kept();
  if (kept.scopes == 0) {
    scratch = definition.Members();
    return scratch;
  }
  // An empty list is kept too, so a definition without members is gathered once. Growth of the map
  // does not move its values, so frames may hold pointers to these vectors while other definitions
  // are added.
  auto [at, added] = kept.members.try_emplace(&definition);
  if (added) at->second = definition.Members();
  return at->second;
}

SymbolTreeWalk::SymbolTreeWalk(const SymbolClass& instance) {
  SymbolClass* definition = nullptr;
  if (instance.GetDefinition(&definition)) Place(*definition, instance.Data.Xform, instance.Header.LayerId);
}

SymbolTreeWalk::~SymbolTreeWalk() {
  while (!frames_.empty()) Pop();
}

bool SymbolTreeWalk::Place(const SymbolClass& definition, const Xform3D& toModel, std::int16_t layer) {
  if (frames_.empty()) return Push(Placement{&definition, toModel, layer});
  if (WalkStack().contains(&definition)) return false;
  // Queued, not pushed: two instances of one definition placed at the same step both pass the test
  // above, and the first has been popped before the second is pushed.
  frames_.back().placed.push_back(Placement{&definition, toModel, layer});
  return true;
}

bool SymbolTreeWalk::Enter(const SymbolClass& instance, const Step& at) {
  SymbolClass* definition = nullptr;
  if (!instance.GetDefinition(&definition)) return false;
  return Place(*definition, Xform3D::Multiply(instance.Data.Xform, *at.toModel), at.layer);
}

bool SymbolTreeWalk::NextAfterTurn(Step* step) {
  while (!frames_.empty()) {
    Frame& top = frames_.back();
    if (top.placedNext < top.placed.size()) {
      // Moved out before Push, which may reallocate frames_ and leave top dangling; the loop then
      // takes the new back frame.
      Placement placement = std::move(top.placed[top.placedNext++]);
      if (top.placedNext == top.placed.size()) {
        top.placed.clear();
        top.placedNext = 0;
      }
      // The frame's path is the one Place looked at: nothing was entered
      // since but what has ended again.
      Push(std::move(placement));
      continue;
    }
    if (top.next < top.members->size()) {
      EntData* member = (*top.members)[top.next++];
      if (!member || member->Header.Deleted) continue;
      step->member = member;
      step->toModel = &top.toModel;
      step->layer = top.layer;
      step->placement = top.placement;
      return true;
    }
    Pop();
  }
  return false;
}

const SymbolClass* SymbolTreeWalk::InstanceAt(const Step& step) {
  if (step.member->Header.Kind != EntKind::kSymbol) return nullptr;
  const auto* symbol = dynamic_cast<const SymbolClass*>(step.member);
  return symbol && symbol->IsInstance() ? symbol : nullptr;
}

const Xform3D& SymbolTreeWalk::CurrentToModel() const {
  static const Xform3D identity;
  return frames_.empty() ? identity : frames_.back().toModel;
}

bool SymbolTreeWalk::Push(Placement placement) {
  if (!WalkStack().insert(placement.definition).second) return false;
  std::vector<EntData*> unused;
  // The walk's own kept_ holds a scope open, so the list comes from the kept map and the pointer
  // stored in the frame outlives this call; unused stays empty.
  const std::vector<EntData*>& members = SymbolMembersOf(*placement.definition, unused);
  frames_.push_back(Frame{placement.definition, &members, 0, placement.toModel, placement.layer, ++placements_, {}, 0});
  return true;
}

void SymbolTreeWalk::Pop() {
  WalkStack().erase(frames_.back().definition);
  frames_.pop_back();
}

PlacedCopy::PlacedCopy(const EntData& member, const Xform3D& toModel)
    : before_(gEntList ? gEntList->Tail() : nullptr), copy_(member.Copy(toModel)) {}

PlacedCopy::~PlacedCopy() {
  // The copy first: a group's copy lets go of its members' copies, which
  // were appended after what the list held before.
  delete copy_;
  if (!gEntList) return;
  // Unwinds from the tail to the element remembered before copying; if the list was empty then,
  // before_ is null and the loop runs until no tail is left.
  while (EntListElement* last = gEntList->Tail()) {
    if (last == before_) break;
    EntData* added = last->GetEnt();
    gEntList->Remove(last);
    delete added;
  }
}
