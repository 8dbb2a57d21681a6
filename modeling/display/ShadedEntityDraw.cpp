/*
 * Draws entity faces either from kept triangle arrays or straight from the facets.
 * DrawShadedEntity picks the arrays when they are already filled or enough memory is free, and
 * turns to the facets when blocks could not be allocated. On the arrays path the order matters:
 * stale arrays are dropped, facets are made, blocks are allocated for them, and then the blocks
 * are filled. Solids take a colour per face, while the other kinds are drawn in one colour. Both
 * paths draw nothing outside a shaded pass.
 */
#include "display/ShadedEntityDraw.h"

#include <algorithm>

#include "base/SystemMemory.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/ShadedDraw.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/FaceList.h"
#include "math/ShadedArrays.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLState.h"
#include "preferences/ColorPrefs.h"

static_assert(sizeof(DPt3D) == 3 * sizeof(float), "the arrays are read as point triples");

namespace {

constexpr short kNoShading = 16;
constexpr short kBackgroundMode = 7;
constexpr short kAnalysisMode = 9;

bool IsSolid(const EntData* e) { return e && e->Header.Kind == EntKind::kSolid; }
bool IsKernelSurface(const EntData* e) { return e && e->Header.Kind == EntKind::kKernelSurface; }
bool IsMesh(const EntData* e) { return e && e->Header.Kind == EntKind::kMesh; }

// The facets a solid or kernel surface keeps; null for other kinds.
EntityFacets* FacetsOf(EntData* e) {
  if (auto* solid = dynamic_cast<SolidClass*>(e)) return &solid->data.faceList;
  if (auto* surface = dynamic_cast<ASurfClass*>(e)) return &surface->Facets;
  return nullptr;
}

// A mesh is matched by the addresses and counts of its three arrays, not by their contents.
// FillShadedArrays records these six values.
bool MeshArraysMatch(const ShadedArrays& a, const MeshData& d) {
  return a.SourceArrays[0] == d.Faces.data() && a.SourceArrays[1] == d.Vertices.data() &&
         a.SourceArrays[2] == d.Normals.data() && a.SourceCounts[0] == d.NumFaces &&
         a.SourceCounts[1] == d.NumVertices && a.SourceCounts[2] == d.NumNormals;
}

// The mesh's counts, bounded by what its arrays hold.
std::size_t Bounded(std::int32_t count, std::size_t held) {
  // A negative count gives 0, and a count of 12 over an array holding 10 gives 10, so the loops
  // over facets stay inside the arrays.
  return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), held);
}

RGBColor Halved(RGBColor c) {
  return RGBColor{static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
                  static_cast<std::uint8_t>(c.b / 2)};
}

RGBColor BackgroundColor() { return gColorPrefs ? *gColorPrefs->GetBackgroundColor() : RGBColor{255, 255, 255}; }

bool Selected(const EntData& e) { return e.Header.Selected != 0; }

// Culling is asked for only with solids, and only while transparency is on; surfaces and meshes
// get 0.
short CullFlag(const EntData* e) { return IsSolid(e) && globals && globals->TransparencyOn ? 1 : 0; }

bool FlipNormalsOn() { return gRenderOptions && gRenderOptions->FlipNormals; }

bool DrawsFaces(short mode) { return IsShadedPass() && !IsWireFrameMode(mode); }

// Points from the eye to the target and is not brought to unit length. Without a view it looks
// down the negative z axis.
Pt3D ViewDirection() {
  if (!gCurView) return Pt3D{0, 0, -1};
  return Pt3D{gCurView->target.x - gCurView->eye.x, gCurView->target.y - gCurView->eye.y,
              gCurView->target.z - gCurView->eye.z};
}

// Reads a block of floats as points, three floats each, which the size assertion at the top of the
// file makes possible.
const DPt3D* AsPoints(const float* block) { return reinterpret_cast<const DPt3D*>(block); }

