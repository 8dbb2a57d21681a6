// The Auxiliary, Section and Detail tools: a derived view made from a
// parent view, dragged to its place, with its callout on the parent, in one
// undo group.
#include <algorithm>
#include <cmath>
#include <new>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleGeometry.h"
#include "dimensions/DetailDimen.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/SectionDimen.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"
#include "display/WindowDevice.h"
#include "display/view/View.h"
#include "drafting/LinePattern.h"
#include "math/Pt3DGeometry.h"
#include "drafting/tools/AuxViewTools.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "misc/DataEntryBar.h"
#include "preferences/ColorPrefs.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Makes the three kinds of derived view by one common course: a tool picks a parent, takes points,
// turns a copy of the parent into the new view, lets it be placed, records it for undo and makes
// it the active view. The copy is linked to its parent, and a callout linked to the copy is drawn
// on the parent. Auxiliary and section views get their callout after placement, a detail while it
// is created. In each case this comes before the new view is activated, because a callout attaches
// to the view active at that moment. The tools share the label in gAuxViewLabel and leave their
// latest view in gLastAuxView.
constexpr int kAuxParentPrompt = 4568, kFoldLinePrompt = 4569;
constexpr std::uint32_t kAuxUndo = 4570;
constexpr int kSectionParentPrompt = 3425;
constexpr int kSectionLinePrompts[3] = {3422, 3423, 3424};
constexpr std::uint32_t kSectionUndo = 3426;
constexpr std::uint32_t kSectionCaptions[3] = {3427, 3428, 3429};
constexpr short kSectionPictures[3] = {5041, 173, 174};
constexpr int kDetailParentPrompt = 3419, kDetailCirclePrompt = 3420, kDetailRadiusPrompt = 3394;
constexpr std::uint32_t kDetailUndo = 3421;
constexpr float kDetailPenWidth = 0.2f;

// Asked before each pass of a tool's loop and after each wait for input, so another tool or a quit
// request ends the tool there.
bool Interrupted() { return ToolChanged != 0 || QuitRequested != 0; }

Pt3D Unit(const Pt3D& v) {
  const double l = v.Length();
  // A vector too short to have a direction comes back unchanged, so the result is not of unit
  // length in that case.
  return l > 1e-14 ? Pt3D(v.x / l, v.y / l, v.z / l) : v;
}

// The model direction of a camera-plane axis, not made unit.
Pt3D CameraAxis(const ViewClass& camera, const Pt3D& unit) {
  Pt3D o, p;
  // Subtracting the transformed origin removes the camera's position and leaves the direction
  // alone.
  ViewClass::TransformPoint(&camera, 0, 0, 0, &o.x, &o.y, &o.z);
  ViewClass::TransformPoint(&camera, unit.x, unit.y, unit.z, &p.x, &p.y, &p.z);
  return p - o;
}

bool TakePoints(InputEvent* input, int count, InputEvent::Callback track) {
  input->Init(static_cast<short>(count), static_cast<short>(count));
  input->callback = track;
  input->GetPlanarInputEvent(kInputUntilMinimum);
  // False also when the input ended early with too few points, so callers may read all count
  // points after true.
  return !Interrupted() && input->count >= count;
}

void Record(EntData* e) {
  // Does nothing without an entity list or an entity. Otherwise the entity is listed first and
  // then noted for undo.
  if (!gEntList || !e) return;
  gEntList->Append(e);
  e->UndoAction(3, 0);
}

// A callout belongs to the parent view, which is active while it is made.
void RecordCallout(EntData* callout) {
  Record(callout);
  AttachEntityToActiveView(callout);
}

void RedrawSheet() {
  if (gWinView) gWinView->DoCommand(ViewClass::kRedrawCommand);
}

// Gives up a view that was never listed, with its links.
void Discard(AuxViewClass* view) {
  if (!view) return;
  // Links go first, so that none is left pointing at the deleted view.
  LINK_RemoveLinks(view, false, false);
  delete view;
}

