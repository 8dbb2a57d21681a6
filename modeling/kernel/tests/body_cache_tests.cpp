// The kernel's caches between calls (the edges last evaluated, the body
// last ray-tested) let go of a body's geometry when the body is deleted.
#include <gtest/gtest.h>

#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Standard_Transient.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <functional>
#include <vector>

#include "kernel/CurveEval.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

// One handle to each curve and surface of the body.
std::vector<Handle(Standard_Transient)> GeometryOf(const kern::Body& body) {
  // The list holds counted handles, so the geometry outlives its body and its owners can still be
  // counted afterwards. The maps below list a shared edge or face once and count from 1, not 0. An
  // edge without a 3D curve gives a null handle and is left out.
  std::vector<Handle(Standard_Transient)> held;
  const TopoDS_Shape& shape = kern::detail::Data(body).shape;
  TopTools_IndexedMapOfShape edges, faces;
  TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  for (int i = 1; i <= edges.Extent(); ++i) {
    double first = 0, last = 0;
    if (Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(edges(i)), first, last)) held.push_back(curve);
  }
  for (int i = 1; i <= faces.Extent(); ++i)
    if (Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(faces(i)))) held.push_back(surface);
  return held;
}

// One way to put a body into a cache: ask runs a query on the body and leaves nothing of its own
// behind.
struct Use {
  const char* name;
  std::function<void(kern::Body&)> ask;
};

TEST(KernelBodyCaches, DeletedBodyLeavesNoGeometryBehind) {
  const Use uses[] = {
      {"edges evaluated",
       [](kern::Body& body) {
         kern::Pt p, d, c;
         for (const kern::Ref& edge : kern::Edges(body)) ASSERT_TRUE(kern::EdgeDerivatives(edge, 0.5, p, d, c).ok());
       }},
      {"ray tested",
       [](kern::Body& body) {
         std::vector<kern::RayHit> hits;
         // The ray starts below the block and runs up through the middle of its faces at z = 0 and
         // z = 1, so it must hit.
         ASSERT_TRUE(kern::RayTest(body, {0.5, 0.5, -5}, {0, 0, 1}, 1e-6, 4, hits).ok());
         ASSERT_FALSE(hits.empty());
       }},
  };
  for (const Use& use : uses) {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, block).ok());
    const std::vector<Handle(Standard_Transient)> held = GeometryOf(*block);
    ASSERT_FALSE(held.empty());
    use.ask(*block);
    // The body has to go after the query and before the count, or its own shape would still hold
    // the geometry.
    block.reset();
    // A count of 1 is the handle in held alone; one more is an owner that outlived the body. The
    // loop takes references, since a copied handle would itself add one.
    for (const Handle(Standard_Transient)& item : held)
      EXPECT_EQ(item->GetRefCount(), 1) << use.name << ": " << item->DynamicType()->Name();
  }
}

}  // namespace
