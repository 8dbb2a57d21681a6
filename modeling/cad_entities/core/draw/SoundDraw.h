#pragma once
// The display of sounds: a 20 x 20 pixel symbol at the sound's point.
class SoundClass;

void DrawSoundGeometry(SoundClass* sound, short mode);
