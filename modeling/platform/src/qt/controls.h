#pragma once
// Shared parts of the built-in native controls.
#include <QEvent>
#include <QWidget>

class QAbstractSlider;
class QListWidget;

#include <cstdint>

#include "plat/types.h"

namespace plat::detail {

// The message procedure of the built-in control classes.
std::intptr_t ControlProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
void RegisterRangeAndTabClasses();
void RegisterProgressClass();

bool IsInputMessage(std::uint32_t message);
// Hands a dispatched key or mouse message to the control's widget: the kept
// event when there is one, else an event rebuilt from the message.
std::intptr_t ControlInput(Wnd wnd, QWidget* w, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// Tab controls ask their parent before a click or key changes the tab; false
// when the parent refused (the event is then not delivered).
bool TabInputAllowed(Wnd wnd, QWidget* w, const QEvent* event);

// The user's moves of a slider or scroll bar become WM_HSCROLL or WM_VSCROLL
// posted to receiver with the control as lParam. A scroll bar (programMoves)
// keeps its position until the program sets one.
void WatchScrollActions(QAbstractSlider* slider, Wnd receiver, Wnd control, bool vertical, bool programMoves);

struct WindowRecord;
// A push button that its parent paints on WM_DRAWITEM.
QWidget* MakeOwnerDrawnButton(WindowRecord& rec, QWidget* parent);
// The list's items are measured and painted by its parent.
void MakeItemsOwnerDrawn(WindowRecord& rec, QListWidget* list);
// WM_PARENTNOTIFY for a press on a control.
void NotifyParentOfPress(Wnd wnd, QWidget* w, std::uint32_t message, std::intptr_t lParam);

}  // namespace plat::detail
