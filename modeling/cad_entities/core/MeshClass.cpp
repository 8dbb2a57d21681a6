/*
 * Holds a mesh as arrays of vertices, normals and faces that index into both, and keeps the three
 * consistent while it is built, moved, copied, picked and reversed. The counts in Data, not the
 * array sizes, say how many entries are in use, and -1 in slot 3 marks a triangle. Regenerate
 * rebuilds the geometry according to the subtype: from the defining points, from a linked profile
 * or from linked curves. Methods that change the geometry also drop the display caches, so that
 * nothing built from old data is kept.
 */
#include "cad_entities/core/MeshClass.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "base/Memory.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "math/FaceList.h"
#include "math/Pt3DGeometry.h"
#include "cad_entities/core/CurveClass.h"

namespace {

const bool kMeshClassRegistered = RegisterEntityClass(EntKind::kMesh, []() -> EntData* { return new (std::nothrow) MeshClass; });

DPt3D MeshClassToFloat(const Pt3D& p) {
  DPt3D out;
  out.FromDouble(p);
  return out;
}

Pt3D MeshClassUnitNormal(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  Pt3D n;
  Pt3DPlaneNormal(&n, a, b, c);
  return n;
}

// Grows a capacity the way appending one face at a time needs: the first
// growth adds one step, later ones at least double what is held, so that a
// million appends cost a few dozen moves rather than thousands.
template <typename T>
bool Grow(MeshArray<T>& array, std::int32_t& capacityBytes, std::int64_t neededBytes, std::int32_t elementBytes,
          bool reset) {
  if (reset) capacityBytes = static_cast<std::int32_t>(neededBytes);
  if (neededBytes < capacityBytes) return true;
  const std::int64_t grown =
      std::max<std::int64_t>(static_cast<std::int64_t>(capacityBytes) + MeshClass::kGrowBytes,
                             static_cast<std::int64_t>(capacityBytes) * 2);
  // The counter is a 32-bit byte count, so growth is refused before it would overflow. Doubling
  // 1,200,000,000 gives 2,400,000,000, which is too much.
  if (grown > INT_MAX) return false;
  try {
    array.reserve(static_cast<std::size_t>(grown / elementBytes));
  } catch (const std::bad_alloc&) {
    MemCheckPtr(nullptr, "MeshClass::AddTriangle");
    return false;
  }
  capacityBytes = static_cast<std::int32_t>(grown);
  return true;
}

// Only lengthens the array: after 100 vertices, setting 40 leaves 100 entries and a count of 40.
// Entries past the count are stale.
template <typename T>
bool Resize(MeshArray<T>& array, int n, const char* label) {
  try {
    if (static_cast<int>(array.size()) < n) array.resize(static_cast<std::size_t>(n));
    return true;
  } catch (const std::bad_alloc&) {
    MemCheckPtr(nullptr, label);
    return false;
  }
}

}  // namespace

MeshClass::MeshClass() {
  Header.SetKind(EntKind::kMesh);
  Header.SetSubType(MeshSubtype::kExplicit);
  Header.Shown = 1;
  Header.Pen.SetValue2(0);
  Header.Pen.SetValue3(0);
  // No display preference makes meshes transparent by default yet.
  ExtraFlag = 0;
}

MeshClass::MeshClass(const Pt3D* points, int count, const Pt3D& normal) : MeshClass() {
  InitFace(points, count, normal, true);
}

// The count has to be tested here, before three points are read for the normal; the same test in
// InitFace would come too late.
MeshClass::MeshClass(const Pt3D* points, int count) : MeshClass() {
  if (points && (count == 3 || count == 4)) InitFace(points, count, MeshClassUnitNormal(points[0], points[1], points[2]), false);
}

MeshClass::~MeshClass() { ReleaseDisplayCaches(); }

