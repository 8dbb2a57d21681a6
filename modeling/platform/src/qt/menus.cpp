// Native menus on the toolkit's menu bar and menus, the accelerator table of
// the frame window and pop-up menu tracking.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app.h"
#include "key_table.h"
#include "plat/gdi.h"
#include "plat/log.h"
#include "plat/menu.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "window_table.h"

namespace plat {
namespace detail {
namespace {

// Keeps a table from menu handles to toolkit bars and pop-ups, and turns chosen entries and
// shortcut keys into WM_COMMAND for a frame window. Command entries carry their number in the
// property named here; separators and submenu entries lack it. A chosen entry finds its frame by
// climbing through the menus that show it to an installed bar, while shortcuts are looked up in
// the one table the last SetFrameMenu stored. While TrackPopupMenu waits, a counter holds back the
// posts and the choice goes to its caller.
constexpr const char* kCommandProperty = "plat.cmd";

struct MenuRecord {
  // Turns null when the toolkit deletes the widget, so a record can outlast its menu.
  QPointer<QWidget> widget;  // QMenuBar or QMenu
  bool bar = false;
};

std::map<Menu, MenuRecord>& Menus() {
  static std::map<Menu, MenuRecord> menus;
  return menus;
}

// Menu pictures keep their own size: the toolkit's menus draw icons in a
// square of the small-icon size (16 pixels), which would shrink a 30 by 17
// swatch to 16 by 9. A menu holding pictures gets this style, whose icon
// square is as wide as its widest picture (a picture is never scaled up, so
// each one is drawn as it is), and whose rows are as tall as their text or
// their own picture rather than the whole square.
class MenuPictureStyle : public QProxyStyle {
 public:
  // The style goes after the menu that uses it.
  explicit MenuPictureStyle(QMenu* menu) {
    // QWidget::setStyle takes no ownership, so the style has to arrange its own end.
    QObject::connect(menu, &QObject::destroyed, this, &QObject::deleteLater);
  }

  // Width and height grow separately: 30 by 17 followed by 20 by 18 gives 30 by 18. Only the width
  // enters the icon metric.
  void AddPicture(QSize size) { largest_ = largest_.expandedTo(size); }
  QSize Largest() const { return largest_; }

  // The metric never drops below the base style's: with a base of 16, a picture 30 wide gives 30
  // and one 12 wide leaves 16.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_SmallIconSize ? std::max(base, largest_.width()) : base;
  }

  // A check box keeps its usual size inside the wider picture column.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_IndicatorCheckBox)
      if (const auto* box = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        const int side = QProxyStyle::pixelMetric(PM_IndicatorWidth, option, widget);
        // Only a rectangle larger both ways is cut down: a side of 13 in a 30 by 30 rectangle
        // gives a 13 by 13 box in its middle. Anything else goes to the base style unchanged.
        if (side > 0 && box->rect.width() > side && box->rect.height() > side) {
          QStyleOptionButton square(*box);
          square.rect = QRect(0, 0, side, side);
          square.rect.moveCenter(box->rect.center());
          QProxyStyle::drawPrimitive(element, &square, painter, widget);
          return;
        }
      }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    QSize size = contents;
    if (type == CT_MenuItem)
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
          item && item->menuItemType != QStyleOptionMenuItem::Separator) {
        int height = item->fontMetrics.height();
        if (!item->icon.isNull()) {
          // Goes through the override above, so the square is the widened one. A 30 by 17 picture
          // in a square of 30 then counts 17 towards the row height, not 30.
          const int square = pixelMetric(PM_SmallIconSize, option, widget);
          height = std::max(height, item->icon.actualSize(QSize(square, square)).height());
        }
        size.setHeight(height);
      }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

