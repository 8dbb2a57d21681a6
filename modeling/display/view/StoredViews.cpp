/*
 * Keeps the list of stored views of the current document and moves views between that list and the
 * window view. CaptureView turns a live view into a record and ApplyStoredView puts a record back
 * into a live view; creating, switching and restoring are built on these two. The functions share
 * the installed DocumentViews and gWinView, so both must belong to the same window when they are
 * called. Adding to or erasing from the list invalidates pointers that the Find functions gave
 * out. Hooks tell the rest of the program about changes, but not every function calls them.
 */
#include "display/view/StoredViews.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>

#include "base/AsciiCase.h"
#include "base/Folder.h"
#include "base/IString.h"
#include "display/view/ModelWindowData.h"
#include "display/view/View.h"
#include "display/view/ViewCamera.h"
#include "display/view/ViewData.h"
#include "math/FinitePoint.h"

namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kTiny = 1e-14;
// Negative, so a view that gets this distance counts as a parallel one, not a perspective one.
constexpr double kFoundEyeDistance = -100.0;
constexpr short kByName = 2, kBySubtype = 1, kBySubtypeQuietly = 3;

void (*gChangedHook)() = nullptr;
void (*gSwitchedHook)() = nullptr;
void (*gUserViewMadeHook)() = nullptr;

void UserViewMade() {
  if (gUserViewMadeHook) gUserViewMadeHook();
  StoredViewsChanged();
}

// Looked up anew at each call, so the list follows whichever window's views are installed at that
// moment.
std::vector<ViewData>& List() { return CurrentDocumentViews().views; }

// A view to list: the window view's screen rectangle and box (a default
// view's without one), the given camera, subtype and name.
ViewClass Prototype() {
  ViewClass view;
  if (gWinView) {
    view.screenLeft = gWinView->screenLeft;
    view.screenRight = gWinView->screenRight;
    view.screenTop = gWinView->screenTop;
    view.screenBottom = gWinView->screenBottom;
    view.windowMin = gWinView->windowMin;
    view.windowMax = gWinView->windowMax;
    view.depth = gWinView->depth;
    view.fieldOfView = gWinView->fieldOfView;
  } else {
    // Without a window view, a box of 1000 by 1000 keeps the width and height above 0, which
    // ApplyStoredView requires before it takes a box over.
    view.windowMin = {0, 0, 0};
    view.windowMax = {1000, 1000, 0};
  }
  return view;
}

// Lists the view and makes it the window view.
void ListAndShow(const ViewClass& view, short subtype, const char* name) {
  // The window is changed before the hooks run, so they find the new view both listed and shown.
  // With no window view it is only listed.
  ViewData data = CaptureView(view, name ? name : "");
  data.subType = static_cast<std::uint8_t>(subtype);
  List().push_back(data);
  if (gWinView) ApplyStoredView(data, gWinView);
  if (subtype == ViewData::kUserView) UserViewMade();
}

}  // namespace

ViewData CaptureView(const ViewClass& view, const std::string& name) {
  ViewData data;
  data.SetName(name.c_str());
  data.subType = view.subType;
  data.eye = view.eye;
  data.reference = view.target;
  data.up = view.up;
  // The stored normal points from the eye towards the reference point, the opposite way to the
  // sight vector in ApplyStoredView.
  data.normal = view.target - view.eye;
  data.normal.Normalize();
  data.box.minX = view.windowMin.x;
  data.box.minY = view.windowMin.y;
  data.box.maxX = view.windowMax.x;
  data.box.maxY = view.windowMax.y;
  // The view has a single depth, stored as a range symmetrical about 0; ApplyStoredView takes it
  // back from maxZ alone.
  data.box.minZ = -view.depth;
  data.box.maxZ = view.depth;
  data.screenLeft = view.screenLeft;
  data.screenRight = view.screenRight;
  data.screenTop = view.screenTop;
  data.screenBottom = view.screenBottom;
  data.lensAngle = view.fieldOfView * kRadiansToDegrees;
  // The sign of the eye distance tells whether the view is in perspective.
  const double distance = Pt3DDistance(view.eye, view.target);
  // A parallel view whose eye is 100 from its target is stored as -100, a perspective one as 100.
  // When both points coincide the record's initial value stays.
  if (distance > 0) data.eyeDistance = view.perspective ? distance : -distance;
  return data;
}

