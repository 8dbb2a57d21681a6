// Meshes built from grids of points, extrusions and series of curves, and the
// smoothing of their normals.
#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"

namespace {

bool MeshBuildSame(const Pt3D& a, const Pt3D& b, double tolerance) {
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance && std::fabs(a.z - b.z) < tolerance;
}

bool MeshBuildSame(const DPt3D& a, const DPt3D& b, double tolerance) {
  return std::fabs(static_cast<double>(a.x) - b.x) < tolerance &&
         std::fabs(static_cast<double>(a.y) - b.y) < tolerance &&
         std::fabs(static_cast<double>(a.z) - b.z) < tolerance;
}

// Drops corner `drop` of a quadrilateral, keeping the order of the others.
void DropCorner(MeshFace& face, int drop) {
  // With drop = 1, corners 0 1 2 3 become 0 2 3 and slot 3 gets -1, the mark of a triangle. Vertex
  // and normal indices shift together so that each corner keeps its normal.
  for (int i = drop; i < 3; ++i) {
    face.vertex[i] = face.vertex[i + 1];
    face.normal[i] = face.normal[i + 1];
  }
  face.vertex[3] = face.normal[3] = -1;
}

// Turns a quadrilateral with two coinciding neighbouring corners into a triangle, as happens where
// a grid row shrinks to a point. At most one corner goes, chosen by the first matching pair. All
// four indices are read, so the face must not have been cut to three corners before.
void RemoveDegenerateCorner(MeshFace& face, const Pt3D* points) {
  const Pt3D& c0 = points[face.vertex[0]];
  const Pt3D& c1 = points[face.vertex[1]];
  const Pt3D& c2 = points[face.vertex[2]];
  const Pt3D& c3 = points[face.vertex[3]];
  constexpr double kTolerance = 1e-6;
  if (MeshBuildSame(c0, c3, kTolerance))
    DropCorner(face, 3);
  else if (MeshBuildSame(c0, c1, kTolerance))
    DropCorner(face, 1);
  else if (MeshBuildSame(c1, c2, kTolerance))
    DropCorner(face, 2);
  else if (MeshBuildSame(c2, c3, kTolerance))
    DropCorner(face, 3);
}

}  // namespace

// Lays (rows + 1) * (columns + 1) points, stored row by row, out as rows * columns faces. Given no
// mesh it creates one, which the caller then owns. Unusable counts, missing points or too large a
// grid return the argument unchanged, which may be null.
MeshClass* MeshClass::BuildGrid(MeshClass* mesh, int rows, int columns, const Pt3D* points, const Pt3D* normals,
                                short normalMode, bool swapSides) {
  if (rows <= 0 || columns <= 0 || !points) return mesh;
  const long long pointCount = (static_cast<long long>(rows) + 1) * (columns + 1);
  const long long faceCount = static_cast<long long>(rows) * columns;
  // The product is formed in 64 bits because it could overflow an int. There are fewer faces than
  // points, so this limit also keeps the bytes of the face array within 32 bits.
  if (pointCount > INT32_MAX / kFaceBytes) return mesh;
  if (!mesh) mesh = new (std::nothrow) MeshClass;
  if (!mesh) return nullptr;
  mesh->SetVertices(points, static_cast<int>(pointCount));
  if (normals) mesh->SetNormals(normals, static_cast<int>(pointCount));
  std::vector<MeshFace> faces;
  try {
    faces.reserve(static_cast<std::size_t>(faceCount));
  } catch (const std::bad_alloc&) {
    return mesh;
  }
  for (int j = 0; j < rows; ++j) {
    for (int k = 0; k < columns; ++k) {
      // The first corner of cell (j, k). With 2 columns, cell (0, 1) has c = 1 and, with
      // swapSides, corners 1, 2, 5, 4; without it 1, 4, 5, 2, the opposite winding.
      const int c = j * (columns + 1) + k;
      MeshFace face;
      if (swapSides) {
        face.vertex[0] = c;
        face.vertex[1] = c + 1;
        face.vertex[2] = c + columns + 2;
        face.vertex[3] = c + columns + 1;
      } else {
        face.vertex[0] = c;
        face.vertex[1] = c + columns + 1;
        face.vertex[2] = c + columns + 2;
        face.vertex[3] = c + 1;
      }
      // Mode 1 gives each corner the normal of its own vertex, for smooth shading; another mode
      // gives the whole face the normal stored at c, which makes it flat. This has to precede the
      // corner removal, which shifts both index sets.
      for (int i = 0; i < 4; ++i) face.normal[i] = normalMode == 1 ? face.vertex[i] : c;
      RemoveDegenerateCorner(face, points);
      faces.push_back(face);
    }
  }
  mesh->SetFaces(faces.data(), static_cast<int>(faces.size()));
  return mesh;
}

