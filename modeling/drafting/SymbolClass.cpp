/*
 * Makes, places, measures, copies and picks symbols: definitions that gather members by links, and
 * instances that show a definition elsewhere. UpdateTransform turns an instance's points, scale,
 * rotation and axes into one matrix, through which the box queries run the definition's member
 * boxes; Regenerate therefore updates the matrix before the extents. Two thread-local stores save
 * repeated work: a memo of finished boxes for one outermost query, and member boxes kept on
 * definitions for one placement batch. Definitions may nest, so the walks over them are built to
 * end on cycles too.
 */
#include "drafting/SymbolClass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <new>
#include <numbers>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/EntTypeName.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkChainEnd.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "display/view/View.h"
#include "math/PlaneQueries.h"
#include "math/XformBuilders.h"

namespace {

constexpr char kDisplayLayerName[] = "SymbolDisLayer";
constexpr int kNameShownInDefault = 96;
constexpr short kExtentsAll = 17;
constexpr short kModelBox = 2;
constexpr short kProjectThroughView = 0x10;
constexpr short kProjectedMode = 4;

// CountDefinitions and DefinitionAt both filter by this test, so a count of 3 goes with the
// indexes 0 to 2.
bool IsLiveDefinition(const EntData* e) {
  return e && !e->Header.Deleted && e->Header.Kind == EntKind::kSymbol &&
         e->Header.SubType == SymbolSubtype::kDefinition;
}

void Widen(const Pt3D& p, Pt3D* min, Pt3D* max) {
  min->x = std::min(min->x, p.x);
  min->y = std::min(min->y, p.y);
  min->z = std::min(min->z, p.z);
  max->x = std::max(max->x, p.x);
  max->y = std::max(max->y, p.y);
  max->z = std::max(max->z, p.z);
}

// A box that nothing has widened still has its starting values. Only x and y are looked at.
bool Unset(const Pt3D& min, const Pt3D& max) {
  return std::fabs(min.x) >= kExtentsUnset || std::fabs(min.y) >= kExtentsUnset || std::fabs(max.x) >= kExtentsUnset ||
         std::fabs(max.y) >= kExtentsUnset;
}

// The boxes worked out during one outermost box query, by symbol and flags:
// the instances of a definition placed many times over, at many levels, are
// each worked out once, not once for every way down to them.
using ExtentsMemo = std::map<std::pair<const SymbolClass*, short>, std::pair<Pt3D, Pt3D>>;
// Points into the memo of the outermost SymbolExtentsBatch on this thread, null when there is
// none. WorkOutBox uses it without a test, so a batch has to be alive around that call.
thread_local ExtentsMemo* gExtentsMemo = nullptr;

// The placement batch that lasts (0 for none) and the number of batches
// begun: a definition's kept member boxes hold for the batch they were
// worked out in only.
thread_local std::uint32_t gPlacementBatch = 0;
thread_local std::uint32_t gPlacementBatches = 0;

}  // namespace

struct SymbolExtentsBatch::Memo {
  ExtentsMemo boxes;
};

// A batch begun inside another finds the memo set, makes none of its own and, having none, leaves
// the pointer alone when it ends. Only the outermost one clears it.
SymbolExtentsBatch::SymbolExtentsBatch() : memo_(gExtentsMemo ? nullptr : std::make_unique<Memo>()) {
  if (memo_) gExtentsMemo = &memo_->boxes;
}

SymbolExtentsBatch::~SymbolExtentsBatch() {
  if (memo_) gExtentsMemo = nullptr;
}

// An inner batch keeps the running number and its destructor puts the same number back; the
// outermost one takes a new number and puts 0 back. If the first batch was 1, the next outermost
// one is 2, and boxes kept under 1 no longer match.
SymbolPlacementBatch::SymbolPlacementBatch() : outer_(gPlacementBatch) {
  if (!outer_) gPlacementBatch = ++gPlacementBatches;
}

SymbolPlacementBatch::~SymbolPlacementBatch() { gPlacementBatch = outer_; }

SymbolClass::SymbolClass() { Header.SetKind(EntKind::kSymbol); }

