#pragma once
// The document's stored (user) views by name: the current view kept under a
// name, and a kept view brought back into a view.
#include <cstddef>
#include <string>
#include <vector>

class ViewClass;
class ViewData;

// The view's camera and model window as a stored view.
ViewData CaptureView(const ViewClass& view, const std::string& name);
// Sets the view's camera and model window from the stored view; the screen
// rectangle stays the window's. False, leaving the view alone, for a stored
// view whose camera is degenerate (eye on the target, up along the line of
// sight, or numbers that are not finite).
bool ApplyStoredView(const ViewData& stored, ViewClass* view);

// The names of the current document's stored views, in order.
std::vector<std::string> StoredViewNames();
bool HasStoredView(const std::string& name);
// Appends the view to the current document's stored views.
void StoreView(const ViewClass& view, const std::string& name);
// Removes the current document's stored view at `index` (from 0); false
// when there is none.
bool RemoveStoredView(std::size_t index);
// Told after StoreView and RemoveStoredView changed the current document's
// stored views, so that the menus listing them follow; none by default.
void SetStoredViewsChangedHook(void (*hook)());
// Sets the view from the document's stored view of that name; false when
// there is none or it is degenerate.
bool SwitchToStoredView(const std::string& name, ViewClass* view);
