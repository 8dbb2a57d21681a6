// Line and area lights follow their host: at every regeneration they copy
// the host's present shape into themselves.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "base/msglog.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "base/zolList.h"
#include "math/pt3d.h"

namespace {

constexpr std::uint8_t kHistorySubtype = 53;

EntData* ParentOf(EntData* entity, std::uint8_t kind) {
  EntData* parent = nullptr;
  return entity && LINK_GetPLink(entity->Links, kind, 1, &parent) ? parent : nullptr;
}

// Joins the host's face lists into one: lists of 2, 1 and 4 faces give a single list of 7. The
// result is null when the host offers no list or holds just null entries.
std::unique_ptr<FaceListClass> CopyFaceList(EntData* host) {
  zolList lists;
  if (!host->GetFaceList(&lists)) return nullptr;
  std::unique_ptr<FaceListClass> faces;
  for (int i = 0; i < lists.Count(); ++i) {
    // Takes ownership of the entry. The first list becomes the result itself; later ones are freed
    // once their records have been appended.
    std::unique_ptr<FaceListClass> part(static_cast<FaceListClass*>(lists.Get(i)));
    if (!part) continue;
    if (!faces) {
      faces = std::move(part);
    } else {
      for (const FaceRecord& face : part->Faces()) faces->AppendRecord(face);
    }
  }
  return faces;
}

std::unique_ptr<LightOutline> CopyOutline(EntData* host, int which) {
  const LightHostAccess& access = GetLightHostAccess();
  std::vector<std::vector<Pt3D>> curves;
  // A missing hook, a refusal and an empty answer all end as null, so an outline that exists has
  // at least one entry.
  if (!access.outline || !access.outline(host, which, &curves) || curves.empty()) return nullptr;
  auto outline = std::make_unique<LightOutline>();
  for (const std::vector<Pt3D>& points : curves) {
    // An empty point list still gets its entity, which keeps the entries in step with the host's
    // curves.
    auto entity = std::make_unique<EntData>();
    if (!points.empty()) {
      const int n = static_cast<int>(points.size());
      entity->AssignPoints(points.data(), n);
      entity->AssignDisplayPoints(points.data(), kDispPolyline, n);
    }
    outline->push_back(std::move(entity));
  }
  return outline;
}

Pt3D UnitCross(const Pt3D& x, const Pt3D& y) {
  const Pt3D n{x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x};
  // Parallel or zero axes give a zero vector, returned as it is to avoid dividing by zero. Axes
  // (2, 0, 0) and (0, 3, 0) give (0, 0, 6), hence (0, 0, 1).
  return n.Length() > 0 ? n.Normalized() : n;
}

}  // namespace