// Builds one face whose vertices equal its defining points. That equality matters because
// Regenerate, called last, copies the defining points over the vertices of an explicit mesh.
void MeshClass::InitFace(const Pt3D* points, int count, const Pt3D& normal, bool normalGiven) {
  if (!points || (count != 3 && count != 4)) return;
  AssignPoints(points, count);
  SetVertices(points, count);
  std::vector<Pt3D> normals(static_cast<std::size_t>(count), normal);
  SetNormals(normals.data(), count);
  MeshFace face;
  for (int i = 0; i < 4; ++i) {
    face.vertex[i] = i < count ? i : -1;
    // All entries hold the same vector. A given normal is shared through index 0; otherwise
    // corners 0 to 3 use 0, 1, 2, 0. A triangle needs -1 in both index sets to pass IndicesValid.
    face.normal[i] = i < count ? (normalGiven ? 0 : i % 3) : -1;
  }
  SetFaces(&face, 1);
  Regenerate();
}

void MeshClass::ReleaseDisplayCaches() {
  DisplayCacheCount = 0;
  LiPrimitiveDestroyChecked(&RenderPrimitive);
  ShadedFaceArrays.Free();
}

void MeshClass::SetVertices(const Pt3D* points, int n) {
  ReleaseDisplayCaches();
  if (n <= 0 || !Resize(Data.Vertices, n, "MeshClass::SetVertices")) return;
  Data.NumVertices = n;
  if (points)
    for (int i = 0; i < n; ++i) Data.Vertices[static_cast<std::size_t>(i)] = MeshClassToFloat(points[i]);
}

void MeshClass::SetNormals(const Pt3D* vectors, int n) {
  ReleaseDisplayCaches();
  if (n <= 0 || !Resize(Data.Normals, n, "MeshClass::SetNormals")) return;
  Data.NumNormals = n;
  if (vectors)
    for (int i = 0; i < n; ++i) Data.Normals[static_cast<std::size_t>(i)] = MeshClassToFloat(vectors[i]);
}

void MeshClass::SetFaces(const MeshFace* faces, int n) {
  ReleaseDisplayCaches();
  if (!faces || n <= 0 || !Resize(Data.Faces, n, "MeshClass::SetFaces")) return;
  std::copy(faces, faces + n, Data.Faces.begin());
  Data.NumFaces = n;
}

// Splits the quadrilateral along p1-p3 into p1 p2 p3 and p3 p4 p1, which wind the same way. If p4
// lies within 0.0001 of p1, the second triangle would have next to no area and is left out.
bool MeshClass::AddFacePts(const Pt3D& p1, const Pt3D& p2, const Pt3D& p3, const Pt3D& p4) {
  const Pt3D first[3] = {p1, p2, p3};
  bool ok = AddTriangle(first);
  if (Pt3DDistance(p4, p1) >= 0.0001) {
    const Pt3D second[3] = {p3, p4, p1};
    ok = AddTriangle(second);
  }
  return ok;
}