namespace {

// Compares bit patterns, not values: 0.0 and -0.0 count as different and a NaN matches itself, so
// a kept turn is reused for exactly the same input.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The turn of an instance about its normal. Instances made one after another
// mostly turn alike (a drawing's import places thousands unturned): the
// last turn is kept rather than worked out again.
Xform3D TurnAbout(const Pt3D& normal, double degrees) {
  static bool known = false;
  static Pt3D lastNormal;
  static double lastDegrees = 0;
  static Xform3D last;
  if (!known || !SameBits(normal.x, lastNormal.x) || !SameBits(normal.y, lastNormal.y) ||
      !SameBits(normal.z, lastNormal.z) || !SameBits(degrees, lastDegrees)) {
    Xform3DRotation(Pt3D{}, normal, degrees, &last);
    lastNormal = normal;
    lastDegrees = degrees;
    known = true;
  }
  return last;
}

// The work plane's axes, which a new symbol keeps.
void TakeWorkPlaneAxes(SymbolData* data) {
  if (!gWorkPlane) return;
  data->XAxis = gWorkPlane->GetXAxis();
  data->YAxis = gWorkPlane->GetYAxis();
}

}  // namespace

void SymbolClass::SetSymbolName(const char* text) {
  std::memset(Data.SymbolName, 0, sizeof Data.SymbolName);
  // At most kNameSize - 1 bytes are copied into the cleared array, so a longer name is cut and
  // still ends in a zero. A null text leaves the name empty.
  if (text) std::memcpy(Data.SymbolName, text, strnlen(text, kNameSize - 1));
}

void SymbolClass::SetNameOrDefault(const char* name) {
  if (name) {
    SetSymbolName(name);
    return;
  }
  char typeName[32] = {};
  EntTypeName(EntKind::kSymbol, SymbolSubtype::kDefinition, typeName, static_cast<int>(sizeof typeName), 0);
  char made[kNameSize];
  // With a type name of "Symbol" and an entity id of 42 this makes "Symbol_42", cut if it is
  // longer than the array.
  std::snprintf(made, sizeof made, "%s_%ld", typeName, static_cast<long>(Header.EntityId));
  SetSymbolName(made);
}

// On success the new definition is in the current list and out points to it; on failure out is
// null and nothing is left behind. An empty name is treated like none and replaced by a made one.
bool SymbolClass::NewDefinition(SymbolClass** out, const Pt3D& basePoint, const char* name) {
  if (out) *out = nullptr;
  if (!gEntList) return false;
  auto* symbol = new (std::nothrow) SymbolClass;
  if (!symbol) return false;
  symbol->Header.SetSubType(SymbolSubtype::kDefinition);
  TakeWorkPlaneAxes(&symbol->Data);
  symbol->SetNameOrDefault(name && *name ? name : nullptr);
  symbol->AssignPoints(&basePoint, 1);
  if (!symbol->Pts || !gEntList->Append(symbol)) {
    delete symbol;
    return false;
  }
  if (out) *out = symbol;
  return true;
}

namespace {

// An instance linked to its definition and named after it; null for a
// point count other than 1 or 2 and when there is no room.
SymbolClass* MakeInstance(SymbolClass* definition, int pointCount, const Pt3D* points, std::uint8_t mirror,
                          const Pt3D& scale, const Pt3D& rotation) {
  if ((pointCount != 1 && pointCount != 2) || !points) return nullptr;
  auto* instance = new (std::nothrow) SymbolClass;
  if (!instance) return nullptr;
  instance->Header.SetSubType(SymbolSubtype::kInstance);
  instance->AssignPoints(points, pointCount);
  if (!instance->Pts) {
    delete instance;
    return nullptr;
  }
  instance->Data.ScaleVector = scale;
  instance->Data.Rotation = rotation;
  instance->Data.MirrorCode = mirror;
  // Without a definition the instance has neither link nor name, and UpdateTransform gives it the
  // identity.
  if (definition) {
    LINK_AddLink(definition, instance, LINK_INSTANCE, 0, 1);
    instance->SetSymbolName(definition->SymbolName());
  }
  return instance;
}

}  // namespace

SymbolClass* SymbolClass::NewInstance(SymbolClass* definition, int pointCount, const Pt3D* points,
                                      std::uint8_t mirror, const Pt3D& scale, const Pt3D& rotation) {
  SymbolClass* instance = MakeInstance(definition, pointCount, points, mirror, scale, rotation);
  if (!instance) return nullptr;
  TakeWorkPlaneAxes(&instance->Data);
  // Comes last because it reads the link, the points and the axes set before. The instance is not
  // put into a list here.
  instance->UpdateTransform();
  return instance;
}

