// The rendered pictures a drawing window shows: in its view and behind it.
#include "drafting/PictClass.h"
#include "windows/system/Window.h"

bool Window::SetPicture(Window* window, const PictClass* picture, EntData* entity) {
  const PictClass* source = picture ? picture : dynamic_cast<const PictClass*>(entity);
  if (!picture && !entity) return false;
  if (!window) return false;
  window->picture = source ? std::make_shared<PictClass>(*source) : nullptr;
  return true;
}

bool Window::SetBackgroundPicture(Window* window, const PictClass* picture, short) {
  if (!window) return false;
  window->backgroundPicture = picture ? std::make_shared<PictClass>(*picture) : nullptr;
  return true;
}
