// Primitives, tessellated into triangles when made, and primitive lists.
#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "renderkit/LiInternal.h"
#include "renderkit/LiRegistry.h"

namespace {

// Keeps primitives and the entries of primitive lists in two registries, reached through handles.
// The shape functions fill a Builder with a computed grid, while meshes, polygons and lines copy
// the caller's vertices through TakeVertices; both ways end in Builder::Done, which registers the
// result. Lists are chains of handles, looked up again at each step, so a walk ends at an entry
// that is gone. One list can be installed, and LiInstalledPrimitives gives its live primitives.
// Changes to shapes, switches and lists raise a shared generation counter, while material and
// texture space report a settings change instead.
struct ReferenceObject {
  LiPrimitive primitive = nullptr;
  LiPrimitiveReference next = nullptr;
};

// The registry is made on the first call, so it exists even when another file's static initialiser
// is the first to use it.
LiRegistry<LiPrimitiveTag, LiPrimitiveObject>& Primitives() {
  static LiRegistry<LiPrimitiveTag, LiPrimitiveObject> r;
  return r;
}
LiRegistry<LiPrimitiveReferenceTag, ReferenceObject>& References() {
  static LiRegistry<LiPrimitiveReferenceTag, ReferenceObject> r;
  return r;
}
LiPrimitiveReference& InstalledReference() {
  static LiPrimitiveReference list = nullptr;
  return list;
}
// Starts at 1 and is raised by LiGeometryChanged, so a reader that remembers the number can tell
// whether geometry changed since.
std::uint64_t& Generation() {
  static std::uint64_t g = 1;
  return g;
}

// Work is done in double and rounded to float only when a vertex is stored.
struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V3 a) { return std::sqrt(Dot(a, a)); }
// The vector must have a length: callers either test it first or build it so that it cannot be
// zero.
V3 Unit(V3 a) { return a * (1.0 / Length(a)); }
V3 LoadV3(const float* p) { return {p[0], p[1], p[2]}; }

// A null pointer counts as bad data, so callers need no test of their own.
bool FiniteCoordinates(const float* p, int n) {
  if (!p) return false;
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(p[i])) return false;
  return true;
}
bool FinitePositive(float r) { return std::isfinite(r) && r > 0; }

// Two unit vectors at right angles to the unit axis and to each other.
void PerpendicularFrame(V3 axis, V3& u, V3& v) {
  // The helper axis must not lie near the given one, or the cross product would shrink towards
  // zero. Below 0.9 in x, the product with the x axis is at least about 0.43 long; otherwise y is
  // small and the y axis serves.
  const V3 other = std::fabs(axis.x) < 0.9 ? V3{1, 0, 0} : V3{0, 1, 0};
  u = Unit(Cross(other, axis));
  // This needs no Unit, being the product of two unit vectors at right angles. For the axis (0, 0,
  // 1), u is (0, -1, 0) and v is (1, 0, 0), so u, v and the axis form a right-handed frame.
  v = Cross(axis, u);
}

// Segments around a circle of the radius for a chord error of a thousandth
// of it.
int Segments(double fraction = 1.0) {
  // A chord over the angle step lies at most r * (1 - cos(step / 2)) inside the circle, so the
  // radius cancels out. The step is about 0.0895 radians, which gives 71 segments for a full
  // circle of any size.
  const double step = 2 * std::acos(1 - 0.001);
  return std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * fraction / step)), 8, 256);
}

