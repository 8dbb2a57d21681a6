// How a layer row draws its columns: the current and visibility marks on
// the left, the lock mark, colour swatch and entity count on the right.
// The marks are drawn as small figures; the pale forms use a faint colour.
#include <string>

#include "cad_entities/core/LayerClass.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/DELayerTreeItem.h"
#include "display/Win2D.h"

namespace {

constexpr short kRoleShadow = 5, kRoleText = 3;
// The pale colour marks a state that isn't directly the layer's own, such as an inherited lock.
constexpr RGBColor kMarkColor{0, 0, 0}, kPaleColor{170, 170, 170};
constexpr int kLabelFontSize = 10;

// Draws nothing when the hook isn't installed; the marks painted on top don't depend on it.
void Bevel(int l, int t, int r, int b, std::uint32_t style) {
  if (const auto draw = GetLayerManagerHooks().drawBeveledRect)
    draw(static_cast<short>(l), static_cast<short>(t), static_cast<short>(r), static_cast<short>(b), style);
}

// The colour starts as black, which is what remains if the call doesn't fill it in.
RGBColor Sys(short role) {
  RGBColor color{};
  GetSysColorRGB(role, &color);
  return color;
}

void Ink(RGBColor color) { SetPenColorValue(ColorValueOf(color)); }

void Pencil(const zolRect& box, bool pale) {
  Ink(pale ? kPaleColor : kMarkColor);
  const int l = box.left + 3, b = box.bottom - 3, r = box.right - 3, t = box.top + 3;
  DrawLine(l, b, r, t);
  DrawLine(l + 1, b, r, t + 1);
  DrawLine(l, b, l + 2, b - 1);
}

// The outline is a diamond around the centre, 4 pixels up and down, with a small frame as the
// pupil. For a box from 25 to 41 across and 2 to 19 down, the centre is (33, 10) and the corners
// are at x 27 and 39.
void Eye(const zolRect& box, bool pale) {
  Ink(pale ? kPaleColor : kMarkColor);
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  DrawLine(box.left + 2, cy, cx, cy - 4);
  DrawLine(cx, cy - 4, box.right - 2, cy);
  DrawLine(box.left + 2, cy, cx, cy + 4);
  DrawLine(cx, cy + 4, box.right - 2, cy);
  DrawRectFrame(cx - 1, cy - 1, cx + 2, cy + 2);
}

// The body is a frame below the centre line and the shackle three lines above it. The sizes are
// fixed offsets from the centre, so the figure doesn't scale with the box.
void Padlock(const zolRect& box, bool pale) {
  Ink(pale ? kPaleColor : kMarkColor);
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  DrawRectFrame(cx - 4, cy - 1, cx + 5, cy + 6);
  DrawLine(cx - 2, cy - 1, cx - 2, cy - 4);
  DrawLine(cx - 2, cy - 4, cx + 2, cy - 4);
  DrawLine(cx + 2, cy - 4, cx + 2, cy - 1);
}

// Shrinks the box on all four sides: a width of 21 with by = 3 leaves 15.
zolRect Inside(const zolRect& box, int by) {
  zolRect r;
  r.Set(box.left + by, box.top + by, box.right - by, box.bottom - by);
  return r;
}

}  // namespace

// Draws in phase -1 only and returns 2 just for that case. A selected row's frame reaches one
// pixel lower.
std::int16_t zolDELayerTreeItem::PaintRowFrame(int phase, const zolRect& row) {
  if (!gLayers) return 1;
  if (phase != -1) return 1;
  Bevel(row.left + 1, row.top + 1, row.right - 1, row.bottom - (IsSelected() ? 0 : 1), IsSelected() ? 20 : 18);
  return 2;
}