void SetDefiningPoints(AuxViewClass* view, const Pt3D& a, const Pt3D& b) {
  // Points 0 and 1 are the frame corners and are kept; 2 and 3 are the defining line. The corners
  // are copied out before AssignPoints replaces the array they come from, and a missing corner
  // becomes a default point. Afterwards the view has the four points the callouts ask for.
  const Pt3D frame0 = view->Pts && view->NumDefPts > 0 ? view->Pts[0] : Pt3D();
  const Pt3D frame1 = view->Pts && view->NumDefPts > 1 ? view->Pts[1] : Pt3D();
  const Pt3D points[4] = {frame0, frame1, a, b};
  view->AssignPoints(points, 4);
}

// The result tells whether a group was opened, and End closes one only then. End can therefore use
// gUndo without a check of its own.
bool Begin(std::uint32_t text) { return gUndo && gUndo->BeginGroup(LanguageText(text).c_str(), 1); }
void End(bool grouped) {
  if (grouped) gUndo->CloseGroup();
}

}  // namespace

// --- Auxiliary ---

AuxViewClass* CreateAuxiliaryView(AuxViewClass* parent, const Pt3D line[2]) {
  if (!parent) return nullptr;
  AuxViewClass* view = parent->CopyAs(Xform3D(), AuxSubType::kAuxiliary);
  if (!view) return nullptr;
  // The copy's links are dropped so that its parent link, added below, is the only one it starts
  // with. The view is returned unlisted: the caller either records it or discards it.
  LINK_RemoveLinks(view, false, false);
  view->data.FlattenToPlane = 1;
  SetDefiningPoints(view, line[0], line[1]);
  LINK_AddLink(parent, view, LINK_AUXVIEW_PARENT, 0, 1);
  view->SetDefaultName(gAuxViewLabel);
  return view;
}

void AddFoldLineCallout(AuxViewClass* parent, AuxViewClass* view) {
  // Points 2 and 3 of the view are read below, so a view with fewer than four is turned away.
  if (!parent || !view || !parent->data.Camera || view->NumDefPts < 4) return;
  auto* callout = new (std::nothrow) SectionDimen(DefaultDimStyle);
  if (!callout) return;
  LINK_AddLink(callout, view, LINK_AUXVIEW_DIMENSION, 0, 1);
  const Pt3D p2 = view->Pts[2], p3 = view->Pts[3];
  const Pt3D m = 0.5 * (p2 + p3), v = p3 - p2;
  callout->Header.SetSubType(SectionDimen::kAnyDirection);
  // The callout is centred on the fold line and twice as long. For a line from (0, 0) to (2, 0), m
  // is (1, 0) and v is (2, 0), which gives (-1, 0), (1, 0) and (3, 0).
  const Pt3D points[3] = {m - v, m, m + v};
  callout->AssignPoints(points, 3);
  Pt3D x = CameraAxis(*parent->data.Camera, {1, 0, 0});
  // The text's x axis is the camera's, reversed and made unit; one too short to have a direction
  // is passed on as it is.
  if (x.Length() >= 1e-14) x = -1.0 * Unit(x);
  callout->SetTextPlane(x, CameraAxis(*parent->data.Camera, {0, 1, 0}));
  callout->SetItem(0, gAuxViewLabel);
  callout->SetItem(1, gAuxViewLabel);
  callout->Style.ValueIsMeasured = 0;
  callout->Regenerate();
  callout->Draw(1);
  RecordCallout(callout);
}