 private:
  QSize largest_{0, 0};
};

// Null when the widget draws with another style, the application's included; AppendMenuPicture
// then makes one.
MenuPictureStyle* PictureStyleOf(QWidget* w) { return dynamic_cast<MenuPictureStyle*>(w->style()); }

// The last handle given out. It is raised before use, so handles start at 1 and 0 can mean no
// menu.
Menu gNextMenu = 0;
std::map<Wnd, Menu> gFrameMenus;
// One table for the whole program, in force for gAccelFrame only; installing a bar on another
// frame replaces both.
std::vector<Accel> gAccels;
Wnd gAccelFrame = 0;
// A count and not a flag, since the waiting loop dispatches messages whose handlers may track
// another pop-up.
int gTracking = 0;
PopupMenuAnswerer gPopupAnswerer;

// Null for an unknown handle and for one whose widget is gone, so callers may use the widget
// without a further test. The pointer leads into the map and must not be kept past DestroyMenu.
MenuRecord* FindMenu(Menu menu) {
  auto it = Menus().find(menu);
  return it == Menus().end() || !it->second.widget ? nullptr : &it->second;
}

// Positions count from 1 and include separators, so position 1 is the action at index 0.
QAction* ActionAt(Menu menu, int position) {
  MenuRecord* rec = FindMenu(menu);
  if (!rec || position < 1) return nullptr;
  const QList<QAction*> actions = rec->widget->actions();
  return position <= actions.size() ? actions.at(position - 1) : nullptr;
}

Menu MenuOfWidget(const QWidget* w) {
  for (const auto& [id, rec] : Menus())
    if (rec.widget == w) return id;
  return 0;
}

// The frame whose installed bar holds the action, found through the menus
// the action is shown in.
Wnd FrameOfAction(QAction* action) {
  // The search climbs: an entry of a submenu leads to the submenu, its menuAction to the pop-up
  // holding it, and that one's menuAction to the bar, which gFrameMenus ties to a frame.
  std::vector<const QWidget*> todo;
  for (QObject* o : action->associatedObjects())
    if (auto* w = qobject_cast<QWidget*>(o)) todo.push_back(w);
  std::vector<const QWidget*> seen;
  while (!todo.empty()) {
    const QWidget* w = todo.back();
    todo.pop_back();
    // A menu reached by two ways is looked at once, and a loop among menus cannot keep the search
    // going.
    if (std::find(seen.begin(), seen.end(), w) != seen.end()) continue;
    seen.push_back(w);
    if (const Menu m = MenuOfWidget(w))
      for (const auto& [frame, bar] : gFrameMenus)
        if (bar == m) return frame;
    if (auto* menu = qobject_cast<const QMenu*>(w))
      for (QObject* o : menu->menuAction()->associatedObjects())
        if (auto* parent = qobject_cast<QWidget*>(o)) todo.push_back(parent);
  }
  // A pop-up outside any installed bar ends here, and the callers then send nothing.
  return 0;
}

QMainWindow* FrameWidget(Wnd frame) {
  WindowRecord* rec = Find(frame);
  return rec && rec->kind == WindowKind::Frame ? qobject_cast<QMainWindow*>(rec->outer.data()) : nullptr;
}

// The punctuation a US keyboard types with Shift.
bool TypedWithShift(int ch) { return ch != 0 && std::strchr("~!@#$%^&*()_+{}|:\"<>?", ch) != nullptr; }

// The modifiers held when the key was pressed: keys typed while the program
// was busy are taken in after Ctrl may already have come up.
bool ModifiersMatch(const Accel& a) {
  const bool ctrl = KeyState(VK_CONTROL) & 0x8000;
  const bool alt = KeyState(VK_MENU) & 0x8000;
  const bool shift = KeyState(VK_SHIFT) & 0x8000;
  // Ctrl and Alt must agree both ways: an entry without FCONTROL does not answer while Ctrl is
  // held.
  if (ctrl != bool(a.fVirt & FCONTROL) || alt != bool(a.fVirt & FALT)) return false;
  if (a.fVirt & FVIRTKEY) return shift == bool(a.fVirt & FSHIFT);
  // A letter or digit entry takes its key with or without Shift; a
  // punctuation entry only as its key types the character ("~" is Shift+`).
  const int ch = a.key;
  // For "~" Shift must be down and for "]" it must be up; a letter, a digit or a control code such
  // as 3 passes either way.
  const bool punctuation = ch > ' ' && ch <= '~' && !std::isalnum(ch);
  return !punctuation || shift == TypedWithShift(ch);
}

bool KeyMatches(const Accel& a, int vk) {
  if (a.fVirt & FVIRTKEY) return a.key == vk;
  int ch = a.key;
  // Control code 3 becomes 67, which is "C", and "c" (99) becomes 67 as well, so all three name
  // the same key.
  if (ch >= 1 && ch <= 26) ch += 64;  // control code of a letter
  if (ch >= 'a' && ch <= 'z') ch -= 32;
  // A character entry answers the key that types the character: "]" is
  // VK_OEM_6, not the character's code. The toolkit's key numbers of
  // printable characters are their codes.
  if (ch < ' ' || ch > '~') return false;
  // Shift plays no part in this lookup; ModifiersMatch judges it.
  return VirtualKeyFromQt(ch, Qt::NoModifier) == vk;
}

}  // namespace
}  // namespace detail

