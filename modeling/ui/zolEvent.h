/*
 * Defines the records that carry user input and control notifications to dialog handlers. A base
 * record holds what events share, and each derived type fixes its group and adds the fields its
 * reasons need. Handlers pick an event by reason and group and then read the matching derived
 * fields. Building a record already samples the cursor and modifiers, so it should be created when
 * the event happens.
 */
#pragma once
// The dialog event records: group and reason, cursor, key, modifier bits,
// handled flag, source window and the control concerned.
#include <cstdint>
#include <string>

#include "plat/types.h"
#include "ui/zolRect.h"

class zolControl;

// Event groups
constexpr std::int16_t kGroupInput = 0, kGroupDialog = 1, kGroupTabSet = 3, kGroupPushBtn = 5, kGroupCheckBtn = 6,
                       kGroupRadioBtn = 7, kGroupEdit = 8, kGroupSlider = 9, kGroupPopBox = 10, kGroupTree = 11,
                       kGroupOwnerDraw = 12, kGroupToolTip = 13, kGroupList = 14;
// Reasons
constexpr std::int16_t MOUSEMOVE = 1, MOUSEBTN = 2, KEYDOWN = 3, MOUSEWHEEL = 4, SHOWSYNC = 5;
constexpr std::int16_t DLG_OPENED = 0x101, DLG_CLOSED = 0x102, DLG_CLOSEREQ = 0x103, DLG_PAINT = 0x104,
                       DLG_SIZING = 0x105, DLG_SIZED = 0x106, DLG_MOVING = 0x107, DLG_MOVED = 0x108,
                       DLG_CLICKOUTSIDE = 0x109;
// The high byte of a reason mostly equals its group number, as with EDIT_TEXTCHANGE 0x800 and
// group 8, but don't derive the group from it: LIST_SELCHANGE is 0xE00 for group 14, while the
// other list reasons run from 0x201 to 0x206.
constexpr std::int16_t TAB_CHANGING = 0x300, TAB_CHANGED = 0x301, BTN_CLICKED = 0x500, BTN_MEASURE = 0x501,
                       BTN_DRAW = 0x502, CHK_CLICKED = 0x600, RADIO_CLICKED = 0x700, EDIT_TEXTCHANGE = 0x800,
                       EDIT_SETFOCUS = 0x801, EDIT_KILLFOCUS = 0x802, OWNERDRAW_PAINT = 0xC00, POPBOX_CHANGED = 0xA00, POPBOX_OPENING = 0xA01,
                       POPBOX_CLOSED = 0xA02, TIP_QUERY = 0xD00,
                       TIP_TEXT = 0xD01, LIST_SELCHANGE = 0xE00, LIST_DBLCLK = 0x201, LIST_MEASURE = 0x202,
                       LIST_DRAW = 0x203, LIST_DELETE = 0x204, LIST_KEY = 0x205,
                       LIST_DROPDOWN = 0x206;
// Modifier bits
constexpr std::uint32_t kModPrimaryDown = 0x1, kModSecondaryDown = 0x2, kModMiddleDown = 0x4, kModCtrl = 0x18,
                        kModShift = 0x60, kModPrimaryUp = 0x80, kModSecondaryUp = 0x100, kModMiddleUp = 0x200,
                        kModPrimaryDbl = 0x400, kModSecondaryDbl = 0x800, kModMiddleDbl = 0x1000,
                        kModNonClient = 0x2000, kModWheelAway = 0x4000, kModWheelToward = 0x8000,
                        kModSetCursor = 0x80000000;

// Base of the event types, and usable by itself for groups that need no extra fields. It points at
// the control without owning it.
class zolEvent {
 public:
  // Takes the reason before the group, the reverse of the field order. Both are 16-bit integers,
  // so swapped arguments compile without complaint.
  zolEvent(std::int16_t reason, std::int16_t group, zolControl* control);
  // Virtual because derived events can own memory, such as the tooltip's string, and may be
  // deleted through a base pointer.
  virtual ~zolEvent() = default;
  virtual const char* Describe(char* buffer, std::int16_t enable) const;
  void DescribeInto(char* buffer, int length) const;

