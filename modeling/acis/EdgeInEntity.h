#pragma once
// How an edge lies against another kernel item, asked by mode: the lump
// filter and the projected curves keep the edges that lie in a face.
#include "kernel/Body.h"

// Modes of EdgeInEntity.
namespace EdgeInMode {
constexpr short kWithin = 1;   // the whole edge lies on the item
constexpr short kStretch = 2;  // a stretch of it lies on the item, not all
constexpr short kPoints = 3;   // it meets the item at points only
constexpr short kApart = 4;    // it stays clear of the item (so does any other mode)
}  // namespace EdgeInMode

// 1 when the edge lies against the item (a body: one face, an edge or a
// whole body) as the mode asks, within the kernel's resolution. 0 for a
// missing edge or item or a failed kernel query. Nothing is written anywhere.
short EdgeInEntity(const kern::Ref& edge, const kern::Body* item, short mode);
