#pragma once
// Lets area and line lights take their shape from solids, kernel surfaces
// and lines, which live above the light.
void InstallLightHostShapes();
