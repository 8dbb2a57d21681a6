// The Horizontal, Vertical and Oblique tools: single, baseline and chained
// dimensions between clicked points.
#include <array>

#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/SelectSet.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimenClass.h"
#include "dimensions/tools/DimensionTools.h"
#include "display/DrawUtil.h"
#include "math/Pt3DGeometry.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

// Collects clicked points and turns them into linear dimensions, one at a time, as a chain, or
// from a common baseline. The horizontal and vertical commands choose the mode through
// RunDimOptions, while the oblique one loops over single dimensions. All modes take their points
// through TakePoints, whose callback changes the prompt and drags dimension text. Chain and
// baseline runs place each new dimension from the geometry of the one before, so a failed creation
// ends the run.
std::uint8_t gHorizontalDimOption = 0;
std::uint8_t gVerticalDimOption = 0;

namespace {

constexpr std::uint8_t kHorizontal = 77, kVertical = 78, kOblique = 79;
constexpr double kLeastBaselineOffset = 0.001;

// Prompt text and cursor of one input by subtype (horizontal, vertical, oblique).
struct LinearPrompt {
  std::array<int, 3> text;
  std::array<short, 3> cursor;
};
constexpr LinearPrompt kFirstPoint{{473, 474, 475}, {39, 41, 43}};
constexpr LinearPrompt kSecondPoint{{464, 465, 466}, {40, 42, 44}};
constexpr LinearPrompt kChainPoint{{467, 468, 469}, {39, 41, 43}};
constexpr LinearPrompt kBaselineFirst{{470, 471, 472}, {39, 41, 43}};
constexpr LinearPrompt kBaselineNext{{470, 471, 472}, {40, 42, 44}};

constexpr DimOptionButton kHorizontalOptions[] = {{1200, 3290}, {1125, 3292}, {1126, 3294}};
constexpr DimOptionButton kVerticalOptions[] = {{1201, 3298}, {1130, 3300}, {1131, 3302}};

bool LinearDimCommandsInterrupted() { return ToolChanged != 0 || QuitRequested != 0; }

void ShowPrompt(const LinearPrompt& prompt, std::uint8_t subtype) {
  // The subtype indexes the prompt arrays as subtype minus 77, so 78 picks entry 1; anything
  // outside 77 to 79 leaves prompt and cursor alone.
  if (subtype < kHorizontal || subtype > kOblique) return;
  const int i = subtype - kHorizontal;
  SetCursorIndex(prompt.cursor[static_cast<std::size_t>(i)]);
  ShowStatusText(1, prompt.text[static_cast<std::size_t>(i)]);
}

// Exactly n points with snapping, each reported to LinearPoints_OnEvent.
bool TakePoints(std::uint8_t subtype, Pt3D* out, int n) {
  InputEvent event;
  event.Init(static_cast<short>(n), static_cast<short>(n));
  event.callback = LinearPoints_OnEvent;
  // The callback has no other way to learn the subtype, which it needs to choose the second-point
  // prompt.
  event.callbackData = subtype;
  event.GetPlanarInputEvent(kInputUntilMinimum);
  const bool got = !LinearDimCommandsInterrupted() && event.count >= n;
  if (got)
    for (int i = 0; i < n; ++i) out[i] = event.GetPt(i);
  event.Destroy();
  return got;
}

// The foot of the midpoint of a and b on the dimension's line, which runs from DimLinePts[0] to
// DimLinePts[3]. With a at (0,0), b at (10,4) and a line along y = 8, the midpoint (5,2) gives
// (5,8).
Pt3D FootOnDimensionLine(const DimenClass* dimension, const Pt3D& a, const Pt3D& b) {
  Pt3D middle, foot;
  Pt3DLerp(0.5, a, b, &middle);
  Pt3DFootOnLine(middle, dimension->DimLinePts[0], dimension->DimLinePts[3], &foot);
  return foot;
}

// A missing point array or an index past the last definition point gives a default-constructed
// point instead of a read out of bounds. A negative index is not checked for.
Pt3D DefPoint(const DimenClass* dimension, int index) {
  return dimension->Pts && index < dimension->GetNumDefPoints() ? dimension->Pts[index] : Pt3D{};
}

void RunLinearOption(int option, std::uint8_t subtype) {
  switch (option) {
    case 1: BaselineLinearDims(subtype); break;
    case 2: ChainLinearDims(subtype); break;
    default: {
      Pt3D points[2];
      // One dimension per call; the repetition comes from RunDimOptions.
      if (GetLinearDimPoints(subtype, points)) CreateLinearDim(subtype, true, points, 2, 0);
      break;
    }
  }
}

}  // namespace

void ShowLinearDimPrompt(std::uint8_t subtype) { ShowPrompt(kFirstPoint, subtype); }

void HorizontalDimCommand() {
  RunDimOptions(kHorizontalOptions, 3, &gHorizontalDimOption, RunLinearOption, kHorizontal);
}

void VerticalDimCommand() { RunDimOptions(kVerticalOptions, 3, &gVerticalDimOption, RunLinearOption, kVertical); }

void ObliqueDimCommand() {
  while (!LinearDimCommandsInterrupted()) {
    Pt3D points[2];
    if (GetLinearDimPoints(kOblique, points)) CreateLinearDim(kOblique, true, points, 2, 0);
  }
}

short GetLinearDimPoints(std::uint8_t subtype, Pt3D out[2]) {
  DimTextBar_SetFields(kLinearText);
  DataEntryBar_SetHandler(DimTextBar_OnEdit, 0);
  ShowLinearDimPrompt(subtype);
  const bool got = TakePoints(subtype, out, 2);
  SetCursorIndex(kDefaultToolCursor);
  // The handler is set and removed around each input, so the bar is connected to it only while
  // points are being taken.
  DataEntryBar_SetHandler(nullptr, 0);
  return got ? 1 : 0;
}

