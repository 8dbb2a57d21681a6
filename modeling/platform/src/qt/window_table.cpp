/*
 * Holds the process-wide maps of classes by name and of windows by handle, and ties toolkit
 * widgets to handles. The maps own their entries through unique_ptr, so a pointer from a lookup
 * stays good while others are added and dies when its own entry is removed. A widget carries its
 * handle as a dynamic property, the way back from a toolkit object to its record. Handle 0 means
 * no window.
 */
#include "window_table.h"

#include "gdi_state.h"

#include <QVariant>

namespace plat::detail {

namespace {

constexpr const char* kHandleProperty = "plat.wnd";

std::map<std::string, std::unique_ptr<WindowClass>>& Classes() {
  static std::map<std::string, std::unique_ptr<WindowClass>> classes;
  return classes;
}

std::map<Wnd, std::unique_ptr<WindowRecord>>& Windows() {
  static std::map<Wnd, std::unique_ptr<WindowRecord>> windows;
  return windows;
}

}  // namespace

WindowClass* FindClass(const std::string& name) {
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : it->second.get();
}

WindowClass* AddClass(WindowClass cls) {
  if (FindClass(cls.name)) return nullptr;
  auto p = std::make_unique<WindowClass>(std::move(cls));
  WindowClass* raw = p.get();
  Classes()[raw->name] = std::move(p);
  return raw;
}

bool RemoveClass(const std::string& name) {
  auto it = Classes().find(name);
  // Records keep a raw pointer to their class, so a class with live windows must stay.
  if (it == Classes().end() || it->second->windows > 0) return false;
  Classes().erase(it);
  return true;
}

WindowRecord* Find(Wnd wnd) {
  auto it = Windows().find(wnd);
  return it == Windows().end() ? nullptr : it->second.get();
}

WindowRecord* FindByWidget(const QObject* w) { return Find(WidgetHandle(w)); }

WindowRecord* Add(std::unique_ptr<WindowRecord> rec) {
  WindowRecord* raw = rec.get();
  Windows()[raw->id] = std::move(rec);
  return raw;
}

void Remove(Wnd wnd) {
  auto it = Windows().find(wnd);
  // Painting on the surface ends first, because the surface is freed with the record.
  if (it != Windows().end()) EndPaintingOn(&it->second->surface);
  Windows().erase(wnd);
}

std::vector<Wnd> Children(Wnd parent) {
  std::vector<Wnd> out;
  // Handles count up, so the list runs oldest first; being a copy, it survives removals by the
  // caller.
  for (const auto& [id, rec] : Windows())
    if (rec->parent == parent) out.push_back(id);
  return out;
}

std::vector<Wnd> AllWindows() {
  std::vector<Wnd> out;
  for (const auto& entry : Windows()) out.push_back(entry.first);
  return out;
}

Wnd NextHandle() {
  static Wnd next = 0;
  return ++next;
}

void TagWidget(QWidget* w, Wnd wnd) { w->setProperty(kHandleProperty, QVariant(static_cast<int>(wnd))); }

Wnd WidgetHandle(const QObject* w) {
  if (!w) return 0;
  const QVariant v = w->property(kHandleProperty);
  return v.isValid() ? static_cast<Wnd>(v.toInt()) : 0;
}

QPoint WidgetToScreen(const QWidget& w, QPoint local) {
  const QWidget* top = w.window();
  return w.mapTo(top, local) + top->geometry().topLeft();
}

QPoint ScreenToWidget(const QWidget& w, QPoint screen) {
  const QWidget* top = w.window();
  return w.mapFrom(top, screen - top->geometry().topLeft());
}

}  // namespace plat::detail
