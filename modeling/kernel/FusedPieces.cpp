#include "kernel/src/FusedPieces.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>

#include "kernel/src/Guard.h"
#include "kernel/src/Progress.h"

namespace kern::detail {

bool FusedPieces(const TopoDS_Shape& pieces, TopoDS_Shape& fused) {
  TopTools_ListOfShape first, others;
  for (TopExp_Explorer it(pieces, TopAbs_SOLID); it.More(); it.Next())
    (first.IsEmpty() ? first : others).Append(it.Current());
  if (others.IsEmpty()) return false;
  TopoDS_Shape made;
  const Outcome outcome = Guard([&]() -> Outcome {
    // Without a fuzzy value: the pieces meet at small angles along the end
    // faces they share, and fused with the swept regions' resolution they
    // gave a solid whose faces crossed, short of the union's volume.
    BRepAlgoAPI_Fuse fuse;
    fuse.SetArguments(first);
    fuse.SetTools(others);
    fuse.SetRunParallel(Standard_False);
    // Stopped by the user, the pieces are not fused (and the construction
    // then says it was interrupted).
    Handle(InterruptIndicator) progress = new InterruptIndicator(true);
    fuse.Build(progress->Start());
    if (fuse.HasErrors() || !fuse.IsDone()) return Fail(err::NotDone);
    int solids = 0;
    for (TopExp_Explorer it(fuse.Shape(), TopAbs_SOLID); it.More(); it.Next()) {
      if (++solids == 1) made = it.Current();
    }
    if (solids != 1 || !BRepCheck_Analyzer(made).IsValid()) return Fail(err::NotDone);
    return {};
  });
  if (!outcome.ok()) return false;
  fused = made;
  return true;
}

}  // namespace kern::detail
