/*
 * Facets the kernel body of an entity and passes the result to a store, as a plain list of faces,
 * a face list or just a pair of totals. A request first becomes refinements attached to the body
 * and its free-form faces; the kernel then facets by them and calls a sink, which counts and fills
 * the store. The two refinement objects are shared by the whole program, so each new request
 * rewrites settings that earlier bodies may still be attached to. Failures travel as false from
 * the store, through the sink's flag, to a result of 0.
 */
#include "acis/AcisFacets.h"

#include <array>
#include <charconv>
#include <new>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "base/SystemMemory.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "kernel/Facet.h"
#include "kernel/Refinement.h"
#include "kernel/Topology.h"
#include "math/FaceList.h"

namespace {

constexpr std::uint64_t kFacetMemoryFloor = 100000;
constexpr double kShortestEdgeLimit = 0.01;

FacetStoreLookup gStoreLookup = nullptr;

// The display and spline refinements: one each for the whole program,
// shared by every body and face they are attached to.
kern::RefinementPtr gDisplay;
kern::RefinementPtr gSpline;

// Made on first use, so callers get a valid object whether or not InitFaceting has run, and again
// after it was switched off.
kern::Refinement& Display() {
  if (!gDisplay) gDisplay = kern::NewRefinement();
  return *gDisplay;
}

kern::Refinement& Spline() {
  if (!gSpline) gSpline = kern::NewRefinement();
  return *gSpline;
}

bool IsFacetable(EntData* entity) {
  if (!entity) return false;
  const int kind = entity->Header.Kind;
  return kind == EntKind::kSolid || kind == EntKind::kKernelSurface;
}

// Faces of free-form surfaces take the spline refinement: the edge length
// as given, triangles or quadrilaterals as the body.
void SetSplineFaceRefinement(kern::Body& body, double maxEdgeLength, double normalTolerance, short triangulate) {
  // The parameters are reset first because the object is shared and still holds the previous
  // request.
  kern::Refinement& spline = Spline();
  spline.params = {};
  spline.params.normalTolerance = normalTolerance;
  spline.params.maxEdgeLength = maxEdgeLength;
  spline.params.quads = triangulate == 0;
  for (const kern::Ref& face : kern::Faces(body))
    if (kern::IsFreeFormFace(face)) (void)kern::AttachRefinement(face, gSpline);
}

// Receives the kernel's facets face by face and fills the store; counts
// polygons and nodes of every face that announced some.
class StoreSink : public kern::FacetSink {
 public:
  StoreSink(FaceFacetStore* store, bool countOnly) : store_(store), countOnly_(countOnly) {}

  // The key advances for every face the kernel begins, even one without facets, so the keys that
  // reach the store may have gaps. The first face has key 0.
  void BeginFace(const kern::Ref& face) override {
    ++faceKey_;
    faceId_ = GetTopologyId(face);
  }
  // The totals grow before the store is considered, so a counting pass and a filling pass add up
  // in the same way. A false answer declines the face's data; the calls below use the store
  // without testing it and rely on a true answer having come first.
  bool Counts(int triangles, int nodes) override {
    if (failed || triangles == 0 || nodes == 0) return false;
    polygons += triangles;
    this->nodes += nodes;
    if (countOnly_ || !store_) return false;
    if (!store_->StartFace(faceKey_, faceId_, nodes, triangles)) return Fail();
    return true;
  }
  void Node(int, const kern::Pt& p, const kern::Pt& n) override {
    if (failed) return;
    if (!store_->AddVertex(Pt3D(p.x, p.y, p.z),
                           DPt3D(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z))))
      Fail();
  }
  void Triangle(int a, int b, int c) override {
    if (failed) return;
    if (!store_->AddFacet(a, b, c, -1)) Fail();
  }
  void Quad(int a, int b, int c, int d) override {
    if (failed) return;
    if (!store_->AddFacet(a, b, c, d)) Fail();
  }

  int polygons = 0, nodes = 0;
  bool failed = false;

 private:
  // The flag stays set for the life of the sink, so the remaining calls return at once and the
  // partly filled store is not taken for a result.
  bool Fail() {
    failed = true;
    if (globals) globals->ErrorCode = kErrorMemoryExhausted;
    return false;
  }
  FaceFacetStore* store_;
  bool countOnly_;
  int faceKey_ = -1, faceId_ = -1;
};

