// How a tree item paints its row: the region protocol, connector lines and
// expander boxes, icons and markers, the label and the check box.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cad_entities/core/LayerClass.h"
#include "cad_entities/misc/FontTable.h"
#include "display/Win2D.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "ui/zolTree.h"

namespace {

// Interface colours as they are, whatever the drawing's colour depth.
void TreePaintSetUiColor(RGBColor color) { SetPenColorValue(ColorValueOf(color)); }

enum Slot { kSlotLines, kSlotFrame, kSlotLeftMargin, kSlotIcon, kSlotLabel, kSlotRightMargin };

constexpr int kBoxHalf = 5;
constexpr int kLabelFontSize = 10;

// The 2D layer's system colour roles.
constexpr int kRoleShadow = 5, kRoleText = 3, kRoleHighlight = 7;

RGBColor TreePaintSysColor(int role) {
  RGBColor color{};
  GetSysColorRGB(static_cast<short>(role), &color);
  return color;
}

std::uint8_t LabelStyle(const zolTreeItem& item) {
  std::uint8_t style = kFontFresh;
  if (item.TestFlags(kTreeBold, false)) style |= kFontBold;
  if (item.TestFlags(kTreeItalic, false)) style |= kFontItalic;
  return style;
}

// Measuring needs a device; without a current one a small memory device
// serves.
int MeasureLabel(const char* text, std::uint8_t style) {
  static plat::Bitmap bitmap = 0;
  static plat::Dc dc = 0;
  plat::Dc previous = CurrentDC();
  if (!previous) {
    if (!dc) {
      bitmap = plat::CreateBitmap(4, 4);
      dc = bitmap ? plat::CreateMemoryDc(bitmap) : 0;
    }
    if (!dc) return 0;
    SetCurrentDC(dc);
  }
  const FontChoice font{kLabelFontSize, FontTable::InterfaceFontIndex(), style};
  const int width = MeasureText(font, text);
  if (!previous) SetCurrentDC(0);
  return width;
}

void EtchedVLine(int x, int y1, int y2) {
  if (y1 > y2) std::swap(y1, y2);
  TreePaintSetUiColor(TreePaintSysColor(kRoleHighlight));
  DrawLine(x, y1, x, y2);
  TreePaintSetUiColor(TreePaintSysColor(kRoleShadow));
  DrawLine(x + 1, y1, x + 1, y2);
}

void EtchedHLine(int x1, int x2, int y) {
  if (x1 > x2) std::swap(x1, x2);
  TreePaintSetUiColor(TreePaintSysColor(kRoleHighlight));
  DrawLine(x1, y, x2, y);
  TreePaintSetUiColor(TreePaintSysColor(kRoleShadow));
  DrawLine(x1, y + 1, x2, y + 1);
}

// A small raised box: the face filled, a frame around it.
void FramedBox(int left, int top, int right, int bottom) {
  FillRectStyle(-1, left, top, right + 1, bottom + 1, 0);
  TreePaintSetUiColor(TreePaintSysColor(kRoleShadow));
  DrawRectFrame(left, top, right, bottom);
}

void DrawTreeItemMarker(std::int16_t kind, const zolRect& r) {
  SetPenStyle(0, 1, 1);
  if (kind == 2 || kind == 3) {
    SetDrawColorIndex(kind == 2 ? 2 : 8);
    DrawEllipse(4, r.left, r.top + 6, r.right - 6, r.bottom, 1);
    const RGBColor previous = SetTextBkColor(kind == 2 ? RGBColor{255, 0, 0} : RGBColor{0, 255, 255});
    SelectFont(FontTable::InterfaceFontIndex(), 12, kFontBold);
    SetDrawColorIndex(kind == 2 ? 1 : 0);
    DrawTextAt(r.left + 1, r.bottom - 1, kind == 2 ? "R" : "S");
    SetTextBkColor(previous);
    SelectFont(FontTable::InterfaceFontIndex(), 12, 0);
  } else if (kind == 4) {
    SetDrawColorIndex(2);
    DrawEllipse(5, r.left, r.top, r.right, r.bottom, 0);
    DrawLine(r.left, r.bottom, r.right, r.top);
    SetPenStyle(0, 2, 1);
  }
  SetDrawColorIndex(0);
}

}  // namespace

int zolTreeItem::GetTextWidth() const {
  if (textWidth_ >= 0) return textWidth_;
  const char* text = GetText();
  textWidth_ = !text || !*text ? 0 : MeasureLabel(text, LabelStyle(*this)) + kTreeTextPad;
  return textWidth_;
}

std::int16_t zolTreeItem::PaintRowFrame(int, const zolRect&) { return 1; }