void AuxiliaryViewTool() {
  // The first label is prepared before the bar is shown; later ones follow at the end of each
  // pass, once the current label has been used.
  NextAuxViewLabel();
  gLastAuxView = nullptr;
  ShowAuxiliaryBar();
  while (!Interrupted()) {
    AuxViewClass* parent = PickDrawingView(kAuxParentPrompt, 4);
    if (!parent) break;
    ShowStatusText(1, kFoldLinePrompt);
    InputEvent input;
    if (!TakePoints(&input, 2, nullptr)) break;
    const Pt3D line[2] = {input.GetPt(0), input.GetPt(1)};
    input.Destroy();
    AuxViewClass* view = CreateAuxiliaryView(parent, line);
    if (!view) continue;
    // Checked before the view is listed or an undo group is open, so a view that cannot be built
    // is simply deleted and the tool asks for the next parent.
    if (!view->RegenerateBothPasses(0)) {
      Discard(view);
      continue;
    }
    view->AlignToParent(parent);
    const Pt3D axis = AuxViewPlacementAxis(parent, line[0], line[1]);
    view->FitFrameToContent();
    PlaceAuxView(view, axis);
    // Opened only after the view has been placed, so the drag is not part of the group and a view
    // given up earlier leaves nothing to undo.
    const bool grouped = Begin(kAuxUndo);
    Record(view);
    view->SetShowLabel(1);
    view->SetShowScale(1);
    // Aligned and fitted a second time, because the label and scale have been switched on and the
    // view moved since the first.
    view->AlignToParent(parent);
    view->FitFrameToContent();
    view->data.AutoFit = 1;
    view->ComputeExtents(17);
    if (view->data.Mode >= 17 && view->data.Mode <= 19) view->Regenerate();
    // Has to come before the new view is activated, or the callout would attach to that view
    // instead of the parent.
    AddFoldLineCallout(parent, view);
    ActivateAuxView(view);
    RedrawSheet();
    gLastAuxView = view;
    NextAuxViewLabel();
    ShowAuxiliaryBar();
    End(grouped);
  }
  DataEntryBar_SetHandler(nullptr, 1);
}

// --- Section ---

AuxViewClass* CreateSectionView(AuxViewClass* parent, std::uint8_t kind, Pt3D line[2]) {
  if (!parent || !parent->data.Camera) return nullptr;
  const Pt3D x = CameraAxis(*parent->data.Camera, {1, 0, 0}), y = CameraAxis(*parent->data.Camera, {0, 1, 0});
  // For kinds 0 and 1 the second point is computed here: the line runs from the first point along
  // the parent camera's y or x axis. Kind 2 keeps both points as given. The caller's array is
  // changed, and it needs the new line for the placement axis.
  if (kind == 0) line[1] = line[0] + y;
  if (kind == 1) line[1] = line[0] + x;
  // Copied as no kind of view, so that the copy does not take the parent's
  // sources the way a base view's copy does.
  const std::uint8_t saved = parent->Header.SubType;
  parent->Header.SetSubType(255);
  auto* view = dynamic_cast<AuxViewClass*>(parent->Copy(Xform3D()));
  // Put back straight after the copy and before the null check, so the parent has its own subtype
  // again even when copying fails.
  parent->Header.SetSubType(saved);
  if (!view) return nullptr;
  if (view->data.Mode == 6 || view->data.Mode == 4) view->data.Mode = 7;
  LINK_RemoveLinks(view, false, false);
  view->Header.SetSubType(AuxSubType::kSection);
  SetDefiningPoints(view, line[0], line[1]);
  view->data.CutOrientation = kind;
  view->data.HatchSection = 1;
  zolList sources;
  // Looks at what the parent itself was made from. A single kernel surface among those sources is
  // enough to switch hatching off.
  parent->ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
  for (int i = 0; i < sources.Count(); ++i)
    if (static_cast<EntData*>(sources.Get(i))->Header.Kind == EntKind::kKernelSurface) view->data.HatchSection = 0;
  view->data.FlattenToPlane = 1;
  view->data.AutoFit = 1;
  LINK_AddLink(parent, view, LINK_AUXVIEW_PARENT, 0, 1);
  // Needs the frame points and the parent link set above.
  view->AlignToParent(parent);
  view->SetDefaultName(gAuxViewLabel);
  view->SetShowLabel(1);
  view->SetShowScale(1);
  return view;
}

