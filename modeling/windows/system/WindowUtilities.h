#pragma once
// Values in the items of resource dialogs, centring a window over the frame,
// the number of monitors.
#include <string>

#include "plat/types.h"

// Kinds: 1 a whole number (0 when the text is none), 2 a real number (0 when
// the text is none), 3 the text, 4 the check state; an output is written only
// when given.
void GetDlgItemValue(plat::Wnd dialog, int item, int kind, short* integer, double* real, std::string* text);
// Kinds: 1 a whole number, 2 a real number in the document's decimal places
// without trailing zeros, 3 a text, 4 the check state, 5 the dialog's title.
void SetDlgItemValue(plat::Wnd dialog, int item, int kind, long integer, double real, const char* text);
// The text SetDlgItemValue shows for a real number.
std::string CompactRealText(double value, int places);

// Centred over the frame window and kept on the screen; the size is kept.
bool CenterDialogOnFrame(plat::Wnd window);
// The position CenterDialogOnFrame chooses for a window rectangle.
plat::Point CenteredPosition(plat::Rect frame, plat::Rect window, int screenWidth, int screenHeight);

// 1 with the count stored, 0 when it cannot be taken (the count is then 1).
int CountMonitors(int* count);
