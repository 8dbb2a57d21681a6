#pragma once
// Lets the raster picture export read the current drawing window: its size,
// its view drawn again, its own pixels and the busy cursor around it.
void InstallPictureCapture();