void AddSectionLineCallout(AuxViewClass* parent, AuxViewClass* view, std::uint8_t kind) {
  if (!parent || !view || !parent->data.Camera || view->NumDefPts < 4) return;
  const ViewClass& camera = *parent->data.Camera;
  auto* callout = new (std::nothrow) SectionDimen(DefaultDimStyle);
  if (!callout) return;
  LINK_AddLink(callout, view, LINK_AUXVIEW_DIMENSION, 0, 1);
  // The parent's content box on the screen; its frame inset by 20 pixels
  // while it has no content.
  double lx = 99999, ly = 99999, gx = -99999, gy = -99999;
  zolList content;
  parent->ForEachLink(LINK_AUXVIEW_CHILD, &content);
  int boxed = 0;
  // Starts from an inverted box, so the first point sets all four sides. Content without extents
  // of its own is passed over and does not count as boxed.
  for (int i = 0; i < content.Count(); ++i) {
    Pt3D lo, hi;
    if (!static_cast<EntData*>(content.Get(i))->GetOwnExtents(0, &lo, &hi)) continue;
    ++boxed;
    for (const Pt3D& p : {lo, hi}) {
      double sx = 0, sy = 0;
      ViewClass::ModelToScreenPtD(&camera, p, &sx, &sy);
      lx = std::min(lx, sx);
      ly = std::min(ly, sy);
      gx = std::max(gx, sx);
      gy = std::max(gy, sy);
    }
  }
  if (boxed == 0) {
    lx = camera.screenLeft + 20;
    gx = camera.screenRight - 20;
    ly = camera.screenTop + 20;
    gy = camera.screenBottom - 20;
  }
  // Model points on the parent's camera plane, like the line's own points.
  const auto back = [&](double sx, double sy) {
    Pt3D p;
    ViewClass::ScreenToModel(&camera, static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)), &p.x,
                             &p.y, &p.z);
    return p;
  };
  // Three corners are enough: the edge opposite c00-c10 starts at c01 and runs by the same vector
  // c10 - c00.
  const Pt3D c00 = back(lx, ly), c10 = back(gx, ly), c01 = back(lx, gy);
  const Pt3D p2 = view->Pts[2], p3 = view->Pts[3];
  // The foot of the perpendicular from p on the endless line through a and b. For p (3, 5), a (0,
  // 0) and b (10, 0) the factor is 30 / 100 and the foot (3, 0). When a and b coincide the result
  // is a, with no division by zero.
  const auto foot = [](const Pt3D& p, const Pt3D& a, const Pt3D& b) {
    const Pt3D d = b - a;
    const double l2 = Pt3DDot(d, d);
    return l2 > 0 ? a + (Pt3DDot(p - a, d) / l2) * d : a;
  };
  Pt3D a = p2, b = p3;
  std::uint8_t subtype = SectionDimen::kAnyDirection;
  if (kind == 0) {
    // The line passes through p2 and ends on the box's top and bottom edges. Kind 1 does the same
    // between the left and right edges, and kind 2 keeps the two points as they were given.
    a = foot(p2, c00, c10);
    b = foot(p2, c01, c01 + (c10 - c00));
    subtype = SectionDimen::kVertical;
  } else if (kind == 1) {
    a = foot(p2, c00, c01);
    b = foot(p2, c10, c10 + (c01 - c00));
    subtype = SectionDimen::kHorizontal;
  }
  // Each end goes a tenth of the length further out, so the callout's ends stand clear of the
  // content. A line from 0 to 10 becomes one from -1 to 11.
  const Pt3D ea = a + 0.1 * (a - b), eb = b + 0.1 * (b - a);
  const Pt3D points[3] = {ea, foot(p2, ea, eb), eb};
  callout->Header.SetSubType(subtype);
  callout->AssignPoints(points, 3);
  callout->SetTextPlane(CameraAxis(camera, {1, 0, 0}), CameraAxis(camera, {0, 1, 0}));
  callout->SetItem(0, gAuxViewLabel);
  callout->SetItem(1, gAuxViewLabel);
  callout->Style.ValueIsMeasured = 0;
  callout->Regenerate();
  callout->Draw(1);
  RecordCallout(callout);
}

