#include "cad_entities/misc/group/GroupClass.h"

#include <algorithm>
#include <memory>
#include <new>

#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntExtents.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/misc/group/GroupWalk.h"
#include "math/FaceList.h"
#include "math/Pt3DGeometry.h"

static_assert(GroupClass::kGroupLink == LINK_GROUP);

namespace {

constexpr short kFullExtents = 17;
constexpr short kProjectThroughView = 0x10;
constexpr int kFirstUndoCommand = 1;
constexpr int kLastUndoCommand = 15;

void Widen(const Pt3D& low, const Pt3D& high, Pt3D* min, Pt3D* max) {
  min->x = std::min(min->x, low.x);
  min->y = std::min(min->y, low.y);
  min->z = std::min(min->z, low.z);
  max->x = std::max(max->x, high.x);
  max->y = std::max(max->y, high.y);
  max->z = std::max(max->z, high.z);
}

// The corner of the box across from a corner (BoxCorners order).
int OppositeCorner(int corner) { return (corner < 4 ? 4 : 0) + (corner % 4 + 2) % 4; }

// The stretch about the fixed corner that takes the old corner to the new
// one; an axis on which the two corners do not differ keeps its scale.
Xform3D StretchXform(const Pt3D& fixed, const Pt3D& oldCorner, const Pt3D& newCorner) {
  const auto factor = [](double fix, double oldValue, double newValue) {
    const double extent = oldValue - fix;
    return extent != 0 ? (newValue - fix) / extent : 1.0;
  };
  Xform3D toOrigin, scale, back;
  toOrigin.Translate(-fixed.x, -fixed.y, -fixed.z);
  scale.Scale(factor(fixed.x, oldCorner.x, newCorner.x), factor(fixed.y, oldCorner.y, newCorner.y),
              factor(fixed.z, oldCorner.z, newCorner.z));
  back.Translate(fixed.x, fixed.y, fixed.z);
  return Xform3D::Multiply(Xform3D::Multiply(toOrigin, scale), back);
}

CopyMemberFn gCopyMember = nullptr;

}  // namespace

GroupClass::GroupClass() {
  Header.SetKind(EntKind::kGroup);
  for (Pt3D& p : ReferencePoints) p = Pt3D{0, 0, 0};
  StoredXform.SetIdentity();
}

GroupClass::~GroupClass() = default;

void GroupClass::AddMember(EntData* member) { AddMembers({member}); }

void GroupClass::AddMembers(const std::vector<EntData*>& members) {
  std::vector<EntData*> taken;
  taken.reserve(members.size());
  for (EntData* member : members) {
    if (!member || member == this) continue;
    member->Header.Member = kMemberMark;
    member->Header.ParentSubType = Header.SubType;
    taken.push_back(member);
  }
  LINK_AddLinksTo(taken, this, LINK_GROUP, LinkFlag::kDependency);
}

std::vector<EntData*> GroupClass::Members() const {
  std::vector<EntData*> out;
  for (const LinkRecord* r = Links; r; r = r->next)
    if (r->direction == LinkDirection::kToParent && r->kind == LINK_GROUP && r->other) out.push_back(r->other);
  return out;
}

std::vector<EntData*> GroupClass::LiveMembers() const {
  std::vector<EntData*> out = Members();
  std::erase_if(out, [](const EntData* e) { return e->Header.Deleted != 0; });
  return out;
}

void GroupClass::ReleaseMember(EntData* member) {
  if (!member) return;
  member->Header.Member = 0;
  member->Header.ParentSubType = 0;
}

void GroupClass::UndoAction(int command, long data) {
  if (command < kFirstUndoCommand || command > kLastUndoCommand) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  UndoRecorder* undo = gUndoRecorder;
  if (command == 1 || command == 6) {
    const GroupWalk walk(this);
    if (!walk.Entered()) return;
    if (undo) undo->RecordPoints(this);
    for (EntData* member : LiveMembers()) member->UndoAction(command, data);
    if (undo) undo->RecordChange(this);
    return;
  }
  RecordCommonUndo(this, command, data);
}

void GroupClass::SetDisplayLevel(short level) {
  EntData::SetDisplayLevel(level);
  const GroupWalk walk(this);
  if (!walk.Entered()) return;
  for (EntData* member : LiveMembers()) member->SetDisplayLevel(level);
}

void GroupClass::ComputeBox(short mode, Pt3D* min, Pt3D* max) {
  Pt3D low{kExtentsUnset, kExtentsUnset, kExtentsUnset};
  Pt3D high{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
  const GroupWalk walk(this);
  if (walk.Entered()) {
    ForEachLiveMember([&](EntData* member) {
      member->ComputeExtents(mode);
      if (member->Extents && !member->Extents->IsUnset()) Widen(member->Extents->Min, member->Extents->Max, &low, &high);
      return true;
    });
  }
  Pt3D corners[kBoxPoints];
  BoxCorners(low, high, corners);
  AssignPoints(corners, kBoxPoints);
  if (min) *min = low;
  if (max) *max = high;
}

void GroupClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max) return;
  if (flags & kProjectThroughView) {
    // Measured through the view: the members' own geometry, not the box.
    const GroupWalk walk(this);
    if (!walk.Entered()) return;
    ForEachLiveMember([&](EntData* member) {
      member->GetExtents(flags, min, max);
      return true;
    });
    return;
  }
  Pt3D low, high;
  ComputeBox(flags, &low, &high);
  if (low.x <= high.x) Widen(low, high, min, max);
}

