#pragma once
// Kernel bodies: the owning handle of a shape together with its attribute
// table. Addresses are stable; operations that change a body in place keep it.
#include <cstdint>
#include <memory>

#include "kernel/Outcome.h"
#include "kernel/Types.h"

namespace kern {

namespace detail {
struct BodyData;
struct Access;
}  // namespace detail

class Body {
 public:
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  BodyKind Kind() const;
  bool IsEmpty() const;
  // Changes whenever the body's shape changes; references of an older
  // generation are stale.
  std::uint64_t Generation() const;

 private:
  friend struct detail::Access;
  Body();
  std::unique_ptr<detail::BodyData> data_;
};

using BodyPtr = std::unique_ptr<Body>;

// A deep copy with every attribute carried.
Outcome Copy(const Body& body, BodyPtr& out);
void Delete(BodyPtr& body);
BodyKind KindOf(const Body& body);

// True when the reference still points into its body as the body is now.
bool IsValid(const Ref& ref);

}  // namespace kern