// Checks everything that could spoil the orientation before the first assignment, so a false
// result leaves the view untouched. A bad box or depth is no reason to refuse: the view then keeps
// its own.
bool ApplyStoredView(const ViewData& stored, ViewClass* view) {
  if (!view || !IsFinitePoint(stored.eye) || !IsFinitePoint(stored.reference) || !IsFinitePoint(stored.up)) return false;
  const Pt3D sight = stored.eye - stored.reference;
  // With the eye on the reference point, or the up direction along the line of sight, the view's
  // axes cannot be worked out.
  if (sight.Length() < kTiny || Pt3DCross(sight, stored.up).Length() < kTiny) return false;
  view->eye = stored.eye;
  view->target = stored.reference;
  view->up = stored.up;
  view->name = stored.Name();
  view->subType = stored.subType;
  // A distance of 0 counts as parallel, in line with the negative value FindViewByName puts in its
  // place.
  view->perspective = stored.eyeDistance > 0 ? 1 : 0;
  const ViewBox& b = stored.box;
  if (std::isfinite(b.minX) && std::isfinite(b.maxX) && std::isfinite(b.minY) && std::isfinite(b.maxY) &&
      b.maxX > b.minX && b.maxY > b.minY) {
    view->windowMin.x = b.minX;
    view->windowMin.y = b.minY;
    view->windowMax.x = b.maxX;
    view->windowMax.y = b.maxY;
  }
  if (std::isfinite(b.maxZ) && b.maxZ > 0) view->depth = b.maxZ;
  return true;
}

ViewData* FindViewByName(const char* name) {
  if (!name) return nullptr;
  // Best first: user views before the others (standard views are reached
  // by their subtype), exact names before names in other letter case.
  ViewData* best = nullptr;
  // Ranks run from 0, an exact user view, to 3, another view differing in case; 4 means no match.
  // Searching "top" among a standard "top" and a user "Top" gives ranks 1 and 2, so the standard
  // view wins.
  int bestRank = 4;
  for (ViewData& v : List()) {
    const bool user = v.subType == ViewData::kUserView;
    int rank = 4;
    if (std::strcmp(v.Name(), name) == 0)
      rank = user ? 0 : 1;
    else if (AsciiEqualNoCase(v.Name(), name))
      rank = user ? 2 : 3;
    // Strictly less, so among views of equal rank the first listed one is kept.
    if (rank < bestRank) {
      best = &v;
      bestRank = rank;
    }
  }
  // This writes into the listed view itself, so a mere search can change the document's list.
  if (best && best->eyeDistance == 0) best->eyeDistance = kFoundEyeDistance;
  return best;
}

// Looks at user views only and minds letter case, so "Top" is unused beside a user view "top" or a
// standard view "Top". IsViewNameUnused looks at views of every subtype.
short IsUserViewNameUnused(const char* name) {
  if (!name) return 1;
  for (const ViewData& v : List())
    if (v.subType == ViewData::kUserView && std::strcmp(v.Name(), name) == 0) return 0;
  return 1;
}

// Gives the first match. The pointer leads into the vector and holds only until views are added or
// removed.
ViewData* FindViewBySubtype(int subtype) {
  for (ViewData& v : List())
    if (v.subType == subtype) return &v;
  return nullptr;
}

short CountUserViews() {
  short n = 0;
  for (const ViewData& v : List())
    if (v.subType == ViewData::kUserView) ++n;
  return n;
}

short IsViewNameUnused(const char* name) {
  if (!name) return 1;
  for (const ViewData& v : List())
    if (std::strcmp(v.Name(), name) == 0) return 0;
  return 1;
}

std::vector<std::string> StoredViewNames() {
  std::vector<std::string> names;
  for (const ViewData& v : List())
    if (v.subType == ViewData::kUserView) names.emplace_back(v.Name());
  return names;
}

bool HasStoredView(const std::string& name) { return IsViewNameUnused(name.c_str()) == 0; }

void CreateView(short subtype, short alternate, const char* name) {
  ViewClass view = Prototype();
  view.SetStandardOrientation(subtype, alternate != 0);
  // Set here as well because SetStandardOrientation leaves the subtype alone when it refuses a
  // code; the view is then listed with the orientation it started with.
  view.subType = static_cast<std::uint8_t>(subtype);
  ListAndShow(view, subtype, name);
}

