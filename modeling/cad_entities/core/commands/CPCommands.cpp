/*
 * Carries out the work-plane commands: each one derives a frame of x axis, y axis and origin, and
 * most then store it in the custom plane and make that current. CPClass::DoCommand starts from the
 * frame of gWorkPlane and lets helpers replace parts of it, asking the user through the installed
 * PlaneToolInput. MakeCustomCurrent is the common last step, where the normal is recomputed from
 * the two axes. The picking helpers can also be called on their own and report failure instead of
 * changing the current plane.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "acis/FaceEvaluation.h"
#include "acis/SurfaceOps.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/StrUtils.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/CPInput.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/DrawUtil.h"
#include "display/view/View.h"
#include "math/CurvePlane.h"
#include "math/XformBuilders.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/WorkPlaneMenu.h"
#include "ui/zolMenuBar.h"

namespace {

constexpr double kDegenerate = 0.0001;
// Compared with the cross product of two unnormalised line vectors, so the lengths of the lines
// count as well as their angle.
constexpr double kLinePairMinimum = 1e-7;

constexpr std::uint32_t kTextOffsetPrompt = 244;
constexpr std::uint32_t kTextPickPlane = 854;
constexpr std::uint32_t kTextThreePoints = 855;
constexpr std::uint32_t kTextNewOrigin = 856;
constexpr std::uint32_t kTextDegenerate = 859;
constexpr std::uint32_t kTextDegenerateTitle = 860;
constexpr std::uint32_t kTextPickForView = 5313;
constexpr std::uint32_t kTextNameUsedTitle = 5117;
// Longest name in characters; buffers add one for the terminator.
constexpr int kNameSize = 128;

// Borrowed, not owned: whoever installs the input must keep it alive while the tools can run.
PlaneToolInput* gPlaneInput = nullptr;

PlaneToolInput* Input() {
  if (!gPlaneInput) Log::Warning("Work-plane tool input is not available");
  return gPlaneInput;
}

// The range test relies on the curve kinds from kLine to kEllipse being numbered consecutively.
bool IsCurveKind(int kind) {
  return (kind >= EntKind::kLine && kind <= EntKind::kEllipse) || kind == EntKind::kKernelCurve ||
         kind == EntKind::kBSpline;
}

// Turns the given directions by 90 degrees about the axis; either pointer may be null when that
// direction is to stay. The matrix is built before anything is written.
void Rotate(const Pt3D& origin, const Pt3D& axis, Pt3D* a, Pt3D* b) {
  Xform3D r;
  Xform3DRotation(origin, axis, 90.0, &r);
  if (a) Xform3D::TransformDirections(1, a, r);
  if (b) Xform3D::TransformDirections(1, b, r);
}

void RedrawAndUpdate() {
  if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
  CPClass::UpdateMenu(nullptr);
}

void CheckMenuItem(int item, bool on) {
  if (gMenuBar) gMenuBar->CheckItem(kWorkPlaneMenuId, item, on ? 1 : 0);
}

// The chosen plane goes into the custom plane, which becomes current.
std::uint8_t MakeCustomCurrent(const Pt3D& x, const Pt3D& y, const Pt3D& origin) {
  Pt3D n = Pt3DCross(x, y);
  // Parallel or zero axes have a zero cross product and span no plane. The user is told, and the
  // current plane stays as it was.
  if (n.Normalize() == 0 || n.Length() < kDegenerate) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextDegenerate).c_str(),
                   LanguageText(kTextDegenerateTitle).c_str());
    return 0;
  }
  CPClass* custom = GetCustomPlane(true);
  if (!custom) return 0;
  custom->SetFrame(x, y, n, origin);
  CPClass::SetCurrentFrom(custom, true);
  return 1;
}

// Asks for a name until it is unused or the dialog is cancelled, then copies the current frame to
// a plane of that name. An accepted dialog has already written its axes and origin into
// gWorkPlane, so a further round starts from the edited frame.
void StoreUnderName() {
  if (!gWorkPlane) return;
  char name[kNameSize + 1] = {};
  if (const char* next = NextFreePlaneName()) StrCopyN(name, next, kNameSize);
  while (RunPlaneDialog(name, kNameSize, &gWorkPlane->DefXAxis, &gWorkPlane->DefYAxis, &gWorkPlane->DefNormal,
                        &gWorkPlane->DefOrigin, false, false)) {
    // A name left blank is replaced by the next free one, if there is one, before the duplicate
    // check.
    if (!*name)
      if (const char* next = NextFreePlaneName()) StrCopyN(name, next, kNameSize);
    if (FindNamedPlane(name, false)) {
      char message[kNameSize + 64];
      std::snprintf(message, sizeof message, "The name \"%s\" already exists!\nTry Again!", name);
      ShowMessageBox(kMessageBoxInformation, message, LanguageText(kTextNameUsedTitle).c_str());
      continue;
    }
    // The lookup above passed false to test for the name; this one passes true to obtain a plane
    // for it.
    if (CPClass* plane = FindNamedPlane(name, true)) {
      gWorkPlane->SetName(name);
      plane->CopyFrame(gWorkPlane);
      CPClass::SetCurrentFrom(plane, true);
    }
    break;
  }
  CPClass::UpdateMenu(nullptr);
}

}  // namespace

void SetPlaneToolInput(PlaneToolInput* input) { gPlaneInput = input; }
PlaneToolInput* GetPlaneToolInput() { return gPlaneInput; }

// Runs one work-plane menu command. Cases that break with a new frame end in MakeCustomCurrent,
// while a stored plane in chosen is made current directly. The return value is 1 when a plane was
// made current or the origin pick was interrupted, and 0 for a failed pick, degenerate axes or the
// commands that return early.
std::uint8_t CPClass::DoCommand(short command) {
  if (!gWorkPlane) return 0;
  Pt3D x = gWorkPlane->DefXAxis, y = gWorkPlane->DefYAxis, n = gWorkPlane->DefNormal, o = gWorkPlane->DefOrigin;
  const short savedCursor = globals ? globals->ToolCursorMode : 0;
  CPClass* chosen = nullptr;
  const bool aero = CurrentGeneralPrefs().AerospaceViewDefs != 0;
  bool interrupted = false;
  switch (command) {
    case 1:
      chosen = GetGlobalPlane(true);
      break;
    case 2:
      // The normal follows from x cross y: (1,0,0) and (0,0,1) give (0,-1,0). With the aerospace
      // preference, (0,-1,0) and (0,0,1) give (-1,0,0), so commands 2 and 3 exchange the
      // coordinate planes they lie in.
      x = aero ? Pt3D{0, -1, 0} : Pt3D{1, 0, 0};
      y = {0, 0, 1};
      break;
    case 3:
      x = aero ? Pt3D{1, 0, 0} : Pt3D{0, 1, 0};
      y = {0, 0, 1};
      break;
    case 4:
      x = {1, 0, 0};
      y = {0, 1, 0};
      break;
    case 5:
      // The plane faces the current view: its axes are the view's own x and y directions expressed
      // in model space.
      x = ViewVectorToModel(1, 0, 0);
      y = ViewVectorToModel(0, 1, 0);
      break;
    case 6:
      if (!PlaneFromThreePoints(&x, &y, &n, &o)) return 0;
      break;
    case 7:
    case 13:
      // Both commands pick in the same way and differ just in the prompt.
      if (!PickPlaneFromEntities(&x, &y, &n, &o, LanguageText(command == 7 ? kTextPickPlane : kTextPickForView).c_str()))
        return 0;
      break;
    case 8:
      if (PlaneToolInput* input = Input()) {
        Pt3D p;
        // An interrupted pick keeps the old origin and skips the update of the custom plane
        // further down.
        if (input->GetPoints(LanguageText(kTextNewOrigin).c_str(), 1, &p))
          o = p;
        else
          interrupted = true;
      } else {
        return 0;
      }
      break;
    case 9:
      // Moves the origin alone; the axes stay, so the new plane is parallel to the old one.
      OffsetPlaneAlongNormal(n, &o);
      break;
    case 11:
      StoreUnderName();
      return 0;
    case 16:
      if (gGeneralPrefs) {
        gGeneralPrefs->SetTriadShown(gGeneralPrefs->TriadShown ? 0 : 1);
        if (gCurView) gCurView->DrawAxisTriad(gGeneralPrefs->TriadShown ? 1 : 0, -1, -1);
      }
      break;
    case 17:
      if (gGridPrefs) gGridPrefs->ToggleGrid();
      if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
      break;
    case 18:
      // Display switches return at once, because they change how the plane is shown and not its
      // frame.
      gWorkPlane->SetDisplayMode(gWorkPlane->DisplayMode == 0 ? 1 : 0);
      CheckMenuItem(18, gWorkPlane->DisplayMode != 0);
      RedrawAndUpdate();
      return 0;
    case 19:
      if (globals) {
        globals->PlaneFade = globals->PlaneFade ? 0 : 1;
        CheckMenuItem(19, globals->PlaneFade != 0);
      }
      RedrawAndUpdate();
      return 0;
    case 30:
      RotatePlaneAboutX(o, &x, &y, &n);
      break;
    case 31:
      RotatePlaneAboutY(o, &x, &y, &n);
      break;
    case 32:
      RotatePlaneAboutNormal(o, &x, &y, &n);
      break;
    default:
      break;
  }
  // The tools may have changed the cursor mode while asking for points, so the saved one is put
  // back.
  if (globals) globals->ToolCursorMode = savedCursor;
  if (interrupted) return 1;
  if (chosen) {
    SetCurrentFrom(chosen, true);
    return 1;
  }
  // The normal in n is not passed on; it is derived again from x and y.
  return MakeCustomCurrent(x, y, o);
}

// The first point is the origin, the second gives the x direction and the third fixes the side of
// y. Points (0,0,0), (2,0,0) and (1,3,0) give x (1,0,0), normal (0,0,1) and y (0,1,0). The outputs
// are written after the checks, so a failure leaves them untouched.
bool PlaneFromThreePoints(Pt3D* x, Pt3D* y, Pt3D* n, Pt3D* o) {
  PlaneToolInput* input = Input();
  if (!input) return false;
  Pt3D p[3];
  if (!input->GetPoints(LanguageText(kTextThreePoints).c_str(), 3, p)) return false;
  const Pt3D xa = (p[1] - p[0]).Normalized();
  const Pt3D v = (p[2] - p[0]).Normalized();
  const Pt3D na = Pt3DCross(xa, v).Normalized();
  // Points on one line give a zero normal and are refused.
  if (na.Length() <= kDegenerate) return false;
  *n = na;
  *x = xa;
  *y = Pt3DCross(na, xa);
  *o = p[0];
  return true;
}

// An interrupted pick leaves the origin unchanged.
void PickPlaneOrigin(Pt3D* origin) {
  PlaneToolInput* input = Input();
  Pt3D p;
  if (input && origin && input->GetPoints(LanguageText(kTextNewOrigin).c_str(), 1, &p)) *origin = p;
}

void OffsetPlaneAlongNormal(const Pt3D& normal, Pt3D* origin) {
  PlaneToolInput* input = Input();
  double value = 0;
  if (!input || !origin || !input->AskValue(LanguageText(kTextOffsetPrompt).c_str(), &value)) return;
  Pt3D step;
  // The typed value is in the document's unit but frames are kept in inches: 25.4 in a millimetre
  // document moves the plane by 1 inch.
  Pt3DScaleTo(&step, normal, UnitToInches(value, kDocumentUnit));
  *origin = *origin + step;
}

// The x axis is the axis of rotation and stays; y is turned and the normal recomputed, which keeps
// the frame right-handed.
void RotatePlaneAboutX(const Pt3D& o, Pt3D* x, Pt3D* y, Pt3D* n) {
  Rotate(o, *x, y, nullptr);
  *n = Pt3DCross(*x, *y);
}

// Here y stays and x turns; the normal is again x cross y.
void RotatePlaneAboutY(const Pt3D& o, Pt3D* x, Pt3D* y, Pt3D* n) {
  Rotate(o, *y, x, nullptr);
  *n = Pt3DCross(*x, *y);
}

// Both axes turn within the plane, so the normal needs no update.
void RotatePlaneAboutNormal(const Pt3D& o, Pt3D* x, Pt3D* y, Pt3D* n) { Rotate(o, *n, x, y); }

bool EntityNormalAt(EntData* entity, std::int32_t face, double u, double v, Pt3D* normal, int pickedCount) {
  if (!entity || !normal) return false;
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kLine && entity->NumDefPts == 2) {
    // A single line serves as the normal itself. With more picks it is refused, so that
    // NormalFromPicks can go on to cross two lines. The vector keeps the line's length, and
    // callers normalise it.
    if (pickedCount != 1) return false;
    *normal = entity->Pts[1] - entity->Pts[0];
    return true;
  }
  Pt3D point;
  if (kind == EntKind::kSolid) return EvaluateEntityFace(entity, face, u, v, &point, normal) != 0;
  if (kind == EntKind::kKernelSurface) return EvaluateSurfaceEntity(entity, u, v, &point, normal, 1);
  if (IsCurveKind(kind)) return CurvePlaneNormal(entity->Pts, entity->NumDefPts, normal);
  // Of the older surfaces only a clipping plane keeps a normal of its own.
  if (const SurfClass* plane = AsClipPlaneSurface(entity)) {
    *normal = plane->Normal;
    return true;
  }
  return false;
}

namespace {

constexpr const char* kSolidFacesPrompt = "Work Plane: Select faces of seleced solid to set Work Plane";

// The normal of the first picked item that gives one, else of the first two
// picks when both are lines that are not parallel. Each visited item's face
// parameters and face are reported when asked for.
bool NormalFromPicks(const std::vector<PlanePickItem>& items, Pt3D* normal, Pt3D* origin, double* u = nullptr,
                     double* v = nullptr, std::int32_t* face = nullptr) {
  const int count = static_cast<int>(items.size());
  for (const PlanePickItem& item : items) {
    if (u) *u = item.u;
    if (v) *v = item.v;
    if (face) *face = item.face;
    if (!EntityNormalAt(item.entity, item.face, item.u, item.v, normal, count)) continue;
    *origin = item.point;
    return true;
  }
  // No item gave a normal by itself, so the first two picks are tried as a pair of lines.
  // Directions (2,0,0) and (0,3,0) cross to (0,0,6), which becomes the normal (0,0,1) at the first
  // picked point.
  if (count < 2) return false;
  const EntData* a = items[0].entity;
  const EntData* b = items[1].entity;
  if (!a || !b || a->Header.Kind != EntKind::kLine || b->Header.Kind != EntKind::kLine || a->NumDefPts < 2 ||
      b->NumDefPts < 2)
    return false;
  const Pt3D c = Pt3DCross(a->Pts[1] - a->Pts[0], b->Pts[1] - b->Pts[0]);
  if (c.Length() <= kLinePairMinimum) return false;
  *normal = c.Normalized();
  *origin = items[0].point;
  return true;
}

}  // namespace

bool PickPlaneFromEntities(Pt3D* x, Pt3D* y, Pt3D* n, Pt3D* o, const char* prompt) {
  PlaneToolInput* input = Input();
  if (!input) return false;
  std::vector<PlanePickItem> items;
  if (!input->PickItems(prompt, &items) || items.empty()) return false;
  Pt3D normal;
  const bool found = NormalFromPicks(items, &normal, o);
  // The picks are deselected whether or not they gave a plane.
  if (gSelect) gSelect->DeselectAll(1);
  if (!found) return false;
  *n = normal.Normalized();
  // A normal alone leaves the rotation within the plane open, so the helper chooses matching x and
  // y axes.
  Pt3DAxesFromDirection(*n, x, y);
  return true;
}

std::int32_t PlaneFromSolidFaces(EntData* solid, double* u, double* v) {
  PlaneToolInput* input = Input();
  if (!input || !gWorkPlane) return -1;
  Pt3D x = gWorkPlane->DefXAxis, y = gWorkPlane->DefYAxis, n = gWorkPlane->DefNormal, o = gWorkPlane->DefOrigin;
  std::int32_t result = -1;
  bool interrupted = false;
  for (;;) {
    std::vector<PlanePickItem> items;
    if (!input->PickItems(kSolidFacesPrompt, &items)) {
      interrupted = true;
      break;
    }
    // A run that picked nothing, or whose first item belongs to another entity, asks again; an
    // interruption ends the loop.
    if (items.empty() || items[0].entity != solid) continue;
    Pt3D normal;
    if (NormalFromPicks(items, &normal, &o, u, v, &result)) {
      n = normal.Normalized();
      Pt3DAxesFromDirection(n, &x, &y);
    }
    break;
  }
  // Still -1 here, since the face is written just before the loop's other exit.
  if (interrupted) return result;
  return MakeCustomCurrent(x, y, o) ? result : -1;
}

// The axes must come as x, y and normal in that order, because they are stored as given and not
// derived again.
void PlaneFromSnapFrame(const Pt3D& snapPoint, const Pt3D axes[3]) {
  CPClass* custom = GetCustomPlane(true);
  if (!custom) return;
  custom->SetFrame(axes[0], axes[1], axes[2], snapPoint);
  CPClass::SetCurrentFrom(custom, true);
}

short HitTestPlaneSymbol(short, short) { return 0; }
