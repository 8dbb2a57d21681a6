#pragma once
// Inverting feedback over a rendered picture. A window whose picture comes
// from a rendering context keeps, beside its surface, what the inverting
// primitives drawn on the surface did: every inverting primitive is drawn on
// the feedback image as well (starting from black, so the image holds the
// bits each pixel was inverted by), and every other primitive clears the
// image under its pixels. A swap replaces the surface with the new picture
// and inverts it again by the kept bits, so rubber bands and markers stay
// as they were and drawing them once more still takes them away.
#include <QImage>
#include <QPainter>

#include "plat/types.h"

namespace plat::detail {

struct WindowRecord;

// The window's feedback image, of its surface's size, or null when the
// window keeps none. marking: an inverting primitive follows (a clearing
// one needs no image while nothing is inverted).
QImage* FeedbackImage(WindowRecord& rec, bool marking);
// Inverts the picture just placed on the surface by the kept feedback.
void ApplyFeedback(WindowRecord& rec);
// Whether the write mode inverts (drawing twice restores the pixels).
bool IsInvertingMode(QPainter::CompositionMode mode);

}  // namespace plat::detail