// Owns the primitive while it is being filled. If a maker returns early or an exception passes
// through, the unfinished object is freed with the builder.
struct Builder {
  std::unique_ptr<LiPrimitiveObject> p = std::make_unique<LiPrimitiveObject>();
  // Positions, normals and texture coordinates grow together, so one index serves all three
  // arrays.
  std::uint32_t Vertex(V3 at, V3 normal, double u, double v) {
    p->positions.insert(p->positions.end(), {float(at.x), float(at.y), float(at.z)});
    p->normals.insert(p->normals.end(), {float(normal.x), float(normal.y), float(normal.z)});
    p->uvs.insert(p->uvs.end(), {float(u), float(v)});
    return static_cast<std::uint32_t>(p->positions.size() / 3 - 1);
  }
  // A grid of (rows + 1) x (columns + 1) vertices from the point function,
  // joined into two triangles a cell; cells of no area are left out.
  template <typename F>
  void Grid(int rows, int columns, F at) {
    // Indices are offset by the vertices already there, so a second grid, such as an end cap, gets
    // vertices of its own and keeps a sharp edge against the first.
    const std::uint32_t first = static_cast<std::uint32_t>(p->positions.size() / 3);
    for (int i = 0; i <= rows; ++i)
      for (int j = 0; j <= columns; ++j) {
        V3 position, normal;
        // The function receives the row share and then the column share, both from 0 to 1. On a
        // closed shape the last column repeats the first one's points, so that the texture's u can
        // end at 1 instead of jumping back to 0.
        at(double(i) / rows, double(j) / columns, position, normal);
        Vertex(position, normal, double(j) / columns, double(i) / rows);
      }
    // Each row holds one vertex more than it has cells: with 4 columns, cell (1, 2) starts at
    // first + 7.
    auto index = [&](int i, int j) { return first + static_cast<std::uint32_t>(i * (columns + 1) + j); };
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        Triangle(index(i, j), index(i, j + 1), index(i + 1, j + 1));
        Triangle(index(i, j), index(i + 1, j + 1), index(i + 1, j));
      }
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The area is measured on the stored floats, because points that differ in double may have
    // become one. At a cone's tip each cell loses one of its two triangles this way.
    const V3 pa = LoadV3(&p->positions[3 * a]), pb = LoadV3(&p->positions[3 * b]), pc = LoadV3(&p->positions[3 * c]);
    if (Length(Cross(pb - pa, pc - pa)) <= 0) return;
    p->triangles.insert(p->triangles.end(), {a, b, c});
  }
  LiPrimitive Done() {
    // A shape may lose all its triangles to rounding: a sphere of radius 1 centred at 1e8 on every
    // axis falls into one point, as floats there are 8 apart. Such a shape gives null and leaves
    // the generation alone. Lines have no triangles and pass by their flag.
    if (p->triangles.empty() && !p->line) return nullptr;
    LiGeometryChanged();
    return Primitives().Add(std::move(p));
  }
};

// The circle's points at angle a round the axis frame.
V3 Round(V3 centre, V3 u, V3 v, double r, double a) { return centre + u * (r * std::cos(a)) + v * (r * std::sin(a)); }

// A solid of revolution between two circles along the axis: radius r0 at
// base, r1 at top, with the end caps closed.
LiPrimitive Revolved(const float* base, const float* top, double r0, double r1) {
  const V3 b = LoadV3(base), t = LoadV3(top);
  const double h = Length(t - b);
  // Written as a negated test so that coinciding centres are refused before the division by h.
  if (!(h > 0) || !std::isfinite(h)) return nullptr;
  const V3 axis = (t - b) * (1 / h);
  V3 u, v;
  PerpendicularFrame(axis, u, v);
  Builder k;
  const int n = Segments();
  // For radius 1 at the base, 0 at the top and height 2 the slope is 0.5: the normal (1 outward,
  // 0.5 along) is at right angles to the side, which runs (-1, 2). Equal radii give 0, a purely
  // radial normal.
  const double slope = (r0 - r1) / h;  // radial normal tilted towards the narrow end
  // One row is enough, since the side is straight along the axis.
  k.Grid(1, n, [&](double s, double a, V3& at, V3& normal) {
    const double angle = 2 * std::numbers::pi * a;
    const V3 radial = u * std::cos(angle) + v * std::sin(angle);
    at = b + axis * (h * s) + radial * (r0 + (r1 - r0) * s);
    normal = Unit(radial + axis * slope);
  });
  for (int end = 0; end < 2; ++end) {
    const double r = end ? r1 : r0;
    // A cone has no circle at its tip, so that cap is left out.
    if (r <= 0) continue;
    const V3 c = end ? t : b, normal = end ? axis : axis * -1;
    // The row share runs from the centre to the rim, and all vertices share the cap's flat normal.
    // The inner row is one repeated point, so half of the triangles drop out.
    k.Grid(1, n, [&](double s, double a, V3& at, V3& nrm) {
      const double angle = 2 * std::numbers::pi * (end ? a : 1 - a);
      at = Round(c, u, v, r * s, angle);
      nrm = normal;
    });
  }
  return k.Done();
}

LiPrimitiveObject* Find(LiPrimitive p) { return Primitives().Find(p); }

// The vertex data of a set of the kind, three floats per vertex, or none.
const float* DataSet(std::int32_t count, const LiVertexData* sets, std::int32_t kind) {
  if (!sets) return nullptr;
  // When several sets have the same kind, the first one counts.
  for (std::int32_t i = 0; i < count; ++i)
    if (sets[i].kind == kind && sets[i].data.type == LI_TYPE_pSFLOAT) return static_cast<const float*>(sets[i].data.cp);
  return nullptr;
}

