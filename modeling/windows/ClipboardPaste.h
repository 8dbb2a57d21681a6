#pragma once
// Pasting the system clipboard's picture into the drawing as a picture
// entity. Text on the clipboard is never pasted here.
class EntData;

// Paste modes: 1 only answers whether the clipboard holds a picture; 5 makes
// the picture without waiting for a point (its corner stays at the origin);
// any other mode waits for the next input event and places the picture's
// top-left corner at the model point under its cursor.
constexpr short kPasteQueryOnly = 1;
constexpr short kPasteAtCursor = 2;
constexpr short kPasteWithoutPoint = 5;

// Mode 1: true when the clipboard holds a usable picture. Other modes: true
// when a picture entity was made; it goes to *out (when out is given) and,
// with appendAndDraw, is appended to the current entity list and drawn. A
// clipboard without a usable picture pastes nothing and answers false.
bool PasteFromClipboard(short mode, EntData** out, bool appendAndDraw);
