#pragma once

// The input modes of the drawing window that place or move a picture.
inline bool IsPictureMode(short mode) { return mode >= 17 && mode <= 19; }
