#pragma once
// The list box over the native list box, with single or multiple selection
// and optional owner-drawn items, and the list box that switches control
// pages: every item names a page and choosing it shows that page.
#include <cstdint>

#include "ui/zolControl.h"
#include "ui/zolCtlPage.h"

// List creation flags (with kCtlMultiSelect and kCtlItemData).
constexpr std::uint32_t kListOwnerDrawn = 0x2;

class zolListControl : public zolBaseListControl {
 public:
  zolListControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect,
                 std::uint32_t nativeStyle = 0);

  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  using zolBaseListControl::AddItem;
  std::int16_t AddItem(const char* text) override;
  std::int16_t InsertItem(int index, const char* text) override;
  std::int16_t SelectText(const char* text) override;
  std::int16_t SetSelection(int index) override;
  std::int16_t GetSelectedText(char* buffer, int length) override;
  std::int16_t GetSelection(std::int32_t* index, char* buffer, int length) override;
  std::int16_t DeleteItem(int index) override;
  std::int16_t Clear() override;

  // Fails unless the buffer holds the whole text and its terminator.
  std::int16_t GetItemText(int index, char* buffer, int size) const;
  std::int16_t GetTextLength(int index, std::int32_t* length) const;
  std::int16_t FindText(const char* text, std::int32_t* index) const;
  std::int16_t GetCount(std::int32_t* count) const;
  std::int16_t SetTopIndex(int index);
  std::int16_t GetTopIndex(std::int32_t* index) const;
  std::int16_t GetItemHeight(std::int32_t* height, int index) const;
  std::int16_t SetItemHeight(int index, int height);
  std::int16_t GetItemRect(zolRect& rect, int index) const;
  std::int16_t ItemFromPoint(zolPoint point, std::int32_t* index, std::int16_t onScreen, char* buffer, int size) const;

  std::int16_t SetItemSelected(int index, std::int16_t on);
  std::int16_t IsItemSelected(int index, std::int16_t* on) const;
  std::int16_t SetItemSelectedByText(const char* text, std::int16_t on);
  std::int16_t IsItemSelectedByText(const char* text, std::int16_t* on) const;
  std::int16_t IsMultiple() const { return multiple; }

 private:
  std::int16_t multiple = 0;
};

class zolListPgMgrControl : public zolListControl {
 public:
  zolListPgMgrControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect,
                      const zolRect& pageArea, std::uint32_t nativeStyle = 0);

  // Its own events switch pages; the dialog forwards other controls' events
  // through HandleEventFor so that the current page sees them.
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;
  virtual void HandleEventFor(std::int32_t controlId, zolEvent* event);
  virtual void RestoreAll();
  virtual void SaveAll();
  virtual void Revert(std::int16_t all);
  virtual void FactoryAll();

  std::int16_t AddPage(zolCtlPage* page);
  std::int16_t CreatePage(std::int32_t pageId, const char* name, std::int32_t userValue);
  std::int16_t CreatePageAuto(const char* name, std::int32_t userValue);
  void GetPageArea(zolRect& rect, std::int16_t absolute) const;
  std::int16_t SelectPageById(std::int32_t pageId);
  std::int16_t SelectPageByName(const char* name);
  zolCtlPageMgr& Pages() { return pages; }

 private:
  zolCtlPageMgr pages;
};
