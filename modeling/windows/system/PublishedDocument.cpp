/*
 * Activates the record's window on construction and the earlier one on destruction, looked up
 * again by id because it may be gone by then.
 */
#include "windows/system/PublishedDocument.h"

#include "cad_entities/core/AppContext.h"
#include "windows/system/Window.h"

PublishedDocument::PublishedDocument(Window* record) {
  if (!record || !globals) return;
  previous_ = globals->CurDrawWindow;
  other_ = previous_ != record->id;
  if (other_) Window::Activate(record, 0);
}

PublishedDocument::~PublishedDocument() {
  if (!other_) return;
  if (Window* previous = Window::Get(previous_)) Window::Activate(previous, 0);
}