using namespace detail;

// Returns 0 when no application can be had. The new widget has no parent: it lives until
// DestroyMenu, or goes with a window that has taken it in.
Menu CreateMenu(bool popup) {
  if (!EnsureApplicationForWindows()) return 0;
  MenuRecord rec;
  rec.bar = !popup;
  const Menu id = ++gNextMenu;
  if (popup) {
    auto* menu = new QMenu;
    rec.widget = menu;
    // The frame whose bar holds the menu hears it is about to open, so that
    // it can bring entries up to date.
    QObject::connect(menu, &QMenu::aboutToShow, [menu, id] {
      if (gTracking) return;
      // Sent and not posted, so the frame has finished its changes before the menu appears.
      if (const Wnd frame = FrameOfAction(menu->menuAction())) SendMessage(frame, WM_INITMENUPOPUP, id, 0);
    });
  } else {
    rec.widget = new QMenuBar;
  }
  Menus()[id] = rec;
  return id;
}

bool DestroyMenu(Menu menu) {
  auto it = Menus().find(menu);
  if (it == Menus().end()) return false;
  // Copied out first, because erasing the entry ends the record that holds the pointer.
  QPointer<QWidget> w = it->second.widget;
  Menus().erase(it);
  // Frames showing this bar forget it, so GetFrameMenu answers 0 for them from now on.
  for (auto fit = gFrameMenus.begin(); fit != gFrameMenus.end();)
    fit = fit->second == menu ? gFrameMenus.erase(fit) : std::next(fit);
  if (w) {
    // The entry for this menu in its parent would otherwise stay in view until the deferred
    // deletion runs.
    if (auto* m = qobject_cast<QMenu*>(w.data())) m->menuAction()->setVisible(false);
    w->hide();
    w->setParent(nullptr);
    // Deletion waits for the event loop, so a menu can be destroyed from a handler of its own
    // signals.
    w->deleteLater();
  }
  return true;
}

bool IsMenu(Menu menu) { return FindMenu(menu) != nullptr; }

// The flags are judged in order: separator, then submenu, then plain command. A missing text is
// refused for a command but becomes an empty one for a submenu.
bool AppendMenuItem(Menu menu, std::uint16_t cmd, const char* text, std::uint32_t flags, Menu sub) {
  MenuRecord* rec = FindMenu(menu);
  if (!rec) return false;
  QWidget* w = rec->widget;
  QAction* action = nullptr;
  if (flags & MF_SEPARATOR) {
    action = new QAction(w);
    action->setSeparator(true);
  } else if (sub || (flags & MF_POPUP)) {
    MenuRecord* subRec = FindMenu(sub);
    auto* subMenu = subRec ? qobject_cast<QMenu*>(subRec->widget.data()) : nullptr;
    // Refuses an unknown handle, a bar and the menu itself as submenu.
    if (!subMenu || sub == menu) return false;
    // This action belongs to the submenu, not to the menu it is added to; DeleteMenuItem tells the
    // two kinds apart by that.
    action = subMenu->menuAction();
    action->setText(QString::fromUtf8(text ? text : ""));
  } else {
    if (!text || (flags & MF_BITMAP)) return false;  // bitmap entries need a bitmap facility
    action = new QAction(QString::fromUtf8(text), w);
    // Set for command number 0 too, so it is the presence of the property that marks a command
    // entry.
    action->setProperty(kCommandProperty, static_cast<int>(cmd));
    QObject::connect(action, &QAction::triggered, [action, cmd] {
      if (gTracking) return;  // a tracked pop-up answers its caller instead
      // Posted, so the command is handled from the message loop and not inside the toolkit's
      // signal.
      if (const Wnd frame = FrameOfAction(action)) PostMessage(frame, WM_COMMAND, cmd, 0);
    });
  }
  if (flags & MF_CHECKED) {
    // Only a checkable action can show a check mark, so this comes first.
    action->setCheckable(true);
    action->setChecked(true);
  }
  // Both flags lead to the one disabled state, which GetMenuItemState reports as MFS_GRAYED.
  if (flags & (MF_GRAYED | MF_DISABLED)) action->setEnabled(false);
  w->addAction(action);
  return true;
}

