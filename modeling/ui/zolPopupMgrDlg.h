#pragma once
// The pop-up grid window: a grid of cells, each holding one item (a picture
// or a short text in a frame), from which the user picks one with the mouse.
// The pick becomes the checked item and ends the run with 1; Escape ends it
// with 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/RGBColor.h"
#include "ui/zolDialog.h"

// Item state bits.
constexpr std::uint16_t kPopupItemActive = 2, kPopupItemChecked = 4;
// Draw flag: the item draws from its own state; without it the flags' bits 2
// and 4 stand in for the state (a pop box's enabled and pressed states).
constexpr std::uint16_t kPopupDrawOwnState = 1;

class zolPopupItem {
 public:
  zolPopupItem(std::int32_t id, std::int16_t cursorId, const char* name);
  virtual ~zolPopupItem() = default;
  // Draws into the current drawing device.
  virtual void Draw(const zolRect& cell, std::int32_t highlightedId, std::uint16_t drawFlags) const;

  std::int32_t GetId() const { return id; }
  std::int16_t GetCursorId() const { return cursorId; }
  const std::string& GetName() const { return name; }
  std::uint16_t GetState() const { return state; }
  bool IsChecked() const { return state & kPopupItemChecked; }
  void SetChecked(bool on);
  void SetActive(bool on);

 protected:
  // 1 active and highlighted, 0 active, 3 inactive and highlighted, 2 inactive.
  int ColorIndex(std::int32_t highlightedId, std::uint16_t drawFlags) const;
  bool IsHighlighted(std::int32_t highlightedId, std::uint16_t drawFlags) const;
  std::uint16_t StateFor(std::uint16_t drawFlags) const;

 private:
  std::int16_t cursorId = 0;
  std::string name;
  std::uint16_t state = kPopupItemActive;
  std::int32_t id = 0;
};

class zolPicPopupItem : public zolPopupItem {
 public:
  zolPicPopupItem(std::int32_t id, std::int32_t bitmap0, std::int32_t bitmap1, std::int16_t cursorId,
                  const char* name);
  void Draw(const zolRect& cell, std::int32_t highlightedId, std::uint16_t drawFlags) const override;
  void SetBitmap(int index, std::int32_t bitmap);
  // The bitmap of a colour index; an id of 0 falls back to its partner
  // (0 and 2, 1 and 3).
  std::int32_t BitmapOf(int index) const;

 private:
  std::int32_t bitmaps[4] = {};
};

class zolTextPopupItem : public zolPopupItem {
 public:
  static constexpr std::int32_t kFrameOval = 1, kFrameRect = 2, kFrameFilled = 3;
  static constexpr std::int32_t kOvalPicture = 9100, kOvalHighlightPicture = 9200;

  zolTextPopupItem(std::int32_t id, const char* text, std::int16_t fontIndex, std::int16_t fontSize, RGBColor textColor,
                   RGBColor highlightTextColor, RGBColor frameColor, std::int32_t frameKind, std::int16_t cursorId,
                   const char* name);
  void Draw(const zolRect& cell, std::int32_t highlightedId, std::uint16_t drawFlags) const override;
  RGBColor TextColor(int index) const { return textColors[index & 3]; }
  RGBColor FrameColor(int index) const { return frameColors[index & 3]; }
  const std::string& GetText() const { return text; }

 private:
  std::int16_t fontIndex = 0;
  std::int16_t fontSize = 0;
  std::int16_t fontStyle = 1;
  std::int32_t frameKind = kFrameRect;
  RGBColor textColors[4];
  RGBColor frameColors[4];
  std::string text;
};

// The colour of an inactive item's text: each component halved after taking
// one off, 0 staying 0.
RGBColor DarkenPopupColor(RGBColor color);

class zolPopupMgrDlg : public zolDialog {
 public:
  // Rows of 0 or less become 5, columns of 0 or less 1; the window is built
  // hidden with cells of 20 by 20 and margins of 1.
  zolPopupMgrDlg(std::int16_t x, std::int16_t y, std::int16_t rows, std::int16_t columns, zolUserObj* owner,
                 void* userValue, std::uint32_t style);
  ~zolPopupMgrDlg() override;

  // Each value above 0 that differs is taken; the window is resized when one
  // changed (the resize's result), else 0.
  std::int16_t SetCellSize(std::int16_t height, std::int16_t width);
  std::int16_t SetCellHeight(std::int16_t height) { return SetCellSize(height, -1); }
  std::int16_t SetCellWidth(std::int16_t width) { return SetCellSize(-1, width); }
  std::int16_t SetMargins(std::int16_t vertical, std::int16_t horizontal);
  std::int16_t SetVerticalMargin(std::int16_t margin) { return SetMargins(margin, -1); }
  std::int16_t SetHorizontalMargin(std::int16_t margin) { return SetMargins(-1, margin); }

  // Appends an item whose id is not 0 and not used yet; false otherwise.
  bool AddItem(std::unique_ptr<zolPopupItem> item);
  // Searched from the last item to the first; null when none has the id.
  zolPopupItem* FindItem(std::int32_t id) const;
  // Checks the item of the id, clears every other, repaints.
  std::int16_t CheckItem(std::int32_t id);
  std::int32_t FirstCheckedId() const;
  zolPopupItem* ItemAt(int row, int column) const;
  void CellRect(int row, int column, zolRect* rect) const;
  // The item of the first cell holding the point (client terms, edges in).
  zolPopupItem* HitTest(zolPoint point) const;

  std::int16_t GetRows() const { return rows; }
  std::int16_t GetColumns() const { return columns; }
  std::int32_t GetHighlightedId() const { return highlightedId; }
  int GetItemCount() const { return static_cast<int>(items.size()); }

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  std::int16_t Resize();
  void Paint();
  void UpdateHighlight(zolPoint point);
  void RepaintCellOf(std::int32_t id);
  bool PointInWindow(const zolEvent* event, zolPoint* client) const;

  std::int16_t byRows = 1;
  std::int16_t rows = 5;
  std::int16_t cellHeight = 20;
  std::int16_t verticalMargin = 1;
  std::int16_t columns = 1;
  std::int16_t cellWidth = 20;
  std::int16_t horizontalMargin = 1;
  std::vector<std::unique_ptr<zolPopupItem>> items;
  std::int32_t highlightedId = 0;
};
