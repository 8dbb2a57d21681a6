/*
 * Holds a work plane as two frames: the Def axes and origin define it, while XAxis, YAxis, Normal
 * and Origin are the working frame that the mappings read. UpdateDisplayFrame derives the second
 * from the first, so a new frame given to SetFrame does not reach the mappings until it has run.
 * Picked points pass through ProjectAlongView onto the plane and from there to grid snapping. The
 * on-plane test and the fading of colours look at the shared gWorkPlane, and whatever depends on
 * the view reads gCurView.
 */
#include "cad_entities/core/CPClass.h"

#include <cmath>
#include <cstdint>

#include "base/IString.h"
#include "base/msglog.h"
#include "base/StrUtils.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "preferences/ColorPrefs.h"
#include "preferences/DrawingPrefs.h"

CPClass* gWorkPlane = nullptr;
std::uint8_t gWorkPlaneShowDefault = 1;

namespace {

constexpr double kParallel = 1e-6;
// Compared with the cosine between the plane's normal and the view direction, so it means within
// about 0.006 degrees of edge-on.
constexpr double kEdgeOn = 0.0001;
constexpr double kOnPlane = 0.0001;
constexpr double kNameThreshold = 0.99999999999999;
constexpr double kFadeKeep = 0.2;

// The points trace both arrows in one path: the X arrow has its tip at (8, 0), the shorter Y arrow
// at (0, 5).
constexpr double kSymbol[CPClass::kSymbolPoints][2] = {{-1, 1},  {4, 1},    {4, 1.5}, {8, 0},  {4, -1.5},
                                                       {4, -1},  {-1, -1},  {-1, 4},  {-1.5, 4}, {0, 5},
                                                       {1.5, 4}, {1, 4},    {1, -1}};

constexpr std::uint32_t kTextNamedPlane = 848;
constexpr std::uint32_t kTextFrontPlane = 849;
constexpr std::uint32_t kTextTopPlane = 850;
constexpr std::uint32_t kTextSidePlane = 851;
constexpr std::uint32_t kTextScreenPlane = 852;

// Signed distance from the origin along an axis, through the foot on the
// axis line so that axes of any length give a length.
double AxisCoordinate(const Pt3D& p, const Pt3D& origin, const Pt3D& axis) {
  Pt3D foot;
  Pt3DFootOnLine(p, origin, origin + axis, &foot);
  Pt3D along = foot - origin;
  // With the origin at zero, axis (2, 0, 0) and p (3, 4, 0) the foot is (3, 0, 0) and the result
  // 3, where a plain dot product would give 6.
  const double d = along.Length();
  along.Normalize();
  return Pt3DDot(along, axis) < 0 ? -d : d;
}

Pt3D Scaled(const Pt3D& v, double length) {
  Pt3D out;
  Pt3DScaleTo(&out, v, length);
  return out;
}

// Rounds c to the nearest whole step, halves away from zero. A 64-bit count
// keeps points far from the origin exact.
std::int64_t StepCount(double c) {
  // The cast cuts toward zero, so a negative c is turned positive before rounding: -2.6 gives
  // -(3.1 cut to 3) = -3, while -2.6 + 0.5 would be cut to -2.
  return c > 0 ? static_cast<std::int64_t>(c + 0.5) : -static_cast<std::int64_t>(0.5 - c);
}

bool Aerospace() { return CurrentGeneralPrefs().AerospaceViewDefs != 0; }

}  // namespace

Pt3D ViewVectorToModel(double x, double y, double z) {
  Pt3D a, b;
  ViewClass::TransformPoint(gCurView, x, y, z, &a.x, &a.y, &a.z);
  // Taking away the image of the origin cancels the view's translation, so a direction comes out
  // and not a point.
  ViewClass::TransformPoint(gCurView, 0, 0, 0, &b.x, &b.y, &b.z);
  return a - b;
}

CPClass::CPClass(std::uint8_t subType) {
  XformA.SetIdentity();
  XformB.SetIdentity();
  Header.SetKind(EntKind::kPlane);
  Header.SubType = subType;
  Header.Member = 1;
  DefXAxis = {1, 0, 0};
  DefYAxis = {0, 1, 0};
  DefNormal = Pt3DCross(DefXAxis, DefYAxis);
  // Both sets of axes start equal, so the mappings have a frame before the first
  // UpdateDisplayFrame.
  XAxis = DefXAxis;
  YAxis = DefYAxis;
  Normal = DefNormal;
  Pt3D symbol[kSymbolPoints];
  for (int i = 0; i < kSymbolPoints; ++i) symbol[i] = {kSymbol[i][0], kSymbol[i][1], 0};
  AssignPoints(symbol, kSymbolPoints);
  DisplayMode = gWorkPlaneShowDefault;
}