// Unlike NewInstance this takes the plane's axes from the caller and does not work out the matrix.
// UpdateTransform or Regenerate has to run before the instance shows its definition in the right
// place.
SymbolClass* SymbolClass::NewInstanceOnPlane(SymbolClass* definition, const Pt3D& point, const Pt3D& scale,
                                             const Pt3D& rotation, const Pt3D& xAxis, const Pt3D& yAxis) {
  SymbolClass* instance = MakeInstance(definition, 1, &point, 0, scale, rotation);
  if (!instance) return nullptr;
  instance->Data.XAxis = xAxis;
  instance->Data.YAxis = yAxis;
  return instance;
}

// False, with out set to null, for a symbol that is no instance, has no definition link, or is
// linked to something other than a symbol.
bool SymbolClass::GetDefinition(SymbolClass** out) const {
  if (out) *out = nullptr;
  if (!IsInstance()) return false;
  EntData* linked = nullptr;
  if (!LINK_GetPLink(Links, LINK_INSTANCE, 1, &linked)) return false;
  auto* definition = dynamic_cast<SymbolClass*>(linked);
  if (!definition) return false;
  if (out) *out = definition;
  return true;
}

short SymbolClass::CountDefinitions() {
  if (!gEntList) return 0;
  short count = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (IsLiveDefinition(e->GetEnt())) ++count;
  return count;
}

SymbolClass* SymbolClass::DefinitionAt(int index) {
  if (!gEntList || index < 0) return nullptr;
  int at = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!IsLiveDefinition(x)) continue;
    // The index counts live definitions, not list elements: with other entities in between, index
    // 1 is still the second definition met.
    if (at++ == index) return dynamic_cast<SymbolClass*>(x);
  }
  return nullptr;
}

bool SymbolClass::GetDefinitionAt(SymbolClass** out) {
  SymbolClass* found = DefinitionAt(definitionIndex_);
  if (out) *out = found;
  return found != nullptr;
}

int SymbolClass::CountInstances(const SymbolClass* definition) {
  if (!definition) return 0;
  int count = 0;
  LINK_ForEachCLink(
      definition->Links, LINK_INSTANCE,
      [](EntData*, void* data) -> short {
        ++*static_cast<int*>(data);
        return 1;
      },
      &count);
  return count;
}

bool SymbolClass::DescribeDefinition(int index, std::string* name, std::string* text) {
  const SymbolClass* definition = DefinitionAt(index);
  if (!definition) return false;
  if (name) *name = definition->SymbolName();
  if (text) {
    char count[32];
    // Three instances give "3  ", the number followed by two blanks.
    std::snprintf(count, sizeof count, "%ld  ", static_cast<long>(CountInstances(definition)));
    *text = count;
  }
  return true;
}

// Gives a fresh list without deleted members, so a caller can walk it apart from the links. The
// record list is used where there is one, otherwise the links are walked one by one.
std::vector<EntData*> SymbolClass::Members() const {
  std::vector<EntData*> members;
  auto* self = const_cast<SymbolClass*>(this);
  if (const std::vector<LinkRecord*>* records = LINK_ParentRecordsOfKind(self, LINK_SYMBOL)) {
    for (const LinkRecord* r : *records) {
      EntData* member = r->other;
      if (member && member != this && !member->Header.Deleted) members.push_back(member);
    }
    return members;
  }
  LINK_ForEachPLink(
      self, LINK_SYMBOL,
      [](EntData* member, void* data) -> short {
        if (member && !member->Header.Deleted) static_cast<std::vector<EntData*>*>(data)->push_back(member);
        return 1;
      },
      &members);
  return members;
}

