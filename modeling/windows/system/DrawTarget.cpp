/*
 * Hands the chosen window to Window as draw port once SuppressDrawing is cleared.
 */
#include "windows/system/DrawTarget.h"

#include "windows/system/Window.h"

short SuppressDrawing = 1;

void SelectDrawWindow(short number, short, short, short, short) {
  if (SuppressDrawing) return;
  Window::SetDrawPort(number, 0);
}