// Appends a triangle with its own three vertices and normals; nothing is shared with earlier
// faces. From 6 vertices and 6 normals it goes to 9 of each, and the new face uses indices 6, 7,
// 8.
bool MeshClass::AddTriangle(const Pt3D points[3]) {
  ReleaseDisplayCaches();
  if (!points) return false;
  const bool reset = CapacityReset != 0;
  CapacityReset = 0;
  // The arrays hold exactly the counted entries from here on.
  if (Data.Vertices.size() != static_cast<std::size_t>(Data.NumVertices))
    Data.Vertices.resize(static_cast<std::size_t>(Data.NumVertices));
  // Setters may leave entries past the count, and push_back adds after them; without this cut the
  // new indices would miss the new entries.
  if (Data.Normals.size() != static_cast<std::size_t>(Data.NumNormals))
    Data.Normals.resize(static_cast<std::size_t>(Data.NumNormals));
  if (Data.Faces.size() != static_cast<std::size_t>(Data.NumFaces))
    Data.Faces.resize(static_cast<std::size_t>(Data.NumFaces));
  const std::int64_t vertexNeed = (static_cast<std::int64_t>(Data.NumVertices) + 3) * kVertexBytes;
  const std::int64_t normalNeed = (static_cast<std::int64_t>(Data.NumNormals) + 3) * kVertexBytes;
  const std::int64_t faceNeed = static_cast<std::int64_t>(Data.NumFaces) * kFaceBytes + kFaceBytes;
  // Room for all three arrays is secured before anything is appended, so a failure leaves the
  // counts and the faces as they were.
  if (!Grow(Data.Vertices, VertexBytes, vertexNeed, kVertexBytes, reset) ||
      !Grow(Data.Normals, NormalBytes, normalNeed, kVertexBytes, reset) ||
      !Grow(Data.Faces, FaceBytes, faceNeed, kFaceBytes, reset))
    return false;
  const std::int32_t b = Data.NumVertices;
  const std::int32_t m = Data.NumNormals;
  for (int i = 0; i < 3; ++i) Data.Vertices.push_back(MeshClassToFloat(points[i]));
  const DPt3D normal = MeshClassToFloat(MeshClassUnitNormal(points[0], points[1], points[2]));
  for (int i = 0; i < 3; ++i) Data.Normals.push_back(normal);
  Data.NumVertices += 3;
  Data.NumNormals += 3;
  MeshFace face;
  face.vertex[0] = b;
  face.vertex[1] = b + 1;
  face.vertex[2] = b + 2;
  face.normal[0] = m;
  face.normal[1] = m + 1;
  face.normal[2] = m + 2;
  Data.Faces.push_back(face);
  Data.NumFaces += 1;
  return true;
}

// Guards the methods that reach vertices and normals through the faces. A face must be a triangle
// in both index sets or in neither. A mesh without faces is valid.
bool MeshClass::IndicesValid() const {
  if (Data.NumFaces < 0 || static_cast<std::size_t>(Data.NumFaces) > Data.Faces.size()) return false;
  for (int f = 0; f < Data.NumFaces; ++f) {
    const MeshFace& face = Data.Faces[static_cast<std::size_t>(f)];
    const bool triangle = face.vertex[3] == -1;
    if (triangle != (face.normal[3] == -1)) return false;
    for (int i = 0; i < (triangle ? 3 : 4); ++i) {
      if (face.vertex[i] < 0 || face.vertex[i] >= Data.NumVertices) return false;
      if (face.normal[i] < 0 || face.normal[i] >= Data.NumNormals) return false;
    }
  }
  return true;
}

void MeshClass::ReverseFacets() {
  ReleaseDisplayCaches();
  // Normals are flipped per stored entry, not per corner, because faces may share one and flipping
  // it twice would undo the change.
  for (int i = 0; i < Data.NumNormals; ++i) Data.Normals[static_cast<std::size_t>(i)].Negate();
  for (int f = 0; f < Data.NumFaces; ++f) ReverseFacetCorners(Data.Faces[static_cast<std::size_t>(f)]);
}

