/*
 * Drafts picked faces of a solid: each pass asks for a pull direction, the faces and a neutral
 * point, then commits a TaperSolidClass feature linked to the solid. The pull direction is shown
 * by an arrow that DraftFacesTool owns and passes down by reference, so it stays visible while the
 * faces and the point are picked. The angle in gDraftAngle goes into each new feature, and
 * DraftAngleEntered also applies a committed angle to an existing draft.
 */
#include "cad_entities/solids/tools/DraftFacesTool.h"

#include <new>
#include <string>
#include <vector>

#include "acis/AcisPicks.h"
#include "acis/EdgeShapes.h"
#include "acis/FaceEvaluation.h"
#include "acis/SurfaceOps.h"
#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/draw/FeedbackEntities.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/tools/FaceOptsFrame.h"
#include "display/view/View.h"
#include "preferences/ColorPrefs.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kDraftFacesToolEdgeHit = 5;
constexpr std::uint8_t kDraftFacesToolFaceHit = 6;
constexpr std::uint8_t kDraftFacesToolBaseLink = 4;
constexpr std::uint8_t kFilledArrow = 2;
constexpr double kArrowShare = 0.1;
constexpr double kShortest = 1e-12;

// Polls until no button is down, so that a press still held from the previous pass is not taken as
// the next pick. A tool change ends the wait as well.
void WaitForButtonsUp() {
  while (ToolChanged == 0 && PollMouse() != 0) {
  }
}

// The direction and start the record's edge or face gives; false keeps both.
bool DirectionOf(const PickRecord& record, Pt3D& direction, Pt3D& point) {
  // Results are gathered in locals and copied out only at the end; that is how a failure keeps the
  // caller's direction and point.
  Pt3D d, p;
  if (record.Kind == kDraftFacesToolEdgeHit) {
    short type = 0;
    Pt3D end, endTangent;
    double length = 0;
    int edges = 0;
    // For an edge, the direction is the tangent at its start and the point is the start itself;
    // the values for the other end are not used.
    if (!GetEdgeShape(record.Entity, record.FirstHit(), &type, &p, &end, &d, &endTangent, &length, &edges))
      return false;
  } else if (record.Kind == kDraftFacesToolFaceHit) {
    double u = record.HitParams[0], v = record.HitParams[1];
    // A pick on the display facets keeps the model point it hit, not the
    // face's parameters there: they are found from the point.
    if (record.HitPoints.Allocated()) {
      Pt3D on;
      int face = record.FirstHit();
      if (!ClosestPointOnEntityFaces(record.Entity, record.HitPoints[0], &on, &u, &v, &face)) return false;
    }
    if (!EvaluateEntityFace(record.Entity, record.FirstHit(), u, v, &p, &d)) return false;
  } else {
    return false;
  }
  // Guards the normalization against a vector of almost no length. Written as a negated comparison
  // so that a length that is not a number is rejected too.
  if (!(d.Length() > kShortest)) return false;
  direction = d.Normalized();
  point = p;
  return true;
}

// A tenth of the view's width in model units, so the arrow looks equally long at any zoom. A
// window from x = 0 to x = 200 gives 20; without a view the length is 1.
double ArrowLength() {
  const ViewClass* view = gCurView;
  return view ? kArrowShare * (view->windowMax.x - view->windowMin.x) : 1.0;
}

void ShowArrow(PullArrow& arrow, const Pt3D& from, const Pt3D& direction) {
  const double length = ArrowLength();
  Pt3D step;
  Pt3DScaleTo(&step, direction, length);
  const Pt3D to = from + step;
  if (arrow) {
    // Taken off the display while it still has its old points, then changed and shown again below.
    WithdrawFeedbackEntity(arrow.get());
    const Pt3D ends[2] = {from, to};
    arrow->AssignPoints(ends, 2);
    arrow->Regenerate();
  } else {
    arrow.reset(LineClass::ConstructFromTwoPoints(from, to));
    if (!arrow) return;
    Pen& pen = arrow->Header.Pen;
    // The head is sized from the shaft: a length of 20 gives a head 5 long and 2.5 wide.
    pen.SetArrowLength(length / 4);
    pen.SetArrowWidth(length / 8);
    pen.SetValue3(kFilledArrow);
    pen.SetFlag3(true);
  }
  if (gColorPrefs) arrow->SetColor(*gColorPrefs->GetForegroundColor());
  ShowFeedbackEntity(arrow.get());
}

}  // namespace