void CPClass::UndoAction(int command, long data) {
  if (command < 1 || command > 15) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", "modeling/cad_entities/core/cp", 1345);
    return;
  }
  if (!gUndoRecorder) return;
  // Codes 1, 2, 3, 5 and 6 leave a record; the others in range are accepted and do nothing. The
  // data argument counts for 3 and 5 alone.
  switch (command) {
    case 1:
    case 6:
      gUndoRecorder->RecordPoints(this);
      break;
    case 2:
      gUndoRecorder->RecordChange(this);
      break;
    case 3:
      gUndoRecorder->RecordCreate(this, static_cast<int>(data));
      break;
    case 5:
      gUndoRecorder->RecordFlag(this, static_cast<int>(data));
      break;
    default:
      break;
  }
}

// Sets the defining frame only and takes the vectors as given, neither normalized nor checked for
// right angles. The working frame stays as it was.
void CPClass::SetFrame(const Pt3D& xAxis, const Pt3D& yAxis, const Pt3D& normal, const Pt3D& origin) {
  DefXAxis = xAxis;
  DefYAxis = yAxis;
  DefNormal = normal;
  DefOrigin = origin;
}

// Takes over both frames, the transforms and the display mode, but not the name or subtype, so the
// receiving plane keeps its identity. The default for new planes is left alone too.
void CPClass::CopyFrame(const CPClass* other) {
  if (!other) return;
  DefXAxis = other->DefXAxis;
  DefYAxis = other->DefYAxis;
  DefNormal = other->DefNormal;
  DefOrigin = other->DefOrigin;
  XAxis = other->XAxis;
  YAxis = other->YAxis;
  Normal = other->Normal;
  Origin = other->Origin;
  XformA = other->XformA;
  XformB = other->XformB;
  DisplayMode = other->DisplayMode;
}

void CPClass::SetDisplayMode(std::uint8_t mode) {
  DisplayMode = mode;
  // The constructor reads this, so planes built later start with the same mode.
  gWorkPlaneShowDefault = mode;
}

// Each coordinate is measured on its own axis line, so PlaneToModel gives the point back only
// while the three axes are perpendicular.
Pt3D CPClass::ModelToPlane(const Pt3D& p) const {
  return {AxisCoordinate(p, Origin, XAxis), AxisCoordinate(p, Origin, YAxis), AxisCoordinate(p, Origin, Normal)};
}

Pt3D CPClass::PlaneToModel(double u, double v, double w) const { return Origin + PlaneVectorToModel(u, v, w); }

// Hanging the vector on Origin lets the point mapping measure it, and the plane's position drops
// out because ModelToPlane starts from the same place.
Pt3D CPClass::VectorToPlane(const Pt3D& vector) const { return ModelToPlane(Origin + vector); }

Pt3D CPClass::PlaneVectorToModel(double u, double v, double w) const {
  return Scaled(XAxis, u) + Scaled(YAxis, v) + Scaled(Normal, w);
}

void CPClass::ProjectAlongView(const Pt3D& p, Pt3D* out) const {
  if (!out) return;
  // In perspective the sight lines are not parallel to one direction, so the single division below
  // would miss and a search on the screen takes its place.
  if (globals && ViewClass::IsPerspective(gCurView)) {
    ScreenSearch(p, out);
    return;
  }
  const Pt3D d = gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, 1};
  const double a = Pt3DDot(Normal, d);
  // Solves Normal · (p + t·d) = Normal · Origin for t. For the plane z = 0, p = (1, 2, 5) and d =
  // (0, 0, 1) t is -5 and the result (1, 2, 0). When the view runs along the plane there is no
  // usable crossing, so t = 0 keeps p where it is.
  const double t = std::fabs(a) > kParallel ? (Pt3DDot(Normal, Origin) - Pt3DDot(Normal, p)) / a : 0.0;
  Pt3D r = p + t * d;
  // Clears rounding noise, so a coordinate such as 1e-7 becomes a true zero.
  for (double* c : {&r.x, &r.y, &r.z})
    if (std::fabs(*c) <= kParallel) *c = 0;
  *out = r;
}

