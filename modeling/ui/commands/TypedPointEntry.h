#pragma once
// A point typed as three coordinates in the Input XYZ dialog while a tool
// collects clicked points: the keys that open a number (digits, signs and the
// decimal point) open it when no data-entry field takes them.
#include <cstdint>
#include <string>

#include "math/pt3d.h"

// Whether the key, left over by the data-entry bar and the shortcuts, asks
// for a typed point.
bool IsTypedPointKey(std::uint8_t key);
// The dialog's prompt: its language text with the name of the document's
// length unit.
std::string TypedPointPrompt();
// Shows *point in the document's length unit and takes the typed
// coordinates back into *point (inches); false, *point unchanged, after
// Cancel. The key that asked (when given) begins the X value.
bool AskTypedPoint(Pt3D* point, std::uint8_t key = 0);