short GetChainPoints(std::uint8_t subtype, Pt3D* out, int n) {
  // Callers ask for two points to start a run and for one to continue it; other counts are refused
  // before any prompt appears.
  if (!out || n < 1 || n > 2) return 0;
  ShowPrompt(kChainPoint, subtype);
  return TakePoints(subtype, out, n) ? 1 : 0;
}

short GetBaselinePoints(std::uint8_t subtype, Pt3D* out, int n) {
  if (!out || n < 1 || n > 2) return 0;
  ShowPrompt(n == 2 ? kBaselineFirst : kBaselineNext, subtype);
  return TakePoints(subtype, out, n) ? 1 : 0;
}

void LinearPoints_OnEvent(InputEvent* event, Pt3D point, short reason) {
  if (!event) return;
  if (reason == kPreviewMovedHeld && event->count >= 1) {
    // With the first point taken, the curves picked so far are dropped and the prompt moves on to
    // the second point.
    gDimPicks.ClearCurves();
    ShowPrompt(kSecondPoint, static_cast<std::uint8_t>(event->callbackData));
  }
  if (!gSelect || gSelect->Count() == 0) return;
  EntData* first = gSelect->SelList()[0].Entity;
  auto* dimension = first && first->Header.Kind == EntKind::kDimension ? dynamic_cast<DimenClass*>(first) : nullptr;
  // A click that grabbed the dimension's text must not also count as a measured point, so the
  // input starts over from zero points.
  if (dimension && TryDragDimText(dimension, point, 0)) event->count = 0;
}

void ChainLinearDims(std::uint8_t subtype) {
  Pt3D points[3];
  if (!GetChainPoints(subtype, points, 2)) return;
  DimenClass* previous = CreateLinearDim(subtype, true, points, 2, 0);
  while (!LinearDimCommandsInterrupted() && previous) {
    Pt3D next;
    if (!GetChainPoints(subtype, &next, 1)) break;
    // Each link starts at the second definition point of the one before: clicks at x = 0, 10 and
    // 25 measure 0 to 10, then 10 to 25. The third point lies on the previous dimension's line,
    // which keeps the chain in one row.
    points[0] = DefPoint(previous, 1);
    points[1] = next;
    points[2] = FootOnDimensionLine(previous, points[0], points[1]);
    previous = CreateLinearDim(subtype, true, points, 3, 0);
  }
  SetCursorIndex(kDefaultToolCursor);
}

void BaselineLinearDims(std::uint8_t subtype) {
  Pt3D points[3];
  if (!GetBaselinePoints(subtype, points, 2)) return;
  DimenClass* first = CreateLinearDim(subtype, true, points, 2, 0);
  DimenClass* previous = first;
  if (gSCData) gSCData->SetRecentPoints(&points[1], 1);
  while (!LinearDimCommandsInterrupted() && previous) {
    Pt3D next;
    if (!GetBaselinePoints(subtype, &next, 1)) break;
    // All dimensions of the run measure from the first one's first point: clicks at x = 0, 10 and
    // 25 give 0 to 10 and 0 to 25.
    points[0] = DefPoint(first, 0);
    points[1] = next;
    Pt3D outward;
    // Points along the previous witness line, away from the measured point, with the length of the
    // style's NextOffset; added to the foot, it moves the new line one step beyond the previous
    // one.
    Pt3DScaleTo(&outward, previous->WitnessPts[1] - previous->WitnessPts[0], first->Style.NextOffset);
    points[2] = FootOnDimensionLine(previous, points[0], points[1]) + outward;
    DrawUtil::DrawArrowAt(&points[2]);
    const double offset = BaselineLineOffset(first, previous, next);
    // BaselineLineOffset returns 0 when the new point does not lie on the inner side of the
    // previous line. The dimension is then made from its two points alone, without the stacked
    // position.
    previous = offset < kLeastBaselineOffset ? CreateLinearDim(subtype, true, points, 2, 0)
                                             : CreateLinearDim(subtype, true, points, 3, offset);
    if (gSCData) gSCData->SetRecentPoints(&next, 1);
  }
  SetCursorIndex(kDefaultToolCursor);
}

// The offset for the next line, measured from the clicked point p. Take a previous line at y = 10
// with its origin at y = 0, witness lines going up and a NextOffset of 5. A point at y = 4 is 6
// from the line, less than the origin's 10, so the result is 11 and the new line falls at y = 15.
// A point at y = -2 is 12 away, so the result is FirstOffset plus NextOffset. A point at y = 12
// lies beyond the line and gives 0.
double BaselineLineOffset(const DimenClass* first, const DimenClass* previous, const Pt3D& p) {
  if (!first || !previous) return 0;
  const Pt3D w = (previous->WitnessPts[1] - previous->WitnessPts[0]).Normalized();
  const Pt3D& a = previous->DimLinePts[0];
  const Pt3D& b = previous->DimLinePts[3];
  Pt3D f, g;
  Pt3DFootOnLine(p, a, b, &f);
  const Pt3D origin = DefPoint(previous, 0);
  Pt3DFootOnLine(origin, a, b, &g);
  const double d1 = Pt3DDistance(p, f);
  const double d2 = Pt3DDistance(origin, g);
  const Pt3D v = (f - p).Normalized();
  // The direction from p to the line must agree with the witness direction; otherwise p lies on
  // the far side of the line.
  if (Pt3DDot(w, v) <= 0) return 0;
  return d1 < d2 ? d1 + first->Style.NextOffset : previous->Style.FirstOffset + first->Style.NextOffset;
}
