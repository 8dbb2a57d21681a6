/*
 * Builds, moves, copies and reverses a light while keeping its settings, defining points and faces
 * in step. The direction is not stored for aimed lights but worked out from Pts[0], the position,
 * and Pts[1], the target. An area light's faces are edited in a copied record list that is then
 * put back, after which Regenerate rebuilds the defining points from the first face. The render
 * handle belongs to one light alone, so code that replaces the settings block destroys the old
 * handle first and clears the copied one.
 */
#include "cad_entities/core/LightClass.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <new>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/LinkMgr.h"
#include "display/view/View.h"
#include "math/Xform3D.h"

namespace {

// The constant exists for its initializer, which registers the factory during static
// initialization. The factory gives null when memory runs out.
const bool kRegistered = RegisterEntityClass(EntKind::kLight, []() -> EntData* { return new (std::nothrow) LightClass; });

constexpr double kShortLength = 0.0001;
constexpr std::size_t kMaxProjectorName = 255;
// A referenced point drags the area vertices and normal tips that lie on it.
constexpr double kSameVertex = 0.0001;
constexpr double kSameTip = 0.000001;

// The tolerance applies to each axis separately, so it describes a box and not a ball: with
// 0.0001, points 0.00009 apart on all three axes match although their distance is about 0.00016.
bool Near(const DPt3D& a, const Pt3D& b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

DPt3D ToFloat(const Pt3D& p) {
  return DPt3D{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// The list holds the records in their order, numbered by position (the
// light's faces are a merged copy whose ids nothing asks for).
void ReplaceRecords(FaceListClass* faces, std::vector<FaceRecord> records) {
  faces->Init();
  for (FaceRecord& record : records) faces->AppendRecord(std::move(record));
}

void TransformOutline(LightOutline* outline, const Xform3D& xform) {
  if (!outline) return;
  for (const std::unique_ptr<EntData>& e : *outline) {
    if (!e) continue;
    if (e->Pts && e->NumDefPts > 0) Xform3D::TransformPoints(e->NumDefPts, e->Pts, xform);
    if (e->DispPts && e->NumDispPts > 0) {
      // The display points are converted to Pt3D for the transform and then assigned back under
      // their old kind, so the defining and the display polyline move together.
      std::vector<Pt3D> points(static_cast<std::size_t>(e->NumDispPts));
      for (int i = 0; i < e->NumDispPts; ++i) points[static_cast<std::size_t>(i)] = Pt3D(&e->DispPts[i]);
      Xform3D::TransformPoints(e->NumDispPts, points.data(), xform);
      e->AssignDisplayPoints(points.data(), e->DispPtsKind, e->NumDispPts);
    }
  }
}

}  // namespace

bool IsLightKind(int kind) { return kind >= 0 && kind <= 6 && kind != 3; }

LightClass::LightClass() { InitDefaults(); }

LightClass::LightClass(std::uint8_t kind, const Pt3D& position, const Pt3D& direction, double intensity)
    : LightClass() {
  const Pt3D start[2] = {{100, 100, 100}, {0, 0, -1}};
  AssignPoints(start, 2);
  Header.SubType = kind;
  // If the points could not be assigned, the light still gets its kind and intensity but has no
  // position.
  if (Pts && NumDefPts == 2) {
    // The target keeps the distance between the two starting points.
    Pts[1] = position + (Pts[1] - Pts[0]);
    // The target had to move first, because its offset is read from the old Pts[0]. That offset is
    // (0, 0, -1) - (100, 100, 100) = (-100, -100, -101), so the target ends about 173.8 from the
    // position, whatever the direction.
    Pts[0] = position;
    SetDirection(direction);
  }
  Block.Intensity = intensity;
}

LightClass::LightClass(std::uint8_t kind, double intensity) : LightClass() {
  Header.SubType = kind;
  Block.Intensity = intensity;
}

LightClass::~LightClass() { DropRenderHandle(); }

void LightClass::InitDefaults() {
  Header.SetKind(EntKind::kLight);
  Header.SubType = LightKind::kDistant;
  Header.Shown = 1;
  SetColor(255, 255, 255);
  // Must come before the block is reset, which would overwrite the pointer to the renderer object
  // and leave it undestroyed.
  DropRenderHandle();
  Block = LightBlock{};
  SetAttenuation(1);
  Faces.reset();
  IsoCurves.reset();
  EdgeCurves.reset();
  SilhouetteCurves.reset();
}

void LightClass::GetDirection(Pt3D* out) const {
  if (!out) return;
  *out = Pt3D{};
  if (!Pts || NumDefPts < 2) return;
  const Pt3D d = Pts[1] - Pts[0];
  // This limit is far below kShortLength: points 0.00001 apart still give a direction here, while
  // SetDirection treats them as coinciding and puts the target at distance 1.
  if (d.Length() < 1e-14) return;
  *out = d.Normalized();
}

void LightClass::SetDirection(const Pt3D& direction) {
  if (!Pts || NumDefPts < 2) return;
  double distance = (Pts[1] - Pts[0]).Length();
  if (distance < kShortLength) distance = 1.0;
  const Pt3D d = direction.Length() < kShortLength ? Pt3D{0, 0, -1} : direction.Normalized();
  Pts[1] = Pts[0] + distance * d;
}

bool LightClass::SetAttenuation(std::int16_t code) {
  // The name table doubles as the range check; a null buffer of size 0 just asks whether the code
  // is known.
  if (!AttenuationName(code, nullptr, 0)) return false;
  Block.Attenuation = code;
  return true;
}

bool LightClass::SetAttenuationByName(const char* name) {
  short found = 0;
  const std::int16_t code = AttenuationFromName(name, &found);
  return found && SetAttenuation(code);
}

void LightClass::SetProjectorFile(const char* name) {
  // The name is kept without its folder, as the file keeps it.
  const char* slash = name ? std::strrchr(name, '\\') : nullptr;
  Block.ProjectorFile = slash ? slash + 1 : name ? name : "";
  // The cut comes after the folder is removed, so the folder does not count towards the limit.
  if (Block.ProjectorFile.size() > kMaxProjectorName) Block.ProjectorFile.resize(kMaxProjectorName);
}

const char* LightClass::GetProjectorFile(char* buffer, int size) const {
  if (!buffer || size <= 0) return Block.ProjectorFile.c_str();
  // One byte is held back for the terminator: a buffer of 5 receives "leaf" from "leaf.bmp".
  const std::size_t n = std::min(Block.ProjectorFile.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, Block.ProjectorFile.data(), n);
  buffer[n] = '\0';
  return buffer;
}

double LightClass::GetLength() const {
  double length = 0;
  for (int i = 1; Pts && i < NumDefPts; ++i) length += (Pts[i] - Pts[i - 1]).Length();
  return length;
}

Pt3D LightClass::ScaleToView(const Pt3D& vector, double fraction) {
  const double length = vector.Length();
  // Written as a negated test so that a NaN length is also returned unchanged. Otherwise the
  // result has the length fraction times the view width: 0.1 in a view 200 wide gives 20.
  if (!(length > 0) || !gCurView) return vector;
  return (fraction * gCurView->ModelWindowWidth() / length) * vector;
}

void LightClass::DropRenderHandle() {
  if (Block.RenderHandle) LiPrimitiveDestroyChecked(&Block.RenderHandle);
  // Clearing the handle makes a repeated drop harmless, which matters because the destructor, the
  // block setters and Regenerate each call this.
  Block.RenderHandle = nullptr;
}

void LightClass::AssignLightBlock(const LightClass& other) {
  // Without this test, assigning a light to itself would destroy its renderer object.
  if (&other == this) return;
  DropRenderHandle();
  Block = other.Block;
  // The copied pointer still belongs to the other light; if it were kept, both would destroy the
  // same object.
  Block.RenderHandle = nullptr;
}

void LightClass::SetLightBlock(const LightBlock& saved) {
  DropRenderHandle();
  Block = saved;
  Block.RenderHandle = nullptr;
}

void LightClass::CopyLightBlockTo(LightBlock* out) const {
  if (!out) return;
  *out = Block;
  out->RenderHandle = nullptr;
}

EntData* LightClass::AreaHost() const {
  EntData* host = nullptr;
  return LINK_GetPLink(Links, LINK_LIGHT_ATTACHED, 1, &host) ? host : nullptr;
}

EntData* LightClass::LineHost() const {
  EntData* host = nullptr;
  return LINK_GetPLink(Links, LINK_PATH_HOLDER_CURVE, 1, &host) ? host : nullptr;
}

void LightClass::TransformAreaShape(const Xform3D& xform) {
  TransformOutline(EdgeCurves.get(), xform);
  TransformOutline(IsoCurves.get(), xform);
  TransformOutline(SilhouetteCurves.get(), xform);
  if (Faces) Faces->TransformFacets(xform);
}

void LightClass::Transform(XformRequest request) {
  // A request for referenced points needs both references and points; lacking either, the whole
  // light is moved instead.
  if (request.mode == kXformReferencedPoints && (NumPointRefs <= 0 || !Pts || NumDefPts <= 0))
    request.mode = kXformAllPoints;
  if (request.mode == kXformReferencedPoints) {
    // In this mode just the translation row of the matrix is used: a row of (5, 0, 0) takes a
    // point (1, 2, 3) to (6, 2, 3), and any rotation or scale is ignored.
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    for (int i = 0; i < NumPointRefs; ++i) {
      const int index = PointRefs[i].index;
      if (index < 0 || index >= NumDefPts) continue;
      // The place before the move is kept, because the face's vertices and normal tips are matched
      // against it.
      const Pt3D old = Pts[index];
      Pts[index] = old + shift;
      if (Kind() != LightKind::kArea || !Faces || Faces->GetCount() == 0) continue;
      // The first face is the light's own shape: the vertices on the point
      // move, and the normals whose tips lie on it tilt.
      std::vector<FaceRecord> records = Faces->Faces();
      FaceRecord& face = records.front();
      for (DPt3D& v : face.vertices)
        if (Near(v, old, kSameVertex)) v = ToFloat(Pt3D(&v) + shift);
      const std::size_t n = std::min(face.vertices.size(), face.normals.size());
      for (std::size_t k = 0; k < n; ++k) {
        const Pt3D tip = Pt3D(&face.vertices[k]) + Pt3D(&face.normals[k]);
        // The normal takes up the shift while its vertex stays. With a vertex at (0, 0, 0) and
        // normal (0, 0, 1), dragging the tip by (1, 0, 0) gives the normal (1, 0, 1), which is not
        // brought back to unit length here.
        if (Near(ToFloat(tip), old, kSameTip)) face.normals[k] = ToFloat(Pt3D(&face.normals[k]) + shift);
      }
      ReplaceRecords(Faces.get(), std::move(records));
    }
  } else {
    if (Pts && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
    if (Kind() == LightKind::kArea) TransformAreaShape(request.xform);
    if (Kind() == LightKind::kLine) {
      EntData* pipe = nullptr;
      if (LINK_GetCLink(Links, LINK_SOLID_PIPE, 1, &pipe) && pipe) pipe->Transform(request);
    }
  }
  // Runs after points and faces have moved, since an area light reloads its points from its first
  // face. A quiet request still regenerates but does not mark linked entities out of date.
  Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* LightClass::Copy(const Xform3D& xform) const {
  // Display points count too, because a line light may hold no others; an area light can be copied
  // from its faces alone.
  const bool hasPoints = (Pts && NumDefPts > 0) || (DispPts && NumDispPts > 0);
  if (!hasPoints && !Faces) return nullptr;
  auto* copy = new (std::nothrow) LightClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  // The kind must be in place before Regenerate below, which chooses its work by it.
  copy->Header.SubType = Header.SubType;
  copy->Block = Block;
  copy->Block.RenderHandle = nullptr;
  if (Faces) {
    copy->Faces.reset(new (std::nothrow) FaceListClass(*Faces));
    if (!copy->Faces) {
      delete copy;
      return nullptr;
    }
    copy->Faces->TransformFacets(xform);
  }
  // The outline curves are not copied. For an area light this call clears them and refills them
  // just from a host.
  copy->Regenerate();
  return copy;
}

void LightClass::ReverseDirection() {
  if (Kind() == LightKind::kDistant || Kind() == LightKind::kSpot) {
    Pt3D d;
    GetDirection(&d);
    // The target swings through the position: from (0, 0, 10), a target at (0, 0, 4) goes to (0,
    // 0, 16). Coinciding points are left alone, as SetDirection would read a zero direction as
    // straight down.
    if (d.Length() > 0) SetDirection(-1.0 * d);
    return;
  }
  if (Kind() != LightKind::kArea || !Faces) return;
  Regenerate();
  // A hosted light would take the host's faces again at the next Regenerate and lose the reversal.
  // Faces is tested a second time because the Regenerate above may have replaced or emptied it.
  if (AreaHost() || !Faces || Faces->GetCount() == 0) return;
  // Only the first face's normals are negated: they are the ones the
  // defining points carry; every facet turns round.
  std::vector<FaceRecord> records = Faces->Faces();
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (r == 0)
      for (DPt3D& n : records[r].normals) n = DPt3D{-n.x, -n.y, -n.z};
    for (FacetRecord& facet : records[r].facets) ReverseFacetCorners(facet);
  }
  ReplaceRecords(Faces.get(), std::move(records));
  Block.AreaNormal = -1.0 * Block.AreaNormal;
  // Rebuilds the normal tips from the negated normals: for a vertex at (0, 0, 0), the tip goes
  // from (0, 0, 1) to (0, 0, -1).
  Regenerate();
}

void LightClass::ComputeExtents(short flags) {
  const bool aimed = Kind() == LightKind::kDistant || Kind() == LightKind::kPoint || Kind() == LightKind::kSpot ||
                     Kind() == LightKind::kAmbient;
  if (!aimed || PointsShown() || NumDefPts < 2) {
    EntData::ComputeExtents(flags);
    return;
  }
  // The target is no part of the light's box while its points are hidden.
  const int count = NumDefPts;
  // The count is lowered just for the base class call and must be restored, or the target would be
  // lost to GetDirection and SetDirection, which need two points.
  NumDefPts = 1;
  EntData::ComputeExtents(flags);
  NumDefPts = count;
}

namespace {
LightHostAccess gLightHostAccess;
}  // namespace

// Replaces the whole set, so a member left null in the new set also switches off a hook installed
// earlier.
void SetLightHostAccess(const LightHostAccess& access) { gLightHostAccess = access; }
const LightHostAccess& GetLightHostAccess() { return gLightHostAccess; }
