#pragma once
// Lets the render kit's window driver paint onto program windows: the
// kit's window handle values are the windows' own.
void InstallRenderWindowSurfaces();