// Checks the data sets and copies positions, normals and texture
// coordinates into the primitive; false for bad data.
bool TakeVertices(LiPrimitiveObject& p, std::int32_t vertexCount, std::int32_t setCount, const LiVertexData* sets,
                  bool* textured = nullptr) {
  // The vertex limit also keeps 3 * vertexCount, at most 50331648, within a 32-bit int for the
  // checks below.
  if (vertexCount <= 0 || vertexCount > (1 << 24) || setCount <= 0 || setCount > 8 || !sets) return false;
  for (std::int32_t i = 0; i < setCount; ++i) {
    const LiVertexData& d = sets[i];
    // Every set must be well formed, even one that repeats a kind and would not be used.
    if (d.data.type != LI_TYPE_pSFLOAT || !d.data.cp) return false;
    if (d.kind != LI_DATA_POSITION && d.kind != LI_DATA_NORMAL && d.kind != LI_DATA_TEXTURE) return false;
  }
  const std::size_t n = static_cast<std::size_t>(vertexCount);
  const float* pos = DataSet(setCount, sets, LI_DATA_POSITION);
  const float* nrm = DataSet(setCount, sets, LI_DATA_NORMAL);
  const float* tex = DataSet(setCount, sets, LI_DATA_TEXTURE);
  if (!pos || !FiniteCoordinates(pos, 3 * vertexCount)) return false;
  if (tex && !FiniteCoordinates(tex, 3 * vertexCount)) return false;
  // The data is copied, so the caller's arrays need not outlive the call.
  p.positions.assign(pos, pos + 3 * n);
  if (nrm) {
    // A normal of no length (a face of no area had nothing to give) stays
    // zero here and is taken from the faces round its vertex once they are
    // known (FillMissingNormals).
    p.normals.assign(3 * n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      if (!FiniteCoordinates(nrm + 3 * i, 3)) continue;
      // The length is taken in double, where the squares of very small components such as 1e-30 do
      // not vanish as they would in float.
      const V3 v = LoadV3(nrm + 3 * i);
      const double l = Length(v);
      if (!(l > 0) || !std::isfinite(l)) continue;
      for (int c = 0; c < 3; ++c) p.normals[3 * i + c] = static_cast<float>((c == 0 ? v.x : c == 1 ? v.y : v.z) / l);
    }
  }
  // Zeros stand in when no texture set came; the textured flag tells the caller to work out
  // coordinates instead.
  p.uvs.assign(2 * n, 0.0f);
  if (textured) *textured = tex != nullptr;
  if (tex)
    for (std::size_t i = 0; i < n; ++i) {
      // Texture data also comes as three floats per vertex, of which the third is not used.
      p.uvs[2 * i] = tex[3 * i];
      p.uvs[2 * i + 1] = tex[3 * i + 1];
    }
  return true;
}

bool NonZeroArea(const LiPrimitiveObject& p, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const V3 pa = LoadV3(&p.positions[3 * a]), pb = LoadV3(&p.positions[3 * b]), pc = LoadV3(&p.positions[3 * c]);
  const double area = Length(Cross(pb - pa, pc - pa));
  return area > 0 && std::isfinite(area);
}

// Texture coordinates for a mesh given without them, as a box lays a
// picture on each of its sides: every vertex projects along the main axis
// of its normal onto the other two, one picture across the body's largest
// extent. Blocks, cubes and flat shapes show a texture as spheres do.
void BoxProjectedUvs(LiPrimitiveObject& p) {
  const std::size_t n = p.positions.size() / 3;
  // The projection is chosen by the normals, so they must be complete before this runs.
  if (n == 0 || p.normals.size() != 3 * n) return;
  double low[3], high[3];
  for (int c = 0; c < 3; ++c) low[c] = high[c] = p.positions[static_cast<std::size_t>(c)];
  for (std::size_t i = 0; i < n; ++i)
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min<double>(low[c], p.positions[3 * i + c]);
      high[c] = std::max<double>(high[c], p.positions[3 * i + c]);
    }
  // One scale serves all directions, so the picture keeps its proportions: on a 4 by 2 by 1 box,
  // the side facing z runs from 0 to 1 in u and from 0 to 0.5 in v.
  const double size = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
  if (!(size > 0) || !std::isfinite(size)) return;
  for (std::size_t i = 0; i < n; ++i) {
    const double ax = std::fabs(p.normals[3 * i]), ay = std::fabs(p.normals[3 * i + 1]),
                 az = std::fabs(p.normals[3 * i + 2]);
    // Ties go to x, then to y, so a corner normal with equal parts projects along x onto y and z.
    const int main = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
    const int first = main == 0 ? 1 : 0, second = main == 2 ? 1 : 2;
    p.uvs[2 * i] = static_cast<float>((p.positions[3 * i + first] - low[first]) / size);
    p.uvs[2 * i + 1] = static_cast<float>((p.positions[3 * i + second] - low[second]) / size);
  }
}

