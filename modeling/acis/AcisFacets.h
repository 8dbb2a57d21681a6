#pragma once
// Faceting of solids and kernel surfaces into a per-face facet store, and raw
// facet files.
#include <cstdint>
#include <array>
#include <cstdio>
#include <vector>

#include "acis/FacetSettings.h"
#include "kernel/Body.h"
#include "kernel/Refinement.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"

class EntData;
class zolList;

// Where faceting puts its output: one record per face of the body. A record
// is keyed by the face's place in the body, so that faces sharing an id (or
// having none) each keep their own facets; the id travels with it.
class FaceFacetStore {
 public:
  virtual ~FaceFacetStore() = default;
  // Drops every record.
  virtual void Clear() = 0;
  // Starts an empty record for the face with room for the counts; false
  // when it cannot be made (for example, out of memory).
  virtual bool StartFace(int faceKey, int faceId, int vertices, int facets) = 0;
  // Appends to the record last started; false when it cannot grow.
  virtual bool AddVertex(const Pt3D& position, const DPt3D& normal) = 0;
  // Vertex indices within the record; d is -1 for a triangle.
  virtual bool AddFacet(int a, int b, int c, int d) = 0;
};

// A plain store: the records in faceting order.
class FaceFacetList : public FaceFacetStore {
 public:
  struct Face {
    int key = -1, id = -1;
    std::vector<Pt3D> vertices;
    std::vector<DPt3D> normals;
    std::vector<std::array<int, 4>> facets;
  };
  void Clear() override { faces.clear(); }
  bool StartFace(int faceKey, int faceId, int vertices, int facets) override;
  bool AddVertex(const Pt3D& position, const DPt3D& normal) override;
  bool AddFacet(int a, int b, int c, int d) override;
  std::vector<Face> faces;
};

// The store over an entity's face list: one record per face, addressed by
// its place in the list, so that records of faces sharing an id stay apart.
class FaceListClass;
class FaceListFacetStore : public FaceFacetStore {
 public:
  explicit FaceListFacetStore(FaceListClass& list) : list_(list) {}
  void Clear() override;
  bool StartFace(int faceKey, int faceId, int vertices, int facets) override;
  bool AddVertex(const Pt3D& position, const DPt3D& normal) override;
  bool AddFacet(int a, int b, int c, int d) override;

 private:
  FaceListClass& list_;
  std::size_t record_ = 0;
  bool started_ = false;
};

// The store of an entity, provided by the solid and kernel-surface classes;
// asked for as faceting fills it anew.
using FacetStoreLookup = FaceFacetStore* (*)(EntData* entity);
void SetFacetStoreLookup(FacetStoreLookup lookup);
// The entity's store through the installed lookup; null without one.
FaceFacetStore* FacetStoreOf(EntData* entity);

// Facets a solid or kernel surface into its store (count only: stores
// nothing, but the previous facets are dropped all the same). Answers the
// number of polygons, 0 when nothing was faceted: no body, too little
// memory, no store, or a kernel failure (reported).
int FacetAcisEntity(EntData* entity, const FacetSettings* settings, short countOnly, short triangulate,
                    int* nodeCount);
// The same into the given store.
int FacetAcisEntityInto(EntData* entity, const FacetSettings* settings, short countOnly, short triangulate,
                        FaceFacetStore* store, int* nodeCount);

// Sets the display refinement to the settings and attaches it to the body
// alone (the body's faces lose their own refinements); with an edge length,
// faces of free-form surfaces get the spline refinement with that length as
// given. Without triangulation the grid aspect ratio, surface tolerance and
// edge length are left to the kernel and grid cells become quadrilaterals;
// with it, an edge length below 0.01 becomes 0.01 and every polygon is a
// triangle. Both refinements are shared: every body carrying one is faceted
// with its latest settings. Answers 1.
short SetFacetRefinement(kern::Body* body, const FacetSettings* settings, short triangulate);
// The display refinement's settings, as the kernel reads them.
FacetSettings CurrentDisplayRefinement(short* triangulate);
// The two shared refinements.
kern::RefinementPtr DisplayRefinement();
kern::RefinementPtr SplineRefinement();
// Start (1) and stop (0) with the kernel. Answers 1.
short InitFaceting(short on);
// The kernel keeps no facets on bodies: nothing to remove. Answers 0.
short DeleteEntityFacets(EntData* entity);

// Writes the facets of every entity of the list with a body as text (one
// block per body: its face records with vertices, normals and triangles).
// Answers the total facet count; the body count goes to the out value.
int WriteRawFacetFile(zolList* entities, std::FILE* file, int* bodyCount);
