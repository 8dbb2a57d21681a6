/*
 * Turns the commands of the work-plane menu into frames. DoCommand starts from the frame of
 * gWorkPlane, lets the command change it, and passes the axes to MakeCustomCurrent, which writes
 * them into the custom plane; a command that names an existing plane goes straight to
 * SetCurrentFrom. Points, picks and dialogs come through the PlaneToolInput that SetPlaneToolInput
 * installs, so the interactive tools need it set beforehand. UpdateMenu brings checks and enabled
 * items in line with the plane, and OnPlaneSubmenu selects, edits or deletes stored planes.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "acis/SurfaceOps.h"
#include "base/AppContext.h"
#include "base/IString.h"
#include "base/Log.h"
#include "base/StrUtils.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CPInput.h"
#include "cad_entities/core/EntList.h"
#include "display/DrawUtil.h"
#include "display/View.h"
#include "math/CurvePlane.h"
#include "math/XformBuilders.h"
#include "preferences/DrawingPrefs.h"
#include "ui/zolMenuBar.h"

namespace {

constexpr std::int32_t kPlaneMenu = 133;
constexpr double kDegenerate = 0.0001;
constexpr double kLinePairMinimum = 1e-7;

constexpr std::uint32_t kTextOffsetPrompt = 244;
constexpr std::uint32_t kTextPickPlane = 854;
constexpr std::uint32_t kTextThreePoints = 855;
constexpr std::uint32_t kTextNewOrigin = 856;
constexpr std::uint32_t kTextDegenerate = 859;
constexpr std::uint32_t kTextDegenerateTitle = 860;
constexpr std::uint32_t kTextPickForView = 5313;
constexpr std::uint32_t kTextNameUsedTitle = 5117;
constexpr std::uint32_t kTextDeleteTitle = 5114;
constexpr std::uint32_t kTextDeleteQuestion1 = 5115;
constexpr std::uint32_t kTextDeleteQuestion2 = 5116;

// Borrowed: nothing here frees it. While it is null, the tools that ask for points, picks or
// values give up without changing a plane.
PlaneToolInput* gPlaneInput = nullptr;

std::string Text(std::uint32_t id) {
  const LocalString s(id);
  // Copied into a string because the LocalString is gone after the return; a null text becomes an
  // empty one.
  return s.c_str() ? s.c_str() : "";
}

PlaneToolInput* Input() {
  if (!gPlaneInput) Log::Warning("Work-plane tool input is not available");
  return gPlaneInput;
}

bool IsCurveKind(int kind) {
  // The range test relies on the numbering of the kinds: whatever lies between kLine and kEllipse
  // is taken for a curve.
  return (kind >= EntKind::kLine && kind <= EntKind::kEllipse) || kind == EntKind::kKernelCurve ||
         kind == EntKind::kBSpline;
}

// A quarter turn about an axis through origin. Either vector may be null when only one has to
// move.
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
  if (gMenuBar) gMenuBar->CheckItem(kPlaneMenu, item, on ? 1 : 0);
}

// The chosen plane goes into the custom plane, which becomes current.
std::uint8_t MakeCustomCurrent(const Pt3D& x, const Pt3D& y, const Pt3D& origin) {
  // The normal is worked out anew from the two axes, so one computed by a caller does not count.
  // Axes (1, 0, 0) and (0, 0, 1) give (0, -1, 0).
  Pt3D n = Pt3DCross(x, y);
  // Parallel or zero axes span no plane. The user is told and 0 goes back before the custom plane
  // is touched.
  if (n.Normalize() == 0 || n.Length() < kDegenerate) {
    if (gPlaneInput) gPlaneInput->Message(Text(kTextDegenerate).c_str(), Text(kTextDegenerateTitle).c_str());
    return 0;
  }
  CPClass* custom = GetCustomPlane(true);
  if (!custom) return 0;
  custom->SetFrame(x, y, n, origin);
  CPClass::SetCurrentFrom(custom, true);
  return 1;
}

void StoreUnderName() {
  PlaneToolInput* input = Input();
  if (!input || !gWorkPlane) return;
  char name[128] = {};
  if (const char* next = NextFreePlaneName()) StrCopyN(name, next, sizeof name);
  // Asks again until the name is free or the dialog is cancelled. The dialog writes straight into
  // gWorkPlane, so edits to the axes survive a name that was refused.
  for (;;) {
    if (!input->EditPlane(name, sizeof name, &gWorkPlane->DefXAxis, &gWorkPlane->DefYAxis, &gWorkPlane->DefOrigin,
                          1))
      break;
    // The dialog changes X, Y and the origin only, so the normal has to be brought in line before
    // the frame is copied.
    gWorkPlane->DefNormal = Pt3DCross(gWorkPlane->DefXAxis, gWorkPlane->DefYAxis).Normalized();
    if (!*name)
      if (const char* next = NextFreePlaneName()) StrCopyN(name, next, sizeof name);
    // Looks without creating, to tell a taken name from a free one; the same call with true
    // further down then makes the plane.
    if (FindNamedPlane(name, false)) {
      char message[300];
      std::snprintf(message, sizeof message, "The name \"%s\" already exists!\nTry Again!", name);
      input->Message(message, Text(kTextNameUsedTitle).c_str());
      continue;
    }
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

std::uint8_t CPClass::DoCommand(short command) {
  if (!gWorkPlane) return 0;
  // The frame commands work on these copies, so a cancelled pick changes no plane. They come from
  // the Def frame because the working axes may have been turned to face the view.
  Pt3D x = gWorkPlane->DefXAxis, y = gWorkPlane->DefYAxis, n = gWorkPlane->DefNormal, o = gWorkPlane->DefOrigin;
  const short savedCursor = globals ? globals->ToolCursorMode : 0;
  CPClass* chosen = nullptr;
  const bool aero = CurrentGeneralPrefs().AerospaceViewDefs != 0;
  bool interrupted = false;
  switch (command) {
    case 1:
      chosen = GetGlobalPlane(true);
      break;
    // The fixed orientations replace the axes and keep the current origin. Without the aerospace
    // setting the normal here comes out as (0, -1, 0), which GetPlaneName reports as front.
    case 2:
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
      // The view's own x and y directions in model space, so the plane lies parallel to the
      // screen.
      x = ViewVectorToModel(1, 0, 0);
      y = ViewVectorToModel(0, 1, 0);
      break;
    case 6:
      if (!PlaneFromThreePoints(&x, &y, &n, &o)) return 0;
      break;
    case 7:
    case 13:
      if (!PickPlaneFromEntities(&x, &y, &n, &o, Text(command == 7 ? kTextPickPlane : kTextPickForView).c_str()))
        return 0;
      break;
    case 8:
      if (PlaneToolInput* input = Input()) {
        Pt3D p;
        if (input->GetPoints(Text(kTextNewOrigin).c_str(), 1, &p))
          o = p;
        else
          interrupted = true;
      } else {
        return 0;
      }
      break;
    case 9:
      OffsetPlaneAlongNormal(n, &o);
      break;
    case 11:
      // Makes its own named plane current, so the custom plane must not be filled in afterwards.
      StoreUnderName();
      return 0;
    case 16:
      if (gGeneralPrefs) {
        gGeneralPrefs->TriadShown = gGeneralPrefs->TriadShown ? 0 : 1;
        CheckMenuItem(16, gGeneralPrefs->TriadShown);
      }
      break;
    case 17:
      if (gGridPrefs) {
        gGridPrefs->GridOn = gGridPrefs->GridOn ? 0 : 1;
        CheckMenuItem(17, gGridPrefs->GridOn);
      }
      if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
      break;
    case 18:
      // Goes through SetDisplayMode, so planes built later start out the same way.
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
  if (globals) globals->ToolCursorMode = savedCursor;
  if (interrupted) return 1;
  if (chosen) {
    SetCurrentFrom(chosen, true);
    return 1;
  }
  // Commands that worked out axes or an origin end here; n is not handed on, as it follows from x
  // and y.
  return MakeCustomCurrent(x, y, o);
}

bool PlaneFromThreePoints(Pt3D* x, Pt3D* y, Pt3D* n, Pt3D* o) {
  PlaneToolInput* input = Input();
  if (!input) return false;
  Pt3D p[3];
  if (!input->GetPoints(Text(kTextThreePoints).c_str(), 3, p)) return false;
  // The first point is the origin, the second gives the X direction and the third only the side on
  // which Y lies. From (0, 0, 0), (2, 0, 0) and (1, 1, 0) come X (1, 0, 0), normal (0, 0, 1) and Y
  // (0, 1, 0).
  const Pt3D xa = (p[1] - p[0]).Normalized();
  const Pt3D v = (p[2] - p[0]).Normalized();
  const Pt3D na = Pt3DCross(xa, v).Normalized();
  // The outputs are written only past this test, so a failure leaves the caller's frame as it was.
  if (na.Length() <= kDegenerate) return false;
  *n = na;
  *x = xa;
  *y = Pt3DCross(na, xa);
  *o = p[0];
  return true;
}

void PickPlaneOrigin(Pt3D* origin) {
  PlaneToolInput* input = Input();
  Pt3D p;
  if (input && origin && input->GetPoints(Text(kTextNewOrigin).c_str(), 1, &p)) *origin = p;
}

void OffsetPlaneAlongNormal(const Pt3D& normal, Pt3D* origin) {
  PlaneToolInput* input = Input();
  double value = 0;
  // A cancelled prompt leaves the origin where it was.
  if (!input || !origin || !input->AskValue(Text(kTextOffsetPrompt).c_str(), &value)) return;
  Pt3D step;
  Pt3DScaleTo(&step, normal, value);
  *origin = *origin + step;
}

// Turning about X moves only Y; taking the normal from the cross product afterwards keeps the
// frame right-handed.
void RotatePlaneAboutX(const Pt3D& o, Pt3D* x, Pt3D* y, Pt3D* n) {
  Rotate(o, *x, y, nullptr);
  *n = Pt3DCross(*x, *y);
}

void RotatePlaneAboutY(const Pt3D& o, Pt3D* x, Pt3D* y, Pt3D* n) {
  Rotate(o, *y, x, nullptr);
  *n = Pt3DCross(*x, *y);
}

// Both axes turn within the plane and the normal stays, so no cross product is needed.
void RotatePlaneAboutNormal(const Pt3D& o, Pt3D* x, Pt3D* y, Pt3D* n) { Rotate(o, *n, x, y); }

bool EntityNormalAt(EntData* entity, std::int32_t face, double u, double v, Pt3D* normal, int pickedCount) {
  if (!entity || !normal) return false;
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kLine && entity->NumDefPts == 2) {
    // A line picked alone gives the plane at right angles to it. With more picks it is refused
    // here, which leaves a pair of lines to PickPlaneFromEntities. The direction is not
    // normalized; the caller does that.
    if (pickedCount != 1) return false;
    *normal = entity->Pts[1] - entity->Pts[0];
    return true;
  }
  if (kind == EntKind::kKernelSurface) {
    Pt3D point;
    return EvaluateSurfaceEntity(entity, u, v, &point, normal, 1);
  }
  // Also reached by a line with a point count other than 2, as kLine is within the curve kinds.
  if (IsCurveKind(kind)) return CurvePlaneNormal(entity->Pts, entity->NumDefPts, normal);
  // Stored surface normals and kernel solid faces come with those entities.
  (void)face;
  return false;
}

bool PickPlaneFromEntities(Pt3D* x, Pt3D* y, Pt3D* n, Pt3D* o, const char* prompt) {
  PlaneToolInput* input = Input();
  if (!input) return false;
  std::vector<PlanePickItem> items;
  if (!input->PickItems(prompt, &items) || items.empty()) return false;
  bool found = false;
  Pt3D normal;
  const int count = static_cast<int>(items.size());
  // The first pick that yields a normal settles both normal and origin, and later picks are
  // ignored.
  for (const PlanePickItem& item : items) {
    if (!EntityNormalAt(item.entity, item.face, item.u, item.v, &normal, count)) continue;
    *o = item.point;
    found = true;
    break;
  }
  // Two lines span a plane together though neither does alone. Directions (2, 0, 0) and (0, 3, 0)
  // give the cross product (0, 0, 6) and the normal (0, 0, 1), with the origin at the first pick.
  if (!found && count >= 2 && items[0].entity && items[1].entity &&
      items[0].entity->Header.Kind == EntKind::kLine && items[1].entity->Header.Kind == EntKind::kLine &&
      items[0].entity->NumDefPts >= 2 && items[1].entity->NumDefPts >= 2) {
    const EntData* a = items[0].entity;
    const EntData* b = items[1].entity;
    const Pt3D c = Pt3DCross(a->Pts[1] - a->Pts[0], b->Pts[1] - b->Pts[0]);
    // Parallel lines have no cross product to speak of, so found stays false and the outputs are
    // not written.
    if (c.Length() > kLinePairMinimum) {
      normal = c.Normalized();
      *o = items[0].point;
      found = true;
    }
  }
  if (!found) return false;
  *n = normal.Normalized();
  // The picks fix only the normal, so the two axes are derived from it.
  Pt3DAxesFromDirection(*n, x, y);
  return true;
}

// The axes go in as they come, without the test for parallel ones that MakeCustomCurrent makes, so
// the caller has to pass a proper frame.
void PlaneFromSnapFrame(const Pt3D& snapPoint, const Pt3D axes[3]) {
  CPClass* custom = GetCustomPlane(true);
  if (!custom) return;
  custom->SetFrame(axes[0], axes[1], axes[2], snapPoint);
  CPClass::SetCurrentFrom(custom, true);
}

short HitTestPlaneSymbol(short, short) { return 0; }

void CPClass::UpdateMenu(CPClass* plane) {
  // Null stands for the current plane, which is how the commands here call it.
  if (!plane) plane = gWorkPlane;
  if (!plane || !gMenuBar) return;
  const int v = gCurView ? 0 : -1;
  gMenuBar->EnableItem(kPlaneMenu, 2, v != 1 && v != 3);
  gMenuBar->EnableItem(kPlaneMenu, 3, v != 2 && v != 3);
  gMenuBar->EnableItem(kPlaneMenu, 4, v != 1 && v != 2);
  BuildPlaneSubmenus();
  const PlaneNameCode c = plane->GetPlaneName(nullptr, 0);
  // Items 1 to 5 carry the same numbers as the codes from kPlaneGlobal to kPlaneScreen, and the
  // custom plane is 12 in both. Renumbering the enum would move the check marks.
  for (int item = 1; item <= 5; ++item) CheckMenuItem(item, c == item);
  CheckMenuItem(12, c == kPlaneCustom);
}

void BuildPlaneSubmenus() {
  // The stored-plane submenus are rebuilt once the menu bar carries them.
  if (!gMenuBar || !gMenuBar->GetMenu()) return;
  zolMenu* planeMenu = gMenuBar->GetMenu()->FindSubMenu(kPlaneMenu);
  if (!planeMenu) return;
  // Counts the custom plane, without creating it, and the named planes; the global plane does not
  // count. Only whether the sum is zero matters below.
  int n = GetCustomPlane(false) ? 1 : 0;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* p = e->GetEnt(); p && p->Header.Kind == EntKind::kPlane && p->Header.SubType == PlaneSubType::kNamed)
        ++n;
  for (int item = 12; item <= 14; ++item) gMenuBar->EnableItem(kPlaneMenu, item, n > 0);
}

std::int16_t OnPlaneSubmenu(int submenu, int item) {
  char text[128] = {};
  if (gMenuBar) gMenuBar->GetItemText(submenu, item, text, sizeof text);
  // The plane is found by the text of the menu item, so that text has to be the plane's name. An
  // unknown one changes nothing.
  CPClass* plane = FindStoredPlane(text, PlaneSubType::kAny, 0, false);
  if (!plane) return 1;
  PlaneToolInput* input = Input();
  // Submenu 13 edits the plane and 14 deletes it; any other just makes it current, as the first
  // does too after the edit.
  if (submenu == 13) {
    if (!input || !input->EditPlane(text, sizeof text, &plane->DefXAxis, &plane->DefYAxis, &plane->DefOrigin,
                                    1 | (plane->Header.SubType == PlaneSubType::kCustom ? 2 : 0) | 4))
      return 1;
    // The dialog edits the axes in place and knows nothing of the normal, which would otherwise
    // still belong to the old ones.
    plane->DefNormal = Pt3DCross(plane->DefXAxis, plane->DefYAxis).Normalized();
    plane->SetName(text);
  } else if (submenu == 14) {
    const std::string question =
        Text(kTextDeleteQuestion1) + "\n" + Text(kTextDeleteQuestion2) + " \"" + text + " \"";
    if (!input || !input->Confirm(question.c_str(), Text(kTextDeleteTitle).c_str())) return 1;
    // The list has to let go of the plane before it is deleted, or it would be left pointing at
    // freed memory.
    if (gEntList) gEntList->RemoveEnt(plane);
    delete plane;
    // The deleted plane can no longer be made current, so another is sought: the global one first,
    // then the custom one, then a named one. None is created for the purpose.
    plane = GetGlobalPlane(false);
    if (!plane) plane = GetCustomPlane(false);
    if (!plane) plane = FindStoredPlane(nullptr, PlaneSubType::kNamed, 0, false);
  }
  CPClass::SetCurrentFrom(plane, true);
  return 1;
}