std::int16_t zolTreeItem::PaintLeftMargin(int, const zolRect&) { return 2; }

std::int16_t zolTreeItem::PaintRightMargin(int, const zolRect&) { return 1; }

std::int16_t zolTreeItem::PaintLines(int phase, const zolRect& cell, std::uint32_t level) {
  if (phase != -1 || (level & kLevelNothing)) return 2;
  const int cx = cell.left + cell.Width() / 2, cy = cell.top + cell.Height() / 2;
  connector_ = zolPoint{static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy)};
  if (level & kLevelUp) EtchedVLine(cx, cell.top, cy);
  if (level & kLevelDown) EtchedVLine(cx, cy, cell.bottom);
  if (level & kLevelFromLeft) EtchedHLine(cell.left, cx, cy);
  if ((level & kLevelToIcon) && !((level & kTreeNoLineWhenExpanded) && IsExpanded())) EtchedHLine(cx, cell.right, cy);
  if (level & kTreeParentConnector) {
    const zolTreeItem* prevRoot = GetParentItem();
    if (prevRoot) {
      const zolPoint p = prevRoot->ConnectorCentre();
      EtchedHLine(p.x + 1, cx, cy);
      EtchedVLine(p.x, cy, p.y + cell.Height() / 2 - 5);
    }
  }
  if (level & (kLevelCollapsed | kLevelExpanded)) {
    FramedBox(cx - kBoxHalf, cy - kBoxHalf, cx + kBoxHalf, cy + kBoxHalf);
    TreePaintSetUiColor(TreePaintSysColor(kRoleText));
    DrawLine(cx - 2, cy, cx + 2, cy);
    if (level & kLevelCollapsed) DrawLine(cx, cy - 2, cx, cy + 2);
  } else if (level & kLevelNoChildren) {
    FramedBox(cx - kBoxHalf + 2, cy - kBoxHalf + 2, cx + kBoxHalf - 2, cy + kBoxHalf - 2);
  }
  return 2;
}

std::int16_t zolTreeItem::PaintIcon(int phase, const zolRect& region) {
  std::uint32_t open = GetOpenIcon(true), closed = GetClosedIcon(true);
  if (!open && !closed) return 0;
  if (phase != -1) return 2;
  if (!open) open = closed;
  if (!closed) closed = open;
  const std::uint32_t picture = ChildTree() && IsExpanded() ? open : closed;
  DrawBitmapInRect(18, region.left, region.top, region.right, region.bottom, static_cast<std::intptr_t>(picture),
                   true);
  DrawTreeItemMarker(GetMarker(), region);
  return 2;
}

std::int16_t zolTreeItem::PaintLabel(int phase, const zolRect& region) {
  if (phase == -1) DrawLabel(region, nullptr);
  return 2;
}

void zolTreeItem::DrawLabel(const zolRect& region, const char* text) {
  std::string shown = text ? text : (GetText() ? GetText() : "");
  if (!shown.empty() && (!prefix_.empty() || !suffix_.empty())) shown = prefix_ + shown + suffix_;
  const std::uint8_t style = LabelStyle(*this);
  SelectFont(FontTable::InterfaceFontIndex(), kLabelFontSize, style);
  const int width = TextWidth(shown.c_str());
  char dimension[256] = "";
  if (gLayers) gLayers->GetLayerName(gLayers->GetDimensionLayer(), dimension, sizeof dimension);
  const RGBColor color = !shown.empty() && shown == dimension ? RGBColor{0, 0, 255} : TreePaintSysColor(kRoleText);
  TreePaintSetUiColor(color);
  SetLabelColor(plat::Rgb(color.r, color.g, color.b));
  DrawTextAt(region.left + 3, region.bottom - 6, shown.c_str());
  if (IsSelected()) {
    const int right = TestFlags(kTreeWideHighlight, false) ? region.right : region.left + width + 7;
    FillRectStyle(3, region.left + 2, region.top + 3, right, region.bottom - 2, 0);
  }
}

std::int16_t zolTreeItem::BasePaint(int slot, int phase, const zolRect& region, std::uint32_t levelFlags) {
  switch (slot) {
    case kSlotLines:
      return zolTreeItem::PaintLines(phase, region, levelFlags);
    case kSlotFrame:
      return zolTreeItem::PaintRowFrame(phase, region);
    case kSlotLeftMargin:
      return zolTreeItem::PaintLeftMargin(phase, region);
    case kSlotIcon:
      return zolTreeItem::PaintIcon(phase, region);
    case kSlotLabel:
      return zolTreeItem::PaintLabel(phase, region);
    default:
      return zolTreeItem::PaintRightMargin(phase, region);
  }
}

