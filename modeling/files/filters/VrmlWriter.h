#pragma once
// VRML files of triangles: one indexed face set over their corners, as
// VRML 1.0 or VRML 2.0 text. Numbers are written the same under every locale.
#include <string>
#include <vector>

#include "kernel/Outcome.h"
#include "kernel/Stl.h"

kern::Outcome WriteVrml(const kern::StlMesh& mesh, const std::string& path, bool version1);
