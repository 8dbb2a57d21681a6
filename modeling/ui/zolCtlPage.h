#pragma once
// Control pages: a set of a dialog's controls shown, hidden, refreshed and
// reset together, and the page manager that owns the pages of one area,
// places their controls relative to the area's origin and keeps one page
// current.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/zolRect.h"

class zolControl;
class zolDialog;
class zolEvent;
class zolIter;

class zolCtlPage {
 public:
  static constexpr int kNameSize = 64;

  zolCtlPage(zolDialog* dialog, std::int32_t id, const char* name, std::int32_t userValue);
  zolCtlPage(std::int32_t id, const char* name, std::int32_t userValue);
  virtual ~zolCtlPage() = default;
  zolCtlPage(const zolCtlPage&) = delete;
  zolCtlPage& operator=(const zolCtlPage&) = delete;

  virtual void Activate(std::int16_t show, std::int16_t focus);
  virtual void Deactivate() { Activate(0, 1); }
  virtual void RefreshControls();
  virtual void ResetControls();
  virtual void HandleEvent(std::int32_t /*controlId*/, zolEvent* /*event*/) {}
  virtual void Restore() {}
  virtual void Save() {}
  virtual void Revert() {}
  virtual void Factory() {}
  // A message to the current page from its tab control's owner; the base ignores it.
  virtual void Notify(std::int32_t /*a*/, std::int32_t /*b*/) {}

  std::int16_t AddControl(zolControl* control, std::int16_t show);
  zolControl* FindControlById(std::int32_t controlId) const;
  int IndexOf(const zolControl* control) const;
  bool ForEachControl(zolIter& iterator, void* context);
  const std::vector<zolControl*>& Controls() const { return controls; }

  std::int32_t GetId() const { return id; }
  const char* GetName(char* buffer = nullptr, int length = 0) const;
  void SetName(const char* text);
  std::int32_t GetUserValue() const { return userValue; }
  std::int32_t SetUserValue(std::int32_t value);
  std::int16_t GetActive() const { return active; }
  zolDialog* GetDialog() const { return dialog; }

  // While the page frame is on, pages built with a dialog get a hidden group
  // box that frames the area of the global page rectangle.
  static void SetPageFrame(bool on, const zolRect& area);
  static bool PageFrameOn();

 private:
  std::int32_t id = 0;
  char name[kNameSize] = {};
  std::vector<zolControl*> controls;
  std::int32_t userValue = 0;
  std::int16_t active = 0;
  zolDialog* dialog = nullptr;
};

class zolCtlPageMgr {
 public:
  zolCtlPageMgr(zolDialog* dialog, const zolRect& area, std::int16_t focusOnActivate);
  virtual ~zolCtlPageMgr();
  zolCtlPageMgr(const zolCtlPageMgr&) = delete;
  zolCtlPageMgr& operator=(const zolCtlPageMgr&) = delete;

  virtual void ForwardEvent(std::int32_t controlId, zolEvent* event);

  std::int16_t AddPage(zolCtlPage* page);
  zolCtlPage* SelectPage(std::int32_t pageId) { return SelectPageObject(FindPage(pageId)); }
  // Makes one of the manager's own pages current.
  zolCtlPage* SelectPageObject(zolCtlPage* page);
  zolCtlPage* FindPage(std::int32_t pageId) const;
  zolCtlPage* FindPageByName(const char* name) const;
  zolCtlPage* FindPageOfControlId(std::int32_t controlId) const;
  zolCtlPage* FindPageOfControl(const zolControl* control, int* position) const;
  std::int16_t AddControlToPage(std::int32_t pageId, zolControl* control);
  std::int16_t AddControlIdToPage(std::int32_t pageId, std::int32_t controlId);
  zolControl* FindControl(std::int32_t pageId, std::int32_t controlId) const;
  std::int16_t MoveTo(zolPoint point);
  std::int16_t SetRect(const zolRect& rect);
  void GetRect(zolRect& rect) const { rect = area; }
  void GetOrigin(zolPoint& point) const { point = {area.left, area.top}; }
  void ToAreaCoordinates(zolRect& rect, std::int16_t direction) const;
  // Gives the pages back to the caller: deactivated, at origin (0, 0), not deleted.
  std::vector<zolCtlPage*> RemoveAllPages();
  const char* GetPageName(std::int32_t pageId, char* buffer, int length) const;
  std::int16_t SetPageName(std::int32_t pageId, const char* text);
  bool ForEachPage(zolIter& iterator, void* context);
  std::int16_t GetPagesRect(zolRect& rect, std::int32_t pageId) const;

  zolCtlPage* GetCurrentPage() const { return current; }
  int GetPageCount() const { return static_cast<int>(pages.size()); }
  zolDialog* GetDialog() const { return dialog; }

 private:
  void SetInputSets(zolCtlPage* page, std::int16_t enabled) const;
  static void Slide(zolCtlPage* page, int dx, int dy);

  zolDialog* dialog = nullptr;
  zolRect area;
  std::vector<std::unique_ptr<zolCtlPage>> pages;
  zolCtlPage* current = nullptr;
  std::int16_t focusOnActivate = 1;
};
