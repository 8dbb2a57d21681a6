// The contact solver of line ends on curves.
#include "cad_entities/curves/tools/LineContacts.h"

#include <cmath>
#include <cstdlib>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"

namespace {

// Works out where a line's ends must sit so that it meets curves at a tangent or a right angle.
// StartLineContacts takes the first end from the click, and each drag event then goes through
// LineSnapConstrain, which settles the kind of both ends, runs the one-sided or two-sided solver
// and writes the solved points back into the event. The first end, the hints on the screen and the
// saved snap switches live in file globals between these calls. So StartLineContacts has to run
// once per band before any constraining, and SetContactSnapFlags(1) has to follow the drag.
constexpr int kMaxIterations = 10;
constexpr double kSettled = 1e-6;
constexpr int kUndecidedPixels = 8;

// The first end of the band being dragged and the contacts whose hints are
// on the screen.
LineEndRecord gFirstEnd;
LineEndRecord gShown[2];

// The running tool's alignment and tangent switches while a contact is
// solved; `saved` once they were switched off.
struct SavedSnapFlags {
  bool saved = false;
  short align = 0;
  short tangent = 0;
};
SavedSnapFlags gSavedFlags;

CurveClass* AsCurve(EntData* entity) {
  return entity && entity->HasCurveBlock() == 1 ? dynamic_cast<CurveClass*>(entity) : nullptr;
}

// Too short a vector gives zero instead of a division by almost nothing. ContactPlane tests for
// that zero, and in ClassifyOnCurve it makes the cosine 0.
Pt3D Unit(const Pt3D& v) {
  const double length = v.Length();
  return length > 1e-14 ? (1 / length) * v : Pt3D{0, 0, 0};
}

// The normal and a point of the plane a contact on the curve lies in.
void ContactPlane(CurveClass* curve, const Pt3D& q, Pt3D* normal, Pt3D* point) {
  // A straight line fixes no single plane, so the one through the line and q is taken. With q on
  // the line the cross product vanishes and GetPlane decides instead.
  if (curve->Header.Kind == EntKind::kLine && curve->Pts && curve->NumDefPts >= 2) {
    *point = curve->Pts[0];
    *normal = Unit(Pt3DCross(curve->Pts[1] - curve->Pts[0], q - curve->Pts[0]));
    if (normal->Length() > 0) return;
  }
  curve->GetPlane(point, normal);
}

// Without a view the plane's own normal serves, which turns the projection into a perpendicular
// drop.
Pt3D ViewDirection(const Pt3D& fallback) { return gCurView ? gCurView->ViewDirection() : fallback; }

// The point moved along the viewing direction onto the plane.
Pt3D OntoPlane(const Pt3D& p, const Pt3D& normal, const Pt3D& planePoint) {
  Pt3D out = p;
  Pt3DLinePlaneIntersect(&out, p, ViewDirection(normal), normal, planePoint);
  return out;
}

bool NearCursor(short sx, short sy, const Pt3D& p) {
  // The assistant's aperture decides when there is one; otherwise a box of 12 pixels each way
  // does, and with no view either every point passes.
  if (gSCData) return gSCData->IsInAperture(sx, sy, &p) != 0;
  if (!gCurView) return true;
  double x = 0, y = 0;
  gCurView->ModelToScreenPtD(p.x, p.y, p.z, &x, &y);
  return std::fabs(x - sx) <= 12 && std::fabs(y - sy) <= 12;
}

// The foot of p on the curve; limited to the curve's ends when asked.
// Where the curve answers no foot at all, a limited end takes the curve's
// start and an unlimited one has none.
bool Foot(CurveClass* curve, const Pt3D& p, bool limit, Pt3D* out) {
  // The curve's own parameters run from 0 to 1, so a preset of -10 that survives the call means no
  // foot was found.
  constexpr double kUnanswered = -10;
  Pt3D foot, tangent;
  double t = kUnanswered;
  curve->ClosestPoint(0, p, &foot, &tangent, &t);
  // This test comes before the one for no answer, so a limited end turns -10 into parameter 0. A
  // foot at 1.3 is pulled back to the end at 1 when limited, but kept beyond the end when not.
  if (limit && (t < 0 || t > 1)) return curve->Evaluate(1, t < 0 ? 0 : 1, out, nullptr) != 0;
  if (t == kUnanswered) return false;
  *out = foot;
  return true;
}

// The end on the curve for a line from `from`, by the end's kind; `near`
// picks among tangent candidates.
bool SolveEnd(const LineEndRecord& end, const Pt3D& from, bool limit, Pt3D* out) {
  CurveClass* curve = AsCurve(end.entity);
  // These kinds need no curve, so they are answered before the null test and keep their point.
  if (end.kind == ContactKind::kOnCurve || end.kind == ContactKind::kFree) {
    *out = end.point;
    return true;
  }
  if (!curve) return false;
  if (end.kind == ContactKind::kTangent) {
    Pt3D candidates[kMaxTangentPoints];
    short count = 0;
    // Tangent points ignore `limit`. The choice goes by the end's present point, which keeps
    // repeated solves near the tangent already found.
    if (!curve->TangentFromPoint(from, candidates, &count) || count <= 0) return false;
    *out = PickTangentCandidate(end.point, candidates, count, curve);
    return true;
  }
  // The line from a point to its foot on a curve meets the curve at a right angle, so the foot is
  // the perpendicular contact.
  return Foot(curve, from, limit, out);
}

void DrawContactHint(const LineEndRecord& end) {
  if (!gSCData) return;
  if (end.kind == ContactKind::kTangent) gSCData->ShowHintAt(&end.point, SnapKind::kTangent);
  if (end.kind == ContactKind::kPerpendicular) gSCData->ShowHintAt(&end.point, SnapKind::kPerpendicular);
}

bool ScreenOf(const Pt3D& p, short* sx, short* sy) {
  if (!gCurView) return false;
  gCurView->ModelToScreenPt(p.x, p.y, p.z, sx, sy);
  return true;
}

}  // namespace

