#pragma once
// A sheet body holding one face.
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>

#include "kernel/src/BodyData.h"

namespace kern::detail {

// The shape of a sheet body: a compound holding a shell of the face.
inline TopoDS_Compound OneFaceSheetShape(const TopoDS_Shape& face) {
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  builder.Add(shell, face);
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  builder.Add(compound, shell);
  return compound;
}

inline BodyPtr OneFaceSheet(const TopoDS_Face& face) { return MakeBody(OneFaceSheetShape(face)); }

}  // namespace kern::detail