// Writes the shortest digits that read back as the same double, with a point as the decimal mark
// in any locale. That form needs at most 24 characters, so the buffer is large enough.
void Append(std::string& out, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void Append(std::string& out, int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

// The face joins the list after its space has been reserved, so running out of memory while
// reserving leaves no half-made face behind. The exception becomes false here and does not pass
// through the kernel's callbacks.
bool FaceFacetList::StartFace(int faceKey, int faceId, int vertices, int facets) {
  try {
    Face face;
    face.key = faceKey;
    face.id = faceId;
    face.vertices.reserve(static_cast<size_t>(vertices));
    face.normals.reserve(static_cast<size_t>(vertices));
    face.facets.reserve(static_cast<size_t>(facets));
    faces.push_back(std::move(face));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool FaceFacetList::AddVertex(const Pt3D& position, const DPt3D& normal) {
  if (faces.empty()) return false;
  try {
    faces.back().vertices.push_back(position);
    faces.back().normals.push_back(normal);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool FaceFacetList::AddFacet(int a, int b, int c, int d) {
  if (faces.empty()) return false;
  const int count = static_cast<int>(faces.back().vertices.size());
  // Indices count from 0 within the current face and must name vertices already added, so a face's
  // vertices have to come before its facets.
  for (int index : {a, b, c})
    if (index < 0 || index >= count) return false;
  // Only the upper end is tested, because a negative fourth index marks a triangle.
  if (d >= count) return false;
  try {
    faces.back().facets.push_back({a, b, c, d});
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void FaceListFacetStore::Clear() {
  list_.Init();
  started_ = false;
}

bool FaceListFacetStore::StartFace(int /*faceKey*/, int faceId, int vertices, int facets) {
  try {
    // The vertex count is given twice, for the positions and for the normals, as each vertex
    // carries one normal. The record returned is where the following vertices and facets go.
    record_ = list_.AppendFace(faceId, vertices, vertices, facets);
    started_ = true;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool FaceListFacetStore::AddVertex(const Pt3D& p, const DPt3D& n) {
  if (!started_) return false;
  try {
    return list_.AddVertexAt(record_, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)) &&
           list_.AddNormalAt(record_, n.x, n.y, n.z);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool FaceListFacetStore::AddFacet(int a, int b, int c, int d) {
  if (!started_) return false;
  // A vertex and its normal share an index.
  const int corners[4] = {a, b, c, d};
  try {
    return list_.AddFacetAt(record_, corners, corners);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void SetFacetStoreLookup(FacetStoreLookup lookup) { gStoreLookup = lookup; }
FaceFacetStore* FacetStoreOf(EntData* entity) { return gStoreLookup && entity ? gStoreLookup(entity) : nullptr; }

// Answers the number of polygons, or 0 when the entity cannot be faceted, memory is short or the
// kernel fails. A counting pass runs the kernel in full and sets the refinements just as a filling
// pass does; it merely needs no store.
int FacetAcisEntityInto(EntData* entity, const FacetSettings* settings, short countOnly, short triangulate,
                        FaceFacetStore* store, int* nodeCount) {
  if (nodeCount) *nodeCount = 0;
  if (GetAvailableMemory() < kFacetMemoryFloor) return 0;
  if (!IsFacetable(entity)) return 0;
  kern::Body* body = GetAcisEntity(entity);
  if (!body || kern::KindOf(*body) != kern::BodyKind::Body) return 0;
  if (!countOnly && !store) return 0;
  const FacetSettings request = settings ? *settings : FacetSettings{};
  // An entity that wants fine facets gets triangles even if quadrilaterals were asked for.
  if (entity->WantsFineFacets()) triangulate = 1;
  SetFacetRefinement(body, &request, triangulate);
  // Done before the counting choice matters, so a store that is passed in is emptied by a counting
  // pass too.
  if (store) store->Clear();
  StoreSink sink(countOnly ? nullptr : store, countOnly != 0);
  // The refinements attached above decide; the parameters are not read.
  const kern::Outcome outcome = kern::Facet(*body, {}, sink);
  // The sink's failure writes this same code, so a kernel that stops because the store refused
  // data is not reported as a modelling error.
  const bool outOfMemory = globals && globals->ErrorCode == kErrorMemoryExhausted;
  if (!outcome.ok()) {
    if (outcome.error == kern::err::OutOfMemory) {
      if (globals) globals->ErrorCode = kErrorMemoryExhausted;
    } else if (!outOfMemory) {
      AcisReportOutcome(outcome, entity, nullptr);
    }
    return 0;
  }
  if (sink.failed || outOfMemory) return 0;
  if (nodeCount) *nodeCount = sink.nodes;
  // After a pass that gave polygons the shared refinements are taken off the body again. Otherwise
  // they stay until the next SetFacetRefinement clears them.
  if (sink.polygons != 0 && GetAvailableMemory() > kFacetMemoryFloor) kern::AttachRefinement(*body, nullptr, true);
  return sink.polygons;
}

int FacetAcisEntity(EntData* entity, const FacetSettings* settings, short countOnly, short triangulate,
                    int* nodeCount) {
  return FacetAcisEntityInto(entity, settings, countOnly, triangulate, FacetStoreOf(entity), nodeCount);
}

// Earlier refinements are cleared before the new ones go on, and the faces come after the body. A
// null body or null settings change nothing, and the answer is 1 in every case.
short SetFacetRefinement(kern::Body* body, const FacetSettings* settings, short triangulate) {
  if (!body || !settings) return 1;
  kern::AttachRefinement(*body, nullptr, true);
  kern::FacetParams& p = Display().params;
  p = {};
  p.normalTolerance = settings->normalTolerance;
  p.normalToleranceAlone = settings->normalToleranceAlone;
  // Without triangulation the grid, the surface tolerance and the edge
  // length are left to the kernel and cells become quadrilaterals.
  if (triangulate) {
    // A negative length becomes 0 and a tiny one is raised: 0.004 turns into 0.01. The free-form
    // faces below still receive 0.004, and they get no refinement of their own when the length is
    // 0 or less.
    double length = settings->maxEdgeLength < 0 ? 0 : settings->maxEdgeLength;
    if (length > 0 && length < kShortestEdgeLimit) length = kShortestEdgeLimit;
    p.surfaceTolerance = settings->surfaceTolerance;
    p.maxEdgeLength = length;
    p.gridAspectRatio = settings->gridAspectRatio;
  } else {
    p.quads = true;
  }
  kern::AttachRefinement(*body, gDisplay);
  if (settings->maxEdgeLength > 0)
    SetSplineFaceRefinement(*body, settings->maxEdgeLength, settings->normalTolerance, triangulate);
  return 1;
}

// Reads back what the last request left in the shared object, not what was asked: a triangulated
// request with an edge length of 0.004 comes back as 0.01. After a request for quadrilaterals, the
// grid, surface tolerance and edge length are the defaults.
FacetSettings CurrentDisplayRefinement(short* triangulate) {
  const kern::FacetParams& p = Display().params;
  if (triangulate) *triangulate = p.quads ? 0 : 1;
  FacetSettings settings;
  settings.gridAspectRatio = p.gridAspectRatio;
  settings.surfaceTolerance = p.surfaceTolerance;
  settings.normalTolerance = p.normalTolerance;
  settings.maxEdgeLength = p.maxEdgeLength;
  settings.normalToleranceAlone = p.normalToleranceAlone;
  return settings;
}

kern::RefinementPtr DisplayRefinement() {
  // Called for its effect, so that the pointer returned is never null.
  Display();
  return gDisplay;
}

kern::RefinementPtr SplineRefinement() {
  Spline();
  return gSpline;
}

short InitFaceting(short on) {
  if (on) {
    // Switching on puts fresh objects in place even if some exist, which drops the settings of
    // earlier requests.
    gDisplay = kern::NewRefinement();
    gSpline = kern::NewRefinement();
  } else {
    // Bodies still carrying it keep their own hold on it.
    gDisplay.reset();
  }
  return 1;
}

short DeleteEntityFacets(EntData* /*entity*/) { return 0; }

// The text is collected first because the heading needs the number of bodies, which is known only
// at the end. Nothing is written when no entity gave polygons. Bodies are numbered from 1,
// counting just those with facets. A body of one face with id 12, four vertices and two triangles
// reads "BODY 1 1", "FACE 12 4 2", then four vertex lines and two index lines.
int WriteRawFacetFile(zolList* entities, std::FILE* file, int* bodyCount) {
  if (!file || !entities) return 0;
  int total = 0, bodies = 0;
  std::string text;
  for (int i = 0; i < entities->Count(); ++i) {
    auto* entity = static_cast<EntData*>(entities->Get(i));
    if (!GetAcisEntity(entity)) continue;
    FaceFacetList facets;
    FacetSettings settings;
    settings.normalTolerance = 15;
    // Raw facet files hold triangles.
    const int polygons = FacetAcisEntityInto(entity, &settings, 0, 1, &facets, nullptr);
    if (polygons == 0) continue;
    total += polygons;
    ++bodies;
    text += "BODY ";
    Append(text, bodies);
    text += ' ';
    Append(text, static_cast<int>(facets.faces.size()));
    text += '\n';
    for (const auto& face : facets.faces) {
      text += "FACE ";
      Append(text, face.id);
      text += ' ';
      Append(text, static_cast<int>(face.vertices.size()));
      text += ' ';
      Append(text, static_cast<int>(face.facets.size()));
      text += '\n';
      for (size_t k = 0; k < face.vertices.size(); ++k) {
        const Pt3D& p = face.vertices[k];
        const DPt3D& n = face.normals[k];
        for (double v : {p.x, p.y, p.z, double(n.x), double(n.y), double(n.z)}) {
          Append(text, v);
          text += ' ';
        }
        // Each number was followed by a space, so the last one is turned into the line end.
        text.back() = '\n';
      }
      for (const auto& f : face.facets) {
        Append(text, f[0]);
        // Stops at the negative fourth index of a triangle, which leaves three numbers on the
        // line.
        for (size_t k = 1; k < 4 && f[k] >= 0; ++k) {
          text += ' ';
          Append(text, f[k]);
        }
        text += '\n';
      }
    }
  }
  if (bodies > 0) {
    const std::string head = "FACETS " + std::to_string(bodies) + "\n";
    std::fwrite(head.data(), 1, head.size(), file);
    std::fwrite(text.data(), 1, text.size(), file);
  }
  if (bodyCount) *bodyCount = bodies;
  return total;
}
