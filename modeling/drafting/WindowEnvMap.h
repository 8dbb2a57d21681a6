#pragma once
// Gives drawing windows their own environment map: a copy of the global one
// for a new window, and its record inside the window's analysis record.
void InstallWindowEnvMap();