// Makes the winding agree with the stored normals, which are taken as right. One face decides for
// the whole mesh, so the faces must already be wound consistently among themselves.
void MeshClass::CheckOrientation() {
  ReleaseDisplayCaches();
  if (Data.NumFaces <= 0 || Data.NumVertices <= 0 || !IndicesValid()) return;
  int chosen = -1;
  double largest = -1;
  // The face with the longest first edge, by its largest axis difference, is the sample, since a
  // tiny face gives an unreliable normal.
  for (int f = 0; f < Data.NumFaces; ++f) {
    const MeshFace& face = Data.Faces[static_cast<std::size_t>(f)];
    const DPt3D edge = Data.Vertices[static_cast<std::size_t>(face.vertex[1])] -
                       Data.Vertices[static_cast<std::size_t>(face.vertex[0])];
    const double size = std::max({std::fabs(edge.x), std::fabs(edge.y), std::fabs(edge.z)});
    if (size > largest) {
      largest = size;
      chosen = f;
    }
  }
  const MeshFace& face = Data.Faces[static_cast<std::size_t>(chosen)];
  Pt3D corners[3], sum;
  for (int i = 0; i < 3; ++i) {
    corners[i].FromFloat(Data.Vertices[static_cast<std::size_t>(face.vertex[i])]);
    Pt3D n;
    n.FromFloat(Data.Normals[static_cast<std::size_t>(face.normal[i])]);
    sum = sum + n;
  }
  const Pt3D winding = MeshClassUnitNormal(corners[0], corners[1], corners[2]);
  if (Pt3DDot(winding, sum.Normalized()) >= 0) return;
  for (int f = 0; f < Data.NumFaces; ++f) {
    MeshFace& g = Data.Faces[static_cast<std::size_t>(f)];
    // Swapping corners 0 and 2 turns 0 1 2 3 into 2 1 0 3, the same loop run backwards, and leaves
    // the -1 of a triangle in slot 3.
    std::swap(g.vertex[0], g.vertex[2]);
    std::swap(g.normal[0], g.normal[2]);
  }
}

void MeshClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max) return;
  if (Data.NumVertices > 0) DPt3DListBounds(Data.Vertices.data(), Data.NumVertices, 0, flags, min, max);
  if (Pts && NumDefPts > 0) Pt3DListBounds(Pts, NumDefPts, 0, flags, min, max);
}