void MeshClass::BuildExtrusion(MeshClass* mesh, EntData* profile) {
  if (!mesh || !profile) return;
  MeshData& d = mesh->Data;
  int n = static_cast<int>(d.SampleCount);
  if (std::abs(n) < 2) {
    n = 2;
    d.SampleCount = 2;
  }
  std::vector<Pt3D> points, normals;
  short normalMode = 1;
  if (profile->HasCurveBlock() == 1) {
    // A count beyond what a display could use is a damaged value.
    n = std::min(n, 100000);
    for (int i = 0; i < n; ++i) {
      Pt3D p, tangent;
      // Parameters run from 0 to 1 with both ends included: n = 5 gives 0, 0.25, 0.5, 0.75, 1. A
      // failed sample leaves the vertices and faces as they were.
      if (!CurveClass::Evaluate(profile, static_cast<double>(i) / (n - 1), 2, &p, &tangent)) return;
      points.push_back(p);
      normals.push_back(Pt3DCross(tangent, d.ExtrudeVector).Normalized());
    }
  } else if (profile->Header.Kind == EntKind::kPolygon && profile->DispPts && profile->NumDispPts >= 2) {
    n = profile->NumDispPts;
    normalMode = 2;
    for (int i = 0; i < n; ++i) points.emplace_back(&profile->DispPts[i]);
    // The edge is taken backwards and the factors are swapped, which cancels, so this normal has
    // the same sense as the tangent cross product above.
    for (int i = 0; i + 1 < n; ++i) normals.push_back(Pt3DCross(d.ExtrudeVector, points[i] - points[i + 1]).Normalized());
    // n points have n - 1 edges; the last normal is doubled only to keep one normal for each
    // point.
    normals.push_back(normals.back());
  } else {
    return;
  }
  for (int i = 0; i < n; ++i) {
    points.push_back(points[static_cast<std::size_t>(i)] + d.ExtrudeVector);
    normals.push_back(normals[static_cast<std::size_t>(i)]);
  }
  BuildGrid(mesh, 1, n - 1, points.data(), normals.data(), normalMode, true);
}

void MeshClass::RegenerateFromCurves() {
  std::vector<EntData*> curves;
  for (int i = 1;; ++i) {
    EntData* curve = nullptr;
    if (!LINK_GetPLink(Links, LINK_MESH_CURVES, i, &curve) || !curve) break;
    curves.push_back(curve);
  }
  if (curves.empty()) return;
  const bool spaced = Header.SubType == MeshSubtype::kCurvesSpaced;
  int s = spaced ? static_cast<int>(Data.SampleCount) : GetDisplayResolution();
  if (spaced && Data.SpacingMode != 2 && Data.SpacingMode != 3 && Data.SpacingMode != 4) Data.SpacingMode = 1;
  // Fewer than two samples have no spacing; the count is kept within what a
  // display could use.
  s = std::clamp(s, 2, 100000);
  std::vector<Pt3D> points, tangents;
  for (EntData* curve : curves) {
    const double length = spaced ? CurveClass::GetLength(curve) : 0;
    for (int i = 0; i < s; ++i) {
      const double t = static_cast<double>(i) / (s - 1);
      Pt3D p, tangent;
      bool ok = false;
      if (!spaced) {
        ok = CurveClass::Evaluate(curve, t, 2, &p, &tangent);
      } else {
        constexpr double kHalfPi = std::numbers::pi / 2;
        double distance = i * length / (s - 1);
        // Modes 2, 3 and 4 crowd the samples towards the start, the end and both ends. At t = 0.5
        // they reach about 0.29, 0.71 and 0.5 of the length; at t = 0.25, mode 4 reaches about
        // 0.15.
        if (Data.SpacingMode == 2) distance = length * (1 - std::cos(t * kHalfPi));
        if (Data.SpacingMode == 3) distance = length * std::sin(t * kHalfPi);
        if (Data.SpacingMode == 4) distance = length * (0.5 - 0.5 * std::cos(t * std::numbers::pi));
        ok = CurveClass::PointAtDistance(curve, distance, &p, &tangent);
      }
      if (!ok) return;
      points.push_back(p);
      tangents.push_back(tangent);
    }
  }
  const std::size_t total = points.size();
  const std::size_t row = static_cast<std::size_t>(s);
  std::vector<Pt3D> normals(total);
  // The normal is the step to the next curve crossed with the tangent. Samples of the last curve
  // have no next one and use the step from the curve before. With 3 curves of 10 samples, sample
  // 12 uses 12 and 22, sample 25 uses 15 and 25.
  for (std::size_t i = 0; i < total; ++i) {
    Pt3D from, to;
    if (i + row < total) {
      from = points[i];
      to = points[i + row];
    } else if (i >= row) {
      from = points[i - row];
      to = points[i];
    } else {
      from = to = points[i];
    }
    if (MeshBuildSame(from, to, 1e-6)) {
      if (i + 1 < total) {
        from = points[i];
        to = points[i + 1];
      } else if (i > 0) {
        from = points[i - 1];
        to = points[i];
      }
    }
    Pt3D normal = Pt3DCross(to - from, tangents[i]).Normalized();
    if (Data.Reversed) normal.Negate();
    normals[i] = normal;
  }
  const int rows = static_cast<int>(curves.size()) - 1;
  if (rows < 1) {
    // One curve gives one row of vertices and no faces.
    SetVertices(points.data(), static_cast<int>(total));
    SetNormals(normals.data(), static_cast<int>(total));
    // SetFaces ignores a count of zero, so the old faces have to be removed here; they could point
    // past the new vertices.
    Data.NumFaces = 0;
    Data.Faces.clear();
    return;
  }
  BuildGrid(this, rows, s - 1, points.data(), normals.data(), 1, false);
}

