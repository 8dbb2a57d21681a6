#pragma once
// The layer's table of window classes and windows.
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plat/types.h"

namespace plat::detail {

struct WindowRecord;

struct WindowClass {
  std::string name;
  WndProc proc = nullptr;
  std::uint32_t style = 0;
  int extraBytes = 0;
  int cursor = 0;
  int bkColorRole = 0;
  int windows = 0;  // live windows of the class
  QIcon icon;       // shown in the title bars of its windows; none when null
  // Built-in controls: makes the toolkit widget of a child window.
  QWidget* (*makeWidget)(WindowRecord& rec, QWidget* parent, const QString& caption) = nullptr;
};

enum class WindowKind { Child, Frame, MdiClient, MdiChild, Popup };

struct WindowRecord {
  Wnd id = 0;
  WindowClass* cls = nullptr;
  WindowKind kind = WindowKind::Child;
  std::uint32_t style = 0, exStyle = 0;
  int childId = 0;
  Wnd parent = 0;  // parent of a child, owner of a top-level window
  std::vector<std::intptr_t> extra;
  std::intptr_t userData = 0;  // GWLP_USERDATA
  int defId = 0;               // default button id of a dialog (DM_SETDEFID)
  WndProc proc = nullptr;      // replaces the class's procedure when set
  QPointer<QWidget> outer;   // the toolkit window that is moved and shown
  QPointer<QWidget> client;  // the widget of the client area (receives input)
  // The window's own scroll bars (QScrollBar), beside its client area.
  QPointer<QWidget> hScroll, vScroll;
  QImage surface;
  QRegion update;
  // Windows showing a rendered picture keep their inverting feedback apart
  // (feedback_layer.h): the picture's next swap shows it again.
  bool keepsFeedback = false;
  bool feedbackInk = false;  // some inverted pixel may be set
  QImage feedback;
  // Pop-up windows: the rectangle the program knows (what it placed or was
  // told of); a geometry change to anything else is the user's.
  QRect known;
  bool destroying = false;
};

WindowClass* FindClass(const std::string& name);
void RegisterControlClasses();
WindowClass* AddClass(WindowClass cls);
bool RemoveClass(const std::string& name);

WindowRecord* Find(Wnd);
WindowRecord* FindByWidget(const QObject*);
WindowRecord* Add(std::unique_ptr<WindowRecord> rec);
void Remove(Wnd);
std::vector<Wnd> Children(Wnd parent);
std::vector<Wnd> AllWindows();
Wnd NextHandle();

// Marks w (and every widget inside a registered control) as belonging to wnd.
void TagWidget(QWidget* w, Wnd wnd);
// The widget as drawn, children included, as a bitmap of the drawing layer;
// 0 when it cannot be drawn.
std::int32_t GrabWidgetBitmap(QWidget* w);
Wnd WidgetHandle(const QObject* w);

// Screen points of a widget's points, from the place the layer last gave its
// top-level window: the toolkit's own mapping follows a move only once the
// display has confirmed it, and never while the window is hidden.
QPoint WidgetToScreen(const QWidget& w, QPoint local);
QPoint ScreenToWidget(const QWidget& w, QPoint screen);

}  // namespace plat::detail
