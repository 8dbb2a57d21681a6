/*
 * Turns a Rect's edges into the origin and size QRect wants.
 */
#pragma once

#include <QRect>

#include "plat/types.h"

namespace plat::detail {

inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace plat::detail