// Face normals averaged at the vertices, for meshes given without normals.
void SmoothNormals(LiPrimitiveObject& p) {
  // Needs the triangles in place. The cross products are summed without scaling, so a larger face
  // pulls the normal more strongly.
  std::vector<V3> sum(p.positions.size() / 3);
  for (std::size_t t = 0; t < p.triangles.size(); t += 3) {
    const std::uint32_t a = p.triangles[t], b = p.triangles[t + 1], c = p.triangles[t + 2];
    const V3 n = Cross(LoadV3(&p.positions[3 * b]) - LoadV3(&p.positions[3 * a]),
                       LoadV3(&p.positions[3 * c]) - LoadV3(&p.positions[3 * a]));
    for (std::uint32_t i : {a, b, c}) sum[i] = sum[i] + n;
  }
  p.normals.resize(p.positions.size());
  for (std::size_t i = 0; i < sum.size(); ++i) {
    const double l = Length(sum[i]);
    // A vertex that no triangle uses, or whose faces cancel out, gets the z axis, so that no
    // normal is left without length.
    const V3 n = l > 0 ? sum[i] * (1 / l) : V3{0, 0, 1};
    p.normals[3 * i] = float(n.x);
    p.normals[3 * i + 1] = float(n.y);
    p.normals[3 * i + 2] = float(n.z);
  }
}

// The normals left zero by TakeVertices, from the faces round their vertex.
void FillMissingNormals(LiPrimitiveObject& p) {
  const std::size_t n = p.positions.size() / 3;
  if (p.normals.size() != 3 * n) return;
  std::vector<std::size_t> missing;
  for (std::size_t i = 0; i < n; ++i)
    if (p.normals[3 * i] == 0 && p.normals[3 * i + 1] == 0 && p.normals[3 * i + 2] == 0) missing.push_back(i);
  // This is the usual way out, also after SmoothNormals, which leaves no zero normal behind.
  if (missing.empty()) return;
  // Sums are built for all vertices, but only the missing normals are written, so those the caller
  // gave stay as they are.
  std::vector<V3> sum(n);
  for (std::size_t t = 0; t < p.triangles.size(); t += 3) {
    const std::uint32_t a = p.triangles[t], b = p.triangles[t + 1], c = p.triangles[t + 2];
    const V3 face = Cross(LoadV3(&p.positions[3 * b]) - LoadV3(&p.positions[3 * a]),
                          LoadV3(&p.positions[3 * c]) - LoadV3(&p.positions[3 * a]));
    for (std::uint32_t i : {a, b, c}) sum[i] = sum[i] + face;
  }
  for (std::size_t i : missing) {
    const double l = Length(sum[i]);
    const V3 v = l > 0 ? sum[i] * (1 / l) : V3{0, 0, 1};
    p.normals[3 * i] = float(v.x);
    p.normals[3 * i + 1] = float(v.y);
    p.normals[3 * i + 2] = float(v.z);
  }
}

// Takes the switch as a pointer to member, so the four setters share one check of the handle and
// one change notice. Any number but 0 turns the switch on, and the generation rises even when the
// value stays the same.
LiStatus SetSwitch(LiPrimitive primitive, bool LiPrimitiveObject::*field, std::int32_t on) {
  LiPrimitiveObject* p = Find(primitive);
  if (!p) return LI_ERR_HANDLE;
  p->*field = on != 0;
  LiGeometryChanged();
  return LI_OK;
}
// A dead handle reads as 0, the same as a switch that is off.
std::int32_t GetSwitch(LiPrimitive primitive, bool LiPrimitiveObject::*field) {
  const LiPrimitiveObject* p = Find(primitive);
  return p && p->*field ? 1 : 0;
}

}  // namespace