std::int16_t ClassifyOnCurve(EntData* entity, const Pt3D& p, const Pt3D& q) {
  CurveClass* curve = AsCurve(entity);
  if (!curve) return ContactKind::kFree;
  Pt3D normal, planePoint;
  ContactPlane(curve, q, &normal, &planePoint);
  Pt3D q2 = q;
  // q is moved along the view onto the plane through p, so the angle is judged within the curve's
  // plane even when the cursor point lies at another depth.
  Pt3DLinePlaneIntersect(&q2, q, ViewDirection(normal), normal, p);
  Pt3D foot, tangent;
  double t = 0;
  curve->ClosestPoint(0, p, &foot, &tangent, &t);
  // The absolute cosine treats both directions along the curve alike. A line leaving at 30 degrees
  // gives 0.866 and is tangent; one at 60 degrees gives 0.5 and is perpendicular.
  const double c = std::fabs(Pt3DDot(Unit(tangent), Unit(q2 - p)));
  if (c < 0.707) return ContactKind::kPerpendicular;
  return curve->Header.Kind == EntKind::kLine ? ContactKind::kFree : ContactKind::kTangent;
}

void ClassifySecondEnd(const LineEndRecord& a, LineEndRecord* b) {
  if (!b->entity || b->entity == a.entity || !AsCurve(b->entity) || b->kind != ContactKind::kOnCurve) {
    b->kind = ContactKind::kFree;
    b->entity = nullptr;
    return;
  }
  // A line met at a shallow angle comes back free with its entity still set, so go by the kind,
  // not the entity.
  b->kind = ClassifyOnCurve(b->entity, b->point, a.point);
}

Pt3D PickTangentCandidate(const Pt3D& p, const Pt3D* candidates, int count, EntData* entity) {
  if (count == 1) return candidates[0];
  if (count > 1) {
    double best = 1e12;
    // Starting from the first candidate gives an answer even if every distance exceeds the initial
    // 1e12.
    Pt3D found = candidates[0];
    for (int i = 0; i < count; ++i)
      if (const double d = Pt3DDistance(candidates[i], p); d < best) {
        best = d;
        found = candidates[i];
      }
    return found;
  }
  CurveClass* curve = AsCurve(entity);
  if (!curve) return p;
  Pt3D foot, end;
  double t = 0;
  curve->ClosestPoint(0, p, &foot, nullptr, &t);
  curve->Evaluate(1, t < 0.5 ? 0 : 1, &end, nullptr);
  return end;
}