// The facets of a face whose indices fit, in runs: a damaged facet is left
// out without copying the others.
int DrawFacetRuns(const FacetRecord* facets, std::size_t count, const DPt3D* vertices, std::size_t vertexCount,
                  DPt3D* normals, std::size_t normalCount, short normalMode, short mode, const RGBColor* colours,
                  short cull) {
  // With ten facets of which number 4 is damaged, the loop sends 0 to 3, restarts at 5, and the
  // last flush sends 5 to 9, so 9 is answered.
  int drawn = 0;
  std::size_t start = 0;
  const auto flush = [&](std::size_t end) {
    // The run is empty when damaged facets follow one another or stand first or last; no call is
    // made then.
    if (end > start)
      GL_DrawFacets(facets + start, static_cast<int>(end - start), vertices, static_cast<int>(vertexCount), normals,
                    normalMode, 0, mode, colours, cull);
    drawn += static_cast<int>(end - start);
  };
  for (std::size_t f = 0; f < count; ++f) {
    if (FacetIndicesFit(facets[f], vertexCount, normalCount)) continue;
    flush(f);
    start = f + 1;
  }
  flush(count);
  return drawn;
}

}  // namespace

// Arrays filled from other facets than the entity holds now are dropped;
// blocks just allocated wait for their filling.
ShadedArrays* ShadedArraysOf(EntData* entity) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) {
    ShadedArrays& a = solid->data.shadedArrays;
    const FaceListClass* faces = solid->data.faceList.Faces();
    // The arrays remember in Source the revision of the face list they were filled from. A new
    // revision, or a list that is gone, makes them stale.
    if (a.Filled() && (!faces || a.Source != faces->Revision())) a.Free();
    return &a;
  }
  if (auto* surface = dynamic_cast<ASurfClass*>(entity)) {
    ShadedArrays& a = surface->ShadedFacetArrays;
    const FaceListClass* faces = surface->Facets.Faces();
    if (a.Filled() && (!faces || a.Source != faces->Revision())) a.Free();
    return &a;
  }
  if (auto* mesh = dynamic_cast<MeshClass*>(entity)) {
    ShadedArrays& a = mesh->ShadedFaceArrays;
    // A mesh has no face list with a revision, so its source arrays are compared instead.
    if (a.Filled() && !MeshArraysMatch(a, mesh->Data)) a.Free();
    return &a;
  }
  return nullptr;
}

void GetShadedArrays(EntData* entity, int* count, float** vertices, float** normals) {
  const ShadedArrays* a = ShadedArraysOf(entity);
  // Blocks that are allocated but not yet filled count as not held, so callers get 0 and null
  // pointers for them.
  const bool held = a && a->Filled();
  if (count) *count = held ? a->ShadedFloatCount : 0;
  if (vertices) *vertices = held ? a->ShadedVertices : nullptr;
  if (normals) *normals = held ? a->ShadedNormals : nullptr;
}

int AllocShadedArrays(EntData* entity, float** vertices, float** normals) {
  if (vertices) *vertices = nullptr;
  if (normals) *normals = nullptr;
  // Meshes keep their facets in plain arrays, which FacetsOf does not know, so they are sized in a
  // function of their own.
  if (auto* mesh = dynamic_cast<MeshClass*>(entity)) return AllocMeshShadedArrays(mesh, vertices, normals);
  ShadedArrays* a = ShadedArraysOf(entity);
  EntityFacets* facets = FacetsOf(entity);
  const FaceListClass* faces = facets ? facets->Faces() : nullptr;
  if (!a || !faces) return 0;
  if (a->Filled()) {
    if (vertices) *vertices = a->ShadedVertices;
    if (normals) *normals = a->ShadedNormals;
    // A count other than 0 tells the caller that the blocks are ready to draw and must not be
    // filled again.
    return a->ShadedFloatCount;
  }
  if (!a->Allocate(ShadedFloatsOf(*faces))) return 0;
  if (vertices) *vertices = a->ShadedVertices;
  if (normals) *normals = a->ShadedNormals;
  // The answer is 0 here as it is on failure; the caller tells the two apart by the pointers,
  // which are set only when blocks exist.
  return 0;
}