LiPrimitive LiPrimitiveCreateSphere(const float centre[3], float radius) {
  if (!FiniteCoordinates(centre, 3) || !FinitePositive(radius)) return nullptr;
  const V3 c = LoadV3(centre);
  const int n = Segments();
  Builder k;
  // Half as many rows as columns, since latitude covers half a turn: 35 by 71 cells.
  k.Grid(n / 2, n, [&](double s, double a, V3& at, V3& normal) {
    // The poles lie on the z axis. Halfway up and a quarter round, latitude is 0 and longitude 90
    // degrees, which gives the normal (0, 1, 0).
    const double lat = std::numbers::pi * (s - 0.5), lon = 2 * std::numbers::pi * a;
    normal = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    at = c + normal * radius;
  });
  return k.Done();
}

LiPrimitive LiPrimitiveCreateCone(const float baseCentre[3], const float apex[3], float radius) {
  if (!FiniteCoordinates(baseCentre, 3) || !FiniteCoordinates(apex, 3) || !FinitePositive(radius)) return nullptr;
  // A cone is a solid of revolution whose top radius is 0, so it has a base cap and no top cap.
  return Revolved(baseCentre, apex, radius, 0.0);
}

LiPrimitive LiPrimitiveCreateCylinder(const float baseCentre[3], const float topCentre[3], float radius) {
  if (!FiniteCoordinates(baseCentre, 3) || !FiniteCoordinates(topCentre, 3) || !FinitePositive(radius)) return nullptr;
  return Revolved(baseCentre, topCentre, radius, radius);
}

LiPrimitive LiPrimitiveCreateDisk(const float centre[3], const float normal[3], float outerRadius, float innerRadius) {
  // An inner radius of 0 gives a full disk and one above it a ring; it must stay below the outer
  // radius, or there would be no area. The normal may have any length but zero.
  if (!FiniteCoordinates(centre, 3) || !FiniteCoordinates(normal, 3) || !FinitePositive(outerRadius) || !std::isfinite(innerRadius) ||
      innerRadius < 0 || innerRadius >= outerRadius || !(Length(LoadV3(normal)) > 0))
    return nullptr;
  const V3 c = LoadV3(centre), axis = Unit(LoadV3(normal));
  V3 u, v;
  PerpendicularFrame(axis, u, v);
  Builder k;
  k.Grid(1, Segments(), [&](double s, double a, V3& at, V3& nrm) {
    // For radii 0.5 and 2 the rows lie at 0.5 and 2, so the texture's v runs from the inner edge
    // to the outer one.
    at = Round(c, u, v, innerRadius + (outerRadius - innerRadius) * s, 2 * std::numbers::pi * a);
    nrm = axis;
  });
  return k.Done();
}

LiPrimitive LiPrimitiveCreateTorus(const float centre[3], const float axis[3], float majorRadius, float minorRadius) {
  // The tube must be thinner than the ring's radius, so that its inner side stays clear of the
  // axis.
  if (!FiniteCoordinates(centre, 3) || !FiniteCoordinates(axis, 3) || !FinitePositive(majorRadius) || !FinitePositive(minorRadius) ||
      minorRadius >= majorRadius || !(Length(LoadV3(axis)) > 0))
    return nullptr;
  const V3 c = LoadV3(centre), w = Unit(LoadV3(axis));
  V3 u, v;
  PerpendicularFrame(w, u, v);
  Builder k;
  k.Grid(Segments(), Segments(), [&](double s, double a, V3& at, V3& normal) {
    const double around = 2 * std::numbers::pi * a, tube = 2 * std::numbers::pi * s;
    const V3 radial = u * std::cos(around) + v * std::sin(around);
    // The normal points from the middle of the tube outwards, so the surface point is that middle
    // plus the normal times the minor radius. With radii 3 and 1 the distance from the axis runs
    // from 4 on the outside to 2 on the inside.
    normal = radial * std::cos(tube) + w * std::sin(tube);
    at = c + radial * majorRadius + normal * minorRadius;
  });
  return k.Done();
}

