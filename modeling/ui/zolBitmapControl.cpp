/*
 * Creates a static window inside the dialog and puts a numbered bitmap resource in it, remembering
 * the number only while that picture is on show.
 */
#include "ui/zolBitmapControl.h"

#include "display/BitmapResources.h"
#include "plat/control.h"
#include "plat/gdi.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"

zolBitmapControl::zolBitmapControl(zolDialog* dialog, std::int32_t controlId, std::int32_t bitmapId,
                                   std::uint32_t creationFlags, const zolRect& rect)
    : zolControl(dialog, kTypeBitmap, controlId, creationFlags) {
  if (!dialog) return;
  sysObj = CreateBitmapWindow(ParentWindow(), controlId, rect, creationFlags);
  dialog->AddControl(this);
  SetBitmapId(bitmapId);
}

bool zolBitmapControl::SetBitmapId(std::int32_t bitmapId) {
  bitmap = 0;
  if (bitmapId <= 0) {
    // A negative number clears the picture just as 0 does, but returns false.
    plat::SetStaticBitmap(sysObj, 0);
    return bitmapId == 0;
  }
  // The control keeps its own copy of the pixels.
  const plat::Bitmap picture = LoadBitmapResource(bitmapId);
  const bool shown = picture && plat::SetStaticBitmap(sysObj, picture);
  if (picture) plat::DeleteBitmap(picture);
  if (!shown) {
    // Removes the picture of an earlier call, so the window agrees with the stored number 0.
    plat::SetStaticBitmap(sysObj, 0);
    return false;
  }
  bitmap = bitmapId;
  return true;
}