// Walks down through nested instances with a list of its own in place of recursion. If A holds an
// instance of B and B one of C, then A contains C but C does not contain A; a definition counts as
// containing itself.
bool SymbolClass::DefinitionContains(const SymbolClass* definition, const SymbolClass* target) {
  if (!definition || !target) return false;
  std::unordered_set<const SymbolClass*> seen;
  std::vector<const SymbolClass*> open{definition};
  while (!open.empty()) {
    const SymbolClass* d = open.back();
    open.pop_back();
    if (d == target) return true;
    // A definition met again is not opened again, which ends cycles and spares those reached by
    // several ways.
    if (!seen.insert(d).second) continue;
    for (EntData* member : d->Members()) {
      const auto* instance = dynamic_cast<const SymbolClass*>(member);
      SymbolClass* inner = nullptr;
      if (instance && instance->GetDefinition(&inner)) open.push_back(inner);
    }
  }
  return false;
}

void SymbolClass::UpdateTransform() {
  SymbolClass* definition = nullptr;
  // Without a definition or a point there is no placement, and both matrices go back to the
  // identity rather than keep an old one.
  if (!GetDefinition(&definition) || !Pts || NumDefPts < 1) {
    Data.Xform.Reset();
    Data.InverseXform.Reset();
    return;
  }
  // A definition without points is placed by the origin.
  const Pt3D base = definition->Pts && definition->NumDefPts > 0 ? definition->Pts[0] : Pt3D{};
  const Pt3D& s = Data.ScaleVector;
  Xform3D t;
  // The base point goes to the origin first, so scale and turn act about it and it lands on the
  // instance's first point. With base (10, 0, 0), scale 2, no turn and first point (100, 50, 0), a
  // member point (13, 0, 0) becomes (3, 0, 0), then (6, 0, 0), then (106, 50, 0).
  t.Translate(-base.x, -base.y, -base.z);
  t.Scale(s.x, s.y, s.z);
  Xform3D r;
  // The second point gives the direction of the x axis, and the rotation and mirror fields are not
  // read. Two points that coincide give no direction, so the instance is not turned.
  if (NumDefPts >= 2) {
    const Pt3D direction = Pts[1] - Pts[0];
    if (direction.Length() > 1e-14) {
      const Pt3D unit = direction.Normalized();
      // Turned right round rather than mirrored, as at any angle just short
      // of it.
      if (Pt3DDot(Data.XAxis.Normalized(), unit) < -1 + 1e-12)
        Xform3DRotation(Pt3D{}, Pt3DCross(Data.XAxis, Data.YAxis), 180.0, &r);
      else
        r = Xform3D::FromAxes(Data.XAxis, unit);
    }
  } else {
    r = TurnAbout(Pt3DCross(Data.XAxis, Data.YAxis), Data.Rotation.z);
    // The products apply the left matrix first: the turn about the x axis, then about the y axis,
    // then the one about the normal. The common case of a flat turn skips this work.
    if (Data.Rotation.x != 0 || Data.Rotation.y != 0) {
      Xform3D about, then;
      Xform3DRotation(Pt3D{}, Data.XAxis, Data.Rotation.x, &about);
      Xform3DRotation(Pt3D{}, Data.YAxis, Data.Rotation.y, &then);
      r = Xform3D::Multiply(Xform3D::Multiply(about, then), r);
    }
    // The mirror is a half turn about a fixed axis, applied before the other turns. Code 1 takes
    // (3, 2, 0) to (-3, 2, 0), codes 2 and 3 take it to (3, -2, 0), and other codes change
    // nothing.
    if (Data.MirrorCode >= 1 && Data.MirrorCode <= 3) {
      Xform3D flip;
      Xform3DRotation(Pt3D{}, Data.MirrorCode == 1 ? Pt3D{0, 1, 0} : Pt3D{1, 0, 0}, 180.0, &flip);
      r = Xform3D::Multiply(flip, r);
    }
  }
  Xform3D place;
  place.Translate(Pts[0].x, Pts[0].y, Pts[0].z);
  Data.Xform = Xform3D::Multiply(Xform3D::Multiply(t, r), place);
  // A scale with a zero in it has no inverse; the identity then stands in its place.
  if (!Xform3DInverse(Data.Xform, &Data.InverseXform)) Data.InverseXform.Reset();
}

const std::vector<SymbolClass::Box>* SymbolClass::KeptMemberBoxes(short flags) const {
  const std::uint32_t batch = gPlacementBatch;
  // Outside a batch nothing kept is used, since 0 is the number of no batch.
  if (batch == 0) return nullptr;
  for (const KeptBoxes& kept : memberBoxes_)
    if (kept.batch == batch && kept.flags == flags) return &kept.boxes;
  return nullptr;
}