namespace {
LiPrimitive MakeMesh(std::int32_t vertexCount, std::int32_t dataSetCount, const LiVertexData* dataSets,
                 std::int32_t faceCount, const std::int32_t* faceSizes, const std::int32_t* indices) {
  if (faceCount <= 0 || faceCount > (1 << 24) || !faceSizes || !indices) return nullptr;
  Builder k;
  LiPrimitiveObject& p = *k.p;
  bool textured = false;
  if (!TakeVertices(p, vertexCount, dataSetCount, dataSets, &textured)) return nullptr;
  // Face indices are packed without gaps: with sizes 4 and 3 the second face starts at index 4.
  // The index array must therefore hold the sum of all face sizes.
  std::size_t at = 0;
  for (std::int32_t f = 0; f < faceCount; ++f) {
    const std::int32_t size = faceSizes[f];
    // A face of another size or an index out of range refuses the whole mesh, unlike a face
    // without area, which is only skipped.
    if (size != 3 && size != 4) return nullptr;
    std::uint32_t corner[4] = {0, 0, 0, 0};
    for (std::int32_t i = 0; i < size; ++i) {
      const std::int32_t index = indices[at + static_cast<std::size_t>(i)];
      if (index < 0 || index >= vertexCount) return nullptr;
      corner[i] = static_cast<std::uint32_t>(index);
    }
    at += static_cast<std::size_t>(size);
    // A face of no area (the fan of a tessellated sphere's pole meets in
    // one point) covers nothing and is left out; the mesh keeps the rest.
    if (NonZeroArea(p, corner[0], corner[1], corner[2]))
      p.triangles.insert(p.triangles.end(), {corner[0], corner[1], corner[2]});
    // Four corners are split along the diagonal from first to third: 10, 11, 12, 13 becomes 10,
    // 11, 12 and 10, 12, 13. Each half is tested by itself, so a quad with two corners in one
    // place keeps its other half.
    if (size == 4 && NonZeroArea(p, corner[0], corner[2], corner[3]))
      p.triangles.insert(p.triangles.end(), {corner[0], corner[2], corner[3]});
  }
  if (p.triangles.empty()) return nullptr;
  // The order matters: both normal steps read the triangles, and the box projection reads the
  // finished normals.
  if (p.normals.empty()) SmoothNormals(p);
  FillMissingNormals(p);
  if (!textured) BoxProjectedUvs(p);
  return k.Done();
}
}  // namespace

