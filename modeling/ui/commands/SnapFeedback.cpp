// What the drafting assistant shows in the current drawing window: the
// marker and hint of the snap and the dotted guides with their hints, all
// drawn inverting, so that the assistant erases exactly what it drew last by
// drawing it again.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "display/WindowDevice.h"
#include "display/Win2D.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

constexpr short kDottedStyle = 26;

struct HintEntry {
  short kind;
  std::uint32_t id;
  bool bold;
};

constexpr HintEntry kHints[] = {
    {1, 3122, true},   {2, 3124, true},   {3, 3129, false},   {4, 3121, true},    {5, 3130, false},
    {6, 3120, true},   {7, 3128, true},   {8, 3123, true},    {9, 3126, true},    {10, 3125, true},
    {11, 3132, false}, {12, 3133, false}, {13, 3120, true},   {14, 3127, true},   {19, 3119, true},
    {20, 3131, false}, {123, 3142, false}, {124, 3132, false}, {125, 3133, false},
};

std::uint32_t AngleHintId(double a) {
  if (a == 0 || a == 180) return 3134;
  if (a == 30 || a == 210) return 3135;
  if (a == 150 || a == 330 || a == -30) return 3136;
  if (a == 45 || a == 225) return 3137;
  if (a == 315 || a == 135 || a == -45) return 3138;
  if (a == 60 || a == 240) return 3139;
  if (a == 120 || a == 300 || a == -60) return 3140;
  if (a == 90 || a == -90) return 3141;
  return 0;
}

bool SnapFeedbackCurrentWindow() { return globals && globals->CurDrawWindow != -1; }

bool ScreenPoint(const Pt3D& p, short* sx, short* sy) {
  if (!gCurView) return false;
  gCurView->ModelToScreenPt(p.x, p.y, p.z, sx, sy);
  return true;
}

// The marker drawn inverting, every pixel once (the lines leave out their
// end pixels), so that drawing it again removes it; the pen and drawing mode
// are put back afterwards.
void InvertMarker(short sx, short sy, bool diamond) {
  const PenStateView pen = CurrentPenState();
  const short mode = globals ? globals->GdiPenStyle : 1;
  SetPenStyle(2, 1, 1);
  if (diamond) {
    MoveTo2D(sx, sy - 4);
    LineTo2D(sx - 4, sy);
    LineTo2D(sx, sy + 4);
    LineTo2D(sx + 4, sy);
    LineTo2D(sx, sy - 4);
  } else {
    MoveTo2D(sx - 3, sy - 3);
    LineTo2D(sx + 4, sy + 4);
    MoveTo2D(sx - 3, sy + 3);
    LineTo2D(sx + 4, sy - 4);
  }
  SetPenStyle(mode, static_cast<short>(pen.width), 1);
  SetPen(pen.gdiStyle, pen.width, pen.colorValue);
}

}  // namespace

std::string SnapHintText(short kind, double angle, bool* bold) {
  if (bold) *bold = false;
  if (kind == AlignHint::kAngle) {
    if (const std::uint32_t id = AngleHintId(angle)) return LanguageText(id);
    char text[256];
    std::snprintf(text, sizeof text, "align %*.*f", 3, 0, angle);
    return text;
  }
  for (const HintEntry& h : kHints)
    if (h.kind == kind) {
      if (bold) *bold = h.bold;
      return LanguageText(h.id);
    }
  return {};
}

void DrawSnapMarker(const Pt3D* p, short kind) {
  if (!p || !gCurView) return;
  short sx = 0, sy = 0;
  ScreenPoint(*p, &sx, &sy);
  DrawSnapMarkerAt(sx, sy, kind);
}

void DrawSnapMarkerAt(short sx, short sy, short kind) {
  if (!SnapFeedbackCurrentWindow() || !gCurView || kind == 0) return;
  const WindowDevice device;
  if (sx <= gCurView->screenLeft || sx >= gCurView->screenRight || sy <= gCurView->screenTop ||
      sy >= gCurView->screenBottom)
    return;
  InvertMarker(sx, sy, kind == SnapKind::kAlign);
}

void DrawAlignLine(Pt3D a, Pt3D b, short extend, short penMode) {
  if (!gCurView) return;
  const WindowDevice device;
  Pt3D ends[2] = {a, b};
  ViewClass::Project(gCurView, 2, ends, 0);
  const double dx = ends[1].x - ends[0].x, dy = ends[1].y - ends[0].y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len < 1e-6) return;
  const double ux = dx / len, uy = dy / len;
  if (extend) {
    const double e = std::max(gCurView->windowMax.x - gCurView->windowMin.x, gCurView->windowMax.y - gCurView->windowMin.y);
    ends[0].x -= e * ux;
    ends[0].y -= e * uy;
    ends[1].x += e * ux;
    ends[1].y += e * uy;
  }
  short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  gCurView->ModelToScreen(ends[0].x, ends[0].y, 0, &x0, &y0);
  gCurView->ModelToScreen(ends[1].x, ends[1].y, 0, &x1, &y1);
  const short style = ux == 0 ? 1000 : uy == 0 ? 1001 : std::fabs(ux) > std::fabs(uy) ? 1002 : 1003;
  SetPenStyle(penMode, 1, style);
  // Without the end pixel, which a plain line sets in the pen colour: the
  // guide drawn a second time leaves the window as it was.
  if (x0 == x1 && y0 == y1) return;
  MoveTo2D(x0, y0);
  LineTo2D(x1, y1);
}