// Looks for a point of the plane that shows at the same pixel as p, to within 2 pixels in x and in
// y. It searches gWorkPlane when that is set and this plane otherwise, and needs a current view.
// If no run gets close enough, the last best point is still the answer.
void CPClass::ScreenSearch(const Pt3D& p, Pt3D* out) const {
  const CPClass* plane = gWorkPlane ? gWorkPlane : this;
  const ViewClass* view = gCurView;
  double sx = 0, sy = 0;
  ViewClass::ModelToScreenPtD(view, p, &sx, &sy);
  auto pixels = [&](const Pt3D& q) {
    double qx = 0, qy = 0;
    ViewClass::ModelToScreenPtD(view, q, &qx, &qy);
    return std::hypot(qx - sx, qy - sy);
  };
  auto close = [&](const Pt3D& q) {
    double qx = 0, qy = 0;
    ViewClass::ModelToScreenPtD(view, q, &qx, &qy);
    return std::fabs(qx - sx) < 2 && std::fabs(qy - sy) < 2;
  };
  Pt3D q;
  // The crossing along the view direction is a cheap first guess and often the starting point of
  // the search.
  Pt3DLinePlaneIntersect(&q, p, view->ViewDirection(), plane->Normal, plane->Origin);
  if (close(q)) {
    *out = q;
    return;
  }
  Pt3D best = q;
  double bestDist = pixels(q);
  int calls = 0;
  // One step of a descent: it turns the pixel gap between centre and target into a length, tries a
  // move of that length to each side along both plane axes, and goes on from the candidate nearest
  // to the target. It ends when no candidate beats the best so far, when the best is close, or
  // after 100 calls.
  auto refine = [&](auto&& self, const Pt3D& centre, double scale) -> void {
    if (++calls > 100) return;
    double cx = 0, cy = 0;
    ViewClass::ModelToScreenPtD(view, centre, &cx, &cy);
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    ViewClass::ScreenToPlane(view, static_cast<int>(sx), static_cast<int>(sy), &ax, &ay, &az);
    ViewClass::ScreenToPlane(view, static_cast<int>(cx), static_cast<int>(cy), &bx, &by, &bz);
    const double l = std::hypot(ax - bx, ay - by) * scale;
    const Pt3D cand[4] = {centre - l * plane->XAxis, centre + l * plane->YAxis, centre + l * plane->XAxis,
                          centre - l * plane->YAxis};
    double d[4];
    for (int i = 0; i < 4; ++i) d[i] = pixels(cand[i]);
    bool taken = false;
    for (int i = 0; i < 4; ++i) {
      bool smallest = d[i] < bestDist;
      // The candidate has to be strictly nearer than the other three, so when two share the
      // smallest distance neither is taken and the run ends.
      for (int j = 0; j < 4 && smallest; ++j) smallest = j == i || d[i] < d[j];
      if (!smallest) continue;
      best = cand[i];
      bestDist = d[i];
      taken = true;
    }
    if (taken && !close(best)) self(self, best, scale);
  };
  refine(refine, q, 1.0);
  // Each retry gets a fresh budget of calls but keeps bestDist, so a start from the plane's origin
  // only counts if it beats what was already found. The next one halves the step to settle between
  // points that the full step jumps over.
  if (!close(best)) {
    calls = 0;
    refine(refine, plane->Origin, 1.0);
  }
  if (!close(best)) {
    calls = 0;
    refine(refine, best, 0.5);
  }
  if (!close(best)) {
    calls = 0;
    // Raising the distance lets the first step accept a point worse than the current best, which
    // is the way out of a spot where no neighbour improves.
    bestDist = 100000;
    refine(refine, best, 0.75);
  }
  *out = best;
}

void CPClass::SnapToGrid(double* x, double* y, double* z) const {
  const zolGridPrefsGroup& grid = CurrentGridPrefs();
  SnapToGridStep(grid.SnapDX, grid.SnapDY, x, y, z);
}

void CPClass::SnapToGridStep(double dx, double dy, double* x, double* y, double* z) const {
  // A missing pointer or a step that is not positive leaves the point as it was; the division by
  // step below relies on this.
  if (!x || !y || !z || dx <= 0 || dy <= 0) return;
  Pt3D p;
  ProjectAlongView({*x, *y, *z}, &p);
  auto snap = [&](const Pt3D& axis, double step) {
    Pt3D foot;
    Pt3DFootOnLine(p, DefOrigin, DefOrigin + axis, &foot);
    // Length has no sign, so the count is taken on the positive side and the sign is put back from
    // the dot product. With step 0.5 a point at -1.3 gives 2.6, then 3 steps, then -1.5.
    const double c = (foot - DefOrigin).Length() / step;
    const double value = static_cast<double>(StepCount(c)) * step;
    return Pt3DDot(p - DefOrigin, axis) < 0 ? -value : value;
  };
  const double u = snap(XAxis, dx);
  const double v = snap(YAxis, dy);
  // Rebuilt from u and v alone, so the result lies in the plane through DefOrigin.
  const Pt3D r = DefOrigin + Scaled(XAxis, u) + Scaled(YAxis, v);
  *x = r.x;
  *y = r.y;
  *z = r.z;
}

