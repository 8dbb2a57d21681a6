/*
 * Builds sheet bodies from the strip a rolling ball leaves between two faces, alone or sewn to
 * what remains of the faces. Every public call first validates its references, radius and help
 * point, then works inside Guard, where MakeBallStrip supplies the strip and, for sewing, a pair
 * of contact points that tell which side of each cut to keep. The two sewn variants share one
 * routine whose flag adds the rest of the owning bodies, a validity check and the carrying of
 * attributes. The output is assigned last, so a returned failure leaves the caller's body as it
 * was.
 */
#include "kernel/BlendSheet.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools_History.hxx>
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
#include "kernel/src/Carry.h"
#include "kernel/src/BallStrip.h"
#include "kernel/src/Guard.h"
#include "kernel/src/ShapeBasics.h"

namespace kern {

using namespace detail;

namespace {

// Both the lone sheet and the sewn blends pass this count, so equal input gives them the same
// strip.
constexpr int kSheetSections = 9;

// The pieces of the face cut along the strip's edges that lie away from the
// corner: behind the contact, seen from the other contact.
std::vector<TopoDS_Face> CutBack(const TopoDS_Face& face, const TopoDS_Shape& strip, const gp_Pnt& contact,
                                 const gp_Pnt& other) {
  // The strip's edges act as the cutting tools, so the pieces part along the lines where the
  // sewing must later join them. A failed split gives an empty list, which the caller has to
  // interpret.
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
    // With the contact at (1,0,0) and the other at (0,1,0), across is (-1,1,0). A piece with its
    // middle at (3,0,0) gives -2 and stays; one at (0.5,0,0), by the corner, gives 0.5 and is
    // dropped.
    if (gp_Vec(contact, FaceMiddle(piece)).Dot(across) < 0) kept.push_back(piece);
  }
  return kept;
}

// Requires the two faces of a blend and a usable radius and help point.
Outcome CheckBlendInput(const Ref& first, const Ref& second, double radius, const Pt* help) {
  if (first.IsNull() || second.IsNull() || first.kind != RefKind::Face || second.kind != RefKind::Face)
    return Fail(err::BadArgument, "A blend needs two faces.");
  // The finite test is needed besides the sign test, because NaN compares false with 0 and
  // infinity is above it.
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
    if (Outcome outcome = MakeBallStrip(one, two, radius, help, kSheetSections, made); !outcome.ok()) return outcome;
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

namespace {

// The strip sewn to both faces cut back along it, and with wholeBodies to
// every other face of the faces' bodies too, carrying their attributes.
Outcome SewnBlend(const Ref& first, const Ref& second, double radius, const Pt* help, bool wholeBodies, BodyPtr& out) {
  if (Outcome checked = CheckBlendInput(first, second, radius, help); !checked.ok()) return checked;
  const TopoDS_Shape a = Resolve(first), b = Resolve(second);
  return Guard([&]() -> Outcome {
    const BallSide one{TopoDS::Face(a), BRep_Tool::Surface(TopoDS::Face(a))};
    const BallSide two{TopoDS::Face(b), BRep_Tool::Surface(TopoDS::Face(b))};
    BallStrip made;
    if (Outcome outcome = MakeBallStrip(one, two, radius, help, kSheetSections, made); !outcome.ok()) return outcome;
    const TopoDS_Shape& strip = made.shape;
    const BallContact& middle = made.middle;
    // Ten times the fuzzy value of the split, so a cut edge displaced by that much is still within
    // reach of the strip's edge.
    BRepBuilderAPI_Sewing sewing(BallTolerance() * 10);
    sewing.Add(strip);
    // The contacts swap places between the two calls: each face's own contact comes first.
    // Reversed, the test would keep the corner pieces.
    const std::vector<TopoDS_Face> keptOne = CutBack(one.face, strip, middle.first, middle.second);
    const std::vector<TopoDS_Face> keptTwo = CutBack(two.face, strip, middle.second, middle.first);
    if (wholeBodies && (keptOne.empty() || keptTwo.empty()))
      return Fail(err::AlgorithmError, "The faces could not be cut back to the blend.");
    for (const TopoDS_Face& piece : keptOne) sewing.Add(piece);
    for (const TopoDS_Face& piece : keptTwo) sewing.Add(piece);
    std::vector<const BodyData*> sources;
    std::vector<TopoDS_Shape> others;
    if (wholeBodies) {
      for (const Body* owner : {first.owner, second.owner}) {
        // When both faces belong to one body the second pass is skipped; otherwise its faces would
        // be sewn twice and its attributes listed twice as a source.
        if (!sources.empty() && owner == second.owner && first.owner == second.owner) continue;
        sources.push_back(&Data(*owner));
        // The two blended faces are left out whatever their orientation, since their cut pieces
        // already stand in for them.
        for (TopExp_Explorer it(Data(*owner).shape, TopAbs_FACE); it.More(); it.Next())
          if (!it.Current().IsSame(a) && !it.Current().IsSame(b)) others.push_back(it.Current());
      }
      for (const TopoDS_Shape& face : others) sewing.Add(face);
    }
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.IsNull()) return Fail(err::AlgorithmError, "The faces could not be joined to the blend.");
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (TopExp_Explorer it(sewn, TopAbs_SHELL); it.More(); it.Next()) builder.Add(compound, it.Current());
    // Faces the sewing left outside any shell each get a shell of their own, so the compound holds
    // nothing but shells.
    for (TopExp_Explorer it(sewn, TopAbs_FACE, TopAbs_SHELL); it.More(); it.Next()) {
      TopoDS_Shell shell;
      builder.MakeShell(shell);
      builder.Add(shell, it.Current());
      builder.Add(compound, shell);
    }
    if (wholeBodies && !BRepCheck_Analyzer(compound).IsValid())
      return Fail(err::AlgorithmError, "The blended sheets do not pass the check.");
    BodyPtr result = MakeBody(compound);
    if (wholeBodies) {
      const auto image = [&](const TopoDS_Shape& s) { return sewing.IsModified(s) ? sewing.Modified(s) : s; };
      BRepTools_History history;
      // Faces the sewing left alone need no entry. The blended faces below are mapped straight
      // from the original to the sewn piece, which spans both the split and the sewing in one
      // step.
      for (const TopoDS_Shape& face : others)
        if (!image(face).IsSame(face)) history.AddModified(face, image(face));
      for (const auto& [face, kept] : {std::pair(a, &keptOne), std::pair(b, &keptTwo)})
        for (const TopoDS_Face& piece : *kept) history.AddModified(face, image(piece));
      CarryAttributes(sources, &history, Data(*result));
    }
    out = std::move(result);
    return {};
  });
}

}  // namespace

Outcome BlendWithFaces(const Ref& first, const Ref& second, double radius, const Pt* help, BodyPtr& out) {
  return SewnBlend(first, second, radius, help, false, out);
}

Outcome BlendWithBodies(const Ref& first, const Ref& second, double radius, const Pt* help, BodyPtr& out) {
  return SewnBlend(first, second, radius, help, true, out);
}

}  // namespace kern