void DrawSnapHint(const Pt3D* point, short kind, double angle, short withFace) {
  short sx = 0, sy = 0;
  if (!point || !ScreenPoint(*point, &sx, &sy)) return;
  DrawSnapHintAt(sx, sy, kind, angle, withFace);
}

void DrawSnapHintAt(short sx, short sy, short kind, double angle, short withFace) {
  bool bold = false;
  std::string text = SnapHintText(kind, angle, &bold);
  bool faceText = withFace != 0;
  if (text.empty()) {
    if (!faceText) return;
    text = LanguageText(3130);
    bold = false;
    faceText = false;
  }
  const WindowDevice device;
  DrawCachedLabel(sx + 5, sy - 5, text.c_str(), bold);
  if (faceText)
    DrawCachedLabel(sx + 5 + 10 * static_cast<int>(text.size()), sy - 5, LanguageText(3130).c_str(), false);
}

namespace {

// The hints of the snapped point itself (on a curve, a crossing) while
// guides are shown: a row below the point, since a guide's own hint stands
// beside its end, which is often the snapped point; drawn over each other
// the two inverting texts would blot each other out.
constexpr short kPointHintRow = 12;
void DrawPointHintBelowGuides(const Pt3D& point, short kind) {
  short sx = 0, sy = 0;
  if (ScreenPoint(point, &sx, &sy)) DrawSnapHintAt(sx, static_cast<short>(sy + kPointHintRow), kind, 0, 0);
}

}  // namespace

void SCData::ShowHintAt(const Pt3D* point, short kind) {
  if (!SnapFeedbackCurrentWindow()) return;
  Window::SetDrawPort(globals->CurDrawWindow, 0);
  const WindowDevice device;
  DrawSnapHint(point, kind, 0, 0);
}

void SCData::DrawAlignLines(short penMode) {
  SCGuideBlock& g = Align.Lines;
  for (int i = 0; i < g.Count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    DrawAlignLine(g.From[k], g.To[k], 1, penMode);
    DrawSnapMarker(&g.To[k], SnapKind::kAlign);
    DrawSnapHint(&g.To[k], g.Hint[k], g.Angle[k], 0);
  }
  // The on-curve hint at the point, once however many guides there are.
  if (g.Count > 0 && !Snap.FaceFound) DrawPointHintBelowGuides(Snap.Point, SnapKind::kOnCurve);
  if (g.Crossing || ShownCrossing) {
    DrawPointHintBelowGuides(Snap.Point, SnapKind::kIntersect);
    ShownCrossing = 1;
    g.Crossing = 0;
  }
  ShownLines = g;
  ShownLines.Crossing = 0;
}

void SCData::DrawShownLines() {
  for (int i = 0; i < ShownLines.Count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    DrawAlignLine(ShownLines.From[k], ShownLines.To[k], 1, 2);
    DrawSnapMarker(&ShownLines.To[k], SnapKind::kAlign);
    DrawSnapHint(&ShownLines.To[k], ShownLines.Hint[k], ShownLines.Angle[k], 0);
  }
  if (ShownLines.Count > 0 && !ShownSnap.FaceFound) DrawPointHintBelowGuides(ShownSnap.Point, SnapKind::kOnCurve);
  if (ShownCrossing) DrawPointHintBelowGuides(ShownSnap.Point, SnapKind::kIntersect);
}

void SCData::EraseAlignLines() {
  DrawShownLines();
  ShownLines.Count = 0;
}

void SCData::UpdateFeedback(short mode) {
  if (!SnapFeedbackCurrentWindow()) return;
  Window::SetDrawPort(globals->CurDrawWindow, 0);
  const WindowDevice device;
  SetDrawColorIndex(0);
  // Erasing and the redraw after a repaint both draw what is counted as
  // shown: what was erased before the repaint stays away.
  // At the pixels recorded when it was shown: the view current now may not
  // be the one that placed it.
  const SnapRecord& record = mode == 1 ? Snap : ShownSnap;
  if (record.ScreenX != -1) {
    if (MarkersOn) DrawSnapMarkerAt(record.ScreenX, record.ScreenY, record.Kind);
    DrawSnapHintAt(record.ScreenX, record.ScreenY, record.Kind, 0, record.FaceFound);
  }
  if (mode != 1) {
    if (ShownLines.Count > 0) {
      // The guides are erased by inverting, so after a repaint they are
      // drawn inverting too.
      SetPenStyle(2, 1, kDottedStyle);
      if (mode == 0) {
        EraseAlignLines();
        ShownCrossing = 0;
      } else {
        DrawShownLines();
      }
      SetPenStyle(1, 1, 1);
    }
    if (mode == 0) ShownSnap.ScreenX = -1;
    return;
  }
  if (Align.Lines.Count > 0) {
    SetPenStyle(2, 1, kDottedStyle);
    DrawAlignLines(2);
    SetPenStyle(1, 1, 1);
  }
  ShownSnap = Snap;
}

void SCData::HideFeedback() {
  if (ShownSnap.ScreenX != -1 || ShownLines.Count > 0) UpdateFeedback(0);
  ForgetCursor();
}
