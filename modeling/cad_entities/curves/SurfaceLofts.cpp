/*
 * Turns input entities into loft sections, has the kernel loft them and binds the sheet to the
 * surface two-sided. The three entry points differ in how they find edges and in how strict they
 * are about missing ones, then share one final step. Sections hold only references to edges, so
 * each function keeps the bodies it was handed or copied alive in a vector until the loft is done.
 */
#include "cad_entities/curves/SurfaceLofts.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "base/IString.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Attributes.h"
#include "kernel/Lofts.h"
#include "kernel/Topology.h"

namespace {

// As many inputs as there are places for edge ids: two in IntParams, four in RealParams and four
// in Options.
constexpr int kMostPointLoftEdges = 10;

EntData* SurfaceLoftsAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

int SurfaceLoftsWhole(double value) { return static_cast<int>(std::trunc(value)); }

// The edge id stored for the input at that place of a point loft.
int PointLoftEdgeId(const ASurfClass* s, int input) {
  // The first two ids are stored in reverse order. Input 6 reads Options[0] and input 9
  // Options[3]; a higher input has no place, which the limit in LoftEdgesToPoint rules out.
  switch (input) {
    case 0: return s->IntParams[1];
    case 1: return s->IntParams[0];
    case 2: case 3: case 4: case 5: return SurfaceLoftsWhole(s->RealParams[static_cast<std::size_t>(input)]);
    default: return s->Options[static_cast<std::size_t>(input - 6)];
  }
}

void ReportText(std::uint32_t id, ASurfClass* surface) {
  LocalString text(id);
  AcisReportOutcome(kern::Fail(kern::err::BadArgument), surface, text.c_str());
}

short SurfaceLoftsLoft(const std::vector<kern::LoftSection>& sections, ASurfClass* surface) {
  kern::BodyPtr sheet;
  const kern::Outcome lofted = kern::LoftSections(sections, sheet);
  if (!lofted.ok()) {
    AcisReportOutcome(lofted, surface, nullptr);
    return 0;
  }
  return BindTwoSidedSheet(surface, std::move(sheet)) ? 1 : 0;
}

// The weight and end flag of the section at that place among count.
kern::LoftSection EndSettings(const ASurfClass* s, int at, int count) {
  kern::LoftSection section;
  const bool first = at == 0, last = at == count - 1;
  section.weight = first ? s->RealParams[0] : last ? s->RealParams[1] : 1.0;
  // A lone section would count as first only, so Options[1] does not touch it. Sections between
  // the ends do not get the flag.
  section.across = (first && s->Options[0] == 0) || (last && !first && s->Options[1] == 0);
  return section;
}

}  // namespace

short LoftEdgesToPoint(ASurfClass* surface, zolList* inputs) {
  if (!surface || !inputs) return 0;
  if (inputs->Count() > kMostPointLoftEdges) {
    ReportText(kLoftTooManyEdgesText, surface);
    return 0;
  }
  std::vector<kern::BodyPtr> copies;
  kern::LoftSection ring;
  ring.weight = surface->RealParams[0];
  for (int i = 0; i < inputs->Count(); ++i) {
    kern::BodyPtr copy;
    // A body that cannot be copied ends the whole loft, while an edge not found merely drops its
    // input.
    if (!CopyAcisBody(SurfaceLoftsAt(inputs, i), copy) || !copy) return 0;
    const kern::Ref edge = FindEdgeById(copy.get(), PointLoftEdgeId(surface, i), false);
    if (edge.IsNull()) continue;
    ring.edges.push_back(edge);
    // The ring's reference points into this copy; moving the pointer leaves the body in place, so
    // the reference stays good.
    copies.push_back(std::move(copy));
  }
  kern::LoftSection point;
  point.isPoint = true;
  Pt3D at;
  if (surface->GetNumDefPoints() > 0) surface->GetPts(&at, 0);
  point.point = {at.x, at.y, at.z};
  point.weight = surface->RealParams[1];
  // The direction turns once round the circle in the xy plane: along x at t = 0, along y at t =
  // pi/2.
  point.law = "vec(cos(t),sin(t),0)";
  point.lawHigh = 2 * std::numbers::pi;
  return SurfaceLoftsLoft({ring, point}, surface);
}

short LoftCurveSections(zolList* inputs, ASurfClass* surface) {
  if (!surface || !inputs) return 0;
  std::vector<kern::BodyPtr> keep;
  std::vector<kern::Ref> edges;
  for (int i = 0; i < inputs->Count(); ++i) {
    kern::BodyPtr held;
    // The id is chosen by place in the input list, but the settings below go by place among the
    // edges found. If input 0 gives no edge, input 1 still reads RealParams[3] yet becomes the
    // first section, with weight RealParams[0].
    const kern::Ref edge = NetSectionEdge(inputs, i, SurfaceLoftsWhole(surface->RealParams[i == 0 ? 2 : 3]), 0, held);
    if (edge.IsNull()) continue;
    edges.push_back(edge);
    keep.push_back(std::move(held));
  }
  if (edges.size() < 2) {
    ReportText(kLoftTooFewSectionsText, surface);
    return 0;
  }
  std::vector<kern::LoftSection> sections;
  const int count = static_cast<int>(edges.size());
  for (int i = 0; i < count; ++i) {
    sections.push_back(EndSettings(surface, i, count));
    sections.back().edges = {edges[static_cast<std::size_t>(i)]};
  }
  return SurfaceLoftsLoft(sections, surface);
}

short LoftBetweenTwoEdges(EntData* first, EntData* second, ASurfClass* surface) {
  if (!first || !second || !surface) return 0;
  zolList inputs;
  inputs.Add(first);
  inputs.Add(second);
  std::vector<kern::LoftSection> sections;
  // Both slots exist beforehand so that each edge's body can be handed straight into its own.
  std::vector<kern::BodyPtr> keep(2);
  for (int i = 0; i < 2; ++i) {
    EntData* input = SurfaceLoftsAt(&inputs, i);
    const kern::Ref edge =
        NetSectionEdge(&inputs, i, SurfaceLoftsWhole(surface->RealParams[i == 0 ? 2 : 3]), 0, keep[static_cast<std::size_t>(i)]);
    // Unlike LoftCurveSections, a missing edge is not skipped, since one section alone makes no
    // loft.
    if (edge.IsNull()) return 0;
    sections.push_back(EndSettings(surface, i, 2));
    sections.back().edges = {edge};
    // Inputs other than solids leave the section's face unset, and their RealParams[4] and [5] are
    // not read here.
    if (input->Header.Kind == EntKind::kSolid) {
      sections.back().face = FindFaceById(GetAcisEntity(input), SurfaceLoftsWhole(surface->RealParams[i == 0 ? 4 : 5]), false);
      if (sections.back().face.IsNull()) return 0;
    }
  }
  return SurfaceLoftsLoft(sections, surface);
}