void SectionViewStep(std::uint8_t kind) {
  ShowSectionBar();
  gLastAuxView = nullptr;
  while (!Interrupted()) {
    NextAuxViewLabel();
    ShowSectionBar();
    AuxViewClass* parent = PickDrawingView(kSectionParentPrompt, 2);
    if (!parent) break;
    gSectionLineActive = 1;
    if (kind > 2) break;
    ShowStatusText(1, kSectionLinePrompts[kind]);
    InputEvent input;
    const int count = kind == 2 ? 2 : 1;
    if (!TakePoints(&input, count, nullptr)) {
      gSectionLineActive = 0;
      break;
    }
    // Kinds 0 and 1 take one point; the second entry only repeats it until CreateSectionView
    // computes the real one.
    Pt3D line[2] = {input.GetPt(0), count == 2 ? input.GetPt(1) : input.GetPt(0)};
    input.Destroy();
    // Changes line for kinds 0 and 1, so it has to run before SectionPlacementAxis reads it.
    AuxViewClass* view = CreateSectionView(parent, kind, line);
    if (!view) {
      gSectionLineActive = 0;
      break;
    }
    PlaceAuxView(view, SectionPlacementAxis(parent, kind, line[0], line[1]));
    const bool grouped = Begin(kSectionUndo);
    Record(view);
    if (view->Regenerate()) {
      view->AlignToParent(parent);
      view->FitFrameToContent();
      // Fitting changes the frame, so the view is aligned with its parent once more afterwards.
      view->AlignToParent(parent);
      view->ComputeExtents(17);
      AddSectionLineCallout(parent, view, kind);
      ActivateAuxView(view);
      view->DrawGeometry(1);
      gLastAuxView = view;
    }
    End(grouped);
    gSectionLineActive = 0;
  }
}

void SectionViewTool() {
  StatusLine* status = GetStatusLine();
  // The kind indexes the prompts, captions and pictures, which have three entries each, so a value
  // out of range falls back to 0.
  if (gSectionKind > 2) gSectionKind = 0;
  if (status) {
    status->Init();
    status->PressedField = gSectionKind;
    for (std::uint8_t i = 0; i < 3; ++i)
      status->SetField(kStatusIconButton, i, 1, kSectionPictures[i], 0, "", LanguageText(kSectionCaptions[i]).c_str());
    status->ClearSelection();
    status->Draw();
  }
  while (!Interrupted()) {
    // Returns when a pick or the input is broken off. The kind is then read from the status line
    // again, so a press of another button takes effect in the next step.
    SectionViewStep(gSectionKind);
    if (status && status->PressedField <= 2) gSectionKind = status->PressedField;
    // A click in the status line chose another kind: the tool goes on.
    if (ToolChanged == kStatusFieldChanged) ToolChanged = 0;
  }
  if (status) status->Clear();
  DataEntryBar_SetHandler(nullptr, 1);
}

// --- Detail ---

void TrackDetailCircle(InputEvent* event, Pt3D point, short reason) {
  // The centre is the first point taken, so there is nothing to draw before it exists.
  if (!event || event->count < 1 || !gCurView) return;
  if (reason == kPreviewMovedHeld) ShowStatusText(1, kDetailRadiusPrompt);
  const Pt3D c = event->GetPt(0);
  const Pt3D normal = gCurView->ViewDirection();
  const auto draw = [&](double radius) {
    Pt3D points[50];
    ApproximateArc(&c, radius, &normal, 50, points);
    DrawUtil::DrawPolyline(50, points, nullptr, DrawUtil::kModelPoints);
  };
  WindowDevice device;
  if (!device) return;
  if (reason == kPreviewRedraw) {
    // A radius of -1 means that no circle has been drawn yet in this pass.
    if (gLastDetailRadius != -1.0) {
      SetPenStyle(2, 1, 1);
      draw(gLastDetailRadius);
      SetPenStyle(1, 1, 1);
    }
    return;
  }
  if (Pt3DDistance(c, point) <= 1e-5) return;
  Pt3D p[2] = {c, point};
  // Both points go to the camera plane first, so a difference in depth between them does not add
  // to the radius.
  ViewClass::Project(gCurView, 2, p, 0);
  const double r = Pt3DDistance(p[0], p[1]);
  if (r <= 1e-6 || r == gLastDetailRadius) return;
  event->toolObject = 1;
  if (gColorPrefs) SetPenColor(gColorPrefs->Foreground);
  SetPenStyle(2, 1, 1);
  // The previous circle is drawn over once more before the new one. This works only while
  // gLastDetailRadius holds the radius that is on the screen, and it is why an unchanged radius
  // returns early above.
  if (gLastDetailRadius != -1.0) draw(gLastDetailRadius);
  draw(r);
  // The normal pen style is restored, as after the redraw above, so that later drawing does not
  // inherit the preview's.
  SetPenStyle(1, 1, 1);
  gLastDetailRadius = r;
}

