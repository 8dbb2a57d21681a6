#pragma once
// The selection tool of the main palette: a click picks (Shift adds), a
// dragged rectangle selects by window, a press on a selected entity drags
// the selection (Ctrl copies it), the arrow keys nudge it. Each move is one
// undo group.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"
#include "math/Xform3D.h"

class EntData;

// Codes of GetSelectionEvent.
constexpr short kSelNothing = 0;
constexpr short kSelOther = 1;
constexpr short kSelKey = 2;
constexpr short kSelClick = 3;
constexpr short kSelPressOnEntity = 4;
constexpr short kSelPaletteChange = 5;
// A press on a handle of a selected solid (misc/SolidHandleDrag.h).
constexpr short kSelPressOnHandle = 6;

void SelectionTool();
// The same loop with the pick filter set to solids; the selection is cleared first.
void SelectSolidsTool();
// The same loop whose clicks and windows pick the faces of solids; the
// selection is cleared first.
void SelectDeepTool();

// One event of the tool: the key, the client position and the model point.
short GetSelectionEvent(std::uint8_t* key, short* x, short* y, Pt3D* point);
// The selected, visible entity whose pick square at the client position hits.
EntData* SelectedEntityAt(short x, short y);
// Follows the rectangle dragged from the press at (x, y) until the release;
// one smaller than 4 pixels both ways becomes the pick square centred on the
// press (*point set). False when the tool was interrupted.
bool TrackPickRect(short x, short y, short* left, short* top, short* right, short* bottom, bool* point);
// A rectangle dragged from the press at (x, y), or a point pick there.
void ClickSelect(short x, short y);
// Drags the movable entities from the model point, pressed at the client
// pixel, until the button is released. The press becomes a drag once the
// pointer leaves the press by a few pixels; only then are the movable
// entities collected (and a curve others depend on reported): a click moves
// nothing and asks nothing.
void StartDrag(const Pt3D& point, short pressX, short pressY);
// Arrow keys: the selection moves by the nudge distance along the work
// plane's axes, ten times that with shift; false for other keys or nothing movable.
bool NudgeSelection(std::uint8_t key, bool shift);

// The visible entities that are selected or carry point references; empty
// when a curve that others depend on would move. Outside copy mode,
// entities that follow a selected parent are left out.
void CollectMovable(std::vector<EntData*>* list, bool copyMode);
// One step of a move. On the first step (*firstStep non-zero) the undo group
// is opened; 2 records the copies as new. *firstStep is 0 afterwards. A total
// move beyond the copying preferences' limits is remembered for FinishMove.
// The held point (where the point the user took hold of is now) goes to the
// decals whose owner stays, so that they slide over its faces; other
// entities never see it.
void MoveSelection(const std::vector<EntData*>& list, const Xform3D& step, const Xform3D& total, short* firstStep,
                   bool noInvalidate, const Pt3D* heldPoint = nullptr);
// The point a drag hands to the entity's transform: the held point for a
// decal whose owner does not move with it, else none.
const Pt3D* DragPickPoint(const EntData* entity, const Pt3D* heldPoint);
// Copies of the selected entities, appended and selected instead of them;
// solids and kernel surfaces by the copying preferences' modes (an
// undefined mode is logged and copies nothing). Unselected entities of the
// list are taken as they are.
void CopyDragList(const std::vector<EntData*>& list, std::vector<EntData*>* copies);
// Makes the linked copy of a solid or kernel surface that a drag in copy
// mode 2 asks for, not yet in the list; the commands layer installs it.
// Without one, or when it makes none, the body is copied plainly and the
// log says so.
using LinkedDragCopyFn = EntData* (*)(EntData* entity);
void SetLinkedDragCopyMaker(LinkedDragCopyFn maker);
// Closes the move's undo group (also after an interrupted drag, so that the
// moved entities are never left in an open group) and regenerates dependants
// when the preferences ask; a failed regeneration undoes the move. After a
// large move the user is asked whether it stays; "no" undoes it.
// The total move, when given, is the pending move of that regeneration, so
// that what its entities carry (decals) can follow and be undone with it.
void FinishMove(const std::vector<EntData*>& list, const Xform3D* total = nullptr);
// Whether other live entities depend on this curve or polygon; with warn set
// the user is told.
bool WarnIfUsedByOthers(EntData* entity, bool warn);
// Whether the solid or kernel surface follows a selected parent.
bool DependsOnSelected(EntData* entity);
void ResetMarks();
bool PointInScreenRect(EntData* entity, short x, short y);
// Whether a move group is open (between the first step and FinishMove).
bool MoveGroupOpen();
