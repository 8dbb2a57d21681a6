#pragma once
// The layer's message queue, shared by the pump, interception and timers.
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

#include "plat/types.h"

namespace plat::detail {

Msg MakeMsg(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, Point pt);
void Enqueue(const Msg& msg, bool front = false);
// The input event behind a queued message: its text (key events) and, for
// native controls, a copy of the event that is re-delivered to its receiver
// when the message is dispatched.
struct KeptInput {
  std::uint32_t cookie = 0;
  std::string text;
  QPointer<QObject> receiver;
  std::unique_ptr<QEvent> event;
};
std::uint32_t KeepInput(const std::string& utf8, QObject* receiver, QEvent* copy);
std::uint32_t KeepKeyText(const std::string& utf8);
std::string KeyText(std::uint32_t cookie);
void ForgetKeyText(std::uint32_t cookie);
// The kept input of the message being dispatched now, or null.
KeptInput* DispatchedInput();
// True while a kept or rebuilt event is handed back to its control.
bool Redelivering();
void Redeliver(QObject* receiver, QEvent* event);
void SetKeyDown(int vk, bool down);
bool KeyDown(int vk);
void ForgetKeysDown();
// A press the program was given: Ctrl's own (not repeated) starts a new
// Ctrl press; any other key's or button's while Ctrl is held joins it.
void NoteCtrlPress();
void NotePressWithCtrl();
// Whether the window system sends its own modifier state with every key and
// button event (true for a real display; tests set it): 1 or 0 forced, -1
// by the platform plug-in.
void SetEventModifiersTold(int told);
bool EventModifiersTold();
void NoteCursor(Point screen);
void KillTimersOf(Wnd);
void WakePump();

}  // namespace plat::detail