bool AppendMenuPicture(Menu menu, std::uint16_t cmd, const char* text, const std::uint8_t* image, std::size_t size) {
  QPixmap picture;
  // Decoded before the entry is made, so data that cannot be read leaves the menu as it was.
  if (!image || size == 0 || !picture.loadFromData(image, static_cast<uint>(size))) return false;
  // An empty text stands in for null, which would be refused for a command entry.
  if (!AppendMenuItem(menu, cmd, text ? text : "", MF_STRING)) return false;
  QWidget* w = FindMenu(menu)->widget;
  const QList<QAction*> actions = w->actions();
  // New entries go to the end, so the last action is the one just added.
  actions.back()->setIcon(QIcon(picture));
  // Shows the picture even where the application hides icons in menus.
  actions.back()->setIconVisibleInMenu(true);
  if (auto* popup = qobject_cast<QMenu*>(w)) {
    // One style serves all pictures of a pop-up and grows with each; a menu bar gets none.
    MenuPictureStyle* style = PictureStyleOf(popup);
    if (!style) {
      style = new MenuPictureStyle(popup);
      popup->setStyle(style);
    }
    style->AddPicture(picture.deviceIndependentSize().toSize());
  }
  return true;
}

// The largest width and height are taken separately and may come from different entries. A menu
// without pictures gives 0 by 0 and true; on false the outputs are untouched.
bool GetMenuPictureSize(Menu menu, int* width, int* height) {
  MenuRecord* rec = FindMenu(menu);
  if (!rec || !width || !height) return false;
  *width = *height = 0;
  QStyle* style = rec->widget->style();
  // Asked of the menu's own style, so the answer follows the widened square where there is one.
  const int square = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, rec->widget);
  for (QAction* a : rec->widget->actions()) {
    if (a->icon().isNull()) continue;
    const QSize shown = a->icon().actualSize(QSize(square, square));
    *width = std::max(*width, shown.width());
    *height = std::max(*height, shown.height());
  }
  return true;
}

bool DeleteMenuItem(Menu menu, int position) {
  QAction* action = ActionAt(menu, position);
  if (!action) return false;
  QWidget* w = FindMenu(menu)->widget;
  w->removeAction(action);
  // Commands and separators have the menu widget as parent and end with their entry. A submenu's
  // action does not, so the submenu lives on and its handle stays good.
  if (action->parent() == w) delete action;
  return true;
}

// An unknown menu and an empty one both give 0.
int GetMenuItemCount(Menu menu) {
  MenuRecord* rec = FindMenu(menu);
  return rec ? static_cast<int>(rec->widget->actions().size()) : 0;
}

