#include "kernel/Body.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepTools_History.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

Body::Body() : data_(std::make_unique<BodyData>()) {}
Body::~Body() = default;

BodyKind Body::Kind() const { return data_->kind; }
bool Body::IsEmpty() const { return data_->shape.IsNull(); }
std::uint64_t Body::Generation() const { return data_->generation; }

BodyKind KindOf(const Body& body) { return body.Kind(); }

bool IsValid(const Ref& ref) {
  return !ref.IsNull() && ref.generation == ref.owner->Generation();
}

Outcome Copy(const Body& body, BodyPtr& out) {
  return Guard([&]() -> Outcome {
    const BodyData& source = Data(body);
    TopoDS_Shape shape;
    std::optional<BRepTools_History> history;
    if (!source.shape.IsNull()) {
      BRepBuilderAPI_Copy copier(source.shape, Standard_True, Standard_False);
      if (!copier.IsDone()) return Fail(err::NotDone);
      TopTools_ListOfShape arguments;
      arguments.Append(source.shape);
      history.emplace(arguments, copier);
      shape = copier.Shape();
    }
    BodyPtr copy = MakeBody(shape, source.kind);
    BodyData& target = Data(*copy);
    CarryAttributes({&source}, history ? &*history : nullptr, target);
    target.tag = source.tag;
    target.colour = source.colour;
    out = std::move(copy);
    return {};
  });
}

void Delete(BodyPtr& body) { body.reset(); }

}  // namespace kern