int AllocMeshShadedArrays(MeshClass* mesh, float** vertices, float** normals) {
  if (vertices) *vertices = nullptr;
  if (normals) *normals = nullptr;
  if (!mesh) return 0;
  ShadedArrays* a = ShadedArraysOf(mesh);
  if (a->Filled()) {
    if (vertices) *vertices = a->ShadedVertices;
    if (normals) *normals = a->ShadedNormals;
    return a->ShadedFloatCount;
  }
  const MeshData& d = mesh->Data;
  // The size is worked out from the bounded counts, the same ones FillShadedArrays passes, so that
  // the blocks suit what is written into them.
  const std::size_t floats = ShadedFloatsOf(d.Faces.data(), Bounded(d.NumFaces, d.Faces.size()),
                                            Bounded(d.NumVertices, d.Vertices.size()),
                                            Bounded(d.NumNormals, d.Normals.size()));
  if (!a->Allocate(floats)) return 0;
  if (vertices) *vertices = a->ShadedVertices;
  if (normals) *normals = a->ShadedNormals;
  return 0;
}

int FillShadedArrays(EntData* entity) {
  ShadedArrays* a = ShadedArraysOf(entity);
  // Blocks must have been allocated first, by AllocShadedArrays; this function never allocates.
  if (!a || !a->Allocated()) return 0;
  if (auto* mesh = dynamic_cast<MeshClass*>(entity)) {
    MeshData& d = mesh->Data;
    const int count = FillShadedArraysFrom(*a, d.Faces.data(), Bounded(d.NumFaces, d.Faces.size()), d.Vertices.data(),
                                           Bounded(d.NumVertices, d.Vertices.size()), d.Normals.data(),
                                           Bounded(d.NumNormals, d.Normals.size()));
    // Recorded for MeshArraysMatch, which compares the raw counts, so the counts are stored as the
    // mesh gives them and not bounded. Without this record the next lookup would drop the arrays.
    a->SourceArrays[0] = d.Faces.data();
    a->SourceArrays[1] = d.Vertices.data();
    a->SourceArrays[2] = d.Normals.data();
    a->SourceCounts[0] = d.NumFaces;
    a->SourceCounts[1] = d.NumVertices;
    a->SourceCounts[2] = d.NumNormals;
    return count;
  }
  EntityFacets* facets = FacetsOf(entity);
  FaceListClass* faces = facets ? facets->Faces() : nullptr;
  return faces ? FillShadedArraysFrom(*a, *faces) : 0;
}

void EnsureEntityFacets(EntData* entity) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) {
    // Facets already present are kept, so calling this before each draw is cheap.
    if (!solid->data.faceList.HasFaces()) solid->EnsureFacets();
  } else if (auto* surface = dynamic_cast<ASurfClass*>(entity)) {
    if (!surface->Facets.HasFaces()) surface->EnsureFacets();
  }
}

// Solids get 2 whatever the option says.
short ShadedNormalMode(const EntData* entity) {
  return (IsKernelSurface(entity) || IsMesh(entity)) && FlipNormalsOn() ? 3 : 2;
}

bool ShadedColorOf(short mode, const EntData* entity, RGBColor* color) {
  // On false the colour is left untouched, and SetShadedColor then leaves the current OpenGL
  // colour in force.
  if (!entity || !color || mode == kAnalysisMode) return false;
  if (mode == kBackgroundMode) {
    *color = BackgroundColor();
    return true;
  }
  RGBColor c;
  if (!EntLayerColor(entity->Header.LayerId, &c)) c = entity->GetColor();
  // Halving comes after the layer lookup, so here a layer colour is darkened too, unlike in
  // SolidFaceShadedColor. A selected red of 200 becomes 100 before ShadedFaceColor sees it.
  if (Selected(*entity)) c = Halved(c);
  *color = ShadedFaceColor(c);
  return true;
}

// The pen state of the device is left alone: the colour goes to OpenGL
// only, and the caller's colour comes back after the faces.
void SetShadedColor(short mode, short, const EntData* entity) {
  RGBColor c;
  if (ShadedColorOf(mode, entity, &c)) GL_SetColor(c);
}