LiPrimitive LiPrimitiveCreateMesh(std::int32_t vertexCount, std::int32_t dataSetCount, const LiVertexData* dataSets,
                                  std::int32_t faceCount, const std::int32_t* faceSizes, const std::int32_t* indices) {
  // Sizes come from the caller: a failed allocation refuses the primitive.
  try {
    return MakeMesh(vertexCount, dataSetCount, dataSets, faceCount, faceSizes, indices);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {
LiPrimitive MakePolygon(std::int32_t vertexCount, std::int32_t dataSetCount, const LiVertexData* dataSets) {
  if (vertexCount < 3) return nullptr;
  Builder k;
  LiPrimitiveObject& p = *k.p;
  bool textured = false;
  if (!TakeVertices(p, vertexCount, dataSetCount, dataSets, &textured)) return nullptr;
  // A fan from the first vertex; slivers where three points line up are left out.
  for (std::int32_t i = 1; i + 1 < vertexCount; ++i) {
    const auto a = 0u, b = static_cast<std::uint32_t>(i), c = static_cast<std::uint32_t>(i + 1);
    if (NonZeroArea(p, a, b, c)) p.triangles.insert(p.triangles.end(), {a, b, c});
  }
  if (p.triangles.empty()) return nullptr;
  if (p.normals.empty()) SmoothNormals(p);
  FillMissingNormals(p);
  if (!textured) BoxProjectedUvs(p);
  return k.Done();
}
}  // namespace

LiPrimitive LiPrimitiveCreatePolygon(std::int32_t vertexCount, std::int32_t dataSetCount, const LiVertexData* dataSets) {
  // Sizes come from the caller: a failed allocation refuses the primitive.
  try {
    return MakePolygon(vertexCount, dataSetCount, dataSets);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {
LiPrimitive MakePolyLine(std::int32_t pointCount, std::int32_t dataSetCount, const LiVertexData* dataSets) {
  if (pointCount < 2) return nullptr;
  Builder k;
  if (!TakeVertices(*k.p, pointCount, dataSetCount, dataSets)) return nullptr;
  // Must be set before Done, which refuses a primitive without triangles unless it is a line.
  k.p->line = true;
  return k.Done();
}
}  // namespace

LiPrimitive LiPrimitiveCreatePolyLine(std::int32_t pointCount, std::int32_t dataSetCount, const LiVertexData* dataSets) {
  // Sizes come from the caller: a failed allocation refuses the primitive.
  try {
    return MakePolyLine(pointCount, dataSetCount, dataSets);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

LiPrimitive LiPrimitiveCopy(LiPrimitive primitive) {
  const LiPrimitiveObject* p = Find(primitive);
  if (!p) return nullptr;
  // The copy gets its own handle and vertex data, so later changes to one do not reach the other.
  // Material and texture space are carried over as the same handles.
  return Primitives().Add(std::make_unique<LiPrimitiveObject>(*p));
}

// Lists that name the primitive are not searched: their entries stay and are passed over when the
// handle is no longer found.
LiStatus LiPrimitiveDestroy(LiPrimitive primitive) {
  if (!Primitives().Remove(primitive)) return LI_ERR_HANDLE;
  LiGeometryChanged();
  return LI_OK;
}

LiStatus LiPrimitiveSetShadowCast(LiPrimitive p, std::int32_t on) { return SetSwitch(p, &LiPrimitiveObject::castShadow, on); }
LiStatus LiPrimitiveSetShadowReceive(LiPrimitive p, std::int32_t on) {
  return SetSwitch(p, &LiPrimitiveObject::receiveShadow, on);
}
LiStatus LiPrimitiveSetSidedness(LiPrimitive p, std::int32_t twoSided) {
  return SetSwitch(p, &LiPrimitiveObject::twoSided, twoSided);
}
LiStatus LiPrimitiveSetBackDrop(LiPrimitive p, std::int32_t on) { return SetSwitch(p, &LiPrimitiveObject::backdrop, on); }
std::int32_t LiPrimitiveGetShadowCast(LiPrimitive p) { return GetSwitch(p, &LiPrimitiveObject::castShadow); }
std::int32_t LiPrimitiveGetShadowReceive(LiPrimitive p) { return GetSwitch(p, &LiPrimitiveObject::receiveShadow); }
std::int32_t LiPrimitiveGetSidedness(LiPrimitive p) { return GetSwitch(p, &LiPrimitiveObject::twoSided); }
std::int32_t LiPrimitiveGetBackDrop(LiPrimitive p) { return GetSwitch(p, &LiPrimitiveObject::backdrop); }

LiStatus LiPrimitiveSetMaterial(LiPrimitive primitive, LiMaterial material) {
  LiSettingsChanged();
  LiPrimitiveObject* p = Find(primitive);
  if (!p) return LI_ERR_HANDLE;
  // A null material is allowed and takes the present one away; any other handle must be live.
  if (material && !LiMaterialIsLive(material)) return LI_ERR_HANDLE;
  p->material = material;
  return LI_OK;
}

LiStatus LiPrimitiveSetTextureSpace(LiPrimitive primitive, LiShader textureSpace) {
  LiSettingsChanged();
  LiPrimitiveObject* p = Find(primitive);
  if (!p) return LI_ERR_HANDLE;
  std::int32_t classCode = 0;
  // Null clears the texture space. Otherwise the enquiry both proves the handle and gives the
  // class, so a shader of another class is refused with a type error and the old setting stays.
  if (textureSpace) {
    if (LiShaderEnquire(textureSpace, &classCode, nullptr, nullptr, nullptr) != LI_OK) return LI_ERR_HANDLE;
    if (classCode != LI_SHADER_CLASS_TEXTURE_SPACE) return LI_ERR_TYPE;
  }
  p->textureSpace = textureSpace;
  return LI_OK;
}

LiStatus LiPrimitiveSetProperty(LiPrimitive primitive, std::int32_t property, const LiValue* value) {
  LiPrimitiveObject* p = Find(primitive);
  if (!p) return LI_ERR_HANDLE;
  if (!value) return LI_ERR_TYPE;
  if (property != LI_PROPERTY_LINE_WIDTH) return LI_ERR_NAME;
  std::uint32_t width = 0;
  // The width may come by pointer or in the value itself. It is read into a local first, so a
  // wrong type or range leaves the primitive's width unchanged.
  if (value->type == LI_TYPE_pUINT32 && value->cp) width = *static_cast<const std::uint32_t*>(value->cp);
  else if (value->type == LI_TYPE_UINT32) width = value->u32;
  else return LI_ERR_TYPE;
  if (width < 1 || width > 256) return LI_ERR_RANGE;
  p->lineWidth = width;
  return LI_OK;
}

LiStatus LiPrimitiveGetProperty(LiPrimitive primitive, std::int32_t property, LiValue* value) {
  const LiPrimitiveObject* p = Find(primitive);
  if (!p) return LI_ERR_HANDLE;
  if (!value) return LI_ERR_TYPE;
  if (property != LI_PROPERTY_LINE_WIDTH) return LI_ERR_NAME;
  value->type = LI_TYPE_UINT32;
  value->u32 = p->lineWidth;
  return LI_OK;
}

LiPrimitiveReference LiPrimitiveListCreate(std::int32_t count, const LiPrimitive* primitives) {
  if (count <= 0 || !primitives) return nullptr;
  // All handles are checked before the first entry is made, so a bad one leaves no partial list
  // behind. A primitive may appear more than once and gets an entry each time.
  for (std::int32_t i = 0; i < count; ++i)
    if (!Find(primitives[i])) return nullptr;
  LiPrimitiveReference head = nullptr, previous = nullptr;
  for (std::int32_t i = 0; i < count; ++i) {
    auto r = std::make_unique<ReferenceObject>();
    r->primitive = primitives[i];
    const LiPrimitiveReference made = References().Add(std::move(r));
    if (previous) References().Find(previous)->next = made;
    else head = made;
    previous = made;
  }
  return head;
}

LiPrimitiveReference LiPrimitiveReferenceAppend(LiPrimitiveReference list, LiPrimitiveReference reference) {
  if (!References().Find(reference)) return nullptr;
  if (!list) return reference;
  if (!References().Find(list)) return nullptr;
  // If the reference's chain already leads to the list, as in a to b with b as the list, linking b
  // back to a would make walks run round for good.
  for (LiPrimitiveReference at = reference; References().Find(at); at = References().Find(at)->next)
    if (at == list) return nullptr;  // would close a loop
  ReferenceObject* last = References().Find(list);
  for (LiPrimitiveReference at = list; References().Find(at); at = References().Find(at)->next) {
    // The reference is already in this list. Appending the last entry to its own list, for one,
    // would make it point to itself.
    if (at == reference) return nullptr;
    last = References().Find(at);
  }
  // The walk stopped at the last entry that is still found, so a next handle left over from a
  // destroyed entry is replaced here.
  last->next = reference;
  LiGeometryChanged();
  return list;
}

LiStatus LiPrimitiveReferenceDestroy(LiPrimitiveReference reference, std::int32_t all) {
  if (!References().Find(reference)) return LI_ERR_HANDLE;
  for (LiPrimitiveReference at = reference; References().Find(at);) {
    // Copied before the removal, since the next handle is still needed once the entry is gone.
    const ReferenceObject r = *References().Find(at);
    // Entries from the reference to the end go in either case; the primitives go with them only
    // when all is 1. The result is ignored, so a primitive listed twice or already destroyed does
    // no harm.
    if (all == 1) Primitives().Remove(r.primitive);
    References().Remove(at);
    // Only the installed head needs this. If the installed list begins before the destroyed part,
    // it stays installed and ends earlier.
    if (InstalledReference() == at) InstalledReference() = nullptr;
    at = r.next;
  }
  LiGeometryChanged();
  return LI_OK;
}

LiPrimitive LiPrimitiveReferencePrimitive(LiPrimitiveReference reference) {
  const ReferenceObject* r = References().Find(reference);
  // An entry can outlive its primitive, so the handle is checked again and null is given for one
  // that is gone.
  return r && Find(r->primitive) ? r->primitive : nullptr;
}

LiPrimitiveReference LiPrimitiveReferenceNext(LiPrimitiveReference reference) {
  const ReferenceObject* r = References().Find(reference);
  return r && References().Find(r->next) ? r->next : nullptr;
}

// Null takes the installed list away. The list is held by its handle, so entries appended later
// belong to the installed list too.
LiStatus LiPrimitiveListSet(LiPrimitiveReference list) {
  if (list && !References().Find(list)) return LI_ERR_HANDLE;
  InstalledReference() = list;
  LiGeometryChanged();
  return LI_OK;
}

const LiPrimitiveObject* LiFindPrimitive(LiPrimitive primitive) { return Find(primitive); }

std::vector<LiPrimitive> LiInstalledPrimitives() {
  std::vector<LiPrimitive> out;
  // Keeps the list's order, and a primitive listed twice comes out twice. Entries whose primitive
  // is gone are skipped without ending the walk.
  for (LiPrimitiveReference at = InstalledReference(); References().Find(at); at = References().Find(at)->next)
    if (Find(References().Find(at)->primitive)) out.push_back(References().Find(at)->primitive);
  return out;
}

std::uint64_t LiGeometryGeneration() { return Generation(); }
void LiGeometryChanged() { ++Generation(); }
// Only the installation is dropped; the list's entries and primitives stay until they are
// destroyed.
void LiClearPrimitiveInstall() {
  InstalledReference() = nullptr;
  LiGeometryChanged();
}

std::int32_t LiPrimitiveObjectCount() {
  // Entries count as well as primitives: three primitives in one list give 6.
  return static_cast<std::int32_t>(Primitives().Size() + References().Size());
}
