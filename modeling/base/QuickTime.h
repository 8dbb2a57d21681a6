#pragma once
// The movie layer that records and plays animations.

// True when movies can be written: the movie library is present and finds
// an encoder for its "jpeg" video codec. Asked once when the Animation menu
// is built; installing codecs later shows only at the next start.
bool IsQuickTimeAvailable();