bool SolidFaceShadedColor(short mode, const SolidClass& solid, int faceId, RGBColor* color) {
  if (!color || mode == kAnalysisMode) return false;
  if (mode == kBackgroundMode) {
    *color = BackgroundColor();
    return true;
  }
  // The later sources override the earlier ones: pen, then face, then layer. A layer colour also
  // takes the place of the halving, so a selected solid on such a layer keeps its colour.
  RGBColor c = solid.Header.Pen.GetColor();
  solid.GetFaceColor(faceId, &c);
  RGBColor layer;
  if (EntLayerColor(solid.Header.LayerId, &layer))
    c = layer;
  else if (Selected(solid))
    c = Halved(c);
  *color = ShadedFaceColor(c);
  return true;
}

namespace {

// The arrays road; `noBlocks` is set when the entity had none and none
// could be allocated.
int DrawByArrays(EntData* entity, short mode, bool* noBlocks) {
  // Leaves before any OpenGL state is touched.
  if (!entity || !DrawsFaces(mode)) return 0;
  GL_SetLightingForMode(mode);
  if (!IsSolid(entity) && !IsKernelSurface(entity) && !IsMesh(entity)) return 0;
  const short normalMode = ShadedNormalMode(entity);
  SetShadedColor(mode, 0, entity);
  // Facets must exist before the allocation, which takes the block size from them.
  EnsureEntityFacets(entity);
  float* vertices = nullptr;
  float* normals = nullptr;
  int count = AllocShadedArrays(entity, &vertices, &normals);
  if (count == 0) {
    if (!vertices || !normals) {
      // No facets at all draws nothing either way.
      const EntityFacets* facets = FacetsOf(entity);
      // Tells the caller to try facet by facet. For a solid or surface this is worth it only if it
      // has facets; a mesh is always tried, and one without facets draws 0 there.
      if (noBlocks) *noBlocks = IsMesh(entity) || (facets && facets->HasFaces());
      return 0;
    }
    count = FillShadedArrays(entity);
    if (count == 0) return 0;
  }
  // Works on the kept normals in place and against the present view direction, so it is repeated
  // on each draw and not only after filling.
  if (!IsSolid(entity) && normalMode == 3) FlipNormalsToEye(count, normals, ViewDirection());
  const short cull = CullFlag(entity);
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) return DrawSolidFacesShaded(solid, mode, cull);
  // The count is in floats: 900 floats are 300 points, hence the division by 3, while the answer
  // is given in triangles.
  GL_DrawTriangleArrays(count / 3, AsPoints(vertices), AsPoints(normals), nullptr, cull);
  return count / kFloatsPerTriangle;
}

}  // namespace

int DrawShadedEntity(EntData* entity, short mode) {
  if (!entity || mode == kNoShading) return 0;
  int count = 0;
  // This lookup also frees stale arrays, so an entity whose facets have changed comes out with 0
  // and is subject to the memory test below.
  GetShadedArrays(entity, &count, nullptr, nullptr);
  // Both drawing paths may set other colours, so the caller's is kept here and put back at the
  // end.
  const RGBColor own = GL_GetCurrentColor();
  int drawn = 0;
  bool noBlocks = false;
  // Arrays already held are used however little memory is free. Otherwise the free memory is
  // shifted down to whole MiB, so exactly 100 goes facet by facet and 101 gets arrays.
  if (count > 0 || (GetAvailableMemory() >> 20) > kShadedArraysMinFreeMiB)
    drawn = DrawByArrays(entity, mode, &noBlocks);
  else
    drawn = DrawShadedEntityDirect(entity, mode);
  // Blocks that could not be had leave the entity to be drawn facet by facet.
  if (noBlocks) drawn = DrawShadedEntityDirect(entity, mode);
  GL_SetColor(own);
  return drawn;
}

// Neither falls back to the facets nor puts the caller's colour back; DrawShadedEntity does both.
int DrawShadedEntityArrays(EntData* entity, short mode) { return DrawByArrays(entity, mode, nullptr); }