// Drops the point onto a line through base. Modes 1 to 3 choose X, Y or the diagonal between them
// and mode 4 the normal; mode 0 takes the nearest of X, Y and both diagonals, and any other mode
// leaves the point alone.
void CPClass::ConstrainToAxis(short mode, const Pt3D& base, Pt3D* point) const {
  if (!point) return;
  const Pt3D dirs[5] = {XAxis, YAxis, 0.5 * (XAxis + YAxis), 0.5 * (YAxis - XAxis), Normal};
  Pt3D feet[5];
  double d[5];
  for (int i = 0; i < 5; ++i) {
    Pt3DFootOnLine(*point, base, base + dirs[i], &feet[i]);
    d[i] = Pt3DDistance(*point, feet[i]);
  }
  switch (mode) {
    case 1:
    case 2:
    case 3:
      *point = feet[mode - 1];
      return;
    case 4:
      *point = feet[4];
      return;
    case 0:
      break;
    default:
      return;
  }
  Pt3D result = *point;
  // For base (0, 0, 0), model axes and point (5, 1, 0) the distances are 1, 5, 2.83 and 4.24, so X
  // wins with (5, 0, 0). When an axis ties with a diagonal the later test overwrites and the
  // diagonal wins; a point equally far from all four stays put.
  if (d[0] <= d[1] && d[0] <= d[2] && d[0] < d[3]) result = feet[0];
  if (d[1] <= d[0] && d[1] <= d[2] && d[1] < d[3]) result = feet[1];
  if (d[2] <= d[1] && d[2] <= d[0] && d[2] < d[3]) result = feet[2];
  if (d[3] <= d[0] && d[3] <= d[1] && d[3] < d[2]) result = feet[3];
  *point = result;
}

namespace {

// The camera of the drawing view being edited, null when none is: drawing
// and picking map through it, whichever view a redraw of the sheet has made
// current meanwhile.
ViewClass* EditedViewCamera() {
  return globals && globals->ActiveAuxView ? GetSheetView(static_cast<EntData*>(globals->ActiveAuxView)) : nullptr;
}

}  // namespace

void CPClass::UpdateDisplayFrame() {
  // Has to stand before the first read of gCurView below, or the frame would be judged in the
  // wrong camera.
  const CurrentViewScope inEditedView(EditedViewCamera());
  const Pt3D dir = gCurView ? gCurView->ViewDirection() : Pt3D{0, 0, 1};
  const double a = gCurView ? Pt3DDot(DefNormal, dir) : 1.0;
  if (std::fabs(a) >= kEdgeOn) {
    XAxis = DefXAxis;
    YAxis = DefYAxis;
    Normal = DefNormal;
  } else {
    // Seen edge-on, the plane would give picks nothing to land on, so the working frame turns to
    // face the view. The Def frame is untouched, and the real axes come back once the view has
    // turned.
    Normal = dir;
    XAxis = ViewVectorToModel(1, 0, 0).Normalized();
    if (1 - std::fabs(Pt3DDot(XAxis, Normal)) < kEdgeOn) XAxis = {0, 1, 0};
    YAxis = Pt3DCross(Normal, XAxis);
    // Unless Y already points along model Z, both Y and the normal are reversed, which keeps the
    // frame right-handed. With Normal (0, 0, 1) and X (1, 0, 0), Y becomes (0, -1, 0) and Normal
    // (0, 0, -1).
    if (Pt3DDot(YAxis, Pt3D{0, 0, 1}) < 0.9999) {
      YAxis = Pt3DCross(XAxis, Normal);
      Normal = Pt3DCross(XAxis, YAxis);
    }
  }
  Origin = DefOrigin;
}

