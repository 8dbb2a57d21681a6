#pragma once
// What the Edit Object pages of surfaces share: which surfaces a page takes,
// a three-state box merged over the held surfaces, the typed value of a
// numeric field, the refusal box, and the write into every held surface,
// which records a surface for undo just before its first changed value and
// marks it out of date for the dialog's rebuild only when something was
// written into it.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "math/MathUtil.h"

class ASurfClass;
class EntData;
class zolCheckBtnControl;
class zolCtlPage;
class zolDialog;
struct zolRect;
class zolEvent;
class zolFloatControl;

// A kernel surface (kind 15) whose construction type is one of the types.
ASurfClass* AsConstructionSurface(EntData* entity, std::initializer_list<std::uint8_t> types);

// One held surface while a page writes into it.
class SurfaceWrite {
 public:
  explicit SurfaceWrite(ASurfClass* surface) : surface_(surface) {}
  ASurfClass& Surface() const { return *surface_; }
  // Records the surface for undo once, before its first change.
  void Touch();
  bool Touched() const { return touched_; }
  // Stores the value when it differs from the slot's.
  template <class T, class V>
  void Put(T& slot, V value) {
    if (slot == static_cast<T>(value)) return;
    Touch();
    slot = static_cast<T>(value);
  }
  // A double differing by the merge tolerance or more.
  void PutNumber(double& slot, double value) {
    if (!MathDiffers(slot, value)) return;
    Touch();
    slot = value;
  }

 private:
  ASurfClass* surface_;
  bool touched_ = false;
};

// Lets write change each held surface in list order; a surface it wrote
// into is marked out of date with its dependants.
void WriteEachSurface(const std::vector<EntData*>& held, const std::function<void(SurfaceWrite&)>& write);

// A numeric field added to the dialog and the page; null without a window.
zolFloatControl* AddNumberField(zolDialog* dialog, zolCtlPage* page, std::int32_t id, const zolRect& rect);

// The value typed into a numeric field: true when the field holds a finite
// value that differs from the one it loaded.
bool TypedFieldValue(const zolFloatControl* field, double* out);

// The information box with the text under the page's refusal title.
void ShowSurfaceRefusal(std::uint32_t text);
constexpr std::uint32_t kSurfaceRefusalTitle = 2388;

// A check box state merged over the held surfaces: the first gives it, a
// later different one makes it mixed. Shown indeterminate while mixed (the
// state then becomes -1), else checked for any state but 0.
struct SurfaceBoxState {
  std::int16_t state = 0;
  std::int16_t mixed = 0;
  void Fold(bool first, std::int16_t value);
  void Show(zolCheckBtnControl* box);
  // The box's new state (1 checked, 0 unchecked) when it differs from the
  // kept one; a box left indeterminate is no change.
  bool Read(const zolCheckBtnControl* box, std::int16_t* out) const;
};

// A click that left a three-state box indeterminate unchecks it: that state
// only shows a mixed value. True when the event was such a click.
bool UncheckIndeterminateBox(zolCheckBtnControl* box, zolEvent* event);