// Hosted area lights take the merged faces and the outlines of the host.
static void FollowAreaHost(LightClass* light) {
  // The outlines are dropped even without a host, but the faces are not: a light with no host
  // keeps its own shape.
  light->IsoCurves.reset();
  light->EdgeCurves.reset();
  light->SilhouetteCurves.reset();
  const LightHostAccess& access = GetLightHostAccess();
  EntData* host = light->AreaHost();
  if (host && host->Header.SubType == kHistorySubtype) {
    EntData* parent = ParentOf(host, LINK_SOLID_HISTORY);
    // A history host is replaced by its top solid. If that cannot be reached, the light is treated
    // as having no host and keeps its present faces.
    host = parent && access.topSolid ? access.topSolid(parent) : nullptr;
  }
  if (host) {
    light->Faces.reset();
    Pt3D x, y;
    const int kind = host->Header.Kind;
    if (kind == EntKind::kSurface) {
      AssertFailed("ZOL_SURFACE class is selected.", "modeling/display/light", 2252);
    } else if (kind == EntKind::kMesh || kind == EntKind::kGroup) {
      light->Faces = CopyFaceList(host);
    } else if (kind == EntKind::kSolid || kind == EntKind::kKernelSurface) {
      if (access.frameAxes && access.frameAxes(host, &x, &y)) light->Block.AreaNormal = UnitCross(x, y);
      // The facets must be made sure before the face list is copied from them.
      if (access.ensureFacets) access.ensureFacets(host);
      light->Faces = CopyFaceList(host);
      light->EdgeCurves = CopyOutline(host, 1);
      light->IsoCurves = CopyOutline(host, 0);
      light->SilhouetteCurves = CopyOutline(host, 2);
    }
    // Merging comes before the first face is read, so the normal and the defining points below are
    // taken from the merged list.
    if (light->Faces) light->Faces = light->Faces->MergeFaces();
    // A mesh keeps no frame: its light shines along its first normal.
    if (kind == EntKind::kMesh && light->Faces && light->Faces->GetCount() > 0 &&
        !light->Faces->Face(0).normals.empty()) {
      const Pt3D n(&light->Faces->Face(0).normals.front());
      if (n.Length() > 0) light->Block.AreaNormal = n.Normalized();
    }
  }
  // Without faces the defining points stay as they were.
  if (!light->Faces || light->Faces->GetCount() == 0) return;
  const FaceRecord& face = light->Faces->Face(0);
  const std::size_t nv = face.vertices.size();
  // A normal without a vertex has no tip, so surplus normals are left out. Four vertices and four
  // normals give eight points, vertices at 0 to 3 and tips at 4 to 7.
  const std::size_t nn = std::min(face.normals.size(), nv);
  std::vector<Pt3D> points;
  points.reserve(nv + nn);
  for (const DPt3D& v : face.vertices) points.emplace_back(&v);
  for (std::size_t i = 0; i < nn; ++i) points.push_back(Pt3D(&face.vertices[i]) + Pt3D(&face.normals[i]));
  if (!points.empty()) light->AssignPoints(points.data(), static_cast<int>(points.size()));
}

bool LightClass::Regenerate() {
  EntData* temporaryLine = nullptr;
  if (Kind() == LightKind::kLine) {
    EntData* host = LineHost();
    if (host) {
      // A line host's display points are renewed from its defining points first, since the copy
      // below reads the display points.
      if (host->Header.Kind == EntKind::kLine && host->Pts && host->NumDefPts > 0)
        host->AssignDisplayPoints(host->Pts, kDispPolyline, host->NumDefPts);
      if (host->DispPts && host->NumDispPts > 0) {
        std::vector<Pt3D> points;
        points.reserve(static_cast<std::size_t>(host->NumDispPts));
        for (int i = 0; i < host->NumDispPts; ++i) points.emplace_back(&host->DispPts[i]);
        AssignPoints(points.data(), static_cast<int>(points.size()));
      }
    } else if (Pts && NumDefPts == 2) {
      // The pipe follows the light's own two points through a line made
      // for the rebuild.
      EntData* pipe = nullptr;
      const LightHostAccess& access = GetLightHostAccess();
      if (LINK_GetCLink(Links, LINK_SOLID_PIPE, 1, &pipe) && pipe && access.makeLine) {
        temporaryLine = access.makeLine(Pts, NumDefPts);
        if (temporaryLine) {
          // The link must stand before the pipe is rebuilt: it makes LineHost answer this line for
          // as long as it lasts.
          LINK_AddLink(temporaryLine, this, LINK_PATH_HOLDER_CURVE, 0, 0);
          pipe->Regenerate();
        }
      }
    }
  } else if (Kind() == LightKind::kArea) {
    FollowAreaHost(this);
  }
  // The renderer object was made for the earlier shape, so it is dropped whether or not the points
  // changed.
  DropRenderHandle();
  const bool done = EntData::Regenerate();
  if (temporaryLine) {
    // The line is unlinked before it is deleted, so that no link is left pointing at freed memory.
    // It stays alive through the base class call above.
    LINK_Unlink(temporaryLine, this);
    LINK_RemoveLinks(temporaryLine, false, false);
    delete temporaryLine;
  }
  return done;
}
