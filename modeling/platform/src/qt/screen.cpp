/*
 * Reads the primary screen's rectangle, whole or without the desktop's reserved edges, as
 * exclusive right and bottom values; without an application, screen or target it returns false and
 * writes nothing.
 */
#include <QGuiApplication>
#include <QScreen>

#include "plat/screen.h"

namespace plat {
namespace {

bool FromScreen(Rect* rect, bool available) {
  QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen || !rect) return false;
  const QRect r = available ? screen->availableGeometry() : screen->geometry();
  *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return true;
}

}  // namespace

bool WorkArea(Rect* rect) { return FromScreen(rect, true); }
bool ScreenRect(Rect* rect) { return FromScreen(rect, false); }

}  // namespace plat