void AddDetailCallout(AuxViewClass* parent, AuxViewClass* view, const Pt3D circle[2]) {
  if (!parent || !view || !parent->data.Camera) return;
  auto* callout = new (std::nothrow) DetailDimen(DefaultDimStyle);
  if (!callout) return;
  callout->AssignPoints(circle, 2);
  const short pattern = LinePattern::DetailIndex;
  // The circle on the parent and the frame of the view get the same pen, which shows that they
  // belong together. A negative pattern index leaves the pattern as it was and sets only the
  // width.
  for (EntData* e : {static_cast<EntData*>(callout), static_cast<EntData*>(view)}) {
    if (pattern >= 0) e->Header.Pen.SetPattern(static_cast<std::uint8_t>(pattern));
    e->Header.Pen.SetWidth(kDetailPenWidth);
  }
  callout->SetTextPlane(Unit(CameraAxis(*parent->data.Camera, {1, 0, 0})),
                        Unit(CameraAxis(*parent->data.Camera, {0, 1, 0})));
  callout->SetItem(0, gAuxViewLabel);
  callout->Regenerate();
  LINK_AddLink(callout, view, LINK_AUXVIEW_DIMENSION, 0, 1);
  RecordCallout(callout);
  callout->Draw(1);
}

AuxViewClass* CreateDetailView(AuxViewClass* parent, const Pt3D circle[2]) {
  if (!parent || !parent->data.Camera || !gWinView) return nullptr;
  AuxViewClass* view = parent->CopyAs(Xform3D(), AuxSubType::kDetail);
  if (!view) return nullptr;
  const ViewClass& camera = *parent->data.Camera;
  view->data.Scale = gDetailFactor * parent->data.Scale;
  Pt3D p[2] = {circle[0], circle[1]};
  ViewClass::Project(&camera, 2, p, 0);
  // Half the side of a square round the centre, already enlarged by the factor. A radius of 3 with
  // factor 2 gives 6, so round (10, 10) the corners are (4, 16) and (16, 4).
  const double s = Pt3DDistance(p[0], p[1]) * gDetailFactor;
  // The square's corners are camera-plane points: back to the model before
  // they go to the screen.
  const auto toScreen = [&camera](double x, double y, short* sx, short* sy) {
    Pt3D m;
    ViewClass::TransformPoint(&camera, x, y, 0, &m.x, &m.y, &m.z);
    ViewClass::ModelToScreen(&camera, m, sx, sy);
  };
  short l = 0, t = 0, r = 0, b = 0;
  toScreen(p[0].x - s, p[0].y + s, &l, &t);
  toScreen(p[0].x + s, p[0].y - s, &r, &b);
  // The order of the corners on the screen depends on the camera, so they are sorted to have l at
  // most r and t at most b.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (view->data.Mode == 6 || view->data.Mode == 4) view->data.Mode = 7;
  const double scale = view->data.Scale;
  // Scales a box about its own centre. With scale 2, a side from 8 to 12 has the centre 10 and a
  // half width of 2 x 4 / 2 = 4, and becomes 6 to 14.
  const auto scaledBox = [scale](Pt3D a, Pt3D c, Pt3D* lo, Pt3D* hi) {
    const double cx = (a.x + c.x) / 2, cy = (a.y + c.y) / 2;
    const double hw = scale * std::fabs(c.x - a.x) / 2, hh = scale * std::fabs(c.y - a.y) / 2;
    *lo = Pt3D(cx - hw, cy - hh, 0);
    *hi = Pt3D(cx + hw, cy + hh, 0);
  };
  Pt3D a, c;
  // The same screen square is read twice. Through the parent's camera it gives the limits stored
  // in the view's data, and through gWinView, further down, the frame on the sheet.
  ViewClass::ScreenToPlane(&camera, l, t, &a.x, &a.y, &a.z);
  ViewClass::ScreenToPlane(&camera, r, b, &c.x, &c.y, &c.z);
  Pt3D lo, hi;
  scaledBox(a, c, &lo, &hi);
  view->data.ModelLeft = lo.x;
  view->data.ModelRight = hi.x;
  view->data.ModelBottom = lo.y;
  view->data.ModelTop = hi.y;
  ViewClass::ScreenToPlane(gWinView, l, t, &a.x, &a.y, &a.z);
  ViewClass::ScreenToPlane(gWinView, r, b, &c.x, &c.y, &c.z);
  scaledBox(a, c, &lo, &hi);
  Pt3D f0, f1;
  // The scaled corners are points of the window's plane and go back to the model here, top left
  // first and bottom right second.
  ViewClass::TransformPoint(gWinView, lo.x, hi.y, 0, &f0.x, &f0.y, &f0.z);
  ViewClass::TransformPoint(gWinView, hi.x, lo.y, 0, &f1.x, &f1.y, &f1.z);
  // The two frame corners come first, then the circle's centre and a point on its rim.
  const Pt3D points[4] = {f0, f1, circle[0], circle[1]};
  view->AssignPoints(points, 4);
  view->SetDefaultName(gAuxViewLabel);
  view->SetShowLabel(1);
  view->SetShowScale(1);
  LINK_AddLink(parent, view, LINK_AUXVIEW_PARENT, 0, 1);
  // Records the callout at once, so the caller needs its undo group open before it calls this
  // function.
  AddDetailCallout(parent, view, circle);
  return view;
}

