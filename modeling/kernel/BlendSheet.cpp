#include "kernel/BlendSheet.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRep_Builder.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>

#include <cmath>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/BallStrip.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr int kSections = 9;

// The point of the face at the middle of its parameter box.
gp_Pnt FaceMiddle(const TopoDS_Face& face) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  return BRep_Tool::Surface(face)->Value((u0 + u1) / 2, (v0 + v1) / 2);
}

// The pieces of the face cut along the strip's edges that lie away from the
// corner: behind the contact, seen from the other contact.
std::vector<TopoDS_Face> CutBack(const TopoDS_Face& face, const TopoDS_Shape& strip, const gp_Pnt& contact,
                                 const gp_Pnt& other) {
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape arguments, tools;
  arguments.Append(face);
  for (TopExp_Explorer it(strip, TopAbs_EDGE); it.More(); it.Next()) tools.Append(it.Current());
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.SetFuzzyValue(BallTolerance());
  splitter.Build();
  std::vector<TopoDS_Face> kept;
  if (!splitter.IsDone() || splitter.HasErrors()) return kept;
  const gp_Vec across(contact, other);
  for (TopExp_Explorer it(splitter.Shape(), TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face piece = TopoDS::Face(it.Current());
    if (gp_Vec(contact, FaceMiddle(piece)).Dot(across) < 0) kept.push_back(piece);
  }
  return kept;
}

// Requires the two faces of a blend and a usable radius and help point.
Outcome CheckBlendInput(const Ref& first, const Ref& second, double radius, const Pt* help) {
  if (first.IsNull() || second.IsNull() || first.kind != RefKind::Face || second.kind != RefKind::Face)
    return Fail(err::BadArgument, "A blend needs two faces.");
  if (!std::isfinite(radius) || radius <= 0) return Fail(err::BadArgument, "The blend radius must be above 0.");
  if (help && !(std::isfinite(help->x) && std::isfinite(help->y) && std::isfinite(help->z)))
    return Fail(err::BadArgument, "The help point is not a number.");
  if (Resolve(first).IsNull() || Resolve(second).IsNull()) return Fail(err::StaleReference);
  return {};
}

}  // namespace

Outcome BlendSheet(const Ref& first, const Ref& second, double radius, const Pt* help, BodyPtr& out) {
  if (Outcome checked = CheckBlendInput(first, second, radius, help); !checked.ok()) return checked;
  const TopoDS_Shape a = Resolve(first), b = Resolve(second);
  return Guard([&]() -> Outcome {
    const BallSide one{TopoDS::Face(a), BRep_Tool::Surface(TopoDS::Face(a))};
    const BallSide two{TopoDS::Face(b), BRep_Tool::Surface(TopoDS::Face(b))};
    BallStrip made;
    if (Outcome outcome = MakeBallStrip(one, two, radius, help, kSections, made); !outcome.ok()) return outcome;
    const TopoDS_Shape& strip = made.shape;
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (TopExp_Explorer it(strip, TopAbs_FACE); it.More(); it.Next()) builder.Add(shell, it.Current());
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    builder.Add(compound, shell);
    out = MakeBody(compound);
    return {};
  });
}

Outcome BlendWithFaces(const Ref& first, const Ref& second, double radius, const Pt* help, BodyPtr& out) {
  if (Outcome checked = CheckBlendInput(first, second, radius, help); !checked.ok()) return checked;
  const TopoDS_Shape a = Resolve(first), b = Resolve(second);
  return Guard([&]() -> Outcome {
    const BallSide one{TopoDS::Face(a), BRep_Tool::Surface(TopoDS::Face(a))};
    const BallSide two{TopoDS::Face(b), BRep_Tool::Surface(TopoDS::Face(b))};
    BallStrip made;
    if (Outcome outcome = MakeBallStrip(one, two, radius, help, kSections, made); !outcome.ok()) return outcome;
    const TopoDS_Shape& strip = made.shape;
    const BallContact& middle = made.middle;
    BRepBuilderAPI_Sewing sewing(BallTolerance() * 10);
    sewing.Add(strip);
    for (const TopoDS_Face& piece : CutBack(one.face, strip, middle.first, middle.second)) sewing.Add(piece);
    for (const TopoDS_Face& piece : CutBack(two.face, strip, middle.second, middle.first)) sewing.Add(piece);
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.IsNull()) return Fail(err::AlgorithmError, "The faces could not be joined to the blend.");
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (TopExp_Explorer it(sewn, TopAbs_SHELL); it.More(); it.Next()) builder.Add(compound, it.Current());
    for (TopExp_Explorer it(sewn, TopAbs_FACE, TopAbs_SHELL); it.More(); it.Next()) {
      TopoDS_Shell shell;
      builder.MakeShell(shell);
      builder.Add(shell, it.Current());
      builder.Add(compound, shell);
    }
    out = MakeBody(compound);
    return {};
  });
}

}  // namespace kern
