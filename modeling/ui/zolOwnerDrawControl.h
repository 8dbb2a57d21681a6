#pragma once
// The base of controls that paint themselves: paint, mouse, key and wheel
// events go to five hooks; the content scrolls with two scroll bars of the
// control's own that appear, enable and size themselves from the content's
// extent; and a one-line edit field can open over part of the control, at
// once or after a delay, writing the edited text back when it closes.
#include <cstdint>
#include <memory>

#include "base/zolTimer.h"
#include "ui/zolEditControl.h"
#include "ui/zolSliderControl.h"

class zolOwnerDrawControl;

// Flags word of an owner-drawn control: style bits set by the subclass and
// state bits computed from the content.
constexpr std::uint32_t kODHideIdleVBar = 0x1, kODHideIdleHBar = 0x2, kODNoVBar = 0x800000, kODNoHBar = 0x20000000,
                        kODVBarShown = 0x1000000, kODVScroll = 0x2000000, kODHBarShown = 0x40000000,
                        kODHScroll = 0x80000000;
constexpr int kODBarSize = 16;

struct zolContentExtent {
  std::int16_t width = 0, height = 0, vLine = 0, hLine = 0;
};

class zolODSliderControl : public zolSliderControl {
 public:
  zolODSliderControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const zolRect& rect,
                     zolOwnerDrawControl* owner);
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;

 private:
  zolOwnerDrawControl* target;
};

class zolIPEditControl : public zolEditControl {
 public:
  zolIPEditControl(zolOwnerDrawControl* owner, std::int32_t id, std::uint32_t flags, const zolRect& rect);
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;

 private:
  zolOwnerDrawControl* target;
};

class zolIPETimer : public zolTimer {
 public:
  zolIPETimer() { OneShot = 1; }
  virtual void StartFor(zolOwnerDrawControl* control);
  void OnEvent(std::int32_t code) override;

 private:
  zolOwnerDrawControl* control = nullptr;
};

class zolOwnerDrawControl : public zolControl {
 public:
  zolOwnerDrawControl(zolDialog* dialog, std::int32_t id, std::uint32_t flags, const char* text, const zolRect& rect);
  ~zolOwnerDrawControl() override;

  std::int16_t GetPreferredRect(zolRect& rect, std::int16_t inParent) override;
  void RectChanged(const zolRect& rect, std::int16_t hint, std::int16_t clientArea) override;
  void SizeChanged(const zolSize& size) override;
  void ShowChanged(std::int16_t shown) override;
  void EnableChanged(std::int16_t enabled) override;
  void HandleEvent(zolDialog* dialog, zolEvent* event) override;

  virtual void OnPaint(zolDialog*, zolEvent* event) { event->handled = 1; }
  virtual void OnMouseMove(zolDialog*, zolEvent* event) { event->handled = 1; }
  virtual void OnMouseButton(zolDialog*, zolEvent* event) { event->handled = 1; }
  virtual void OnKeyDown(zolDialog*, zolEvent* event) { event->handled = 1; }
  virtual void OnMouseWheel(zolDialog*, zolEvent*) {}
  virtual std::int16_t GetEditRect(zolRect&) { return 0; }
  virtual int GetEditTextLength() { return 256; }
  virtual std::int16_t GetEditText(char* buffer, int length);
  virtual void OnEditBegun() {}
  virtual std::int16_t SetEditText(const char* text);
  virtual void OnEditEnded() {}
  virtual std::int16_t GetContentExtent(zolContentExtent&) { return 0; }

  std::int16_t SetViewSize(int width, int height);
  std::int16_t UpdateScrollFlags();
  std::int16_t UpdateScrollBars(std::int16_t recompute);
  std::int16_t GetVScrollPos() const { return vScrollPos; }
  std::int16_t GetHScrollPos() const { return hScrollPos; }
  std::int16_t SetVScrollPos(int pos);
  std::int16_t SetHScrollPos(int pos);
  std::int16_t BeginInPlaceEdit(std::int16_t delayed);
  std::int16_t EndInPlaceEdit(std::int16_t commit);
  zolIPEditControl* GetInPlaceEdit(std::int16_t* active) const;
  std::int16_t IsEditing(zolIPEditControl** field) const;
  void SetEditDelay(std::uint32_t tenths) { editDelay = tenths; }
  std::uint32_t& GetFlags() { return odFlags; }
  std::uint32_t GetBackColor() const { return backColor; }
  std::uint32_t SetBackColor(std::uint32_t color);
  void Repaint(std::int16_t flag);
  std::int16_t GetClientRect(zolRect& rect) const;
  zolODSliderControl* GetVScrollBar() const { return vScrollBar; }
  zolODSliderControl* GetHScrollBar() const { return hScrollBar; }
  bool EditPending() const { return editTimer && editTimer->Active; }

 private:
  std::int16_t SetScrollPos(zolODSliderControl* bar, std::int16_t& pos, std::uint32_t shownBit, int wanted);
  zolODSliderControl* MakeBar(std::int32_t idOffset, std::uint32_t sliderFlags);

  std::int16_t viewWidth = 0, viewHeight = 0;
  std::int16_t vScrollPos = 0;
  zolODSliderControl* vScrollBar = nullptr;
  std::int16_t hScrollPos = 0;
  zolODSliderControl* hScrollBar = nullptr;
  std::unique_ptr<zolIPETimer> editTimer;
  std::uint32_t editDelay = 8;
  std::uint32_t odFlags = 0;
  zolIPEditControl* editField = nullptr;
  std::int16_t editing = 0;
  std::int16_t savedAllowCollapse = -1;
  std::uint32_t backColor = 0xFFFFFF;
};
