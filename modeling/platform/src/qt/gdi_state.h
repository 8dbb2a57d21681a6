#pragma once
// Internals of the drawing facility shared with the surface and font code.
#include <QFont>
#include <QImage>
#include <QPainter>

#include "plat/gdi.h"

namespace plat::detail {

// Device ids are shared by window devices and memory devices.
Dc NextDcId();
// A window device goes away: its drawing state and open painter with it.
void ForgetDc(Dc dc);
// The image is about to be replaced or read elsewhere: ends any painter on it.
void EndPaintingOn(const QImage* image);

// The device's target image, or null.
QImage* DcImage(Dc dc);
// The painter open on the device, set up with its clip; null without a device.
QPainter* DcPainter(Dc dc);
QFont MakeQFont(const FontSpec& spec);
QImage* BitmapImage(Bitmap);

}  // namespace plat::detail
