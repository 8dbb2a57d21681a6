#pragma once
// Window procedures of toolkit dialogs and owner-drawn control windows: they
// turn window messages into toolkit events for the dialog and its controls.
#include <cstdint>

#include "plat/types.h"

class zolDialog;
class zolControl;

// Deferred notice of an edit control's focus change, posted to its dialog.
constexpr std::uint32_t kDeferredEditNotice = 0x464;

std::intptr_t DialogWindowProc(plat::Wnd window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
std::intptr_t OwnerDrawWindowProc(plat::Wnd window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

std::int16_t DeliverInputEvent(zolDialog* dialog, std::int16_t reason, std::uint32_t extraBits, std::int32_t controlId,
                               plat::Wnd source, zolControl* control);
// The WM_COMMAND and deferred edit notice handling, shared with owner-drawn windows.
std::int16_t HandleDialogCommand(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam);
std::int16_t HandleDeferredEditNotice(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam);
// Toolkit modifier bits of a mouse message's key state.
std::uint32_t MouseKeyStateBits(std::uintptr_t mk);