// Needs a layer that still exists, since the marks are read from the table on each paint.
std::int16_t zolDELayerTreeItem::PaintLeftMargin(int phase, const zolRect& region) {
  if (!gLayers || !HasLayer()) return 1;
  if (phase != -1) return 1;
  const LayerRowParts parts(region);
  Bevel(region.left, region.top, region.right, region.bottom, 18);
  const zolRect current = Inside(parts.current, 2), visibility = Inside(parts.visibility, 2);
  Bevel(current.left, current.top, current.right, current.bottom, 10);
  Bevel(visibility.left, visibility.top, visibility.right, visibility.bottom, 10);
  const LayerId id = Layer();
  bool isCurrent = false, contains = false;
  gLayers->IsInCurrentLayer(id, &isCurrent, &contains);
  // A collapsed row that contains the current layer gets a pale pencil, because the current row
  // itself is out of sight. Once expanded it gets none, as the mark can appear further down.
  if (isCurrent)
    Pencil(current, false);
  else if (contains && !IsExpanded())
    Pencil(current, true);
  bool own = false;
  const bool shown = gLayers->IsLayerShown(id, &own);
  // The layer's own state decides whether there is an eye at all, and the effective state how dark
  // it is. A layer switched on but not effectively shown has a pale eye; one switched off has an
  // empty box.
  if (gLayers->TestLayerState(id, LAYER_SHOWN)) Eye(visibility, !shown);
  return 2;
}

// Returns 1 on every path, also after drawing.
std::int16_t zolDELayerTreeItem::PaintRightMargin(int phase, const zolRect& region) {
  if (!gLayers || !HasLayer()) return 1;
  if (phase != -1) return 1;
  const LayerRowParts parts(region);
  Bevel(region.left - 6, region.top + 1, region.right - 1, region.bottom - 1, IsSelected() ? 16404 : 16402);
  const LayerId id = Layer();
  const zolRect lock = Inside(parts.lock, 3);
  Bevel(lock.left, lock.top, lock.right, lock.bottom, 10);
  bool ownLock = false, inheritedLock = false;
  // Dark when the layer itself is locked, pale when the lock is only inherited.
  if (gLayers->IsLayerLocked(id, &ownLock, &inheritedLock)) Padlock(Inside(lock, 1), !ownLock);

  const zolRect color = Inside(parts.color, 3);
  Bevel(color.left, color.top, color.right, color.bottom, 10);
  const zolRect swatch = Inside(color, 2);
  bool ownColor = false, inheritedColor = false;
  if (gLayers->IsLayerColorSet(id, &ownColor, &inheritedColor)) {
    RGBColor effective{}, own{};
    gLayers->GetLayerColor(id, &effective, &own);
    Ink(effective);
    FillRectStyle(2, swatch.left, swatch.top, swatch.right, swatch.bottom, 0);
    // With both colours present the swatch is filled with the effective one, and the layer's own
    // appears as a 4 pixel square in the lower right corner, set off by two shadow lines.
    if (ownColor && inheritedColor) {
      Ink(own);
      FillRectStyle(2, swatch.right - 4, swatch.bottom - 4, swatch.right, swatch.bottom, 0);
      Ink(Sys(kRoleShadow));
      DrawLine(swatch.right - 5, swatch.bottom - 5, swatch.right, swatch.bottom - 5);
      DrawLine(swatch.right - 5, swatch.bottom - 5, swatch.right - 5, swatch.bottom);
    }
  } else {
    // A cross stands for no colour, so it can't be mistaken for a swatch in the background colour.
    Ink(Sys(kRoleShadow));
    DrawLine(swatch.left, swatch.top, swatch.right, swatch.bottom);
    DrawLine(swatch.left, swatch.bottom, swatch.right, swatch.top);
  }

  const std::string count = CountText();
  const char* name = GetDisplayText();
  const LayerId dimension = gLayers->GetDimensionLayer();
  const char* dimensionName = dimension != kNoLayer ? gLayers->GetLayerName(dimension, nullptr, 0) : nullptr;
  // The dimension layer is recognised by its name, not its id, so another layer with an equal name
  // has a blue count too.
  const bool blue = name && dimensionName && std::string(name) == dimensionName;
  SelectFont(FontTable::InterfaceFontIndex(), kLabelFontSize, 0);
  Ink(blue ? RGBColor{0, 0, 255} : Sys(kRoleText));
  DrawTextAt(parts.count.left + 3, parts.count.bottom - 6, count.c_str());
  return 1;
}