  std::int16_t group = 0;
  std::int16_t reason = 0;
  std::int16_t cursorX = -1, cursorY = -1;
  std::uint8_t key = 0;
  // kModCtrl (0x18) and kModShift (0x60) span two bits each. Test them with & for nonzero;
  // comparing with the whole mask would demand both bits.
  std::uint32_t modifiers = 0;
  // Left at 0, it lets the dialog's base handler run after the subclass's own.
  std::int16_t handled = 0;
  plat::Wnd fromWindow = 0;
  std::int32_t extra = 0;
  // Most derived constructors pass null here, so check it before use unless the sender is known to
  // have set it.
  zolControl* control = nullptr;
};

// One record serves all dialog reasons, so only the fields that belong to the current reason are
// meaningful; the others keep their defaults.
class zolEventDlg : public zolEvent {
 public:
  explicit zolEventDlg(std::int16_t reason) : zolEvent(reason, kGroupDialog, nullptr) {}
  std::int16_t focusSet = 0;
  std::uint32_t edges = 0;
  zolRect proposed;      // DLG_SIZING, client terms
  zolRect windowRect;    // DLG_MOVING, DLG_MOVED, screen
  std::int16_t height = 0, width = 0;
};

class zolEventTabSet : public zolEvent {
 public:
  explicit zolEventTabSet(std::int16_t reason) : zolEvent(reason, kGroupTabSet, nullptr) {}
  std::int16_t refused = 0;
};

class zolEventPushBtn : public zolEvent {
 public:
  explicit zolEventPushBtn(std::int16_t reason) : zolEvent(reason, kGroupPushBtn, nullptr) {}
  zolRect itemRect;
  std::uint32_t itemState = 0;
};

class zolEventCheckBtn : public zolEvent {
 public:
  explicit zolEventCheckBtn(std::int16_t reason) : zolEvent(reason, kGroupCheckBtn, nullptr) {}
};

class zolEventRadioBtn : public zolEvent {
 public:
  explicit zolEventRadioBtn(std::int16_t reason) : zolEvent(reason, kGroupRadioBtn, nullptr) {}
};

class zolEventEdit : public zolEvent {
 public:
  explicit zolEventEdit(std::int16_t reason) : zolEvent(reason, kGroupEdit, nullptr) {}
  const char* Describe(char* buffer, std::int16_t enable) const override;
};

// Unlike the other simple events, this one takes its item value at construction.
class zolEventPopBox : public zolEvent {
 public:
  zolEventPopBox(std::int16_t reason, std::int32_t item) : zolEvent(reason, kGroupPopBox, nullptr), value(item) {}
  std::int32_t value = 0;
};

class zolEventOwnerDraw : public zolEvent {
 public:
  explicit zolEventOwnerDraw(std::int16_t reason) : zolEvent(reason, kGroupOwnerDraw, nullptr) {}
  std::int16_t erase = 0;
  std::uint32_t drawState = 0;
  zolRect drawRect;
};

class zolEventToolTip : public zolEvent {
 public:
  explicit zolEventToolTip(std::int16_t reason) : zolEvent(reason, kGroupToolTip, nullptr) {}
  // Copies the text, so the caller's string need not outlive the call; null clears the tip.
  void SetText(const char* text) { tip = text ? text : ""; }
  int GetText(char* buffer, int length) const;

 private:
  std::string tip;
};

// Carries the selection as it was when the event was built; later changes in the list don't show
// up here. Check hasSelection and hasData before the values, because an item's data could itself
// be -1.
class zolEventBaseList : public zolEvent {
 public:
  zolEventBaseList(std::int16_t reason, zolControl* list);
  std::int16_t hasSelection = 0;
  std::int32_t selected = -1;
  std::int16_t hasData = 0;
  std::int32_t selectedData = -1;
};

// Adds fields about one particular item, separate from the inherited selection. For a list with
// item 2 selected, selected is 2 at once, but itemIndex stays -1 until the sender fills it in.
class zolEventList : public zolEventBaseList {
 public:
  zolEventList(std::int16_t reason, zolControl* list) : zolEventBaseList(reason, list) {}
  std::int32_t itemHeight = 0;
  std::int32_t itemData = 0;
  std::int32_t itemIndex = -1;
  zolRect itemRect;
  std::uint32_t itemState = 0;
};

// Carries the selection snapshot alone, without the per-item fields of zolEventList.
class zolEventDropDown : public zolEventBaseList {
 public:
  zolEventDropDown(std::int16_t reason, zolControl* list) : zolEventBaseList(reason, list) {}
};