bool NewStoredView(const Pt3D& eye, const Pt3D& reference, const Pt3D& up, short subtype, const char* name) {
  ViewClass view = Prototype();
  if (!view.LookAt(eye, reference, up)) return false;
  view.subType = static_cast<std::uint8_t>(subtype);
  ListAndShow(view, subtype, name);
  return true;
}

// A listed standard view is turned in place: its name, box and screen rectangle stay, and only the
// eye, reference, up and normal change. A missing one is created, which also shows it in the
// window.
void GetOrCreateStandardView(short subtype, short alternate) {
  if (StandardViewPreset(subtype) < 0) return;
  if (ViewData* listed = FindViewBySubtype(subtype)) {
    ViewClass turned;
    if (!turned.SetStandardOrientation(subtype, alternate != 0)) return;
    listed->eye = turned.eye;
    listed->reference = turned.target;
    listed->up = turned.up;
    listed->normal = turned.target - turned.eye;
    listed->normal.Normalize();
    // The window is turned along only while it shows this very view, judged by subtype and name;
    // otherwise the user's current view stays.
    if (gWinView && gWinView->subType == subtype && gWinView->name == listed->Name())
      gWinView->SetStandardOrientation(subtype, alternate != 0);
    return;
  }
  const LocalString name(StandardViewNameId(subtype));
  CreateView(subtype, alternate, name.c_str() ? name.c_str() : "");
}

void CreateStandardViews(short alternate) {
  // Each newly created view becomes the window view, so the order matters: when 3 has to be
  // created, the window ends on it.
  for (short subtype : {1, 2, 4, 5, 6, 7, 8, 3}) GetOrCreateStandardView(subtype, alternate);
}

void CreateStandardViewsFor(DocumentViews* views, ViewClass* window, short alternate) {
  if (!views) return;
  // Remembers the installed pointer and not CurrentDocumentViews, so that null, meaning the
  // fallback record, can be put back as null.
  DocumentViews* const installed = InstalledDocumentViews();
  ViewClass* const shown = gWinView;
  // The views and the window are exchanged together, otherwise new views would be listed for one
  // window and shown in another. A null window lists them without showing any.
  SetCurrentDocumentViews(views);
  gWinView = window;
  CreateStandardViews(alternate);
  gWinView = shown;
  SetCurrentDocumentViews(installed);
}

// Lists the view as a user view under the given name without checking whether it is taken, and
// leaves the window as it is.
void StoreView(const ViewClass& view, const std::string& name) {
  ViewData data = CaptureView(view, name);
  data.subType = ViewData::kUserView;
  List().push_back(data);
  UserViewMade();
}

// Takes the orientation and projection from the given view but the box and screen rectangle from
// the window view. No hook is called, so a caller that needs the display refreshed calls
// StoredViewsChanged itself.
bool AddUserView(const ViewData& view) {
  ViewClass listed = Prototype();
  if (!listed.LookAt(view.eye, view.reference, view.up)) return false;
  listed.perspective = view.eyeDistance > 0 ? 1 : 0;
  bool taken = false;
  for (const ViewData& v : List())
    taken = taken || (v.subType == ViewData::kUserView && StrCompareNoCase(v.Name(), view.Name()) == 0);
  ViewData data = CaptureView(listed, taken ? MakeUniqueViewName(view.Name()) : std::string(view.Name()));
  data.subType = ViewData::kUserView;
  List().push_back(data);
  return true;
}

// A last dash followed by a digit is cut off with all that follows, so numbering starts afresh:
// "Top-3" gives "Top-1", or "Top-2" if that is taken. "North-East" keeps its dash and gives
// "North-East-1".
std::string MakeUniqueViewName(const std::string& source) {
  std::string stem = source;
  const std::size_t dash = stem.rfind('-');
  if (dash != std::string::npos && dash + 1 < stem.size() && std::isdigit(static_cast<unsigned char>(stem[dash + 1])))
    stem.resize(dash);
  // Names are told apart without case, as Apply checks them.
  const auto taken = [](const std::string& name) {
    for (const ViewData& v : CurrentDocumentViews().views)
      if (StrCompareNoCase(name.c_str(), v.Name()) == 0) return true;
    return false;
  };
  for (int n = 1;; ++n) {
    const std::string suffix = "-" + std::to_string(n);
    // The stem gives way so that the number always fits in what a stored
    // view keeps, never inside a character of several bytes.
    std::string cut = stem;
    constexpr std::size_t kKept = ViewData::kNameKept;
    if (cut.size() + suffix.size() > kKept) {
      // The text is longer than this length here, so cut[length] exists. In UTF-8 a byte of the
      // form 10xxxxxx continues a character; stepping back past such bytes puts the cut before a
      // whole character.
      std::size_t length = kKept - suffix.size();
      while (length > 0 && (static_cast<unsigned char>(cut[length]) & 0xC0) == 0x80) --length;
      cut.resize(length);
    }
    std::string name = cut + suffix;
    // The limit ends the search: the name with number 1000000 is returned even if it is taken.
    if (!taken(name) || n == 1000000) return name;
  }
}

