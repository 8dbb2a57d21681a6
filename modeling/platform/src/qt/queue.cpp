// Message queue, timers and the pump on the toolkit's event loop.
#include "queue.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStyleHints>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "window_table.h"

namespace plat {
namespace detail {
namespace {

// Guards gQueue, which other threads may fill through PostMessage. The timers, kept inputs and key
// tables are used without it.
std::mutex gQueueMutex;
std::deque<Msg> gQueue;
// Both coordinates share one atomic, x in the upper 32 bits and y in the lower, so a reader on
// another thread cannot get the x of one point with the y of another.
std::atomic<std::int64_t> gLastCursor{0};

// Bounded: input messages removed by a poll and never dispatched must not pile up.
constexpr std::size_t kMaxKeptInputs = 64;
// The text and event copy behind input messages, oldest first; a message refers to its entry by
// cookie.
std::deque<KeptInput> gKeptInputs;
std::uint32_t gNextCookie = 0;
// Points at a local of the DispatchMessage call under way, so it must not be kept beyond the
// handler.
KeptInput* gDispatched = nullptr;
int gRedelivering = 0;

// The keys as last reported through SetKeyDown, which may be ahead of the key messages the program
// has taken so far.
std::array<bool, 256> gKeysDown{};
bool gPressedWithCtrl = false;
// Negative means not set, and EventModifiersTold then decides by the platform's name.
int gEventModifiersTold = -1;
// The keys as the key messages taken from the queue so far left them.
std::array<bool, 256> gKeysAtMessages{};

void NoteTakenKey(const Msg& msg) {
  const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  if (!down && msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) return;
  const auto vk = static_cast<std::size_t>(msg.wParam & 0xFF);
  if (vk > 0) gKeysAtMessages[vk] = down;
}

// Held by pointer in gTimers because the timeout handler captures the Timer's address, which must
// survive growth of the vector.
struct Timer {
  Wnd wnd = 0;
  std::uint32_t id = 0;
  TimerProc proc = nullptr;
  std::unique_ptr<QTimer> qtimer;
  bool due = false;
};
std::vector<std::unique_ptr<Timer>> gTimers;
int gPumpDepth = 0;

bool InRange(std::uint32_t message, std::uint32_t first, std::uint32_t last) {
  // A first and last of 0 mean no filter, as in the Windows calls.
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool IsOnMainThread() {
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

Wnd WindowNeedingPaint() {
  for (Wnd wnd : AllWindows()) {
    WindowRecord* rec = Find(wnd);
    if (rec && !rec->update.isEmpty() && rec->client && rec->client->isVisible()) return wnd;
  }
  return 0;
}

// Where the pointer was at the last input: the position messages the queue
// makes up (paints, timers) carry, as every message carries one; safe on any
// thread.
Point NotedCursor() {
  const std::int64_t c = gLastCursor;
  return {static_cast<int>(c >> 32), static_cast<int>(static_cast<std::int32_t>(c & 0xFFFFFFFF))};
}

// Looks in order at posted messages, windows needing paint and due timers, so paints and timers
// wait until no matching message is queued. Paint and timer messages are made up here and never
// stand in the queue.
bool TakeNext(Msg& msg, std::uint32_t first, std::uint32_t last, bool remove) {
  {
    std::lock_guard lock(gQueueMutex);
    for (auto it = gQueue.begin(); it != gQueue.end(); ++it) {
      if (!InRange(it->message, first, last)) continue;
      msg = *it;
      if (remove) {
        // Noted on removal alone: a look that leaves the message in place must not change what
        // KeyState reports.
        NoteTakenKey(msg);
        gQueue.erase(it);
      }
      return true;
    }
  }
  if (InRange(WM_PAINT, first, last)) {
    if (Wnd wnd = WindowNeedingPaint()) {
      // WM_PAINT stays until the update region is validated.
      msg = MakeMsg(wnd, WM_PAINT, 0, 0, NotedCursor());
      return true;
    }
  }
  if (InRange(WM_TIMER, first, last)) {
    for (auto& t : gTimers) {
      if (!t->due) continue;
      msg = MakeMsg(t->wnd, WM_TIMER, t->id, reinterpret_cast<std::intptr_t>(t->proc), NotedCursor());
      // A flag and not a count, so a timer that fires three times before the program asks yields
      // one WM_TIMER.
      if (remove) t->due = false;
      return true;
    }
  }
  return false;
}

Timer* FindTimer(Wnd wnd, std::uint32_t id) {
  for (auto& t : gTimers)
    if (t->wnd == wnd && t->id == id) return t.get();
  return nullptr;
}

// Used for key messages without a cookie. Letters follow the shift state, so 'A' (65) without
// shift becomes 65 - 65 + 97 = 97, 'a'. Shifted digits give 0, since their characters depend on
// the keyboard layout.
char RebuiltCharacter(int vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<char>(shift ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9' && !shift) return static_cast<char>(vk);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_TAB: return '\t';
    default: return 0;
  }
}

}  // namespace

Msg MakeMsg(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, Point pt) {
  Msg m;
  m.wnd = wnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  // Cut to 32 bits, so the time starts again from 0 after about 49.7 days; compare times by
  // unsigned difference.
  m.time = static_cast<std::uint32_t>(TickCount64());
  m.pt = pt;
  return m;
}

void Enqueue(const Msg& msg, bool front) {
  {
    std::lock_guard lock(gQueueMutex);
    if (front)
      gQueue.push_front(msg);
    else
      gQueue.push_back(msg);
  }
  // Woken after the lock is released, so the pump can take the message without waiting for this
  // thread.
  WakePump();
}

// Makes a processEvents call that waits for events return, so that the queue is looked at again.
// Waking the dispatcher is allowed from any thread.
void WakePump() {
  if (auto* app = QCoreApplication::instance())
    if (auto* d = QAbstractEventDispatcher::instance(app->thread())) d->wakeUp();
}

// Takes ownership of the event copy and returns the cookie to put in the message, or 0 if there is
// nothing to keep.
std::uint32_t KeepInput(const std::string& utf8, QObject* receiver, QEvent* copy) {
  if (utf8.empty() && !copy) return 0;
  // On wrapping round, the counter skips 0, which stands for no kept input.
  if (++gNextCookie == 0) ++gNextCookie;
  KeptInput kept;
  kept.cookie = gNextCookie;
  kept.text = utf8;
  kept.receiver = receiver;
  kept.event.reset(copy);
  gKeptInputs.push_back(std::move(kept));
  // The 65th entry pushes out the oldest; a message still carrying that cookie then finds no text
  // and no event.
  if (gKeptInputs.size() > kMaxKeptInputs) gKeptInputs.pop_front();
  return gNextCookie;
}

std::uint32_t KeepKeyText(const std::string& utf8) { return KeepInput(utf8, nullptr, nullptr); }

std::string KeyText(std::uint32_t cookie) {
  for (const auto& k : gKeptInputs)
    if (k.cookie == cookie) return k.text;
  return {};
}

void ForgetKeyText(std::uint32_t cookie) {
  for (auto it = gKeptInputs.begin(); it != gKeptInputs.end(); ++it)
    if (it->cookie == cookie) {
      gKeptInputs.erase(it);
      return;
    }
}

KeptInput* DispatchedInput() { return gDispatched; }

bool Redelivering() { return gRedelivering > 0; }

// The event stays the caller's, as sendEvent does not take it over. A counter is used because
// delivery may lead to another redelivery, and Redelivering must hold until the outermost one
// ends.
void Redeliver(QObject* receiver, QEvent* event) {
  if (!receiver || !event) return;
  ++gRedelivering;
  QCoreApplication::sendEvent(receiver, event);
  --gRedelivering;
}

void SetKeyDown(int vk, bool down) {
  if (vk > 0 && vk < 256) gKeysDown[static_cast<std::size_t>(vk)] = down;
}

bool KeyDown(int vk) { return vk > 0 && vk < 256 && gKeysDown[static_cast<std::size_t>(vk)]; }

void ForgetKeysDown() {
  gKeysDown.fill(false);
  gKeysAtMessages.fill(false);
}

void NoteCtrlPress() { gPressedWithCtrl = false; }
void SetEventModifiersTold(int told) { gEventModifiersTold = told; }
bool EventModifiersTold() {
  if (gEventModifiersTold >= 0) return gEventModifiersTold != 0;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}
void NotePressWithCtrl() { gPressedWithCtrl = true; }

}  // namespace detail

bool PressedWithCtrl() { return detail::gPressedWithCtrl; }

namespace detail {

void NoteCursor(Point screen) {
  // The cast of y to unsigned keeps a negative value out of x's half: y = -20 is stored as
  // 0xFFFFFFEC, and NotedCursor turns it back through int32_t.
  gLastCursor = (static_cast<std::int64_t>(screen.x) << 32) | static_cast<std::uint32_t>(screen.y);
}

void KillTimersOf(Wnd wnd) {
  // Destroying the Timer also stops its QTimer and drops a pending due flag, so no WM_TIMER
  // follows for this window.
  std::erase_if(gTimers, [wnd](const auto& t) { return t->wnd == wnd; });
}

}  // namespace detail

using namespace detail;

bool GetMessage(Msg& msg) {
  if (!QCoreApplication::instance()) return false;
  // The depth rises above 1 when a handler run by processEvents calls GetMessage itself. Deferred
  // deletes wait for the outermost call, so that a nested loop does not destroy objects its
  // callers still use.
  ++gPumpDepth;
  while (!TakeNext(msg, 0, 0, true)) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The program never runs the toolkit's own loop, so deferred deletes
    // would otherwise never be carried out.
    if (gPumpDepth == 1) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  --gPumpDepth;
  // The window chooses its cursor before it sees the mouse message.
  if (msg.message >= WM_MOUSEFIRST && msg.message < WM_MOUSEWHEEL && IsWindow(msg.wnd))
    SendMessage(msg.wnd, WM_SETCURSOR, static_cast<std::uintptr_t>(msg.wnd), MakeLParam(HTCLIENT, static_cast<int>(msg.message)));
  return true;
}

bool PeekMessage(Msg& msg, std::uint32_t first, std::uint32_t last, bool remove) {
  // Toolkit events are turned into messages first, on the main thread alone; the search after it
  // runs in either case.
  if (QCoreApplication::instance() && IsOnMainThread()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  return TakeNext(msg, first, last, remove);
}

void WaitMessage() {
  if (QCoreApplication::instance() && IsOnMainThread()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool TranslateMessage(const Msg& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  std::uint32_t ch = 0;
  if (msg.cookie) {
    const QString text = QString::fromStdString(KeyText(msg.cookie));
    // Just one UTF-16 unit fits the message: an accented letter passes, while an emoji of two
    // units or a longer text produces no character message.
    if (text.size() == 1) ch = text.at(0).unicode();
  } else {
    ch = static_cast<unsigned char>(RebuiltCharacter(static_cast<int>(msg.wParam & 0xFF), KeyDown(VK_SHIFT)));
  }
  if (ch == 0) return false;
  Msg c = msg;
  c.message = msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  c.wParam = ch;
  c.cookie = 0;
  // Put at the front so that the character is handled before input already waiting, as the next
  // key's WM_KEYDOWN.
  Enqueue(c, true);
  return true;
}

std::intptr_t DispatchMessage(const Msg& msg) {
  KeptInput kept;
  if (msg.cookie)
    for (auto it = gKeptInputs.begin(); it != gKeptInputs.end(); ++it)
      if (it->cookie == msg.cookie) {
        // Moved out of the list into this call's local, so messages kept during the handler cannot
        // push it out while it is in use.
        kept = std::move(*it);
        gKeptInputs.erase(it);
        break;
      }
  // A timer with its own procedure bypasses the window; lParam holds the function TakeNext put
  // there.
  if (msg.message == WM_TIMER && msg.lParam) {
    reinterpret_cast<TimerProc>(msg.lParam)();
    return 0;
  }
  // A handed-over file record belongs to the window it was posted to; when
  // that window has gone, nobody else frees the record's block.
  if (msg.message == WM_OPENFILERECORD && !IsWindow(msg.wnd)) {
    std::free(reinterpret_cast<void*>(msg.wParam));
    return 0;
  }
  // Window procedures may dispatch nested messages; each sees its own input.
  KeptInput* outer = gDispatched;
  gDispatched = kept.cookie ? &kept : nullptr;
  const std::intptr_t result = SendMessage(msg.wnd, msg.message, msg.wParam, msg.lParam);
  gDispatched = outer;
  return result;
}

bool PostMessage(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // The window is checked on the main thread only. A post from elsewhere is accepted, and if its
  // window has gone by then, SendMessage returns 0 on dispatch.
  if (wnd != 0 && IsOnMainThread() && !IsWindow(wnd)) return false;
  Point pt;
  if (IsOnMainThread()) {
    const QPoint p = QCursor::pos();
    pt = {p.x(), p.y()};
  } else {
    pt = NotedCursor();
  }
  Enqueue(MakeMsg(wnd, message, wParam, lParam, pt));
  return true;
}

std::intptr_t SendMessage(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  WindowRecord* rec = Find(wnd);
  if (!rec) return 0;
  // The window's own procedure goes before that of its class; with neither, DefWindowProc answers.
  // The call is direct and bypasses the queue.
  WndProc proc = rec->proc ? rec->proc : rec->cls ? rec->cls->proc : nullptr;
  return proc ? proc(wnd, message, wParam, lParam) : DefWindowProc(wnd, message, wParam, lParam);
}

std::uint32_t QueueStatus() {
  if (QCoreApplication::instance() && IsOnMainThread()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  std::uint32_t status = 0;
  {
    std::lock_guard lock(gQueueMutex);
    for (const Msg& m : gQueue) {
      if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)
        status |= QS_KEY;
      else if (m.message == WM_MOUSEMOVE)
        status |= QS_MOUSEMOVE;
      else if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
        status |= QS_MOUSEBUTTON;
      else
        status |= QS_POSTMESSAGE;
    }
  }
  // Paints and timers have no queue entry, so their bits come from the update regions and due
  // flags, the same sources TakeNext uses.
  if (WindowNeedingPaint()) status |= QS_PAINT;
  for (const auto& t : gTimers)
    if (t->due) status |= QS_TIMER;
  return status;
}

std::uint32_t SetTimer(Wnd wnd, std::uint32_t id, std::uint32_t ms, TimerProc proc) {
  if (!QCoreApplication::instance() || (wnd != 0 && !IsWindow(wnd))) return 0;
  // With neither window nor id, the lowest free id is chosen: if 1 and 2 are taken, the new timer
  // gets 3. Otherwise an existing timer with the same window and id is restarted.
  if (wnd == 0 && id == 0) {
    id = 1;
    while (FindTimer(0, id)) ++id;
  }
  Timer* t = FindTimer(wnd, id);
  if (!t) {
    gTimers.push_back(std::make_unique<Timer>());
    t = gTimers.back().get();
    t->wnd = wnd;
    t->id = id;
    t->qtimer = std::make_unique<QTimer>();
    t->qtimer->setTimerType(Qt::PreciseTimer);
    // The timeout just sets the flag; TakeNext later makes the message. The captured pointer holds
    // because the Timer owns the QTimer and takes the connection with it.
    QObject::connect(t->qtimer.get(), &QTimer::timeout, [t] { t->due = true; });
  }
  t->proc = proc;
  t->due = false;
  t->qtimer->start(static_cast<int>(ms));
  return id;
}

bool KillTimer(Wnd wnd, std::uint32_t id) {
  return std::erase_if(gTimers, [&](const auto& t) { return t->wnd == wnd && t->id == id; }) > 0;
}

std::uint64_t TickCount64() {
  using namespace std::chrono;
  // The clock starts at the first call, so values are milliseconds since then, not since the
  // system started.
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

// Answers as of the last key message taken from the queue, so a handler sees the keys as they were
// when its message arose; AsyncKeyState tells the present state.
std::uint16_t KeyState(int vk) {
  if (vk <= 0 || vk >= 256 || !gKeysAtMessages[static_cast<std::size_t>(vk)]) return 0;
  // Let go where the queue never heard of it (a dialog of the toolkit's
  // own had the keyboard): up, unless its release still waits in the queue.
  if (!(AsyncKeyState(vk) & 0x8000)) {
    std::lock_guard lock(gQueueMutex);
    const bool releaseQueued = std::any_of(gQueue.begin(), gQueue.end(), [vk](const Msg& m) {
      return (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) && static_cast<int>(m.wParam & 0xFF) == vk;
    });
    if (!releaseQueued) {
      gKeysAtMessages[static_cast<std::size_t>(vk)] = false;
      return 0;
    }
  }
  return 0x8000;
}

std::uint16_t AsyncKeyState(int vk) {
  // The noted state is joined with the toolkit's for modifiers, which may have changed while no
  // key message arrived. Mouse buttons are asked of the toolkit as well.
  bool down = KeyDown(vk);
  if (QGuiApplication::instance()) {
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (vk) {
      case VK_SHIFT: down = down || (mods & Qt::ShiftModifier); break;
      case VK_CONTROL: down = down || (mods & Qt::ControlModifier); break;
      case VK_MENU: down = down || (mods & Qt::AltModifier); break;
      case VK_LBUTTON: down = down || (buttons & Qt::LeftButton); break;
      case VK_RBUTTON: down = down || (buttons & Qt::RightButton); break;
      case VK_MBUTTON: down = down || (buttons & Qt::MiddleButton); break;
      default: break;
    }
  }
  return down ? 0x8000 : 0;
}

Point CursorPos() {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

bool SetCursorPos(Point screen) {
  if (!QGuiApplication::instance()) return false;
  QCursor::setPos(screen.x, screen.y);
  // Noted at once, so paint and timer messages made up next carry the new position without waiting
  // for a mouse event.
  NoteCursor(screen);
  return true;
}

std::uint32_t DoubleClickTime() {
  // Without an application there are no style hints to ask, and 500 ms is used.
  return QGuiApplication::instance() ? static_cast<std::uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval())
                                     : 500;
}

}  // namespace plat