const std::vector<SymbolClass::Box>& SymbolClass::KeepMemberBoxes(short flags, std::vector<Box> boxes) {
  const std::uint32_t batch = gPlacementBatch;
  // Boxes of ended batches are dropped here, when new ones arrive. The reference returned points
  // into the vector, so it holds until the next call for this definition.
  std::erase_if(memberBoxes_, [&](const KeptBoxes& kept) { return kept.batch != batch; });
  memberBoxes_.push_back(KeptBoxes{batch, flags, std::move(boxes)});
  return memberBoxes_.back().boxes;
}

// The result lies either in the boxes kept on the definition or, outside a batch, in the caller's
// scratch, which then has to outlive its use.
const std::vector<SymbolClass::Box>& SymbolClass::MemberBoxes(short flags, std::vector<Box>& scratch) {
  if (const std::vector<Box>* kept = KeptMemberBoxes(flags)) return *kept;
  scratch.clear();
  for (EntData* member : Members()) {
    Pt3D mn{kExtentsUnset, kExtentsUnset, kExtentsUnset};
    Pt3D mx{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
    member->GetExtents(flags, &mn, &mx);
    if (!Unset(mn, mx)) scratch.emplace_back(mn, mx);
  }
  if (gPlacementBatch == 0) return scratch;
  return KeepMemberBoxes(flags, std::move(scratch));
}

namespace {

// A box seen through the view is asked for by the bit 0x10 or by the mode 4 as a whole value.
// Members are asked for unprojected boxes, and the projection is done once, on the outermost
// symbol's corners.
bool Projects(short flags) { return (flags & kProjectThroughView) || flags == kProjectedMode; }

// The flags 4 and 18 both become 2.
short MemberFlags(short flags) {
  return flags == kProjectedMode ? short{2} : static_cast<short>(flags & ~kProjectThroughView);
}

// The symbol's first point as its box, where its members give none.
bool PointBox(const SymbolClass& symbol, short flags, SymbolClass::Box* box) {
  if (!symbol.Pts || symbol.NumDefPts <= 0) return false;
  Pt3D p = symbol.Pts[0];
  if (Projects(flags) && gCurView) ViewClass::Project(gCurView, 1, &p, 0);
  *box = {p, p};
  return true;
}

// The box of a symbol whose definition's members gave the boxes.
bool BoxOfMembers(const SymbolClass& symbol, const SymbolClass& definition, short flags,
                  const std::vector<SymbolClass::Box>& boxes, SymbolClass::Box* box) {
  const bool project = Projects(flags);
  Pt3D boxMin{kExtentsUnset, kExtentsUnset, kExtentsUnset};
  Pt3D boxMax{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
  for (const auto& [mn, mx] : boxes) {
    // The definition's own box lies in the same space as its members' boxes, so two corners are
    // enough.
    if (&definition == &symbol && !project) {
      Widen(mn, &boxMin, &boxMax);
      Widen(mx, &boxMin, &boxMax);
      continue;
    }
    // All eight corners are needed once a box is turned. The square from (0, 0) to (1, 1) turned
    // by 45 degrees spans x from -0.71 to 0.71, while its two extreme corners alone would both
    // give x = 0. The bits of c choose the corner: 5 is largest x, smallest y, largest z.
    for (int c = 0; c < 8; ++c) {
      Pt3D corner{(c & 1) ? mx.x : mn.x, (c & 2) ? mx.y : mn.y, (c & 4) ? mx.z : mn.z};
      // The source is a copy because the result is written to the same point.
      if (&definition != &symbol) Xform3D::TransformPoint(&corner, Pt3D(corner), symbol.Data.Xform);
      if (project && gCurView) ViewClass::Project(gCurView, 1, &corner, 0);
      Widen(corner, &boxMin, &boxMax);
    }
  }
  // Still at the starting value, so no member gave a box.
  if (boxMin.x >= kExtentsUnset) return PointBox(symbol, flags, box);
  *box = {boxMin, boxMax};
  return true;
}

// One symbol whose box is being worked out: its definition's members are
// asked one after another, a nested symbol among them by a frame of its own.
struct BoxFrame {
  BoxFrame(SymbolClass* s, SymbolClass* d, short f) : symbol(s), definition(d), flags(f) {}
  SymbolClass* symbol;
  SymbolClass* definition;
  short flags;
  // Filled once the frame stands in its final place, and released with the frame, so a definition
  // counts as entered just while it is being walked.
  std::optional<SymbolWalkGuard> guard;
  std::vector<EntData*> members;
  std::size_t next = 0;
  std::vector<SymbolClass::Box> boxes;
  // Set when the definition already has its boxes; the members are then neither fetched nor asked.
  const std::vector<SymbolClass::Box>* kept = nullptr;
};

}  // namespace

// Walks nested symbols with a stack of frames in place of recursion, so deep nesting does not use
// up the call stack. Each turn of the loop asks the top frame for one member; a nested symbol puts
// a new frame on top, and a finished frame hands its box to the one below. False when the root has
// no box, and result is then untouched.
bool SymbolClass::WorkOutBox(SymbolClass* root, short rootFlags, Box* result) {
  // Frames do not move: each holds the guard of its definition.
  std::deque<BoxFrame> frames;
  enum class Begun { kBox, kNone, kFrame };
  // The symbol's box known at once, none, or its frame begun.
  const auto begin = [&](SymbolClass* symbol, short flags, Box* box) {
    const auto memo = gExtentsMemo->find(std::make_pair(static_cast<const SymbolClass*>(symbol), flags));
    if (memo != gExtentsMemo->end()) {
      *box = memo->second;
      return Begun::kBox;
    }
    SymbolClass* definition = symbol;
    // An instance without a definition has nothing to measure and adds no box to its owner.
    if (!symbol->IsDefinition() && !symbol->GetDefinition(&definition)) return Begun::kNone;
    BoxFrame& frame = frames.emplace_back(symbol, definition, flags);
    frame.guard.emplace(definition);
    // A cycle of definitions in a damaged file ends at the symbol's point,
    // a box that is no answer for elsewhere.
    if (!frame.guard->Entered()) {
      frames.pop_back();
      return PointBox(*symbol, flags, box) ? Begun::kBox : Begun::kNone;
    }
    frame.kept = definition->KeptMemberBoxes(MemberFlags(flags));
    if (!frame.kept) frame.members = definition->Members();
    return Begun::kFrame;
  };
  Box box;
  const Begun rooted = begin(root, rootFlags, &box);
  if (rooted != Begun::kFrame) {
    if (rooted == Begun::kBox) *result = box;
    return rooted == Begun::kBox;
  }
  bool found = false;
  while (!frames.empty()) {
    BoxFrame& frame = frames.back();
    const short memberFlags = MemberFlags(frame.flags);
    if (!frame.kept && frame.next < frame.members.size()) {
      EntData* member = frame.members[frame.next++];
      auto* nested = member->Header.Kind == EntKind::kSymbol ? dynamic_cast<SymbolClass*>(member) : nullptr;
      // The stored extents answer the plain model box alone; for other flags the nested symbol is
      // walked.
      if (nested && memberFlags == kModelBox && nested->KeepsBoxOfRun()) {
        // Rebuilt in this regeneration run after all it places: a chain of
        // definitions rebuilt level by level is not walked down again at
        // every level.
        frame.boxes.emplace_back(nested->Extents->Min, nested->Extents->Max);
        continue;
      }
      if (nested) {
        // A frame begun is walked next.
        if (begin(nested, memberFlags, &box) == Begun::kBox) frame.boxes.push_back(box);
        continue;
      }
      Pt3D mn{kExtentsUnset, kExtentsUnset, kExtentsUnset};
      Pt3D mx{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
      member->GetExtents(memberFlags, &mn, &mx);
      if (!Unset(mn, mx)) frame.boxes.emplace_back(mn, mx);
      continue;
    }
    const std::vector<Box>& boxes =
        frame.kept ? *frame.kept
                   : gPlacementBatch ? frame.definition->KeepMemberBoxes(memberFlags, std::move(frame.boxes))
                                     : frame.boxes;
    // Has to come before the frame is removed, as boxes may refer to the frame's own vector. The
    // result goes into a variable outside the frame and outlives it.
    const bool has = BoxOfMembers(*frame.symbol, *frame.definition, frame.flags, boxes, &box);
    // Stored per symbol and flags, so another way down to the same symbol finds the box in begin.
    if (has) gExtentsMemo->emplace(std::make_pair(static_cast<const SymbolClass*>(frame.symbol), frame.flags), box);
    frames.pop_back();
    if (frames.empty()) {
      found = has;
      if (has) *result = box;
    } else if (has) {
      // The nested instance's matrix has already been applied, so this box lies in the space of
      // the definition below and is treated there like any member's.
      frames.back().boxes.push_back(box);
    }
  }
  return found;
}

// Widens the caller's box and does not set it, so min and max need starting values. They stay
// unchanged when the symbol has no box.
void SymbolClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max) return;
  // Declared before the walk, which needs the memo. Within a longer batch of the caller it adds
  // nothing and the caller's memo is shared.
  const SymbolExtentsBatch batch;
  Box box;
  if (!WorkOutBox(this, flags, &box)) return;
  Widen(box.first, min, max);
  Widen(box.second, min, max);
}

void SymbolClass::Transform(XformRequest request) {
  const bool referenced = request.mode == kXformReferencedPoints && NumPointRefs > 0 && PointRefs && Pts &&
                          NumDefPts > 0;
  if (referenced) {
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    // Noted first and applied afterwards, so a point referenced twice is moved once.
    bool first = false, second = false;
    for (int i = 0; i < NumPointRefs; ++i) {
      const int index = PointRefs[i].index;
      if (index == 0) first = true;
      if (index == 1 && NumDefPts > 1) second = true;
    }
    if (first) Pts[0] = Pts[0] + shift;
    // A two-point instance moved by its insertion point keeps its direction.
    if (second || (first && NumPointRefs == 1 && NumDefPts > 1)) Pts[1] = Pts[1] + shift;
  } else if (Pts && NumDefPts > 0) {
    Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
    // A one-point instance has no second point to show a turn: the turn in
    // its plane goes into its rotation, or a rotated symbol would only move.
    if (IsInstance() && NumDefPts == 1 && request.xform.Determinant3() > 0) {
      Pt3D x = Data.XAxis;
      Xform3D::TransformDirections(1, &x, request.xform);
      // The turned x axis is measured against the old axes. A quarter turn takes (1, 0, 0) to (0,
      // 1, 0), which gives along 0 and across 1, and so adds 90 degrees.
      const double along = Pt3DDot(x, Data.XAxis.Normalized()), across = Pt3DDot(x, Data.YAxis.Normalized());
      // Both parts vanish when the x axis now points along the plane's normal, and then there is
      // no angle to add.
      if (std::fabs(along) + std::fabs(across) > 1e-12)
        Data.Rotation.z += std::atan2(across, along) * 180.0 / std::numbers::pi;
    }
  }
  // A quiet request leaves matrix and box as they were, and the caller has to regenerate.
  if (request.mode != kXformQuiet) Regenerate();
}

// Copies instances that have a definition; for definitions, and while the clipboard is the current
// list, the result is null. The copy shares the original's definition and is one more instance of
// it.
EntData* SymbolClass::Copy(const Xform3D& xform) const {
  if (globals && globals->Clipboard && gEntList == globals->Clipboard) return nullptr;
  SymbolClass* definition = nullptr;
  if (!IsInstance() || !GetDefinition(&definition)) return nullptr;
  auto* copy = new (std::nothrow) SymbolClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  copy->Data = Data;
  // The new matrix is applied after the old one, so the copy is placed at once without
  // UpdateTransform.
  copy->Data.Xform = Xform3D::Multiply(Data.Xform, xform);
  if (!Xform3DInverse(copy->Data.Xform, &copy->Data.InverseXform)) copy->Data.InverseXform.Reset();
  LINK_AddLink(definition, copy, LINK_INSTANCE, 0, 1);
  return copy;
}

short SymbolClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record) return 0;
  if (IsDefinition()) {
    const std::int32_t held = NumDefPts;
    // The point count is lowered for the call so that the definition can be hit at its base point
    // alone. It has to be restored before returning, or the other points would be lost to later
    // code.
    NumDefPts = std::min<std::int32_t>(held, 1);
    const short hit = PickEntPoints(this, request, rect, record);
    NumDefPts = held;
    return hit;
  }
  // The points come first; the box is tried if none was hit, so a click inside the symbol selects
  // it as well.
  if (PickEntPoints(this, request, rect, record)) return 1;
  if (!Extents || Extents->IsUnset() || !gCurView) return 0;
  Pt3D a = Extents->Min, b = Extents->Max;
  ViewClass::Project(gCurView, 1, &a, 0);
  ViewClass::Project(gCurView, 1, &b, 0);
  // A closed outline, with the first corner repeated as the fifth point.
  const Pt3D outline[5] = {{a.x, a.y, 0}, {b.x, a.y, 0}, {b.x, b.y, 0}, {a.x, b.y, 0}, {a.x, a.y, 0}};
  const Pt3D normal{0, 0, 1};
  PolygonPointQuery query;
  // The middle of the pick rectangle is tested, not its whole area: sides at 10 and 14 give 12.
  query.point = Pt3D{(rect[kPickLeft] + rect[kPickRight]) / 2, (rect[kPickBottom] + rect[kPickTop]) / 2, 0};
  query.normal = &normal;
  query.polygon = outline;
  query.count = 5;
  if (!PointInPolygon3D(query)) return 0;
  return PickAddHit(record, this, 0, Extents->Min, nullptr, 3) ? 1 : 0;
}

