#pragma once
// The entity under a screen point of the current view: the first visible
// one, in list order, that a pick square of the aperture meets.

class EntData;

EntData* FirstEntityAt(short x, short y, short aperture);
