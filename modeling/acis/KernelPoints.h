#pragma once
// Points between the program's coordinates and the kernel's.
#include "kernel/Types.h"
#include "math/dpt3d.h"
#include "math/pt3d.h"

inline kern::Pt ToKernelPt(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }
inline kern::Pt ToKernelPt(const DPt3D& p) { return kern::Pt{p.x, p.y, p.z}; }
inline Pt3D ToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }
