#pragma once
// What sewing made, sorted into a compound: shells that close up become
// solids turned to hold their inside; open shells and free faces stay.
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <GProp_GProps.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

namespace kern::detail {

// The shape has shells and every one of them closes up: a boolean or a
// rebuild that lost a face may leave a body the checker passes.
inline bool EveryShellClosed(const TopoDS_Shape& shape) {
  TopExp_Explorer shells(shape, TopAbs_SHELL);
  if (!shells.More()) return false;
  for (; shells.More(); shells.Next())
    if (!BRep_Tool::IsClosed(shells.Current())) return false;
  return true;
}

// Adds the sewn shape's shells and free faces to the compound; the number
// of shells made solids.
// Turns the solid of a closed shell to hold its inside. A shell of one face
// closed on itself (a whole sphere or torus) is turned by the sign of its
// volume: the library's classifier casts rays at that face for far longer.
// Only the sign is asked: a coarse adaptive integration tells it at a
// fraction of the cost of the library's fine fixed one. True when the
// solid was turned so, its volume then known to be above zero.
inline bool OrientSolid(TopoDS_Solid& solid, const TopoDS_Shell& shell) {
  constexpr double kSignAccuracy = 1e-3;
  int faces = 0;
  for (TopExp_Explorer ex(shell, TopAbs_FACE); ex.More() && faces < 2; ex.Next()) ++faces;
  if (faces == 1) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(solid, props, kSignAccuracy, Standard_True);
    if (props.Mass() < 0) solid.Reverse();
    if (props.Mass() != 0) return true;
  }
  BRepLib::OrientClosedSolid(solid);
  return false;
}

// turnedByVolume, when given, counts the solids OrientSolid turned by the
// sign of their volume.
inline bool AddIfClosed(const TopoDS_Shell& shell, BRep_Builder& builder, TopoDS_Compound& into,
                        int* turnedByVolume = nullptr) {
  if (!BRep_Tool::IsClosed(shell)) return false;
  BRepBuilderAPI_MakeSolid solid(shell);
  if (!solid.IsDone()) return false;
  TopoDS_Solid made = solid.Solid();
  if (OrientSolid(made, shell) && turnedByVolume) ++*turnedByVolume;
  builder.Add(into, made);
  return true;
}

inline int AddSewnShells(const TopoDS_Shape& sewn, BRep_Builder& builder, TopoDS_Compound& into,
                         int* turnedByVolume = nullptr) {
  int closed = 0;
  for (TopExp_Explorer ex(sewn, TopAbs_SHELL); ex.More(); ex.Next()) {
    const TopoDS_Shell& shell = TopoDS::Shell(ex.Current());
    if (AddIfClosed(shell, builder, into, turnedByVolume)) ++closed;
    else builder.Add(into, shell);
  }
  // A face closed on itself, as a whole sphere's or torus's, comes back from
  // sewing alone: it closes a shell of its own.
  for (TopExp_Explorer ex(sewn, TopAbs_FACE, TopAbs_SHELL); ex.More(); ex.Next()) {
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    builder.Add(shell, ex.Current());
    if (AddIfClosed(shell, builder, into, turnedByVolume)) ++closed;
    else builder.Add(into, ex.Current());
  }
  return closed;
}

}  // namespace kern::detail