int DrawSolidFacesShaded(SolidClass* solid, short mode, short cull) {
  if (!solid) return 0;
  ShadedArrays& a = solid->data.shadedArrays;
  const FaceListClass* faces = solid->data.faceList.Faces();
  // FaceStarts holds one start per face and a closing end, so its size must be the face count plus
  // one. Otherwise the starts do not belong to these faces, and reading entry r + 1 could run past
  // the end.
  if (!a.Filled() || !faces || a.FaceStarts.size() != static_cast<std::size_t>(faces->GetCount()) + 1) return 0;
  // Consecutive faces of one colour are sent together.
  int runStart = 0, runEnd = 0;
  RGBColor runColour{};
  bool runColoured = false;
  const auto flush = [&] {
    if (runEnd <= runStart) return;
    // A run without a colour, as in mode 9, is drawn in whatever colour is current.
    if (runColoured) GL_SetColor(runColour);
    GL_DrawTriangleArrays((runEnd - runStart) / 3, AsPoints(a.ShadedVertices + runStart),
                          AsPoints(a.ShadedNormals + runStart), nullptr, cull);
  };
  // Starts of 0, 18, 36 and 54 with colours red, red and blue give two calls: floats 0 to 36 in
  // red, then 36 to 54 in blue.
  for (std::size_t r = 0; r < static_cast<std::size_t>(faces->GetCount()); ++r) {
    const int start = a.FaceStarts[r], end = a.FaceStarts[r + 1];
    // A face without triangles is passed over and does not break the run around it.
    if (end <= start) continue;
    RGBColor colour{};
    const bool coloured = SolidFaceShadedColor(mode, *solid, faces->Face(r).faceId, &colour);
    // A run also ends where the next face does not start at its end, because a run is sent as one
    // unbroken stretch of the arrays.
    if (runEnd > runStart && (coloured != runColoured || !(colour == runColour) || start != runEnd)) {
      flush();
      runStart = start;
    } else if (runEnd <= runStart) {
      runStart = start;
    }
    runEnd = end;
    runColour = colour;
    runColoured = coloured;
  }
  // The last run has no following face to end it, so it is sent here.
  flush();
  // Counted from the whole arrays, not added up from the runs.
  return a.ShadedFloatCount / kFloatsPerTriangle;
}

// Needs no memory for arrays: the facets are sent from where the entity keeps them, with a colour
// set before each face of a solid or surface.
int DrawShadedEntityDirect(EntData* entity, short mode) {
  if (!entity || !DrawsFaces(mode)) return 0;
  GL_SetLightingForMode(mode);
  if (IsSolid(entity) || IsKernelSurface(entity)) {
    EnsureEntityFacets(entity);
    EntityFacets* facets = FacetsOf(entity);
    FaceListClass* faces = facets ? facets->Faces() : nullptr;
    // The list can still be missing after the attempt to make facets; nothing is drawn then.
    if (!faces) return 0;
    auto* solid = dynamic_cast<SolidClass*>(entity);
    const short normalMode = ShadedNormalMode(entity);
    const short cull = CullFlag(entity);
    int drawn = 0;
    for (std::size_t r = 0; r < static_cast<std::size_t>(faces->GetCount()); ++r) {
      // Each face has its own vertices and normals, so facet indices are checked against this
      // face's arrays alone.
      const FaceRecord& face = faces->Face(r);
      if (face.facets.empty()) continue;
      RGBColor colour;
      if (solid ? SolidFaceShadedColor(mode, *solid, face.faceId, &colour) : ShadedColorOf(mode, entity, &colour))
        GL_SetColor(colour);
      // The facet drawing repairs zero normals in place, as the arrays do.
      auto* normals = const_cast<DPt3D*>(face.normals.data());
      drawn += DrawFacetRuns(face.facets.data(), face.facets.size(), face.vertices.data(), face.vertices.size(),
                             normals, face.normals.size(), normalMode, mode, nullptr, cull);
    }
    return drawn;
  }
  if (auto* mesh = dynamic_cast<MeshClass*>(entity)) {
    MeshData& d = mesh->Data;
    // A mesh has one colour for its facets, so it is set once before the runs.
    SetShadedColor(mode, 0, entity);
    const short normalMode = FlipNormalsOn() ? 3 : 2;
    return DrawFacetRuns(d.Faces.data(), Bounded(d.NumFaces, d.Faces.size()), d.Vertices.data(),
                         Bounded(d.NumVertices, d.Vertices.size()), d.Normals.data(),
                         Bounded(d.NumNormals, d.Normals.size()), normalMode, mode, nullptr, 0);
  }
  return 0;
}
