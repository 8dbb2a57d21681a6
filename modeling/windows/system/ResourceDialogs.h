#pragma once
// Three small modal dialogs laid out by fixed templates in dialog units (a
// unit is a quarter of the dialog font's mean width across, an eighth of its
// height down): the value-limits notice, the text-entry box and the point
// marker style chooser. Each runs its own modal loop owned by the frame.
#include <cstdint>
#include <functional>
#include <string>

#include "plat/types.h"

// Dialog units of the templates to pixels, for the 8-point dialog font as it
// is drawn here (its mean character is 7 pixels wide, 13 high).
constexpr int kDialogBaseUnitX = 7;
constexpr int kDialogBaseUnitY = 13;
plat::Rect DialogUnitsToPixels(int x, int y, int width, int height);

// The notice shown when a typed value lies outside its field's limits; ends
// with OK only. Answers true.
bool ShowValueLimitsDialog(double minimum, double maximum);
// Asks for a text of at most 63 characters: 1 for OK (the text is copied
// into the buffer, cut to its size less one), 0 for Cancel (the buffer is
// left alone), -1 when the box could not be made. A null title keeps the
// caption "Enter Text String"; a null buffer opens an empty field.
int AskTextString(const char* title, char* buffer, int bufferSize);
// Point marker styles: 10 plus, 11 cross, 12 circle, 13 square. The style is
// written back only when the answer is positive (OK).
int ChoosePointMarkerStyle(short* style);

// Runs without a user act on a dialog once it is filled (post commands, type
// into its fields); null restores the user.
using ResourceDialogScript = std::function<void(plat::Wnd dialog)>;
void SetResourceDialogScript(ResourceDialogScript script);