// The index counts user views only, in the order of StoredViewNames. In a list of one standard
// view, then A and B, index 1 removes B.
bool RemoveStoredView(std::size_t index) {
  std::vector<ViewData>& views = List();
  std::size_t n = 0;
  for (auto it = views.begin(); it != views.end(); ++it) {
    if (it->subType != ViewData::kUserView) continue;
    if (n++ != index) continue;
    views.erase(it);
    StoredViewsChanged();
    return true;
  }
  return false;
}

// Here the position counts views of every subtype, unlike the index of RemoveStoredView. Given the
// list's size before an operation, it returns copies of the user views appended since; a position
// past the end gives none.
std::vector<ViewData> UserViewsFrom(std::size_t from) {
  std::vector<ViewData> found;
  const std::vector<ViewData>& views = List();
  for (std::size_t i = from; i < views.size(); ++i)
    if (views[i].subType == ViewData::kUserView) found.push_back(views[i]);
  return found;
}

bool TakeOutUserView(const ViewData& view) {
  const auto same = [](const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  std::vector<ViewData>& views = List();
  // Searched from the end, so of several equal views the one listed last goes. The coordinates are
  // compared exactly, which suits a copy of the listed record but not recomputed values.
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    if (it->subType != ViewData::kUserView || std::strcmp(it->Name(), view.Name()) != 0 ||
        !same(it->eye, view.eye) || !same(it->reference, view.reference) || !same(it->up, view.up))
      continue;
    // The base of a reverse iterator lies one element past the one it refers to, hence the step
    // before the conversion.
    views.erase(std::next(it).base());
    return true;
  }
  return false;
}

// Keeps the box, lens and distance of the given record, which AddUserView takes in part from the
// window. The returned copy carries the name actually listed, the one TakeOutUserView needs to
// find it again.
ViewData ListUserViewAgain(const ViewData& view) {
  ViewData listed = view;
  listed.subType = ViewData::kUserView;
  bool taken = false;
  for (const ViewData& v : List())
    taken = taken || (v.subType == ViewData::kUserView && StrCompareNoCase(v.Name(), view.Name()) == 0);
  if (taken) listed.SetName(MakeUniqueViewName(view.Name()).c_str());
  List().push_back(listed);
  return listed;
}

short SwitchView(short mode, short subtype, const char* name) {
  const ViewData* found = nullptr;
  if (mode == kBySubtype || mode == kBySubtypeQuietly)
    found = FindViewBySubtype(subtype);
  else if (mode == kByName)
    found = FindViewByName(name);
  if (!found || !gWinView) return 0;
  // A copy, because the hook below may change the list before the subtype is returned.
  const ViewData view = *found;
  if (!ApplyStoredView(view, gWinView)) return 0;
  if (mode != kBySubtypeQuietly && gSwitchedHook) gSwitchedHook();
  return view.subType;
}

// Applies the view to any view object and calls no hook; for the window view, the caller announces
// the switch with WindowViewSwitched.
bool SwitchToStoredView(const std::string& name, ViewClass* view) {
  const ViewData* found = FindViewByName(name.c_str());
  return found && ApplyStoredView(*found, view);
}

void SetStoredViewsChangedHook(void (*hook)()) { gChangedHook = hook; }
void SetWindowViewSwitchedHook(void (*hook)()) { gSwitchedHook = hook; }

void StoredViewsChanged() {
  if (gChangedHook) gChangedHook();
}

void WindowViewSwitched() {
  if (gSwitchedHook) gSwitchedHook();
}

void SetUserViewMadeHook(void (*hook)()) { gUserViewMadeHook = hook; }
