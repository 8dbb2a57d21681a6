#pragma once
// Resting on a palette button shows its tooltip after a delay; moving on to
// the next button of the same palette shows the next one at once. The
// shell's tooltip window (ToolTipControl) does the showing.
#include <cstdint>
#include <string>

#include "ui/commands/KeySet.h"

class PopUpClass;
class zolTimer;

// The timer that fires the delayed showing; none switches hovering off.
void SetPaletteToolTipTimer(zolTimer* timer);
// The timer's callback: shows the stored text at the last point.
int PaletteToolTipTimerFired(std::int32_t code);
void HoverPaletteItem(std::int32_t window, std::int32_t item, short x, short y, const char* text);
// Ends hover tracking and hides the tooltip; with reset the next tooltip
// waits the initial delay again.
void HidePaletteToolTip(short reset);
// The larger delay (tenths of a second) becomes the initial one, the other
// the delay after a tooltip was shown; -1 keeps the initial delay (a) or
// means 0 (b).
void SetToolTipDelays(std::int32_t a, std::int32_t b);
void GetToolTipDelays(std::uint32_t* initial, std::uint32_t* reshow);
// The text followed by its key in brackets: "Line[l]", "Line[F3]".
std::string FormatToolTip(const std::string& text, KeyCode key);
// The tooltip of a palette item with its key; for an item that stands for a
// sub-palette, the sub-palette's current tool. Empty: no tooltip.
std::string PaletteToolTipText(const PopUpClass& palette, short item);
// Whether a tooltip is showing, and its text.
bool PaletteToolTipShowing();
const std::string& PaletteToolTipStoredText();
