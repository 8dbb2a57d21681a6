/*
 * Builds a ruled surface through sections picked together, after checking that neighbouring
 * sections can be joined. A pass picks, collects the curves through CollectSectionCurves, builds,
 * commits and ends, and it repeats until the tool is interrupted. Collecting turns the selection
 * into curves and refuses a bad set before anything is built. Edge curves made for picked surface
 * edges belong to the pass and go with its inputs into the commit.
 */
#include "cad_entities/surfaces/tools/RuledSurfaceTool.h"

#include <cmath>
#include <string>

#include "acis/AcisItemCheck.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveNetworkSurfaces.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"

namespace {

constexpr std::uint32_t kRuledSurfaceToolUndoText = 4709, kRuledSurfaceToolPrompt = 4710;
constexpr std::uint32_t kTooManyText = 1512, kStackedClosedText = 1513, kSectionsTitle = 1515;
constexpr double kClosedGap = 1e-5, kParallel = 0.99999, kInPlane = 1e-5;
// The kernel's grades of a fault that spoils a section.
constexpr short kBadSection = 2, kWorstSection = 3;

struct SectionShape {
  Pt3D start, end, normal, planePoint;
  bool closed = false;
};

// Fills the plane and both ends of a curve, taken at parameters 0 and 1. False for an entity that
// is no curve or cannot be evaluated, in which case shape may be partly filled and must not be
// used.
bool ShapeOf(EntData* entity, SectionShape& shape) {
  auto* curve = dynamic_cast<CurveClass*>(entity);
  if (!curve || !CurveClass::IsCurve(entity)) return false;
  curve->GetPlane(&shape.planePoint, &shape.normal);
  Pt3D tangent;
  if (!CurveClass::Evaluate(entity, 0, 1, &shape.start, &tangent) ||
      !CurveClass::Evaluate(entity, 1, 1, &shape.end, &tangent))
    return false;
  // Ends 0.000004 apart count as closed, ends 0.00002 apart as open.
  shape.closed = Pt3DDistance(shape.start, shape.end) < kClosedGap;
  return true;
}

// A closed section in the plane of the section before it (or after a closed
// one in its plane) gives no surface between them.
bool StackedInOnePlane(const SectionShape& previous, const SectionShape& current) {
  if (!previous.closed && !current.closed) return false;
  if (std::fabs(Pt3DDot(previous.normal, current.normal)) <= kParallel) return false;
  return std::fabs(Pt3DDot(current.end - previous.planePoint, previous.normal)) < kInPlane;
}

// The refusal message of the sections, or empty when they can be used.
std::string SectionFault(const std::vector<EntData*>& sections, int picked) {
  // Counts the picked records, not the curves they became: 50 go on, 51 are refused.
  if (picked > kMostSections) return LanguageText(kTooManyText);
  SectionShape previous;
  bool havePrevious = false;
  for (EntData* section : sections) {
    SectionShape shape;
    // A section without a usable shape is passed over and previous stays, so the next one is
    // compared with the last section that had a shape.
    if (!ShapeOf(section, shape)) continue;
    if (havePrevious && StackedInOnePlane(previous, shape)) return LanguageText(kStackedClosedText);
    previous = shape;
    havePrevious = true;
  }
  // The kernel check starts after the plane test has passed for the whole list; the first bad
  // grade ends it with the kernel's own message.
  for (EntData* section : sections) {
    if (!CurveClass::IsCurve(section)) continue;
    std::string message;
    const short grade = CheckCurveEntity(section, &message);
    if (grade == kBadSection || grade == kWorstSection) return message;
  }
  return {};
}

void RuledPass(const SelectRequest& request) {
  PassEdgeCurves edges;
  std::vector<EntData*> sections;
  ASurfClass* made = nullptr;
  if (PickSurfaceInputs(request, kRuledSurfaceToolPrompt) && CollectSectionCurves(sections, edges)) {
    const std::initializer_list<SurfaceInputs> inputs{{sections, LINK_RULED_SURF}};
    made = BuildCurveSurface(ASURF_RULED, inputs, [](ASurfClass& s) {
      s.RealParams[0] = s.RealParams[1] = s.RealParams[2] = s.RealParams[3] = 1.0;
      s.Options[1] = 0;
      s.IntParams[1] = 1;
    });
    CommitCurveSurface(made, kRuledSurfaceToolUndoText, inputs, edges);
  }
  // Runs for a refused or cancelled pick too, with made still null.
  EndSurfacePass(made);
}

}  // namespace

bool CollectSectionCurves(std::vector<EntData*>& sections, PassEdgeCurves& edges) {
  const int picked = gSelect ? gSelect->Count() : 0;
  // Returns before SelectedInputs, so too small a selection creates no edge curves.
  if (picked < 2) return false;
  sections = SelectedInputs(edges);
  const std::string fault = SectionFault(sections, picked);
  if (fault.empty()) return true;
  ShowMessageBox(kMessageBoxInformation, fault.c_str(), LanguageText(kSectionsTitle).c_str());
  // The caller gets an empty list after a refusal, never the sections that failed.
  sections.clear();
  return false;
}

void RuledSurfaceTool() {
  if (globals) globals->SetControlKeyHook(nullptr);
  const SelectRequest request =
      SurfaceToolRequest({EntKind::kPolygon, EntKind::kKernelSurface, EntKind::kGroup}, {}, 2);
  RunSurfacePasses([&] { RuledPass(request); });
  if (globals) globals->SetControlKeyHook(nullptr);
}