// One region: 0 when it was skipped.
std::int16_t zolTreeItem::PaintRegion(int slot, const zolRect& region, std::uint32_t levelFlags,
                                      zolTreeItem* hookItem) {
  auto hook = [&](int phase) -> std::int16_t {
    switch (slot) {
      case kSlotLines:
        return hookItem->PaintLines(phase, region, levelFlags);
      case kSlotLeftMargin:
        return PaintLeftMargin(phase, region);
      case kSlotIcon:
        return PaintIcon(phase, region);
      case kSlotLabel:
        return PaintLabel(phase, region);
      default:
        return PaintRightMargin(phase, region);
    }
  };
  std::int16_t answer = hook(-1);
  if (answer == 1) answer = BasePaint(slot, -1, region, levelFlags) ? 2 : 0;
  if (answer == 0) return 0;
  if (hook(1) == 1) BasePaint(slot, 1, region, levelFlags);
  return 1;
}

bool zolTreeItem::PaintRow(int leftMargin, int rightMargin, const zolRect& row) {
  if (!row.IsValid() || !PaintRowFrame(-1, row)) return false;
  zolRect run = row;
  auto region = [&](int right) {
    zolRect r = run;
    r.right = static_cast<std::int16_t>(std::min<int>(right, row.right));
    return r;
  };
  if (leftMargin > 0 && run.IsValid())
    if (PaintRegion(kSlotLeftMargin, region(run.left + leftMargin - 1), 0, this)) run.left += leftMargin;

  std::vector<zolTreeItem*> chain;
  for (zolTreeItem* item = this; item; item = item->GetParentItem()) chain.push_back(item);
  for (auto it = chain.rbegin(); it != chain.rend() && run.IsValid(); ++it) {
    zolTreeItem* level = *it;
    std::uint32_t flags = 0;
    if (level != this) {
      flags = level->GetNextSibling() ? (kLevelUp | kLevelDown) : kLevelNothing;
    } else {
      flags = (flags_ & (kTreeParentConnector | kTreeNoLineWhenExpanded)) | kLevelToIcon;
      if (GetParentItem() || GetPrevSibling()) flags |= kLevelUp;
      if (GetNextSibling()) flags |= kLevelDown;
      if (!GetChildren())
        flags |= kLevelNoChildren;
      else
        flags |= IsExpanded() ? kLevelExpanded : kLevelCollapsed;
    }
    const int indent = level->GetIndent();
    if (PaintRegion(kSlotLines, region(run.left + indent), flags, level)) run.left += indent;
  }
  const int iconWidth = GetIconWidth();
  if (iconWidth > 0 && run.IsValid())
    if (PaintRegion(kSlotIcon, region(run.left + iconWidth), 0, this)) run.left += iconWidth;
  if (run.IsValid()) {
    const zolRect label = region(rightMargin > 0 ? row.right - rightMargin : row.right);
    if (label.IsValid() && PaintRegion(kSlotLabel, label, 0, this)) run.left = label.right + 1;
  }
  if (rightMargin > 0 && run.IsValid()) PaintRegion(kSlotRightMargin, run, 0, this);
  return PaintRowFrame(1, row) != 0;
}

std::int16_t zolTreeItemChecked::PaintLeftMargin(int, const zolRect& region) {
  FramedBox(region.left, region.top, region.right, region.bottom);
  const int L = region.left + 6, T = region.top + 5, R = region.left + 16, B = region.bottom - 5;
  const bool mixed = IsMixed();
  if (IsChecked() || mixed) {
    const RGBColor color = IsGreyed() ? RGBColor{128, 128, 128} : RGBColor{0, 0, 0};
    if (mixed) {
      const int mx = (L + R + 1) / 2, my = (T + B + 1) / 2;
      const plat::Point left[3] = {{L, T}, {mx, my}, {L, B + 1}};
      const plat::Point right[3] = {{R + 1, T}, {mx, my}, {R + 1, B + 1}};
      FillTriangle(color, left);
      FillTriangle(color, right);
    } else {
      const plat::Point upper[3] = {{L, T}, {R + 1, T}, {R + 1, B + 1}};
      const plat::Point lower[3] = {{L, T}, {R + 1, B + 1}, {L, B + 1}};
      FillTriangle(color, upper);
      FillTriangle(color, lower);
    }
  } else {
    FillRectStyle(7, L, T, R + 1, B + 1, 0);
    TreePaintSetUiColor(TreePaintSysColor(kRoleShadow));
    DrawRectFrame(L, T, R, B);
  }
  return 1;
}