// Turns only the working frame to the screen; the next UpdateDisplayFrame derives it from the Def
// frame again.
void CPClass::AlignToView() {
  Pt3D o, px, py;
  ViewClass::ScreenToModel(gCurView, 0, 0, &o.x, &o.y, &o.z);
  ViewClass::ScreenToModel(gCurView, 100, 0, &px.x, &px.y, &px.z);
  ViewClass::ScreenToModel(gCurView, 0, 100, &py.x, &py.y, &py.z);
  XAxis = (px - o).Normalized();
  // Screen y grows downward, so the vector is negated to make the plane's Y point up.
  YAxis = (py - o).Normalized().Negated();
  Normal = Pt3DCross(XAxis, YAxis);
  Origin = DefOrigin;
}

namespace {

CurveEvaluatorFn gCurveEvaluator = nullptr;

}  // namespace

void SetCurveEvaluator(CurveEvaluatorFn fn) { gCurveEvaluator = fn; }

bool CPClass::IsOnWorkPlane(EntData* entity) {
  if (!entity || !gWorkPlane) return false;
  const Pt3D o = gWorkPlane->Origin, n = gWorkPlane->Normal;
  const short block = entity->HasCurveBlock();
  // For these two blocks the first definition point decides alone.
  if ((block == 2 || block == 8) && entity->Pts && entity->NumDefPts > 0)
    return std::fabs(Pt3DDot(entity->Pts[0] - o, n)) < kOnPlane;
  if (block != 1 || !gCurveEvaluator) return false;
  // A single sample could be a mere crossing of the plane, so all three have to lie in it.
  for (double t : {0.25, 0.5, 0.75}) {
    Pt3D p;
    if (!gCurveEvaluator(entity, t, &p) || std::fabs(Pt3DDot(p - o, n)) > kOnPlane) return false;
  }
  return true;
}

void CPClass::FadeColor(EntData* entity, RGBColor* color) const {
  if (!entity || !color || !globals || !globals->PlaneFade) return;
  // Fading applies to curves and points; other entities keep their colour.
  if (entity->HasCurveBlock() != 1 && entity->Header.Kind != EntKind::kPoint) return;
  if (IsOnWorkPlane(entity)) return;
  const RGBColor b = gColorPrefs ? *gColorPrefs->GetBackgroundColor() : zolColorPrefsGroup{}.Background;
  auto fade = [](std::uint8_t c, std::uint8_t bg) {
    // Keeps a fifth of the distance from the background: 200 over 100 gives 120, and 0 over 100
    // gives 80. The difference is taken as an int, so it may be negative.
    return static_cast<std::uint8_t>(std::trunc(bg + kFadeKeep * (c - bg)));
  };
  *color = {fade(color->r, b.r), fade(color->g, b.g), fade(color->b, b.b)};
}

// Returns the code even without a buffer, which the menu update uses. The subtype is asked first,
// then the fixed orientations, then the view, so a top plane seen from above is reported as top
// and not as screen.
PlaneNameCode CPClass::GetPlaneName(char* buffer, int size) const {
  auto answer = [&](PlaneNameCode code, const char* name) {
    if (buffer && size > 0) StrCopyN(buffer, name ? name : "", size);
    return code;
  };
  auto text = [&](PlaneNameCode code, std::uint32_t id) {
    const LocalString s(id);
    return answer(code, s.c_str());
  };
  const double k = kNameThreshold;
  if (Header.SubType == PlaneSubType::kNamed) return text(kPlaneCustom, kTextNamedPlane);
  if (Header.SubType == PlaneSubType::kGlobal) return answer(kPlaneGlobal, "GLOBAL");
  // Normal and X axis both have to match, so a plane turned about its own normal no longer counts
  // as top.
  if (Normal.z > k && XAxis.x > k) return text(kPlaneTop, kTextTopPlane);
  const bool aero = Aerospace();
  // The aerospace setting makes the side and front tests trade places: normal (0, -1, 0) with X
  // axis (1, 0, 0) is front without it and side with it.
  const bool side = aero ? (-Normal.y > k && XAxis.x > k) : (Normal.x > k && XAxis.y > k);
  if (side) return text(kPlaneSide, kTextSidePlane);
  const bool front = aero ? (Normal.x > k && XAxis.y > k) : (-Normal.y > k && XAxis.x > k);
  if (front) return text(kPlaneFront, kTextFrontPlane);
  if (gCurView) {
    const Pt3D vz = ViewVectorToModel(0, 0, 1), vx = ViewVectorToModel(1, 0, 0);
    const double nz = Pt3DDot(Normal, vz), xx = Pt3DDot(XAxis, vx);
    if (nz > 0 && 1 - nz < 1e-14 && xx > 0 && 1 - xx < 1e-14) return text(kPlaneScreen, kTextScreenPlane);
  }
  return text(kPlaneCustom, kTextNamedPlane);
}