short SolveOneSidedContact(LineEndRecord* a, LineEndRecord* b, short sx, short sy) {
  Pt3D start = a->point, end = b->point;
  bool solved = false;
  if (a->kind == ContactKind::kFree) {
    if (b->kind == ContactKind::kTangent || b->kind == ContactKind::kPerpendicular) {
      solved = SolveEnd(*b, a->point, true, &end);
      if (solved && !NearCursor(sx, sy, end)) {
        b->kind = ContactKind::kFree;
        solved = false;
      }
    }
  } else if (CurveClass* curve = AsCurve(a->entity)) {
    // A is held by its curve here, so B only moves along the view into that curve's plane and is
    // not tested against the aperture. An A still undecided keeps its point.
    Pt3D normal, planePoint;
    curve->GetPlane(&planePoint, &normal);
    end = OntoPlane(b->point, normal, planePoint);
    solved = SolveEnd(*a, end, true, &start);
  }
  if (!solved) {
    a->kind = b->kind = ContactKind::kFree;
    return 0;
  }
  a->point = start;
  b->point = end;
  return 1;
}

short SolveTwoSidedContact(LineEndRecord* a, LineEndRecord* b, short sx, short sy) {
  // The loop overwrites both records, so the fallback needs these copies to start from the
  // cursor's point and not from a half-finished solve.
  const LineEndRecord keptA = *a, keptB = *b;
  bool solved = false;
  if (CurveClass* curveB = AsCurve(b->entity)) {
    Pt3D normal, planePoint;
    curveB->GetPlane(&planePoint, &normal);
    b->point = OntoPlane(b->point, normal, planePoint);
    solved = true;
    // Each pass solves B from A's point, then A from the new B. Ten passes without settling still
    // count as solved; only a solve that finds nothing clears the flag.
    for (int i = 0; i < kMaxIterations; ++i) {
      Pt3D next;
      // Unlimited, so a foot may pass a curve's end between passes instead of sticking there.
      if (!SolveEnd(*b, a->point, false, &next)) {
        solved = false;
        break;
      }
      const double m2 = Pt3DDistance(next, b->point);
      b->point = next;
      if (!SolveEnd(*a, b->point, false, &next)) {
        solved = false;
        break;
      }
      const double m1 = Pt3DDistance(next, a->point);
      a->point = next;
      // Moves of 0.0008 and 0.0005 give 0.00000089, which is below the limit and ends the loop.
      if (m1 * m1 + m2 * m2 < kSettled) break;
    }
  }
  if (solved && NearCursor(sx, sy, b->point)) return 1;
  *a = keptA;
  *b = keptB;
  b->kind = ContactKind::kFree;
  return SolveOneSidedContact(a, b, sx, sy);
}

void StartLineContacts(InputEvent* event) {
  // An input that ended without its release may have left them off.
  SetContactSnapFlags(1);
  gShown[0].kind = gShown[1].kind = ContactKind::kEmpty;
  gFirstEnd = LineEndRecord{};
  if (!event || event->count < 1) return;
  gFirstEnd.point = event->GetPt(0);
  // The snap kind is stored as a contact kind without conversion, so the two sets of numbers have
  // to agree.
  gFirstEnd.kind = event->currentSnapKind;
  gFirstEnd.entity = curveutils::FindEntity(event->currentToolEntity);
}

void ClassifyFirstEnd(InputEvent* event, const Pt3D& cursor) {
  if (!gFirstEnd.entity || gFirstEnd.kind == ContactKind::kTangent || gFirstEnd.kind == ContactKind::kPerpendicular)
    return;
  if (!AsCurve(gFirstEnd.entity)) {
    gFirstEnd.kind = ContactKind::kFree;
    return;
  }
  const Pt3D first = event && event->count > 0 ? event->GetPt(0) : gFirstEnd.point;
  short cx = 0, cy = 0, fx = 0, fy = 0;
  // Offsets of 5 and 3 pixels add up to 8 and leave the kind open; 5 and 4 decide it. Without a
  // view there is no distance to measure and the kind is decided at once.
  if (ScreenOf(cursor, &cx, &cy) && ScreenOf(first, &fx, &fy) &&
      std::abs(cx - fx) + std::abs(cy - fy) <= kUndecidedPixels)
    return;
  gFirstEnd.kind = ClassifyOnCurve(gFirstEnd.entity, first, cursor);
}

