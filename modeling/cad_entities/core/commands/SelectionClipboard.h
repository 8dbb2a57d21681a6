#pragma once
// Copy and paste of entities through the program's own clipboard list, which
// outlives every drawing window: Copy puts copies of the visible selected
// entities there, Paste puts fresh copies of them into the current document
// as one undo group, in place or centred at a point.
#include <cstdint>

class EntData;
class Xform3D;

// Mode 2 copies a screen area to the system clipboard as a picture (the
// clipboard list is emptied so that Paste takes the picture); any other
// mode copies the selected entities.
void ClipboardCopy(short mode);
// Mode 1 pastes at the point clicked after the last Copy, or in place;
// mode 2 centres the copies at a point the user picks. The number pasted.
int ClipboardPaste(short mode);
// 1 with the placement in *xform, 0 when the point pick was interrupted.
short ComputePasteTransform(short mode, Xform3D* xform);

// Whether Paste has something: the clipboard list, or a picture on the
// system clipboard.
bool CanPaste();

// Set by a Copy that copied something: from then on Paste centres the copies
// at the last press in the drawing window (the application context's last
// cursor position, which the Copy resets to -1), if there was one.
bool PasteAnchorArmed();
void SetPasteAnchorArmed(bool armed);

// How a picture on the system clipboard is pasted: waits for the insertion
// point, makes a picture entity, appends it to the current list and answers
// it (null when nothing usable was there). Installed by the picture entity's
// code; without it nothing is pasted from the system clipboard.
using SystemClipboardPasteFn = EntData* (*)();
void SetSystemClipboardPaste(SystemClipboardPasteFn paste);

// While a drawing view is active Paste puts the clipboard's entities into
// it, inside Paste's undo group: the hook answers false when no view is
// active (Paste then goes on as usual). Installed by the drawing views.
using AuxViewPasteFn = bool (*)();
void SetAuxViewPaste(AuxViewPasteFn paste);