// A run number of 0 means no run, so two zeros do not count as a match. The box must also be set
// and the symbol not marked out of date since.
bool SymbolClass::KeepsBoxOfRun() const {
  return boxRun_ != 0 && boxRun_ == RegenerationPass() && !Header.OutOfDate && Extents && !Extents->IsUnset();
}

bool SymbolClass::Regenerate() {
  if (!Header.Deleted) {
    // A definition's box follows its members; a member's change marks the
    // instances out of date through the definition.
    if (IsDefinition()) ComputeExtents(kExtentsAll);
    if (IsInstance()) {
      // The matrix comes before the extents, which are worked out through it, and dependents are
      // marked once both are new.
      UpdateTransform();
      ComputeExtents(kExtentsAll);
      LINK_MarkOutOfDate(0, this);
    }
    // Noted after the extents are done, because KeepsBoxOfRun takes this number as proof that the
    // stored box belongs to the run.
    boxRun_ = RegenerationPass();
  }
  Header.OutOfDate = 0;
  return true;
}

const char* SymbolClass::GetDefaultName(char* buffer, int size, short withId) const {
  SymbolClass* definition = nullptr;
  if (!IsInstance() || !GetDefinition(&definition)) return EntData::GetDefaultName(buffer, size, withId);
  // The definition's name is shown up to 96 bytes. Named "Door", with id 42 wanted, it gives
  // "Door_42"; a buffer of 6 bytes then receives "Door_".
  std::string name(definition->SymbolName(), strnlen(definition->SymbolName(), kNameShownInDefault));
  if (withId) {
    char id[24];
    std::snprintf(id, sizeof id, "_%ld", static_cast<long>(Header.EntityId));
    name += id;
  }
  // Without a buffer the text is kept in the symbol itself, and the pointer holds until the next
  // such call.
  if (!buffer) {
    defaultName_ = name;
    return defaultName_.c_str();
  }
  if (size <= 0) return buffer;
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return buffer;
}

SymbolClass* FindDefinitionByName(EntListClass* list, const char* name) {
  if (!list || !name) return nullptr;
  for (EntListElement* e = list->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || x->Header.Kind != EntKind::kSymbol || x->Header.SubType != SymbolSubtype::kDefinition) continue;
    auto* symbol = dynamic_cast<SymbolClass*>(x);
    // Case counts, and of several definitions with the same name the first in the list is
    // returned.
    if (symbol && std::strncmp(symbol->SymbolName(), name, SymbolClass::kNameSize) == 0) return symbol;
  }
  return nullptr;
}

SymbolClass* FindCurrentDefinitionByName(const char* name) { return FindDefinitionByName(gEntList, name); }

short GetSymbolDisLayer() {
  if (!gLayers) return -1;
  // Looked up before it is made, so repeated calls give the same layer. The result is -1 without
  // layers or when the layer cannot be made.
  LayerId id = gLayers->FindSystemLayer(kDisplayLayerName, true, kNoLayer);
  if (id == kNoLayer) id = gLayers->CreateSystemLayer(kDisplayLayerName, kRootLayer, true);
  return id == kNoLayer ? short{-1} : static_cast<short>(id);
}
