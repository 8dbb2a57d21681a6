// Section views: the parent's sources cut along the cut line, the profiles
// hatched, the solids behind the plane shown; aligned sections turn the
// results of their inclined segments into the plane of the first segment.
#include "drafting/views/AuxViewSection.h"

#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/curves/CurveConversions.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "preferences/ColorPrefs.h"

namespace {

void AuxViewSectionDeleteAll(zolList& list) {
  for (int i = 0; i < list.Count(); ++i) delete static_cast<EntData*>(list.Get(i));
  list.Clear();
}

void Append(zolList& to, const zolList& from) {
  for (int i = 0; i < from.Count(); ++i) to.Add(from.Get(i));
}

bool SetCamera(AuxViewClass& view, const SectionFrame& frame) {
  return view.data.Camera && view.data.Camera->LookAt(frame.eye, frame.target, frame.up);
}

short NoCutLine(AuxViewClass& view) {
  static bool reported = false;
  if (!reported) Log::Warning("The section view keeps its content: its cut line gives no cut plane");
  reported = true;
  view.Header.SetOutOfDate(1);
  return 0;
}

short HiddenLinesFailed(AuxViewClass& view, zolList& content) {
  AuxViewSectionDeleteAll(content);
  view.Header.SetOutOfDate(1);
  Log::Warning("The section view keeps its content: the hidden lines of its solids could not be computed");
  return 0;
}

// Every entity the generation made is the view's content.
void MarkContent(AuxViewClass& view, zolList& content, bool ownAndColour) {
  const RGBColor foreground = gColorPrefs ? *gColorPrefs->GetForegroundColor() : RGBColor{0, 0, 0};
  for (int i = 0; i < content.Count(); ++i) {
    auto* e = static_cast<EntData*>(content.Get(i));
    e->Header.Shown = view.data.PassIndex == 1 ? 0 : 1;
    if (!ownAndColour) continue;
    e->Header.Owner = view.Header.EntityId;
    e->Header.Pen.SetColor(foreground);
  }
}

// Segment k's results cut back to the segment's stretch of the cut line
// (from its start corner unless it is the first, to its end corner unless
// it is the last), turned into the plane of the segment before it and
// projected into segment 0's plane; appended to out.
void FoldIntoFirstPlane(AuxViewClass& view, const AuxViewClass& parent, int k, const SectionFrame& first,
                        double* angle, zolList& made, zolList* out) {
  const int last = view.NumDefPts - 4;
  const Pt3D looking = -1.0 * parent.data.Camera->ViewDirection();
  Pt3D along = view.Pts[k + 3] - view.Pts[k + 2];
  along = along - Pt3DDot(along, looking) * looking;
  Pt3DScaleTo(&along, along, 1.0);
  zolList trimmed;
  if (k > 0) {
    KeepCurvesBeyond(&made, &trimmed, view.Pts[k + 2], along);
  } else {
    Append(trimmed, made);
    made.Clear();
  }
  if (k < last) {
    KeepCurvesBeyond(&trimmed, &made, view.Pts[k + 3], -1.0 * along);
  } else {
    Append(made, trimmed);
    trimmed.Clear();
  }
  Xform3D turn;
  if (k > 0 && AlignedSegmentTurn(view.Pts, view.NumDefPts, k, angle, &turn)) {
    XformRequest request;
    request.xform = turn;
    for (int i = 0; i < made.Count(); ++i) static_cast<EntData*>(made.Get(i))->Transform(request);
  }
  zolList projected;
  ProjectCurvesToPlane(&made, &projected, first.planePoint, first.planeNormal, 0);
  AuxViewSectionDeleteAll(made);
  for (int i = 0; i < projected.Count(); ++i) {
    auto* e = static_cast<EntData*>(projected.Get(i));
    e->Header.SetBits(EntBits::kDrawingViewMark);
    out->Add(e);
  }
}

}  // namespace

short GenerateSectionViewContent(AuxViewClass& view) {
  view.NeedsSection = 0;
  AuxViewClass* parent = ViewParent(view);
  // A pass without a content mode makes nothing.
  if (!parent || view.data.Mode == AuxMode::kNone) return 1;
  SectionFrame frame;
  if (!ComputeSectionFrame(*parent, view, 0, &frame) || !SetCamera(view, frame)) return NoCutLine(view);
  zolList content;
  ProfileLists profiles;
  SliceSourcesByPlane(*parent, view, frame.planePoint, frame.planeNormal, &content, &profiles);
  const CurrentViewScope current(view.data.Camera);
  if (!view.data.NoSectionSolids &&
      BuildSectionSolids(*parent, view, frame.planePoint, frame.planeNormal, &content) == 0)
    return HiddenLinesFailed(view, content);
  ReplaceSectionContent(view, &content);
  MarkContent(view, content, false);
  if (view.data.HatchSection) {
    view.Header.SetOutOfDate(0);
    HatchSectionProfiles(view, profiles);
  }
  MarkContent(view, content, true);
  return 1;
}

short GenerateAlignedSectionContent(AuxViewClass& view) {
  view.NeedsSection = 0;
  AuxViewClass* parent = ViewParent(view);
  if (!parent || view.data.Mode == AuxMode::kNone) return 1;
  SectionFrame first;
  if (!ComputeSectionFrame(*parent, view, 0, &first)) return NoCutLine(view);
  // Every segment's results, put in place of the old content at once.
  zolList gathered;
  double angle = 0.0;
  const CurrentViewScope current(view.data.Camera);
  for (int k = 0; k + 3 < view.NumDefPts; ++k) {
    SectionFrame frame;
    if (!ComputeSectionFrame(*parent, view, k, &frame) || !SetCamera(view, frame)) {
      AuxViewSectionDeleteAll(gathered);
      return NoCutLine(view);
    }
    zolList made;
    ProfileLists profiles;
    SliceSourcesByPlane(*parent, view, frame.planePoint, frame.planeNormal, &made, &profiles);
    if (!view.data.NoSectionSolids &&
        BuildSectionSolids(*parent, view, frame.planePoint, frame.planeNormal, &made) == 0) {
      AuxViewSectionDeleteAll(gathered);
      return HiddenLinesFailed(view, made);
    }
    SetCamera(view, first);
    FoldIntoFirstPlane(view, *parent, k, first, &angle, made, &gathered);
  }
  ReplaceSectionContent(view, &gathered);
  MarkContent(view, gathered, false);
  return 1;
}
