#pragma once
// The current document's list of views: the eight standard views that every
// document gets (subtypes 1 to 8), the views the user stored under a name
// (subtype 20) and views made by other commands. The window view shows one
// of them at a time: switching copies the listed view's camera and box into
// it, along with its name and subtype.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "math/pt3d.h"

class ViewClass;
class ViewData;
struct DocumentViews;

// The view's camera and model window as a listed view.
ViewData CaptureView(const ViewClass& view, const std::string& name);
// Sets the view's camera and model window, name and subtype from the listed
// view; the screen rectangle stays the window's. False, leaving the view
// alone, for a listed view whose camera is degenerate (eye on the target,
// up along the line of sight, or numbers that are not finite).
bool ApplyStoredView(const ViewData& stored, ViewClass* view);

// --- Finding views ---
// The listed view of that name: user views before the others (standard
// views are found by their subtype, and a user view may share a standard
// view's name), an exact match before one in other letter case, so that
// "FRONT" finds "Front" while "a" and "A" both stay reachable; the first of
// equals. An eye distance of 0 found this way becomes -100. Null when none
// matches or name is null.
ViewData* FindViewByName(const char* name);
// The first listed view of that subtype, or null.
ViewData* FindViewBySubtype(int subtype);
// The number of user views (subtype 20).
short CountUserViews();
// 1 when no listed view has exactly this name (letter case counts), else 0.
short IsViewNameUnused(const char* name);
// As IsViewNameUnused, among the user views only.
short IsUserViewNameUnused(const char* name);

// The names of the user views, in list order.
std::vector<std::string> StoredViewNames();
// True when a listed view has exactly this name.
bool HasStoredView(const std::string& name);

// --- Making views ---
// Lists a new view of the subtype in its standard orientation (alternate
// picks the second axis convention), with the window view's screen
// rectangle and box, and makes it the window view. A user view (subtype 20)
// tells the menus.
void CreateView(short subtype, short alternate, const char* name);
// As CreateView, the camera looking from the eye point at the reference
// point; nothing is listed when they give no camera (false).
bool NewStoredView(const Pt3D& eye, const Pt3D& reference, const Pt3D& up, short subtype, const char* name);
// The standard view of a subtype 1 to 8, found by its subtype (never by its
// name, which a user view may share): re-oriented when listed (the window
// view as well while it shows it), else created.
void GetOrCreateStandardView(short subtype, short alternate);
// Every standard view, in the order 1, 2, 4, 5, 6, 7, 8, 3: a document that
// had none ends showing the subtype 3 view. A second run creates nothing.
void CreateStandardViews(short alternate);
// CreateStandardViews for a document that is not the current one yet: its
// list and its window view.
void CreateStandardViewsFor(DocumentViews* views, ViewClass* window, short alternate);

// Appends the view as a user view.
void StoreView(const ViewClass& view, const std::string& name);
// Lists a user view looking as the given one does (its eye, reference point,
// up and perspective), with the window view's screen rectangle and box as
// NewStoredView gives them; the window view stays as it is. A name a user
// view has already, in any letter case, gives way to MakeUniqueViewName's.
// Nothing is listed for a degenerate camera (false). Tells no hook: the
// caller tells the menus once it has listed its views.
bool AddUserView(const ViewData& view);
// The first free "<name>-<n>" (n from 1) for a view made from the named one;
// a trailing "-<digits>" of the source is replaced.
std::string MakeUniqueViewName(const std::string& source);
// Removes the user view at `index` (from 0, in the order of
// StoredViewNames); false when there is none.
bool RemoveStoredView(std::size_t index);
// The user views listed at `from` and after (an index of the whole list,
// as its size was before a step listed some), in list order.
std::vector<ViewData> UserViewsFrom(std::size_t from);
// Takes out the last user view with the name and camera (eye, reference
// point, up) of the given one; false when none has them. Tells no hook.
bool TakeOutUserView(const ViewData& view);
// Lists the view again as it was taken out; a name a user view has taken
// since, in any letter case, gives way to MakeUniqueViewName's. Answers the
// view as listed. Tells no hook.
ViewData ListUserViewAgain(const ViewData& view);

// --- Switching ---
// Makes a listed view the window view: mode 1 or 3 the first of the
// subtype, mode 2 the one named name (FindViewByName). Returns the view's
// subtype, 0 when nothing was switched (no window view, no such view, a
// degenerate camera). Mode 3 leaves the View menu's marks alone. Nothing is
// redrawn.
short SwitchView(short mode, short subtype, const char* name);
// Sets the view from the listed view of that name; false when there is none
// or it is degenerate.
bool SwitchToStoredView(const std::string& name, ViewClass* view);

// Told when the list of user views changed, so that the menus listing them
// follow, and when the window view was switched to a listed view, so that
// the View menu's marks follow; none by default.
void SetStoredViewsChangedHook(void (*hook)());
void SetWindowViewSwitchedHook(void (*hook)());
// Runs the first hook: for code that changed the list itself.
void StoredViewsChanged();
// Runs the second hook: for code that set the window view from a saved one.
void WindowViewSwitched();
// Told when the user made a view of the document's list (a user view), so
// that the document counts as changed; loading a file does not tell it.
// None by default.
void SetUserViewMadeHook(void (*hook)());