// Looks up corners by position within 0.0001 rather than by index, so triangles that carry their
// own copies of a shared vertex still meet. Each vertex scans the faces, so the time grows with
// vertices times faces.
void MeshClass::SmoothNormals(double thresholdDegrees) {
  ReleaseDisplayCaches();
  const int n = Data.NumVertices;
  if (n <= 0 || !IndicesValid()) return;
  std::vector<Pt3D> work;
  try {
    work.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    return;
  }
  bool lastSet = false;
  for (int v = 0; v < n; ++v) {
    const DPt3D& position = Data.Vertices[static_cast<std::size_t>(v)];
    Pt3D sum, reference;
    int count = 0;
    bool haveReference = false;
    for (int f = 0; f < Data.NumFaces; ++f) {
      const MeshFace& face = Data.Faces[static_cast<std::size_t>(f)];
      const int corners = face.vertex[3] == -1 ? 3 : 4;
      int corner = -1;
      for (int i = 0; i < corners && corner < 0; ++i)
        if (MeshBuildSame(Data.Vertices[static_cast<std::size_t>(face.vertex[i])], position, 0.0001)) corner = i;
      if (corner < 0) continue;
      Pt3D q;
      q.FromFloat(Data.Normals[static_cast<std::size_t>(face.normal[corner])]);
      if (!haveReference) {
        reference = q;
        haveReference = true;
      }
      const double angle =
          std::acos(std::clamp(Pt3DDot(reference, q), -1.0, 1.0)) * 180.0 / std::numbers::pi;
      if (angle > thresholdDegrees) {
        sum = sum + q;
        ++count;
      } else if (count == 0) {
        sum = q;
        count = 1;
      }
    }
    if (count > 0) {
      work[static_cast<std::size_t>(v)] = (1.0 / count) * sum;
      work[static_cast<std::size_t>(v)].Normalize();
    } else {
      // A vertex no face uses keeps the normal stored at its index, if any.
      if (v < Data.NumNormals) work[static_cast<std::size_t>(v)].FromFloat(Data.Normals[static_cast<std::size_t>(v)]);
    }
    lastSet = count > 0;
  }
  if (!lastSet) return;
  SetNormals(work.data(), n);
  // The normals now run parallel to the vertices, so the same index serves both. For a triangle
  // the -1 in slot 3 is copied as well, which IndicesValid requires.
  for (int f = 0; f < Data.NumFaces; ++f) {
    MeshFace& face = Data.Faces[static_cast<std::size_t>(f)];
    for (int i = 0; i < 4; ++i) face.normal[i] = face.vertex[i];
  }
  Data.NumNormals = n;
}