void DetailViewTool() {
  gLastAuxView = nullptr;
  NextAuxViewLabel();
  ShowDetailBar();
  while (!Interrupted()) {
    // Forgets the circle of the previous pass, which would otherwise be drawn over at the first
    // movement.
    gLastDetailRadius = -1.0;
    AuxViewClass* parent = PickDrawingView(kDetailParentPrompt, 1);
    if (!parent) break;
    ShowStatusText(1, kDetailCirclePrompt);
    InputEvent input;
    if (!TakePoints(&input, 2, TrackDetailCircle)) break;
    Pt3D circle[2] = {input.GetPt(0), input.GetPt(1)};
    input.Destroy();
    // Redraws only if the preview left a circle behind.
    if (gLastDetailRadius != -1.0) RedrawSheet();
    // Brings the rim point into the plane through the centre at right angles to the view
    // direction, so the circle lies flat in the view.
    if (gCurView) Pt3DProjectToPlane(&circle[1], circle[1], gCurView->ViewDirection(), circle[0]);
    // Written as a negated comparison so that a distance that is not a number is turned away like
    // one that is too small.
    if (!(Pt3DDistance(circle[0], circle[1]) > 1e-5)) continue;
    // Opened before the view is created, unlike in the other two tools, because CreateDetailView
    // already records the callout.
    const bool grouped = Begin(kDetailUndo);
    if (AuxViewClass* view = CreateDetailView(parent, circle)) {
      view->FitFrameToContent();
      // The other tools pass an axis that relates the view to its parent; for a detail the vector
      // is zero.
      PlaceAuxView(view, Pt3D(0, 0, 0));
      Record(view);
      if (view->Regenerate()) {
        ActivateAuxView(view);
        view->DrawGeometry(1);
        gLastAuxView = view;
        NextAuxViewLabel();
        ShowDetailBar();
      }
    }
    // Reached also when no view could be made, so that a group that was opened is closed in every
    // pass.
    End(grouped);
  }
  DataEntryBar_SetHandler(nullptr, 1);
}
