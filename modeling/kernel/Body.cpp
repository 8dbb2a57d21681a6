/*
 * Creates, counts, copies and ends bodies, and tells whether a reference is still current by
 * comparing its generation with its owner's. The shape and attributes live in the BodyData a body
 * owns.
 */
#include "kernel/Body.h"

#include <atomic>

#include <BRepBuilderAPI_Copy.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "kernel/src/BodyCaches.h"
#include "kernel/src/BodyData.h"
#include "kernel/BodyCount.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// Relaxed order is enough, as the count guards no other data.
std::atomic<std::size_t> gLiveBodies{0};

}  // namespace

std::size_t LiveBodyCount() { return gLiveBodies.load(std::memory_order_relaxed); }

Body::Body() : data_(std::make_unique<BodyData>()) { gLiveBodies.fetch_add(1, std::memory_order_relaxed); }
Body::~Body() {
  // The caches are told while data_ still exists, since members are destroyed after this body has
  // run.
  ForgetCachedEdges(*this);
  ForgetLoadedIntersector(*this);
  gLiveBodies.fetch_sub(1, std::memory_order_relaxed);
}

BodyKind Body::Kind() const { return data_->kind; }
bool Body::IsEmpty() const { return data_->shape.IsNull(); }
std::uint64_t Body::Generation() const { return data_->generation; }

BodyKind KindOf(const Body& body) { return body.Kind(); }

bool IsValid(const Ref& ref) {
  // The null test must come first, as the owner is dereferenced next.
  return !ref.IsNull() && ref.generation == ref.owner->Generation();
}

Outcome Copy(const Body& body, BodyPtr& out) {
  return Guard([&]() -> Outcome {
    const BodyData& source = Data(body);
    BodyPtr copy = MakeBody(TopoDS_Shape(), source.kind);
    BodyData& target = Data(*copy);
    if (!source.shape.IsNull()) {
      // Geometry is copied too, the triangulation is not.
      BRepBuilderAPI_Copy copier(source.shape, Standard_True, Standard_False);
      if (!copier.IsDone()) return Fail(err::NotDone);
      target.SetShape(copier.Shape());
      // Every item of a copy is new and the image of exactly one original.
      for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
        const TopTools_IndexedMapOfShape& originals = source.Map(type);
        for (int i = 1; i <= originals.Extent(); ++i) {
          const ItemAttributes* value = source.items.Find(originals(i));
          if (value == nullptr || value->IsEmpty()) continue;
          const TopoDS_Shape& image = copier.ModifiedShape(originals(i));
          // Attributes are kept by underlying shape, without its place, so an item used at two
          // places finds its entry already set.
          if (!image.IsNull() && !target.items.Find(image)) target.items.Set(image, *value);
        }
      }
    }
    target.tag = source.tag;
    target.colour = source.colour;
    target.lumpsUnchecked = source.lumpsUnchecked;
    out = std::move(copy);
    return {};
  });
}

void Delete(BodyPtr& body) { body.reset(); }

}  // namespace kern