void GroupClass::Transform(XformRequest request) {
  const GroupWalk walk(this);
  if (!walk.Entered()) return;
  const int handle = NumPointRefs > 0 && PointRefs ? PointRefs[0].index : -1;
  if (request.mode == kXformReferencedPoints && (!Pts || NumDefPts != kBoxPoints || handle < 0 || handle >= kBoxPoints))
    request.mode = kXformAllPoints;
  // Marked while its members move, so that their changes stop at the group:
  // whether its dependants follow is the group's own mode's choice.
  Header.OutOfDate = 1;
  if (request.mode == kXformReferencedPoints) {
    // The dragged corner moves by the translation; the corner across from
    // it stays.
    const Pt3D fixed = Pts[OppositeCorner(handle)], oldCorner = Pts[handle];
    const Pt3D newCorner = oldCorner + Pt3D{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    const Xform3D stretch = StretchXform(fixed, oldCorner, newCorner);
    Xform3D::TransformPoints(NumDefPts, Pts, stretch);
    ForEachLiveMember([&](EntData* member) {
      member->Transform(XformRequest{kXformAllPoints, stretch});
      return true;
    });
  } else {
    if (Pts && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
    ForEachLiveMember([&](EntData* member) {
      member->Transform(XformRequest{kXformAllPoints, request.xform});
      return true;
    });
    StoredXform = Xform3D::Multiply(StoredXform, request.xform);
  }
  ComputeExtents(kFullExtents);
  Header.OutOfDate = 0;
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* GroupClass::Copy(const Xform3D& xform) const {
  const GroupWalk walk(this);
  if (!walk.Entered()) return nullptr;
  auto* copy = new (std::nothrow) GroupClass;
  if (!copy) return nullptr;
  EntHeader::InitForCopy(&Header, &copy->Header);
  copy->Header.ParentSubType = 0;
  copy->Header.Member = 0;
  copy->AssignPoints(Pts, NumDefPts);
  if (copy->Pts && copy->NumDefPts > 0) Xform3D::TransformPoints(copy->NumDefPts, copy->Pts, xform);
  std::copy(std::begin(GroupName), std::end(GroupName), copy->GroupName);
  std::vector<EntData*> made;
  for (EntData* member : LiveMembers()) {
    EntData* one = member->Copy(xform);
    if (!one) continue;
    // The list owns the copies; without one they would belong to no one.
    if (!gEntList || !gEntList->Append(one)) {
      delete one;
      continue;
    }
    one->Header.LayerId = copy->Header.LayerId;
    made.push_back(one);
  }
  copy->AddMembers(made);
  Pt3D min, max;
  copy->ComputeBox(kFullExtents, &min, &max);
  return copy;
}

bool GroupClass::Regenerate() {
  ComputeExtents(kFullExtents);
  LINK_MarkOutOfDate(0, this);
  Header.OutOfDate = 0;
  return true;
}

void GroupClass::SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) { SetColor(RGBColor{r, g, b}); }

void GroupClass::SetColor(RGBColor color) {
  EntData::SetColor(color);
  const GroupWalk walk(this);
  if (!walk.Entered()) return;
  for (EntData* member : LiveMembers()) member->SetColor(color);
}

int GroupClass::GetFaceList(zolList* list) {
  auto* faces = new (std::nothrow) FaceListClass;
  if (!faces) return 0;
  for (EntData* member : LiveMembers()) {
    const int kind = member->Header.Kind;
    if (kind != EntKind::kMesh && kind != EntKind::kSolid && kind != EntKind::kKernelSurface) continue;
    zolList own;
    if (!member->GetFaceList(&own)) continue;
    for (int i = 0; i < own.Count(); ++i) {
      std::unique_ptr<FaceListClass> part(static_cast<FaceListClass*>(own.Get(i)));
      if (part)
        for (const FaceRecord& face : part->Faces()) faces->AppendRecord(face);
    }
  }
  if (!list || !list->Add(faces)) {
    delete faces;
    return 0;
  }
  return 1;
}

void GroupClass::Dissolve(bool record) {
  for (EntData* member : LiveMembers()) {
    ReleaseMember(member);
    member->Header.Drawn = 1;
    member->Draw(1);
    member->ComputeExtents(kFullExtents);
  }
  LINK_RemoveLinks(this, false, false);
  if (record) UndoAction(5, UndoFlag::kSubType);
  Header.SetSubType(kDissolved);
  Header.SetDeleted(2);
}

void SetCopyMemberForTransform(CopyMemberFn fn) { gCopyMember = fn; }

void GroupClass::CopyMembersLinked(EntData* group, long value, const Xform3D& xform) {
  auto* owner = dynamic_cast<GroupClass*>(group);
  if (!owner || !gCopyMember) return;
  const bool nonUniform =
      xform.GetType() == XformType::kScale && !(xform.m[0][0] == xform.m[1][1] && xform.m[1][1] == xform.m[2][2]);
  for (EntData* member : owner->Members()) {
    EntData* copy = gCopyMember(member, xform, value, nonUniform);
    if (!copy || copy == member) continue;
    LinkRecord* link = LINK_FindLink(member, owner, LINK_GROUP);
    if (link) {
      link->other = copy;
      link->otherId = copy->Header.EntityId;
    }
    LINK_RemoveLinkTo(owner, member);
    LINK_AddOneWay(copy, owner, 0, LINK_GROUP);
  }
}
