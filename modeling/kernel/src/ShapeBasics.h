#pragma once
// Small questions asked of the library's shapes by several operations.
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <vector>

namespace kern {

// The point of the face's surface at the middle of its parameter box.
inline gp_Pnt FaceMiddle(const TopoDS_Face& face) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  return BRep_Tool::Surface(face)->Value((u0 + u1) / 2, (v0 + v1) / 2);
}

inline bool HasSolid(const TopoDS_Shape& shape) { return TopExp_Explorer(shape, TopAbs_SOLID).More(); }

inline double VolumeOf(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

// The shape itself, or the members of a compound (and of those within it).
inline void AddLumps(const TopoDS_Shape& shape, std::vector<TopoDS_Shape>& out) {
  if (shape.IsNull()) return;
  if (shape.ShapeType() != TopAbs_COMPOUND) {
    out.push_back(shape);
    return;
  }
  for (TopoDS_Iterator it(shape); it.More(); it.Next()) AddLumps(it.Value(), out);
}

}  // namespace kern