void DropPullArrow(PullArrow& arrow) {
  if (!arrow) return;
  // The display has to let go of the line before reset gives it up.
  WithdrawFeedbackEntity(arrow.get());
  arrow.reset();
}

Pt3D PickPullDirection(PullArrow& arrow) {
  // The fallback is the Z axis at the origin, replaced by the work plane's normal and origin when
  // there is one.
  Pt3D direction{0, 0, 1};
  Pt3D point{0, 0, 0};
  if (gWorkPlane) {
    direction = gWorkPlane->GetNormal();
    point = gWorkPlane->GetOrigin();
  }
  if (gSelect) {
    const SelectRequest request = LocalFaceRequest(kPickEdgesAndFaces, 0, 1);
    ShowFaceOptsPrompt(kPullDirectionPrompt);
    gSelect->DeselectAll(1);
    // The result can be ignored: with no pick, or one that gives no direction, the values set
    // above remain and are used.
    if (gSelect->SelectEntities(request, 0, 0) && gSelect->Count() > 0)
      DirectionOf(gSelect->SelList()[0], direction, point);
  }
  if (ToolChanged == 0) ShowArrow(arrow, point, direction);
  // DirectionOf already returns a unit vector; this covers the work plane's normal.
  direction.Normalize();
  return direction;
}

// Returns 1 when a feature was committed, 0 when it could not be created or committed, and -1 when
// the input ended early. DraftFacesTool ignores the value and simply starts the next pass.
short DraftFacesPass(PullArrow& arrow) {
  if (!gSelect) return -1;
  DropPullArrow(arrow);
  WaitForButtonsUp();
  const Pt3D pull = PickPullDirection(arrow);
  if (ToolChanged) return -1;
  ShowFaceOptsPrompt(kDraftFacesPrompt);
  if (!gSelect->SelectEntities(FaceListRequest(), 0, 0) || gSelect->Count() == 0 || ToolChanged) return -1;
  // The first picked entity alone decides the base; if it is not a SolidClass the pass ends here.
  auto* base = dynamic_cast<SolidClass*>(gSelect->SelList()[0].Entity);
  const std::int32_t firstFace = gSelect->SelList()[0].FirstHit();
  if (!base) return -1;
  ShowFaceOptsPrompt(kDraftNeutralPointPrompt);
  InputEvent event;
  // One point is enough. From here on every way out has to call Destroy on the event.
  event.Init(1, 1);
  event.GetPlanarInputEvent(kInputUntilMinimum);
  if (ToolChanged || event.count < 1) {
    event.Destroy();
    return -1;
  }
  auto* feature = new (std::nothrow) TaperSolidClass;
  if (!feature) {
    event.Destroy();
    return 0;
  }
  const Pt3D neutral = event.GetPt(0);
  // The neutral point becomes the feature's only definition point.
  feature->AssignPoints(&neutral, 1);
  LINK_AddLink(base, feature, LINK_SOLID_TAPER, 0, kDraftFacesToolBaseLink);
  feature->Header.SubType = kDraftSubtype;
  feature->PullDirection() = pull;
  feature->FeatureValue() = gDraftAngle;
  feature->FeatureFaceId() = firstFace;
  // The faces picked on the base are recorded with the feature after its angle is set;
  // RewriteFaceValues later changes these values when a new angle is committed.
  RecordFaceValues(*feature, PickedFacesOf(base));
  const bool made = CommitLocalFeature(base, feature, kDraftUndoText);
  if (made && DataEntryBarExists()) DataEntryBar_Update(feature);
  event.Destroy();
  return made ? 1 : 0;
}

void DraftFacesTool() {
  SetFaceOptsField(kDraftAngleLabel, gDraftAngle, DataEntryKind::kAngle, DraftAngleEntered);
  PullArrow arrow;
  const PickLoopHooks hooks = GetPickLoopHooks();
  // Without a selection set each pass would return at once and the loop below would spin, so the
  // tool just waits to be changed. Missing pick hooks are handled the same way.
  if (!gSelect || !hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) DraftFacesPass(arrow);
  }
  DropPullArrow(arrow);
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
}

void DraftAngleEntered(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t interim) {
  ReadFaceOptsValue(texts[0], gDraftAngle);
  // While typing only gDraftAngle changes; the existing draft is rebuilt once, on commit.
  if (interim) return;
  ReeditLocalFeature(kDraftSubtype, kDraftAngleUndoText,
                     [](SolidClass& feature) { RewriteFaceValues(feature, gDraftAngle); });
}
