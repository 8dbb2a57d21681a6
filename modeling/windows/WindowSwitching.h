#pragma once
// What the program shows around a switch of the current document: the
// drafting assistant's feedback over the window left, the explorer, the
// trackball and the render menu's marks for the window shown active, the
// status line and area for the document now current.
void InstallWindowSwitchHooks();
