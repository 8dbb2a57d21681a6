/*
 * Keeps inverted marks visible while the picture beneath them is replaced. Inversions go to the
 * surface and, for windows that keep feedback, to a second image of XOR bits; PresentPicture draws
 * the new picture and then XORs those bits back in. The feedbackInk flag in the window record
 * tells whether that image may hold marks, so unmarked windows skip the work. Painters open on an
 * image are ended before its pixels are touched directly.
 */
#include "feedback_layer.h"

#include <algorithm>
#include <cstdint>

#include "gdi_state.h"
#include "plat/window.h"
#include "surface_widget.h"
#include "window_table.h"

namespace plat {
namespace detail {

// Each of these modes XORs the destination with a value that does not depend on it, which is why a
// second drawing cancels the first.
bool IsInvertingMode(QPainter::CompositionMode mode) {
  return mode == QPainter::RasterOp_NotSourceXorDestination || mode == QPainter::RasterOp_SourceXorDestination ||
         mode == QPainter::RasterOp_NotDestination;
}

QImage* FeedbackImage(WindowRecord& rec, bool marking) {
  if (!rec.keepsFeedback || (!marking && !rec.feedbackInk) || !EnsureSurface(rec)) return nullptr;
  // Also true on first use, when the image is still null. Growing from 100 to 120 pixels wide
  // copies the old marks to the top left and leaves 20 black columns, which invert nothing.
  if (rec.feedback.size() != rec.surface.size()) {
    // The feedback stays where it was drawn; new parts hold none.
    QImage next(rec.surface.size(), QImage::Format_RGB32);
    next.fill(Qt::black);
    if (!rec.feedback.isNull()) {
      EndPaintingOn(&rec.feedback);
      QPainter p(&next);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, rec.feedback);
    }
    rec.feedback = std::move(next);
  }
  // Set only once the image exists, so code that sees the flag can rely on having one.
  if (marking) rec.feedbackInk = true;
  return &rec.feedback;
}

void ApplyFeedback(WindowRecord& rec) {
  if (!rec.keepsFeedback || !rec.feedbackInk) return;
  // Passing false asks for the image without marking it, yet still fits it to a resized surface.
  QImage* feedback = FeedbackImage(rec, false);
  if (!feedback) return;
  EndPaintingOn(feedback);
  const int width = std::min(rec.surface.width(), feedback->width());
  const int height = std::min(rec.surface.height(), feedback->height());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(rec.surface.scanLine(y));
    const auto* bits = reinterpret_cast<const std::uint32_t*>(feedback->constScanLine(y));
    // The mask spares the top byte: 0xFF102030 with bits 0xFFFFFF becomes 0xFFEFDFCF.
    for (int x = 0; x < width; ++x) row[x] ^= bits[x] & 0x00FFFFFFu;
  }
}

}  // namespace detail

using namespace detail;

bool InvertSurfaceRect(Wnd wnd, const Rect& rect) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !EnsureSurface(*rec)) return false;
  // Clipping to the surface keeps the scan line and column indexes below in range; a rectangle
  // wholly outside counts as success.
  const QRect area = QRect(rect.left, rect.top, rect.Width(), rect.Height()) & rec->surface.rect();
  if (area.isEmpty()) return true;
  EndPaintingOn(&rec->surface);
  QImage* feedback = FeedbackImage(*rec, true);
  if (feedback) EndPaintingOn(feedback);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(rec->surface.scanLine(y));
    auto* kept = feedback ? reinterpret_cast<std::uint32_t*>(feedback->scanLine(y)) : nullptr;
    for (int x = area.left(); x <= area.right(); ++x) {
      row[x] ^= 0x00FFFFFFu;
      if (kept) kept[x] ^= 0x00FFFFFFu;
    }
  }
  // QRect's right and bottom are inclusive while Rect's are exclusive: left 10 and width 5 give
  // right() 14, hence 15.
  const Rect changed{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
  FlushSurface(wnd, &changed);
  return true;
}

// Repeating the current setting keeps the marks; a real change drops them either way.
void KeepFeedbackOverPicture(Wnd wnd, bool on) {
  WindowRecord* rec = Find(wnd);
  if (!rec || rec->keepsFeedback == on) return;
  if (!rec->feedback.isNull()) EndPaintingOn(&rec->feedback);
  rec->keepsFeedback = on;
  rec->feedbackInk = false;
  rec->feedback = QImage();
}

bool KeepsFeedbackOverPicture(Wnd wnd) {
  const WindowRecord* rec = Find(wnd);
  return rec && rec->keepsFeedback;
}

// Only the kept bits are cleared; the surface stays as it is until something else draws there.
void ForgetFeedback(Wnd wnd) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !rec->feedbackInk) return;
  EndPaintingOn(&rec->feedback);
  rec->feedback.fill(Qt::black);
  rec->feedbackInk = false;
}

bool PresentPicture(Wnd wnd, const ImageView& picture) {
  WindowRecord* rec = Find(wnd);
  if (!rec || !picture.bits || picture.width < 1 || picture.height < 1 || !EnsureSurface(*rec)) return false;
  // The QImage wraps the caller's pixels without copying, so they must stay valid until the
  // drawing below is done.
  const QImage image(picture.bits, picture.width, picture.height, picture.stride, QImage::Format_RGB32);
  EndPaintingOn(&rec->surface);
  {
    // The inner block ends the painter before ApplyFeedback writes to the same surface.
    QPainter p(&rec->surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image);
  }
  ApplyFeedback(*rec);
  FlushSurface(wnd, nullptr);
  return true;
}

}  // namespace plat
