#pragma once
// A sheet body holding one face.
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>

#include "kernel/src/BodyData.h"

namespace kern::detail {

inline BodyPtr OneFaceSheet(const TopoDS_Face& face) {
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  builder.Add(shell, face);
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  builder.Add(compound, shell);
  return MakeBody(compound);
}

}  // namespace kern::detail
