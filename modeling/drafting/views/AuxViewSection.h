#pragma once
// Views derived from a parent view that cut or clip what the parent shows:
// section views cut the parent's solids, surfaces and meshes with a plane
// through a cut line, aligned sections do it along a cut line of several
// segments, detail views keep what lies inside a circle.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"
#include "math/Xform3D.h"

class AuxViewClass;
class CircleClass;
class EntData;
class zolList;

// The slice curves of one sliced source.
using ProfileLists = std::vector<std::vector<EntData*>>;

// The cut plane of one segment and the camera that looks at the cut face.
struct SectionFrame {
  Pt3D planePoint, planeNormal;
  Pt3D eye, target, up;
};

// Construction type of the body of a detail view (a kernel surface of
// subtype 225).
constexpr std::int16_t kDetailBodyConstruction = 555;

// The parent view: the view's first source, when it is a drawing view.
AuxViewClass* ViewParent(const AuxViewClass& view);
// The section-line or detail annotation linked to the view; null for none.
EntData* ViewAnnotation(const AuxViewClass& view);

// The generators; a pass of mode 0 makes nothing. 1 built (or nothing to
// build: no parent, no annotation, mode 0);
// 0 when a computation failed or was stopped: the old content is kept and
// the view left out of date.
short GenerateSectionViewContent(AuxViewClass& view);
short GenerateAlignedSectionContent(AuxViewClass& view);
short GenerateDetailViewContent(AuxViewClass& view);

// The frame of segment k (0 for a section view). A section view with only
// its frame corners gets its cut line from the start point. False when the
// view has no cut line or the cut line gives no plane.
bool ComputeSectionFrame(const AuxViewClass& parent, AuxViewClass& view, int k, SectionFrame* frame);
// The slice curves of the parent's solids, kernel surfaces and meshes,
// marked as the view's content with its section pen, appended to content;
// each source that gave curves adds the list of its curves to profiles.
void SliceSourcesByPlane(const AuxViewClass& parent, AuxViewClass& view, const Pt3D& planePoint,
                         const Pt3D& planeNormal, zolList* content, ProfileLists* profiles);
// The parent's solids cut by the plane, the side behind it kept: shaded
// modes keep the pieces in the view's Content, hidden-line modes add the
// pieces' hidden lines to content. The view's earlier Content is deleted.
// 0 when the hidden lines could not be computed (nothing added).
short BuildSectionSolids(const AuxViewClass& parent, AuxViewClass& view, const Pt3D& planePoint,
                         const Pt3D& planeNormal, zolList* content);
// Lists the new content and links it to the view in place of the content
// of the same pass, which is deleted; a new curve takes the pen and layer
// of the old one at its place when both are of one kind.
void ReplaceSectionContent(AuxViewClass& view, zolList* fresh);
// One section hatch per profile list: the view's hatches are reused in
// order, new ones added 45 degrees apart, surplus ones deleted.
void HatchSectionProfiles(AuxViewClass& view, const ProfileLists& profiles);

// The parts of the curves on the side of the plane through the corner that
// the direction points to (the plane included) go to out, cut where they
// cross it; the rest is freed and in is emptied.
void KeepCurvesBeyond(zolList* in, zolList* out, const Pt3D& corner, const Pt3D& direction);

// The turn that brings segment k (k > 0) of an aligned cut line into the
// plane of the segment before it; angle is the running angle, 0 at the
// start. False (angle unchanged, no turn) when the cut line's points
// P[k+1] .. P[k+3] do not make two segments.
bool AlignedSegmentTurn(const Pt3D* points, int count, int k, double* angle, Xform3D* turn);

// The solids and kernel surfaces of the collected parent content (or the
// parent's first solid source) and the parent's Content united and cut by a
// cylinder through the circle, as one kernel surface appended to kept; only
// in shaded modes. False when a kernel operation failed (nothing appended).
bool BuildDetailSolids(AuxViewClass& view, const AuxViewClass& parent, zolList* parentContent, zolList* kept,
                       const CircleClass& circle);
