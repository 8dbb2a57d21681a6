#pragma once
// Lends the render library the drawing windows: the current one with its
// size, its rendered picture shown and drawn again, and the Edit Object
// dialog's refresh held while a render runs.
void InstallRenderWindowOutput();