// Returns the bytes copied without the closing zero, or -1. "Open" into a buffer of 4 gives "Ope"
// and 3; the limit counts UTF-8 bytes, not characters.
int GetMenuItemText(Menu menu, int position, char* buffer, int size) {
  QAction* action = ActionAt(menu, position);
  if (!action || !buffer || size <= 0) return -1;
  const QByteArray text = action->text().toUtf8();
  const int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.constData(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

bool SetMenuItemText(Menu menu, int position, const char* text) {
  QAction* action = ActionAt(menu, position);
  if (!action || !text) return false;
  action->setText(QString::fromUtf8(text));
  return true;
}

int GetMenuItemState(Menu menu, int position) {
  QAction* action = ActionAt(menu, position);
  if (!action) return -1;
  int state = 0;
  if (!action->isEnabled()) state |= static_cast<int>(MFS_GRAYED);
  if (action->isChecked()) state |= static_cast<int>(MFS_CHECKED);
  return state;
}

// Both states are set together, so a bit left out is cleared: MFS_CHECKED alone also enables a
// grayed entry.
bool SetMenuItemState(Menu menu, int position, std::uint32_t state) {
  QAction* action = ActionAt(menu, position);
  if (!action) return false;
  action->setEnabled(!(state & MFS_GRAYED));
  const bool checked = state & MFS_CHECKED;
  // Clearing the mark later leaves the entry checkable but unchecked.
  if (checked) action->setCheckable(true);
  action->setChecked(checked);
  return true;
}

int GetMenuItemId(Menu menu, int position) {
  QAction* action = ActionAt(menu, position);
  if (!action) return -1;
  const QVariant v = action->property(kCommandProperty);
  // 0 stands for a separator or submenu as well as for a command numbered 0; -1 means no such
  // position.
  return v.isValid() ? v.toInt() : 0;
}

bool SetFrameMenu(Wnd frame, Menu bar, const Accel* accels, int count) {
  QMainWindow* main = FrameWidget(frame);
  MenuRecord* rec = FindMenu(bar);
  // A wrong frame, an unknown bar or a pop-up handle changes nothing, neither the bar nor the
  // shortcuts.
  if (!main || !rec || !rec->bar) return false;
  auto* menuBar = qobject_cast<QMenuBar*>(rec->widget.data());
  // The main window deletes a bar it lets go of; the program keeps its bars.
  if (QWidget* old = main->layout()->menuBar(); old && old != menuBar) {
    main->layout()->setMenuBar(nullptr);
    old->hide();
    // Without a parent the old bar outlives the window, and its handle can be installed again.
    old->setParent(nullptr);
  }
  // The window becomes the bar's parent. When the window is deleted the bar goes too, and its
  // record is left with a null widget.
  main->setMenuBar(menuBar);
  // A bar installed a second time was hidden when another took its place.
  menuBar->show();
  gFrameMenus[frame] = bar;
  // Copied, so the caller's array need not live on; a negative count gives an empty table.
  gAccels.assign(accels, accels + std::max(count, 0));
  gAccelFrame = frame;
  return true;
}

Menu GetFrameMenu(Wnd frame) {
  auto it = gFrameMenus.find(frame);
  return it == gFrameMenus.end() ? 0 : it->second;
}

bool DrawMenuBar(Wnd frame) {
  // A frame without a bar yields handle 0, which no menu has.
  MenuRecord* rec = FindMenu(GetFrameMenu(frame));
  if (!rec) return false;
  rec->widget->update();
  return true;
}

namespace detail {
namespace {

// The first fitting entry in table order wins. The result points into gAccels and holds only until
// the next SetFrameMenu.
const Accel* MatchingAccel(Wnd frame, const Msg& msg) {
  if (frame == 0 || frame != gAccelFrame || !IsWindow(frame)) return nullptr;
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return nullptr;
  const int vk = static_cast<int>(msg.wParam & 0xFF);
  for (const Accel& a : gAccels)
    if (KeyMatches(a, vk) && ModifiersMatch(a)) return &a;
  return nullptr;
}

}  // namespace
}  // namespace detail

bool IsAcceleratorKey(Wnd frame, const Msg& msg) { return MatchingAccel(frame, msg) != nullptr; }

bool TranslateAccelerator(Wnd frame, const Msg& msg) {
  if (const Accel* a = MatchingAccel(frame, msg)) {
    // The 1 in the high word marks a shortcut, where a menu entry posts 0: command 100 arrives as
    // 65636. The number is read before the send, since the handler may replace the table.
    SendMessage(frame, WM_COMMAND, (1u << 16) | a->cmd, 0);
    return true;
  }
  // The conditions are tested again so that only key presses meant for this table are traced.
  if (frame == 0 || frame != gAccelFrame || !IsWindow(frame)) return false;
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  const int vk = static_cast<int>(msg.wParam & 0xFF);
  if (InputTrace() && (KeyState(VK_CONTROL) & 0x8000) && vk != VK_CONTROL && vk != VK_SHIFT && vk != VK_MENU)
    TraceInput("key " + std::to_string(vk) + " with Ctrl is no shortcut, the keys being held " +
               ((KeyState(VK_MENU) & 0x8000) ? "Ctrl Alt" : "Ctrl") + ((KeyState(VK_SHIFT) & 0x8000) ? " Shift" : ""));
  return false;
}

void SetPopupMenuAnswerer(PopupMenuAnswerer answerer) { gPopupAnswerer = std::move(answerer); }

// Runs a message loop of its own until the menu hides. Returns the chosen command number, or 0
// when the menu is dismissed or the handle is no pop-up.
std::uint32_t TrackPopupMenu(Menu menu, Point screen, Wnd, Rect excluded) {
  MenuRecord* rec = FindMenu(menu);
  auto* popup = rec ? qobject_cast<QMenu*>(rec->widget.data()) : nullptr;
  if (!popup) return 0;
  if (gPopupAnswerer) return gPopupAnswerer(menu);
  const QSize size = popup->sizeHint();
  QPoint at(screen.x, screen.y);
  // Moves the menu left of the excluded area when they overlap sideways. A menu 100 wide at x 150
  // with an area from 120 to 220 goes to 20; with a left edge of 60 it would stop at 0.
  if (!excluded.IsEmpty() && at.x() + size.width() > excluded.left && at.x() < excluded.right)
    at.setX(std::max(0, excluded.left - size.width()));
  std::uint32_t chosen = 0;
  bool closed = false;
  auto onTrigger = QObject::connect(popup, &QMenu::triggered, [&chosen](QAction* a) {
    const QVariant v = a->property(kCommandProperty);
    if (v.isValid()) chosen = static_cast<std::uint32_t>(v.toInt());
  });
  auto onHide = QObject::connect(popup, &QMenu::aboutToHide, [&closed] {
    closed = true;
    PostMessage(0, WM_NULL, 0, 0);  // ends the wait below
  });
  ++gTracking;
  popup->popup(at);
  // A menu that did not come up may never announce its hiding, and the loop would have nothing to
  // end it.
  if (!popup->isVisible()) closed = true;
  while (!closed) {
    Msg msg;
    if (!GetMessage(msg)) break;
    // The wake-up has done its work by letting GetMessage return; the loop condition now sees the
    // flag.
    if (msg.wnd == 0 && msg.message == WM_NULL) continue;
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  --gTracking;
  // The triggered signal follows the hide; take it in before answering.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Both handlers hold references to locals of this call, so the connections must end before it
  // returns.
  QObject::disconnect(onTrigger);
  QObject::disconnect(onHide);
  return chosen;
}

namespace test {

bool ChoosePopupItem(std::uint16_t cmd) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return false;
  for (QAction* a : menu->actions()) {
    const QVariant v = a->property(kCommandProperty);
    if (v.isValid() && v.toInt() == cmd) {
      // Hiding comes first, as in a real choice, so the waiting loop is already released when the
      // entry triggers.
      menu->hide();
      a->trigger();
      return true;
    }
  }
  return false;
}

bool DismissPopup() {
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup) return false;
  // Hiding releases a waiting TrackPopupMenu, which then answers 0.
  popup->hide();
  return true;
}

namespace {

bool KeyEventInPopup(QEvent::Type type, int vk) {
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup) return false;
  QKeyEvent e(type, QtKeyFromVirtualKey(vk), Qt::NoModifier);
  // Delivered straight to the pop-up, past the message queue and the shortcut table.
  QApplication::sendEvent(popup, &e);
  return true;
}

// Kept outside TrackMenuPlaying because the timer's handler captures nothing and reads the
// function from here.
std::function<void()>& PlayedInMenu() {
  static std::function<void()> played;
  return played;
}

}  // namespace

bool KeyInPopup(int vk) { return KeyEventInPopup(QEvent::KeyPress, vk); }
bool KeyUpInPopup(int vk) { return KeyEventInPopup(QEvent::KeyRelease, vk); }

std::uint32_t TrackMenuPlaying(Wnd owner, std::function<void()> inMenu) {
  PlayedInMenu() = std::move(inMenu);
  const Menu menu = CreateMenu(true);
  AppendMenuItem(menu, 7, "entry", 0);
  // Set before tracking starts, as that call returns only once the menu has closed.
  const std::uint32_t timer = SetTimer(0, 0, 5, [] {
    if (PlayedInMenu()) PlayedInMenu()();
  });
  const std::uint32_t chosen = TrackPopupMenu(menu, {40, 40}, owner, {});
  KillTimer(0, timer);
  DestroyMenu(menu);
  PlayedInMenu() = nullptr;
  return chosen;
}

Bitmap RenderMenu(Menu menu) {
  MenuRecord* rec = FindMenu(menu);
  auto* popup = rec ? qobject_cast<QMenu*>(rec->widget.data()) : nullptr;
  if (!popup) return 0;
  // Polishing and sizing normally happen on showing; here they are done by hand because the menu
  // is drawn unshown.
  popup->ensurePolished();
  popup->resize(popup->sizeHint());
  return GrabWidgetBitmap(popup);
}

// Searches the menu and its submenus. A disabled entry with the number is passed over and the
// search goes on, so true means an enabled one was triggered.
bool TriggerMenuCommand(Menu menu, std::uint16_t cmd) {
  std::vector<Menu> todo{menu};
  while (!todo.empty()) {
    MenuRecord* rec = FindMenu(todo.back());
    todo.pop_back();
    if (!rec) continue;
    for (QAction* a : rec->widget->actions()) {
      // A submenu without a record gives handle 0, which the next round skips.
      if (a->menu()) todo.push_back(MenuOfWidget(a->menu()));
      const QVariant v = a->property(kCommandProperty);
      if (v.isValid() && v.toInt() == cmd && a->isEnabled()) {
        a->trigger();
        return true;
      }
    }
  }
  return false;
}

}  // namespace test
}  // namespace plat