void MeshClass::Transform(XformRequest request) {
  if (NumPointRefs <= 0) request.mode = kXformAllPoints;
  if (request.mode == kXformReferencedPoints && Data.NumVertices <= 0) request.mode = kXformAllPoints;
  if (request.mode == kXformReferencedPoints) {
    // Only the translation row is used for referenced points; rotation or scale in the matrix has
    // no effect on them.
    const DPt3D shift(static_cast<float>(request.xform.m[3][0]), static_cast<float>(request.xform.m[3][1]),
                      static_cast<float>(request.xform.m[3][2]));
    for (int r = 0; r < NumPointRefs; ++r) {
      const int v = PointRefs[r].index;
      if (v < 0 || v >= Data.NumVertices) continue;
      DPt3D& vertex = Data.Vertices[static_cast<std::size_t>(v)];
      vertex = DPt3D(vertex.x + shift.x, vertex.y + shift.y, vertex.z + shift.z);
      // Regenerate below copies the defining points over the vertices of an explicit mesh, so a
      // point not updated here would undo the move.
      if (Header.SubType == MeshSubtype::kExplicit && Pts && v < NumDefPts) Pts[v].FromFloat(vertex);
      if (!IndicesValid()) continue;
      for (int f = 0; f < Data.NumFaces; ++f) {
        const MeshFace& face = Data.Faces[static_cast<std::size_t>(f)];
        const bool quad = face.vertex[3] != -1;
        if (std::find(face.vertex, face.vertex + (quad ? 4 : 3), v) == face.vertex + (quad ? 4 : 3)) continue;
        Pt3D c[4];
        for (int i = 0; i < (quad ? 4 : 3); ++i) c[i].FromFloat(Data.Vertices[static_cast<std::size_t>(face.vertex[i])]);
        const DPt3D n = MeshClassToFloat(MeshClassUnitNormal(c[0], c[1], c[2]));
        // The moved face gets flat normals: corners 0 to 2 from the first three corners, corner 3
        // from corners 1 to 3, as a moved quadrilateral need not stay plane. Other faces that
        // share these entries change with it.
        for (int i = 0; i < 3; ++i) Data.Normals[static_cast<std::size_t>(face.normal[i])] = n;
        if (quad) Data.Normals[static_cast<std::size_t>(face.normal[3])] = MeshClassToFloat(MeshClassUnitNormal(c[1], c[2], c[3]));
      }
    }
  } else {
    if (Pts && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
    if (Data.NumVertices > 0) Xform3D::TransformPointsF(Data.NumVertices, Data.Vertices.data(), request.xform);
    if (Data.NumNormals > 0) Xform3D::TransformDirectionsF(Data.NumNormals, Data.Normals.data(), request.xform);
    // A mirror can set winding and normals against each other: mirrored in x, a face in the xy
    // plane keeps its z normal while its corners run the other way round.
    CheckOrientation();
  }
  Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
  ReleaseDisplayCaches();
}

EntData* MeshClass::Copy(const Xform3D& xform) const {
  if (!(Pts && NumDefPts > 0) && Data.NumVertices <= 0) return nullptr;
  auto* copy = new (std::nothrow) MeshClass;
  if (!copy) return nullptr;
  try {
    if (Pts && NumDefPts > 0) copy->AssignPoints(Pts, NumDefPts);
    copy->Data.NumVertices = Data.NumVertices;
    copy->Data.NumNormals = Data.NumNormals;
    copy->Data.NumFaces = Data.NumFaces;
    copy->Data.Vertices = Data.Vertices;
    copy->Data.Normals = Data.Normals;
    copy->Data.Faces = Data.Faces;
  } catch (const std::bad_alloc&) {
    delete copy;
    return nullptr;
  }
  EntHeader::InitForCopy(&Header, &copy->Header);
  copy->ExtraFlag = ExtraFlag;
  copy->Data.Reversed = Data.Reversed;
  if (copy->Pts && copy->NumDefPts > 0) Xform3D::TransformPoints(copy->NumDefPts, copy->Pts, xform);
  if (copy->Data.NumVertices > 0)
    Xform3D::TransformPointsF(copy->Data.NumVertices, copy->Data.Vertices.data(), xform);
  if (copy->Data.NumNormals > 0)
    Xform3D::TransformDirectionsF(copy->Data.NumNormals, copy->Data.Normals.data(), xform);
  copy->CheckOrientation();
  // The copy of a spaced curve mesh stops following curves: Regenerate has no case for
  // kFrozenGrid, so the vertices stay. Row and sample counts are worked out instead, 36 vertices
  // from 3 curves giving 12 samples in each row.
  if (Header.SubType == MeshSubtype::kCurvesSpaced) {
    const int curves = LINK_CountMatching(const_cast<MeshClass*>(this), LinkDirection::kToParent, LINK_MESH_CURVES);
    copy->Header.SetSubType(MeshSubtype::kFrozenGrid);
    copy->Data.SpacingMode = 0;
    copy->Data.RowCount = std::max(curves, 1);
    copy->Data.SampleCount = curves > 0 ? Data.NumVertices / curves : 1;
  }
  return copy;
}

short MeshClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record) return 0;
  // The nodes stand in for the display points while they are tested.
  DPt3D* savedPoints = DispPts;
  const std::int32_t savedCount = NumDispPts;
  short found = 0;
  if (request->PickPoints && Data.NumVertices > 0) {
    DispPts = Data.Vertices.data();
    NumDispPts = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(std::max(Data.NumVertices, 0)), Data.Vertices.size()));
    found = PickEntDisplayVertices(this, request, rect, record);
    // Put back at once: the borrowed pointer belongs to the vertex array, and the later tests are
    // to see the entity's own display points.
    DispPts = savedPoints;
    NumDispPts = savedCount;
  }
  if (!found && Data.NumFaces > 0) found = PickMesh(this, request, rect, record);
  if (!found) found = PickEntSegments(this, request, rect, record);
  if (!found && NumDefPts == 1) found = PickEntPoints(this, request, rect, record);
  return found;
}

