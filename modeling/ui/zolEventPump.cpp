/*
 * Passes requests for input events and held mouse buttons to the functions installed in gPump, and
 * falls back to a plain message step, or to no buttons, where none is set.
 */
#include "ui/zolEventPump.h"

#include "plat/pump.h"
#include "plat/types.h"

namespace {

ToolkitEventPump gPump;

void PlainNextEvent(short* x, short* y, std::uint8_t* key, short* buttons, short* window, short mode) {
  if (x) *x = 0;
  if (y) *y = 0;
  if (key) *key = kNoKey;
  if (buttons) *buttons = 0;
  if (window) *window = -1;
  plat::Msg msg;
  // With or without a message the outputs keep the no-event defaults set above; a message taken is
  // only translated and dispatched.
  if (mode == kPollMode ? !plat::PeekMessage(msg) : !plat::GetMessage(msg)) return;
  plat::TranslateMessage(msg);
  plat::DispatchMessage(msg);
}

}  // namespace

void SetToolkitEventPump(const ToolkitEventPump& pump) { gPump = pump; }

void ToolkitNextEvent(short* x, short* y, std::uint8_t* key, short* buttons, short* window, short mode) {
  if (gPump.nextEvent)
    gPump.nextEvent(x, y, key, buttons, window, mode);
  else
    PlainNextEvent(x, y, key, buttons, window, mode);
}

short ToolkitTrackMouse() { return gPump.trackMouse ? gPump.trackMouse() : 0; }
