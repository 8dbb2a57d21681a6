#pragma once
// Caches that keep a body's items between calls let them go when the body
// is deleted, so that no geometry outlives its body (and a later body at
// the same address is never taken for it). Each clears the calling
// thread's entries.
namespace kern {
class Body;
}

namespace kern::detail {

void ForgetCachedEdges(const Body& body);
void ForgetLoadedIntersector(const Body& body);

}  // namespace kern::detail