short LineSnapConstrain(InputEvent* event, short reason, const Pt3D& cursor, Pt3D ends[2]) {
  if (reason != kPreviewDragged && reason != kPreviewDragEnded) return 0;
  if (!event || event->count < 1 || !ends || !gFirstEnd.entity) return 0;
  if (gFirstEnd.kind != ContactKind::kOnCurve && gFirstEnd.kind != ContactKind::kTangent &&
      gFirstEnd.kind != ContactKind::kPerpendicular)
    return 0;
  ClassifyFirstEnd(event, cursor);
  // The solvers work on a copy, so freeing A for one cursor position does not change the kind kept
  // for the rest of the drag.
  LineEndRecord a = gFirstEnd;
  a.point = event->GetPt(0);
  LineEndRecord b;
  b.point = cursor;
  if (gSCData) {
    b.kind = gSCData->GetSnapKind();
    b.entity = gSCData->GetHitCurve() ? gSCData->GetHitCurve() : gSCData->GetHitEntity();
  }
  short sx = 0, sy = 0;
  ScreenOf(cursor, &sx, &sy);
  ClassifySecondEnd(a, &b);
  const bool aFree = a.kind == ContactKind::kFree, bFree = b.kind == ContactKind::kFree;
  if (!aFree || !bFree) {
    // Switched off again on each solved event; the switches come back in LineRubberBand at the
    // release, or at the next StartLineContacts.
    SetContactSnapFlags(0);
    // The solvers' results can be ignored because the records carry the outcome: a failed solve
    // leaves usable points and free kinds.
    if (!aFree && !bFree)
      SolveTwoSidedContact(&a, &b, sx, sy);
    else
      SolveOneSidedContact(&a, &b, sx, sy);
    if (reason == kPreviewDragged) {
      // One call toggles the old hints off and the new ones on, so it must run before gShown is
      // overwritten.
      DrawContactHints(&gShown[0], &gShown[1], &a, &b);
      gShown[0] = a;
      gShown[1] = b;
    }
  }
  // The release places the line: its hints go with the drag.
  if (reason == kPreviewDragEnded) EraseContactHints();
  ends[0] = a.point;
  ends[1] = b.point;
  // The next drag event reads its first point from here and so continues from the solved start.
  event->SetPt(0, a.point);
  if (event->count >= 2) event->SetPt(1, b.point);
  return 1;
}

void DrawContactHints(const LineEndRecord* a, const LineEndRecord* b, const LineEndRecord* c,
                      const LineEndRecord* d) {
  if (a && a->kind != ContactKind::kEmpty) DrawContactHint(*a);
  if (b && b->kind != ContactKind::kEmpty) DrawContactHint(*b);
  if (c) DrawContactHint(*c);
  if (d) DrawContactHint(*d);
}

void EraseContactHints() {
  DrawContactHints(&gShown[0], &gShown[1], nullptr, nullptr);
  // Marking them empty makes a second erase harmless; otherwise it would toggle the hints back on.
  // At a release LineRubberBand and LineSnapConstrain both erase.
  gShown[0].kind = gShown[1].kind = ContactKind::kEmpty;
}

const LineEndRecord& ShownContact(int end) { return gShown[end == 0 ? 0 : 1]; }

void SetContactSnapFlags(short on) {
  if (!gSCData) return;
  if (!on) {
    // Every drag event asks for off, so only the first may save; a later one would record the
    // switches as already cleared.
    if (!gSavedFlags.saved) {
      gSavedFlags.align = gSCData->IsFlagSet(-SnapKind::kAlign);
      gSavedFlags.tangent = gSCData->IsFlagSet(-SnapKind::kTangent);
      gSavedFlags.saved = true;
    }
    gSCData->SetFlag(-SnapKind::kAlign, 0, 0);
    gSCData->SetFlag(-SnapKind::kTangent, 0, 0);
    return;
  }
  // Without a saved state there is nothing to restore, so turning on twice or without a preceding
  // off changes nothing.
  if (!gSavedFlags.saved) return;
  gSCData->SetFlag(-SnapKind::kAlign, gSavedFlags.align, 0);
  gSCData->SetFlag(-SnapKind::kTangent, gSavedFlags.tangent, 0);
  gSavedFlags.saved = false;
}
