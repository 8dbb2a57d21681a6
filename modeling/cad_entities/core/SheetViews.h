#pragma once
// The views of sheet entities (auxiliary views): an entity owned by a sheet
// is measured through the sheet's own view. The drafting entities install the
// lookup of a sheet's view.
class EntData;
class ViewClass;

using SheetViewFn = ViewClass* (*)(EntData* sheet);
void SetSheetViewLookup(SheetViewFn fn);
// The sheet's own view; null when it has none or sheets are not available.
ViewClass* GetSheetView(EntData* sheet);
// The view of the sheet that owns the entity, found by the owner's id in the
// current list; null for an entity without owner.
ViewClass* FindOwnerSheetView(const EntData* entity);
// The drawing scale of a sheet (the active one for null); the drafting
// entities install it. 1.0 without it.
using SheetScaleFn = double (*)(const EntData* sheet);
void SetSheetScaleLookup(SheetScaleFn fn);
double SheetScale(const EntData* sheet);
// The window view: the current drawing window's own view.
ViewClass* WindowView();

// Makes a view current for its lifetime; a null view changes nothing.
class CurrentViewScope {
 public:
  explicit CurrentViewScope(ViewClass* view);
  ~CurrentViewScope();
  CurrentViewScope(const CurrentViewScope&) = delete;
  CurrentViewScope& operator=(const CurrentViewScope&) = delete;

 private:
  ViewClass* saved_;
};
