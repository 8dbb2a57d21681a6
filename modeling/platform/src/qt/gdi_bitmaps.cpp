// Bitmaps behind handles.
#include <limits>
#include <map>

#include "gdi_state.h"

namespace plat {
namespace detail {
namespace {

// Keeps pictures under numeric handles and makes them blank, from raw pixels, from PNG data or by
// copying. Each creator builds a 32-bit image and passes it to Keep, which numbers it; the other
// functions look it up by that number. A monochrome bitmap has the same pixel format and differs
// only by its flag, which drawing code reads when it picks colours. Deletion ends any painter on
// the image before the image goes.
struct BitmapRecord {
  QImage image;
  bool mono = false;
};

std::map<Bitmap, BitmapRecord>& Bitmaps() {
  static std::map<Bitmap, BitmapRecord> bitmaps;
  return bitmaps;
}

constexpr int kMaxSide = 32767;

// Handles start at 1 and 0 reports failure. They are not reused after deletion, so a stale handle
// finds nothing rather than another picture.
Bitmap Keep(QImage image, bool mono) {
  if (image.isNull()) return 0;
  static Bitmap next = 0;
  Bitmaps()[++next] = BitmapRecord{std::move(image), mono};
  return next;
}

}  // namespace

// The pointer stays good until this bitmap is deleted, as map nodes do not move when others are
// added.
QImage* BitmapImage(Bitmap bitmap) {
  auto it = Bitmaps().find(bitmap);
  return it == Bitmaps().end() ? nullptr : &it->second.image;
}

}  // namespace detail

using namespace detail;

Bitmap CreateBitmap(int width, int height, bool monochrome) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return 0;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return 0;
  image.fill(Qt::white);
  return Keep(std::move(image), monochrome);
}

// The width limit is tested before width * 4 is computed, which keeps that product within int: at
// most 131068.
Bitmap CreateBitmapFromPixels(const ImageView& pixels) {
  if (!pixels.bits || pixels.width < 1 || pixels.height < 1 || pixels.width > kMaxSide ||
      pixels.height > kMaxSide || pixels.stride < pixels.width * 4)
    return 0;
  QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
  if (image.isNull()) return 0;
  for (int y = 0; y < pixels.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // The top byte is forced to 0xFF, so 0x00123456 is stored as 0xFF123456.
    for (int x = 0; x < pixels.width; ++x) row[x] = 0xFF000000u | (pixels.Pixel(x, y) & 0xFFFFFFu);
  }
  return Keep(std::move(image), false);
}

Bitmap CreateBitmapFromImageData(const std::uint8_t* data, std::size_t size) {
  if (!data || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return 0;
  QImage decoded;
  if (!decoded.loadFromData(data, static_cast<int>(size), "PNG") || decoded.width() > kMaxSide ||
      decoded.height() > kMaxSide)
    return 0;
  QImage image(decoded.size(), QImage::Format_RGB32);
  // Transparent parts of the decoded picture show this white.
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is moved into the map.
    QPainter painter(&image);
    painter.drawImage(0, 0, decoded);
  }
  return Keep(std::move(image), false);
}

bool DeleteBitmap(Bitmap bitmap) {
  auto it = Bitmaps().find(bitmap);
  if (it == Bitmaps().end()) return false;
  EndPaintingOn(&it->second.image);
  Bitmaps().erase(it);
  return true;
}

bool GetBitmapSize(Bitmap bitmap, int* width, int* height) {
  const QImage* image = BitmapImage(bitmap);
  if (!image) return false;
  if (width) *width = image->width();
  if (height) *height = image->height();
  return true;
}

bool IsMonochrome(Bitmap bitmap) {
  auto it = Bitmaps().find(bitmap);
  return it != Bitmaps().end() && it->second.mono;
}

// A view onto the bitmap's own memory, not a copy; it must not be used after DeleteBitmap.
ImageView BitmapPixels(Bitmap bitmap) {
  QImage* image = BitmapImage(bitmap);
  if (!image) return {};
  return {image->width(), image->height(), static_cast<int>(image->bytesPerLine()), image->bits()};
}

// Crops or pads, never scales: a 10 by 10 bitmap copied to 20 by 5 keeps its top 5 rows, with
// columns 10 to 19 white. The copy counts as colour even if the source is monochrome.
Bitmap CopyBitmap(Bitmap bitmap, int width, int height) {
  const QImage* image = BitmapImage(bitmap);
  if (!image || width < 1 || height < 1) return 0;
  QImage copy(width, height, QImage::Format_RGB32);
  if (copy.isNull()) return 0;
  copy.fill(Qt::white);
  {
    QPainter p(&copy);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, *image);
  }
  return Keep(std::move(copy), false);
}

int LiveBitmaps() { return static_cast<int>(Bitmaps().size()); }

}  // namespace plat

#include "plat/test.h"

namespace plat::test {

void PainterLines(Bitmap bitmap, const Point* ends, int lines) {
  QImage* image = detail::BitmapImage(bitmap);
  if (!image) return;
  // Qt allows one active painter on an image, so the kept one must end first.
  detail::EndPaintingOn(image);
  QPainter p(image);
  QPen pen(Qt::black);
  pen.setWidth(0);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  // Line i runs from ends[2i] to ends[2i + 1], so 3 lines take 6 points.
  for (int i = 0; i < lines; ++i) p.drawLine(ends[2 * i].x, ends[2 * i].y, ends[2 * i + 1].x, ends[2 * i + 1].y);
}

void PainterTexts(Bitmap bitmap, const Point* origins, const char* const* texts, int count) {
  QImage* image = detail::BitmapImage(bitmap);
  if (!image) return;
  detail::EndPaintingOn(image);
  QPainter p(image);
  QFont font;
  font.setPixelSize(10);
  p.setFont(font);
  p.setPen(Qt::black);
  for (int i = 0; i < count; ++i) p.drawText(origins[i].x, origins[i].y, QString::fromUtf8(texts[i]));
}

}  // namespace plat::test
