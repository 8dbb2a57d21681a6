#pragma once
// Sketch mode: one drawing window edits one constraint sketch in the sketch's
// own plane. While it is on the work plane is the sketch frame and the
// drafting assistant snaps to it only, the world axes are hidden, only the
// sketch's layers are shown, the open palettes are closed, parts of the
// Window and Work Plane menus are greyed, the sketch palette is shown and the
// sketch keeps an undo history of its own, which is dropped when the mode
// ends. A corner symbol in the sketch window ends the mode when clicked.
// The record of the mode is SketchState (cad_entities/core/SketchState.h).
#include <cstdint>

class EntData;

// Enters sketch mode on the sketch the entity leads to: the entity itself
// when it is a sketch solid, else the sketch it belongs to. A sketch that
// lost layers gets them made again. 1 when the mode was entered (or was on
// for that sketch already), 0 when the entity leads to no sketch; a mode on
// for another sketch ends first.
short EditSketchOf(EntData* entity);
// The mode on the sketch solid whose record (layers, support) the sketch
// state already holds: the work plane, switches, undo, window, palettes and
// menus. EditSketchOf and the creation of a sketch call it.
void EnterSketchMode(EntData* sketch);
// Leaves sketch mode and puts back what entering set aside. A sketch left
// without live members is deleted, with those of its layers that nothing
// else uses.
void ExitSketchMode();
// Ends sketch mode when it is on; always 1.
short ExitSketchModeIfActive();

// The first live sketch solid among the entities linked to the entity by
// any link; for a linked profile surface the entities linked to that surface
// are tried as well. Null when there is none.
EntData* FindLinkedSketch(EntData* entity);
// The sketch behind the entity: for a solid, that of the feature which made
// the face with the id; then the one linked to the entity; then the sketch it
// belongs to. 1 and *out set when found, else 0.
short FindSketchOf(EntData* entity, std::int32_t id, EntData** out);

// The corner symbol: picture 310 at the bottom right corner of the sketch
// window, its side kSketchCornerSize pixels.
constexpr short kSketchCornerSize = 89;
constexpr int kSketchCornerPicture = 310;
// Draws the symbol in the sketch window while it is current.
void SketchModeRefresh();
// A click at window coordinates of the current drawing window: 1 when it
// hit the symbol and ended the mode, else 0.
short SketchModeClick(short x, short y);
// The same for a window of the given client size.
short SketchModeClickIn(short x, short y, short width, short height);
// Whether (x, y) lies on the symbol of a window of that client size: the
// corner box, bounds inclusive, without the two bands along its left and top
// sides that the picture leaves free.
bool SketchCornerHit(short x, short y, short width, short height);

// Shows the sketch palette as sketch mode wants it: in full on entering,
// as outside the mode on leaving. The shell installs the palette's own
// show; without it the palette of command group 206 is shown or hidden
// (nothing when it has not been built).
void ShowSketchModePalette(bool inSketchMode);
void SetSketchModePaletteShow(void (*show)(bool inSketchMode));
