#pragma once
// Pictures between the current 2D device and the system clipboard.

// Copies the device's area from (x1, y1), |x2 - x1| by |y2 - y1| pixels, to
// the clipboard as a picture. False without a device or an area.
bool CopyScreenRectToClipboard(int x1, int y1, int x2, int y2);
// Whether the clipboard holds a usable picture (text never counts).
bool ClipboardHoldsPicture();
