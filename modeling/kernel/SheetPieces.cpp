/*
 * Cuts a sheet's faces with the given cutters and returns every resulting face as a body of its
 * own. AddKnives turns each cutter into tools, DivideByTools makes one divided body with them, and
 * PieceBody then takes that body apart face by face.
 */
#include "kernel/SheetPieces.h"

#include <BRepProj_Projection.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Dir.hxx>

#include <cmath>
#include <utility>

#include "kernel/Kernel.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/Divide.h"

namespace kern {

using namespace detail;

namespace {

bool HasFaces(const TopoDS_Shape& shape) { return TopExp_Explorer(shape, TopAbs_FACE).More(); }

// The knives the cutter gives: its faces as they are, or its edges laid
// onto the sheet along the direction.
void AddKnives(const TopoDS_Shape& cutter, const TopoDS_Shape& sheet, const gp_Dir& along,
               TopTools_ListOfShape& tools) {
  // A cutter with even one face goes in whole; loose edges beside its faces are not projected.
  if (HasFaces(cutter)) {
    tools.Append(cutter);
    return;
  }
  for (TopExp_Explorer edges(cutter, TopAbs_EDGE); edges.More(); edges.Next()) {
    BRepProj_Projection projection(edges.Current(), sheet, along);
    // One edge can project to several wires, or to none when it misses the sheet.
    for (; projection.More(); projection.Next()) tools.Append(projection.Current());
  }
}

}  // namespace

Outcome SplitSheetFaces(const Body& sheet, const std::vector<const Body*>& cutters, const Pt& direction,
                        std::vector<BodyPtr>& out) {
  // Emptied before any check and filled only at the end, so a failure leaves no pieces.
  out.clear();
  const BodyData& source = Data(sheet);
  if (source.shape.IsNull() || !HasFaces(source.shape)) return Fail(err::EmptyBody);
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  // The negated test also catches NaN. A component of 1e200 overflows when squared and is refused
  // as infinite.
  if (!(length > 0) || !std::isfinite(length)) return Fail(err::BadArgument, "The cut has no direction.");
  return Guard([&]() -> Outcome {
    const gp_Dir along(direction.x, direction.y, direction.z);
    TopTools_ListOfShape tools;
    for (const Body* cutter : cutters)
      if (cutter && cutter != &sheet && !Data(*cutter).shape.IsNull())
        AddKnives(Data(*cutter).shape, source.shape, along, tools);
    BodyPtr divided;
    // With nothing to cut, a copy stands in, so the loop below still splits the sheet into its
    // faces.
    if (tools.IsEmpty()) {
      const Outcome copied = Copy(sheet, divided);
      if (!copied.ok()) return copied;
    } else {
      const Outcome made = DivideByTools(source, tools, "The sheet could not be divided.", divided);
      if (!made.ok()) return made;
    }
    std::vector<BodyPtr> pieces;
    for (const Ref& face : Faces(*divided)) {
      BodyPtr piece;
      const Outcome made = PieceBody(face, piece);
      if (!made.ok()) return made;
      Data(*piece).colour = source.colour;
      pieces.push_back(std::move(piece));
    }
    out = std::move(pieces);
    return {};
  });
}

}  // namespace kern
