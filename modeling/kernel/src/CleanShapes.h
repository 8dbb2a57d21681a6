#pragma once
// The last few shapes a check found clean, remembered by their content, so
// that the same shape checked again (a bevel's result checked by the bevel,
// then by whoever is handed it) is not checked twice.
#include <TopoDS_Shape.hxx>

#include <string>

namespace kern::detail {

// The shape's content: the library's binary form of it (without meshes),
// alike only for shapes alike to the last bit of every number.
std::string ContentOf(const TopoDS_Shape& shape);

// Whether a shape of this content was found clean on this thread among the
// last few remembered.
bool KnownClean(const std::string& content);

// Remembers a shape of this content as found clean (the oldest remembered
// is let go past a few).
void RememberClean(std::string content);

}  // namespace kern::detail
