#pragma once
// What one press of a pick ends in: a window pick when the user dragged a
// rectangle, a click pick when the press stayed on a point and the
// rectangle became the pick square. A click gathers at most ten entities
// under the cursor (the candidates of `gSelect`, the most recently created
// first), takes one of them and applies it to the selection: a new entity is
// added, a selected one unselected, single points, faces and edges toggled.
#include <cstdint>

class EntData;
class ViewClass;
struct EntExtents;
struct PickRecord;
struct SelectRequest;

// Hit kinds of pick records.
constexpr std::uint8_t kHitDefiningPoints = 1;
constexpr std::uint8_t kHitWholeEntity = 3;
constexpr std::uint8_t kHitEdges = 5;
constexpr std::uint8_t kHitFaces = 6;
// Bits of SelectRequest::PickFlags.
constexpr std::uint32_t kPickEdges = 0x2;
constexpr std::uint32_t kPickFaces = 0x4;
constexpr std::uint32_t kPickEdgesAndFaces = 0x10;
constexpr std::uint32_t kPickBodies = 0x20;
// Selected bytes of the marking pick of the context menu.
constexpr std::uint8_t kMarkValue = 4;
constexpr std::uint8_t kMarkedSelected = 5;

// The screen rectangle (x1, y1)-(x2, y2) of the view as a pick rectangle in
// view-plane coordinates (left, bottom, right, top), whatever the corners'
// order.
void ScreenRectToPick(const ViewClass* view, short x1, short y1, short x2, short y2, double rect[4]);

// Whether a pick pass looks at the entity: shown (or hidden ones allowed),
// no member (or members allowed), passing the request's filter with the
// lock test, not marked no-pick, not deleted, its layer shown, in the active
// drawing context.
bool AdmitsForPick(const EntData* entity, const SelectRequest& request);

// Whether the screen point (px, py) lies under an entity's screen
// rectangle widened by h pixels (a rectangle without width or height always
// does: its own pick decides).
bool UnderPickPoint(const EntExtents& extents, int px, int py, int h);

// The window pick: with "EntireExtents" the entities wholly inside (marked
// as picked whole), else also those the rectangle crosses (not when only
// their defining points lie inside); then, with PickPoints in sub-item
// mode, the covered points of partly covered entities as references.
void WindowPick(const double rect[4], const SelectRequest& request);
// The click pick at the pick square whose top-left screen corner is (x, y).
// chooserFlag asks for the chooser even with a single entry, titled.
void PointPick(short x, short y, const double rect[4], const SelectRequest& request, std::int16_t selectValue,
               std::int32_t chooserFlag, const char* title);

// Applies one picked candidate: an unselected entity is added (with
// markWhole flagged as picked whole); a selected one, or a selected face or
// edge, is unpicked unless the request allows repicks; picked points of an
// entity in point-edit mode become references.
void AddPicked(const SelectRequest& request, EntData* entity, const PickRecord& candidate, std::int16_t markWhole);
// Removes the entity's record holding the hit (-1: its first record) and
// clears its selected state; 1 when a record was removed.
std::int16_t UnpickSub(EntData* entity, std::int32_t hit);
// Adds each id the entity's references lack and removes each it has (with
// its record); 1 when an id was added. redraw draws the entity afterwards.
std::int16_t ToggleReferences(EntData* entity, std::int32_t count, const std::int32_t* ids, std::int16_t redraw);
// 1 for a selected entity picked whole (no face or edge asked, or no body);
// 2 when a record of the entity holds the hit as its first; else 0.
std::int16_t IsHitPicked(const EntData* entity, std::int32_t hit, const SelectRequest& request);
// Removes the entity's first reference with that id; 1 when there was one.
std::int16_t RemoveEntityReference(EntData* entity, std::int32_t id);