bool MeshClass::Regenerate() {
  switch (Header.SubType) {
    case MeshSubtype::kExplicit:
      // For an explicit mesh the defining points win over the vertices; the loop stops at the
      // shorter list, so further vertices keep their values.
      if (Pts)
        for (int i = 0; i < NumDefPts && i < Data.NumVertices; ++i)
          Data.Vertices[static_cast<std::size_t>(i)] = MeshClassToFloat(Pts[i]);
      break;
    case MeshSubtype::kExtrusion: {
      EntData* profile = nullptr;
      // Without a linked profile the last geometry stays.
      if (LINK_GetPLink(Links, LINK_MESH_PROFILE, 1, &profile) && profile) BuildExtrusion(this, profile);
      break;
    }
    case MeshSubtype::kCurves:
    case MeshSubtype::kCurvesAlt:
    case MeshSubtype::kCurvesSpaced:
      RegenerateFromCurves();
      break;
    default:
      break;
  }
  ComputeExtents(17);
  LINK_MarkOutOfDate(0, this);
  Header.OutOfDate = 0;
  ReleaseDisplayCaches();
  return true;
}

void MeshClass::ReverseDirection() {
  // The flag is kept besides turning the facets now, because RegenerateFromCurves computes fresh
  // normals and negates them by this flag.
  Data.Reversed = Data.Reversed ? 0 : 1;
  ReverseFacets();
  ReleaseDisplayCaches();
  zolList lights;
  LINK_CollectLinked(&lights, this, LinkDirection::kToChild, LINK_LIGHT_ATTACHED);
  bool any = false;
  for (int i = 0; i < lights.Count(); ++i) {
    auto* light = static_cast<EntData*>(lights.Get(i));
    if (light && light->Header.Kind == EntKind::kLight) {
      light->ReverseDirection();
      any = true;
    }
  }
  if (any) Draw(1);
}

FaceListClass* MeshClass::MakeFaceList() const {
  auto* list = new (std::nothrow) FaceListClass;
  if (!list) return nullptr;
  const std::size_t record = list->AddFace(1, Data.NumVertices, Data.NumNormals, Data.NumFaces);
  // Vertices and normals go in by rising index, unused ones included, so that the face indices fit
  // the new record unchanged.
  for (int i = 0; i < Data.NumVertices; ++i) {
    const DPt3D& v = Data.Vertices[static_cast<std::size_t>(i)];
    list->AddVertexAt(record, v.x, v.y, v.z);
  }
  for (int i = 0; i < Data.NumNormals; ++i) {
    const DPt3D& n = Data.Normals[static_cast<std::size_t>(i)];
    list->AddNormalAt(record, n.x, n.y, n.z);
  }
  for (int f = 0; f < Data.NumFaces; ++f) {
    const MeshFace& face = Data.Faces[static_cast<std::size_t>(f)];
    list->AddFacetAt(record, face.vertex, face.normal);
  }
  return list;
}

// Hands the new face list to the given list; with a null list it is deleted, and the result 1 then
// says only that it could be built.
int MeshClass::GetFaceList(zolList* list) {
  FaceListClass* faces = MakeFaceList();
  if (!faces) return 0;
  if (list) {
    list->Add(faces);
  } else {
    delete faces;
  }
  return 1;
}

// Drops the caches even when no recorder exists. Commands outside 1 to 15 are reported and
// ignored; those within the range that have no case, such as 4, record nothing.
void MeshClass::UndoAction(int command, long data) {
  ReleaseDisplayCaches();
  if (command <= 0 || command >= 16) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  switch (command) {
    case 1:
      undo->RecordPoints(this);
      RecordMeshSnapshot(undo);
      break;
    case 2:
      undo->RecordChange(this);
      break;
    case 3:
      undo->RecordCreate(this, static_cast<int>(data));
      break;
    case 5:
      undo->RecordFlag(this, static_cast<int>(data));
      break;
    case 6:
      RecordMeshSnapshot(undo);
      undo->RecordPoints(this);
      break;
    default:
      break;
  }
}

