// Device contexts over window surfaces and bitmaps, and their primitives.
// One painter stays open on the device last drawn into, so that runs of small
// primitives cost no more than the painter's own calls.
#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>

#include <map>
#include <memory>

#include "feedback_layer.h"
#include "gdi_state.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "qt_rect.h"
#include "surface_widget.h"
#include "window_table.h"

namespace plat {
namespace detail {
namespace {

// Draws lines, shapes, text and pixel blocks into windows and bitmaps named by device number,
// keeping pen, fill, font, colours, clip and position between calls. A primitive fetches the
// stored state with State and the kept painter with DcPainter, sets that painter up, draws, then
// repeats the step through Mirror on the window's feedback picture. Turning to another device
// closes the old painter, so a setting must live in DcState and not just in the painter. Code that
// replaces or frees a picture must call EndPaintingOn first, since the painter holds a bare
// pointer to it.
struct DcState {
  Bitmap bitmap = 0;  // memory device; otherwise a window device
  PenState pen{PS_SOLID, 0, 0};
  Fill fill{FillKind::Solid, Rgb(255, 255, 255), 0};
  int rop2 = R2_COPYPEN;
  std::uint32_t textColor = 0;
  std::uint32_t bkColor = Rgb(255, 255, 255);
  int bkMode = OPAQUE;
  Point pos;
  bool clipped = false;
  QRect clip;
  FontSpec font;
  // Built from font and held so that measuring and drawing need not make a QFont per call; the two
  // must change together, as in SetDcFont.
  QFont qfont;
  QPen qpen;             // the pen as the painter takes it, remade when stale
  bool penStale = true;
};

// Map nodes stay put while other devices come and go, so gLastState and the callers of State can
// hold pointers into it until their own entry is erased.
std::map<Dc, DcState>& States() {
  static std::map<Dc, DcState> states;
  return states;
}

// At most one device is open at a time. Both image pointers are borrowed, and EndPaintingOn
// compares them to tell whether a picture is in use.
struct OpenPainter {
  Dc dc = 0;
  QImage* image = nullptr;
  std::unique_ptr<QPainter> painter;
  // The kept feedback of the device's window, drawn alongside (feedback_layer.h).
  QImage* feedback = nullptr;
  std::unique_ptr<QPainter> feedbackPainter;
};
OpenPainter gOpen;
int gFontsMade = 0;

void EndFeedbackPainter() {
  if (gOpen.feedbackPainter) gOpen.feedbackPainter->end();
  gOpen.feedbackPainter.reset();
  gOpen.feedback = nullptr;
}

// Harmless when nothing is open. Settings survive because they are in DcState, from which
// DcPainter restores clip and font at the next opening.
void EndOpen() {
  EndFeedbackPainter();
  if (gOpen.painter) gOpen.painter->end();
  gOpen = OpenPainter{};
}

// The device looked up last: runs of primitives go to one device.
Dc gLastDc = 0;
// Means something only while gLastDc is not 0; ForgetDc resets the number rather than this
// pointer.
DcState* gLastState = nullptr;

// Returns null for 0 and for a number that is neither a stored device nor a window's. A window
// device gets its state here on first use, so even a query such as IsDc can add an entry.
DcState* State(Dc dc) {
  if (!dc) return nullptr;
  if (dc == gLastDc) return gLastState;
  auto it = States().find(dc);
  if (it != States().end()) {
    gLastDc = dc;
    gLastState = &it->second;
    return gLastState;
  }
  // A window device seen for the first time.
  if (!WindowFromDC(dc)) return nullptr;
  DcState& st = States()[dc];
  st.qfont = MakeQFont(st.font);
  return &st;
}

QColor ToQColor(std::uint32_t c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// R2_BLACK and R2_WHITE have no case here: they fall to plain overwriting, and PenColor supplies
// the fixed colour.
QPainter::CompositionMode PenMode(int rop2) {
  switch (rop2) {
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_Source;
  }
}

QColor PenColor(const DcState& st) {
  if (st.rop2 == R2_BLACK) return Qt::black;
  if (st.rop2 == R2_WHITE) return Qt::white;
  return ToQColor(st.pen.color);
}

// Width 0 or 1 gives Qt's width 0, a one-pixel line with flat ends; from 2 upwards the width is
// taken as it is, with round ends. The colour depends on the write mode as well as the pen, so a
// cached result goes stale when either changes.
QPen MakePen(const DcState& st) {
  if (st.pen.style == PS_NULL) return QPen(Qt::NoPen);
  QPen pen(PenColor(st));
  pen.setWidth(st.pen.width > 1 ? st.pen.width : 0);
  pen.setCapStyle(st.pen.width > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  switch (st.pen.style) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
  }
  return pen;
}

// The picture of a monochrome bitmap on a colour device: clear bits in the
// text colour, set bits in the background colour.
QImage ColouredMono(const QImage& mono, std::uint32_t text, std::uint32_t bk) {
  QImage out = mono.convertToFormat(QImage::Format_RGB32);
  const QRgb t = ToQColor(text).rgb(), b = ToQColor(bk).rgb();
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    // The mask drops the alpha byte, which is 0xFF in this format and would make each pixel count
    // as set. Only pure black takes the text colour; a grey such as 0x808080 takes the background
    // colour.
    for (int x = 0; x < out.width(); ++x) row[x] = (row[x] & 0xFFFFFF) ? b : t;
  }
  return out;
}

// Built at each use, so a monochrome pattern follows the text and background colours current at
// that moment. A pattern whose bitmap is gone yields no brush, and the shape's inside is left
// alone.
QBrush MakeBrush(const DcState& st, const Fill& fill) {
  switch (fill.kind) {
    case FillKind::Solid: return QBrush(ToQColor(fill.color));
    case FillKind::Pattern: {
      const QImage* pattern = BitmapImage(fill.pattern);
      if (!pattern) return QBrush(Qt::NoBrush);
      if (IsMonochrome(fill.pattern)) return QBrush(ColouredMono(*pattern, st.textColor, st.bkColor));
      return QBrush(*pattern);
    }
    default: return QBrush(Qt::NoBrush);
  }
}

// The outline rectangle of a shape whose right and bottom edges are excluded.
QRect OutlineRect(const Rect& r) { return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1); }

QPolygon ToPolygon(const Point* pts, int count) {
  QPolygon poly(count);
  for (int i = 0; i < count; ++i) poly.setPoint(i, pts[i].x, pts[i].y);
  return poly;
}

// The painter on the kept feedback of the device's window (the device's
// painter being open), or null when the window keeps none or, for a
// primitive that does not invert, while nothing is inverted.
QPainter* FeedbackPainter(Dc dc, bool marking) {
  // Memory devices keep no feedback, and the device must already be open because the feedback
  // painter is closed together with the main one.
  DcState* st = State(dc);
  if (!st || st->bitmap || gOpen.dc != dc) return nullptr;
  WindowRecord* rec = Find(WindowFromDC(dc));
  QImage* image = rec ? FeedbackImage(*rec, marking) : nullptr;
  if (!image) return nullptr;
  // A different image pointer means the window's feedback picture has changed, so the painter on
  // the former one is ended before another is made.
  if (gOpen.feedback != image || !gOpen.feedbackPainter) {
    EndFeedbackPainter();
    gOpen.feedback = image;
    gOpen.feedbackPainter = std::make_unique<QPainter>(image);
    gOpen.feedbackPainter->setRenderHint(QPainter::Antialiasing, false);
  }
  QPainter* q = gOpen.feedbackPainter.get();
  // Set on each call, because SetDcClip passes a new clip to the main painter only.
  if (st->clipped)
    q->setClipRect(st->clip);
  else
    q->setClipping(false);
  return q;
}

// What the primitive just drawn by the painter did, done to the kept
// feedback as well: an inverting write mode inverts it alike, any other
// clears it (to black) under the same pixels.
template <class F>
void Mirror(Dc dc, QPainter* p, F draw) {
  // The mode is read back from the painter, so callers must call this straight after drawing,
  // before they change the painter again.
  const QPainter::CompositionMode mode = p->compositionMode();
  const bool marking = IsInvertingMode(mode);
  QPainter* q = FeedbackPainter(dc, marking);
  if (!q) return;
  QPen pen = p->pen();
  QBrush brush = p->brush();
  if (marking) {
    q->setCompositionMode(mode);
  } else {
    q->setCompositionMode(QPainter::CompositionMode_Source);
    // Only a pen or brush that draws is blackened. Giving an absent brush a colour would make it
    // solid and clear the inside of a hollow shape.
    if (pen.style() != Qt::NoPen) pen.setColor(Qt::black);
    if (brush.style() != Qt::NoBrush) brush = QBrush(Qt::black);
  }
  q->setPen(pen);
  q->setBrush(brush);
  q->setFont(p->font());
  draw(*q);
}

// Runs a shape with the device's pen, write mode and fill.
template <class F>
bool WithPenAndFill(Dc dc, F draw) {
  // The callable runs once on the device's painter and perhaps again on the feedback painter, so
  // it must draw on the painter it is handed and leave pen, brush and mode alone.
  DcState* st = State(dc);
  QPainter* p = DcPainter(dc);
  if (!st || !p) return false;
  p->setCompositionMode(PenMode(st->rop2));
  p->setPen(MakePen(*st));
  p->setBrush(MakeBrush(*st, st->fill));
  draw(*p);
  Mirror(dc, p, draw);
  return true;
}

}  // namespace

// Numbers start at 1, which leaves 0 free to mean no device.
Dc NextDcId() {
  static Dc next = 0;
  return ++next;
}

// The painter and the cached lookup go before the entry itself; otherwise State would hand out a
// pointer to an erased node for the same number.
void ForgetDc(Dc dc) {
  if (gOpen.dc == dc) EndOpen();
  if (gLastDc == dc) gLastDc = 0;
  States().erase(dc);
}

// Must run while the image still exists, since ending a painter touches it. If only the feedback
// picture is affected, the main painter stays open.
void EndPaintingOn(const QImage* image) {
  if (gOpen.image == image)
    EndOpen();
  else if (gOpen.feedback == image)
    EndFeedbackPainter();
}

// A memory device looks its bitmap up anew each time, so after the bitmap is deleted this gives
// null and drawing on the device fails instead of touching freed pixels.
QImage* DcImage(Dc dc) {
  DcState* st = State(dc);
  if (!st) return nullptr;
  if (st->bitmap) return BitmapImage(st->bitmap);
  WindowRecord* rec = Find(WindowFromDC(dc));
  if (!rec || !EnsureSurface(*rec)) return nullptr;
  return &rec->surface;
}

QPainter* DcPainter(Dc dc) {
  // A surface or bitmap that is replaced or deleted ends its painter first
  // (EndPaintingOn), so an open painter is always on the device's picture.
  if (gOpen.dc == dc && gOpen.painter) return gOpen.painter.get();
  QImage* image = DcImage(dc);
  if (!image) return nullptr;
  // The previous device is closed only once the new picture is known to exist; a failed request
  // leaves the open painter as it was.
  EndOpen();
  gOpen.dc = dc;
  gOpen.image = image;
  gOpen.painter = std::make_unique<QPainter>(image);
  QPainter* p = gOpen.painter.get();
  p->setRenderHint(QPainter::Antialiasing, false);
  const DcState* st = State(dc);
  // The state exists here, because DcImage has already found it. A new painter knows nothing of
  // earlier SetDcClip and SetDcFont calls, so both are applied now.
  if (st->clipped) p->setClipRect(st->clip);
  p->setFont(st->qfont);
  return p;
}

QFont MakeQFont(const FontSpec& spec) {
  QFont font;
  if (spec.face.empty()) {
    font.setStyleHint(QFont::SansSerif);
    font.setFamily("Sans Serif");
  } else {
    font.setFamily(QString::fromStdString(spec.face));
  }
  // Qt accepts only positive pixel sizes, so 0 or a negative height becomes 1.
  font.setPixelSize(spec.pixelHeight > 0 ? spec.pixelHeight : 1);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  if (spec.aliased) font.setStyleStrategy(QFont::NoAntialias);
  ++gFontsMade;
  return font;
}

}  // namespace detail

using namespace detail;

// The device stores the bitmap's handle without owning it: DeleteDc leaves the bitmap alive. A
// nonzero bitmap is also what marks the state as a memory device.
Dc CreateMemoryDc(Bitmap bitmap) {
  if (!BitmapImage(bitmap)) return 0;
  const Dc dc = NextDcId();
  DcState& st = States()[dc];
  st.bitmap = bitmap;
  st.qfont = MakeQFont(st.font);
  return dc;
}

// Window devices are refused, as their state has no bitmap; ForgetDc is the way to drop those.
bool DeleteDc(Dc dc) {
  auto it = States().find(dc);
  if (it == States().end() || !it->second.bitmap) return false;
  ForgetDc(dc);
  return true;
}

bool IsDc(Dc dc) { return State(dc) != nullptr; }

bool GetDeviceSize(Dc dc, int* width, int* height) {
  QImage* image = DcImage(dc);
  if (!image) return false;
  if (width) *width = image->width();
  if (height) *height = image->height();
  return true;
}

// Closes the painter but keeps the device and its settings; the next primitive opens it again.
void FlushDc(Dc dc) {
  if (gOpen.dc == dc) EndOpen();
}

bool SetDcPen(Dc dc, int style, int width, std::uint32_t color) {
  DcState* st = State(dc);
  if (!st) return false;
  // A negative width is stored as 0, and bits above the 24 colour bits are dropped, so 0xFF0000FF
  // is kept as 0x0000FF.
  st->pen = {style, width < 0 ? 0 : width, color & 0xFFFFFF};
  st->penStale = true;
  return true;
}

PenState GetDcPen(Dc dc) {
  DcState* st = State(dc);
  return st ? st->pen : PenState{};
}

bool SetDcFill(Dc dc, Fill fill) {
  DcState* st = State(dc);
  if (!st) return false;
  fill.color &= 0xFFFFFF;
  st->fill = fill;
  return true;
}

int SetDcWriteMode(Dc dc, int rop2) {
  DcState* st = State(dc);
  if (!st) return 0;
  const int old = st->rop2;
  st->rop2 = rop2;
  // Going to or from R2_BLACK or R2_WHITE changes the pen's colour, so the cached pen cannot be
  // reused.
  st->penStale = true;
  return old;
}

int GetDcWriteMode(Dc dc) {
  DcState* st = State(dc);
  return st ? st->rop2 : 0;
}

// No pen is marked stale: text and monochrome patterns read this colour when they are drawn. The
// old colour is returned, and 0 can mean either black or no such device.
std::uint32_t SetDcTextColor(Dc dc, std::uint32_t color) {
  DcState* st = State(dc);
  if (!st) return 0;
  const std::uint32_t old = st->textColor;
  st->textColor = color & 0xFFFFFF;
  return old;
}

std::uint32_t SetDcBkColor(Dc dc, std::uint32_t color) {
  DcState* st = State(dc);
  if (!st) return 0;
  const std::uint32_t old = st->bkColor;
  st->bkColor = color & 0xFFFFFF;
  return old;
}

std::uint32_t GetDcBkColor(Dc dc) {
  DcState* st = State(dc);
  return st ? st->bkColor : 0;
}

std::uint32_t GetDcTextColor(Dc dc) {
  DcState* st = State(dc);
  return st ? st->textColor : 0;
}

int SetDcBkMode(Dc dc, int mode) {
  DcState* st = State(dc);
  if (!st) return 0;
  const int old = st->bkMode;
  st->bkMode = mode;
  return old;
}

// Null removes the clip. An open painter is told at once, since DcPainter applies the stored clip
// only when it opens one.
bool SetDcClip(Dc dc, const Rect* rect) {
  DcState* st = State(dc);
  if (!st) return false;
  st->clipped = rect != nullptr;
  st->clip = rect ? ToQRect(*rect) : QRect();
  if (gOpen.dc == dc && gOpen.painter) {
    if (rect)
      gOpen.painter->setClipRect(st->clip);
    else
      gOpen.painter->setClipping(false);
  }
  return true;
}

bool MoveToEx(Dc dc, int x, int y, Point* previous) {
  DcState* st = State(dc);
  if (!st) return false;
  if (previous) *previous = st->pos;
  st->pos = {x, y};
  return true;
}

Point GetCurrentPosition(Dc dc) {
  DcState* st = State(dc);
  return st ? st->pos : Point{};
}

bool LineTo(Dc dc, int x, int y) {
  DcState* st = State(dc);
  QPainter* p = DcPainter(dc);
  if (!st || !p) return false;
  const Point from = st->pos;
  // The position moves even if nothing is drawn, so a null pen still advances a path. It stays put
  // when the device has no picture, because that case has returned already.
  st->pos = {x, y};
  if (st->pen.style == PS_NULL || (from.x == x && from.y == y)) return true;
  // Runs of lines keep their pen: the painter's state is changed only when it differs.
  const QPainter::CompositionMode mode = PenMode(st->rop2);
  if (p->compositionMode() != mode) p->setCompositionMode(mode);
  if (st->penStale) {
    st->qpen = MakePen(*st);
    st->penStale = false;
  }
  // Shapes and text leave their own pens on the shared painter, so a fresh cache alone does not
  // prove that the painter holds this pen.
  if (p->pen() != st->qpen) p->setPen(st->qpen);
  p->drawLine(from.x, from.y, x, y);
  Mirror(dc, p, [&](QPainter& q) { q.drawLine(from.x, from.y, x, y); });
  return true;
}

bool PlotPixel(Dc dc, int x, int y) {
  DcState* st = State(dc);
  QPainter* p = DcPainter(dc);
  if (!st || !p) return false;
  p->setCompositionMode(PenMode(st->rop2));
  p->fillRect(x, y, 1, 1, PenColor(*st));
  Mirror(dc, p, [&](QPainter& q) { q.fillRect(x, y, 1, 1, PenColor(*st)); });
  return true;
}

// Overwrites the pixel whatever the device's write mode and pen; the feedback under it goes black.
bool SetPixel(Dc dc, int x, int y, std::uint32_t color) {
  QPainter* p = DcPainter(dc);
  if (!p) return false;
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(x, y, 1, 1, ToQColor(color));
  Mirror(dc, p, [&](QPainter& q) { q.fillRect(x, y, 1, 1, Qt::black); });
  return true;
}

// Reads the picture directly, regardless of the clip. A point outside it, or a device without a
// picture, gives 0xFFFFFFFF, which no 24-bit colour can equal.
std::uint32_t GetPixel(Dc dc, int x, int y) {
  QImage* image = DcImage(dc);
  if (!image || !image->valid(x, y)) return 0xFFFFFFFF;
  const QRgb c = image->pixel(x, y);
  return Rgb(qRed(c), qGreen(c), qBlue(c));
}

// Uses the given fill and plain overwriting, not the device's own fill and write mode. An empty
// rectangle or a fill of kind None succeeds without drawing.
bool FillRect(Dc dc, Rect rect, Fill fill) {
  DcState* st = State(dc);
  QPainter* p = DcPainter(dc);
  if (!st || !p) return false;
  if (rect.IsEmpty() || fill.kind == FillKind::None) return true;
  fill.color &= 0xFFFFFF;
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(ToQRect(rect), MakeBrush(*st, fill));
  Mirror(dc, p, [&](QPainter& q) { q.fillRect(ToQRect(rect), Qt::black); });
  return true;
}

bool InvertRect(Dc dc, Rect rect) {
  QPainter* p = DcPainter(dc);
  if (!p) return false;
  if (rect.IsEmpty()) return true;
  // The result depends only on what is there, so the black passed below has no effect and a second
  // call restores the pixels.
  p->setCompositionMode(QPainter::RasterOp_NotDestination);
  p->fillRect(ToQRect(rect), Qt::black);
  Mirror(dc, p, [&](QPainter& q) { q.fillRect(ToQRect(rect), Qt::black); });
  return true;
}

bool Rectangle(Dc dc, Rect rect) {
  // Qt's outline reaches one pixel beyond the rectangle's size. For left 0 and right 10
  // OutlineRect gives width 9, and a thin pen then covers columns 0 to 9, leaving out 10.
  return WithPenAndFill(dc, [&](QPainter& p) { p.drawRect(OutlineRect(rect)); });
}

bool RoundRect(Dc dc, Rect rect, int cw, int ch) {
  return WithPenAndFill(dc, [&](QPainter& p) {
    // The arguments are the full width and height of the corner ellipse while Qt wants radii, so 5
    // becomes 2.5; dividing by 2.0 keeps the half.
    p.drawRoundedRect(OutlineRect(rect), cw / 2.0, ch / 2.0, Qt::AbsoluteSize);
  });
}

bool Ellipse(Dc dc, Rect rect) {
  return WithPenAndFill(dc, [&](QPainter& p) { p.drawEllipse(OutlineRect(rect)); });
}

bool Polygon(Dc dc, const Point* points, int count) {
  // Too few points is no failure: the result then says only whether the device exists.
  if (!points || count < 2) return IsDc(dc);
  return WithPenAndFill(dc, [&](QPainter& p) { p.drawPolygon(ToPolygon(points, count), Qt::OddEvenFill); });
}

// Fills the inside without an outline, so at least three points are needed. With the odd-even
// rule, an area the outline encloses twice stays unfilled.
bool FillPolygonRegion(Dc dc, const Point* points, int count, Fill fill) {
  DcState* st = State(dc);
  QPainter* p = DcPainter(dc);
  if (!st || !p) return false;
  if (!points || count < 3 || fill.kind == FillKind::None) return true;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(ToPolygon(points, count));
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillPath(path, MakeBrush(*st, fill));
  Mirror(dc, p, [&](QPainter& q) { q.fillPath(path, Qt::black); });
  return true;
}

bool InvertPolygonRegion(Dc dc, const Point* points, int count) {
  QPainter* p = DcPainter(dc);
  if (!p) return false;
  if (!points || count < 3) return true;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(ToPolygon(points, count));
  p->setCompositionMode(QPainter::RasterOp_NotDestination);
  p->fillPath(path, Qt::black);
  Mirror(dc, p, [&](QPainter& q) { q.fillPath(path, Qt::black); });
  return true;
}

namespace {

bool DrawPixels(Dc dc, Rect dst, const QImage& source, QRect src, bool sourceMono, std::uint32_t rop) {
  DcState* st = State(dc);
  QPainter* p = DcPainter(dc);
  if (!st || !p) return false;
  if (dst.IsEmpty() || src.isEmpty()) return true;
  // Inverting needs no source pixels, so it leaves before any are copied.
  if (rop == DSTINVERT) return InvertRect(dc, dst);
  QImage piece = source.copy(src);
  // Monochrome to monochrome copies pixels unchanged; the text and background colours come in only
  // when the target is in colour.
  const bool targetMono = st->bitmap && IsMonochrome(st->bitmap);
  if (sourceMono && !targetMono) piece = ColouredMono(piece, st->textColor, st->bkColor);
  // Scaling picks nearest pixels and blends none, so a two-coloured picture stays two-coloured at
  // the new size.
  if (piece.size() != QSize(dst.Width(), dst.Height()))
    piece = piece.scaled(dst.Width(), dst.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  piece = piece.convertToFormat(QImage::Format_RGB32);
  switch (rop) {
    case SRCAND: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case SRCINVERT: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case SRCPAINT: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    default: p->setCompositionMode(QPainter::CompositionMode_Source); break;
  }
  p->drawImage(QPoint(dst.left, dst.top), piece);
  Mirror(dc, p, [&](QPainter& q) {
    // Mirror has already chosen the mode: an inverting copy needs the same picture to leave the
    // same marks, any other just blackens the block it covered.
    if (IsInvertingMode(q.compositionMode()))
      q.drawImage(QPoint(dst.left, dst.top), piece);
    else
      q.fillRect(QRect(dst.left, dst.top, piece.width(), piece.height()), Qt::black);
  });
  return true;
}

}  // namespace

// DrawPixels cuts out its own copy before painting, so the source may be the bitmap the device
// draws on.
bool StretchBitmap(Dc dc, Rect dst, Bitmap source, Rect src, std::uint32_t rop) {
  const QImage* image = BitmapImage(source);
  if (!image) return false;
  return DrawPixels(dc, dst, *image, ToQRect(src), IsMonochrome(source), rop);
}

bool CopyDcPixels(Dc dst, Rect dstRect, Dc source, Point srcOrigin, std::uint32_t rop) {
  QImage* image = DcImage(source);
  if (!image) return false;
  // The source's state tells whether it is monochrome; a window never is.
  const DcState* st = State(source);
  const bool mono = st && st->bitmap && IsMonochrome(st->bitmap);
  // Copy first: source and target may be the same picture.
  const QImage copy = image->copy(QRect(srcOrigin.x, srcOrigin.y, dstRect.Width(), dstRect.Height()));
  return DrawPixels(dst, dstRect, copy, copy.rect(), mono, rop);
}

bool SetDcFont(Dc dc, const FontSpec& spec) {
  DcState* st = State(dc);
  if (!st) return false;
  st->font = spec;
  st->qfont = MakeQFont(spec);
  if (gOpen.dc == dc && gOpen.painter) gOpen.painter->setFont(st->qfont);
  return true;
}

FontSpec GetDcFont(Dc dc) {
  DcState* st = State(dc);
  return st ? st->font : FontSpec{};
}

int FontsMade() { return gFontsMade; }

bool GetDcTextMetrics(Dc dc, TextMetrics* out) {
  DcState* st = State(dc);
  if (!st || !out) return false;
  const QFontMetrics m(st->qfont);
  out->ascent = m.ascent();
  out->descent = m.descent();
  out->height = m.height();
  // A font may report negative leading; callers get 0 then.
  out->externalLeading = m.leading() > 0 ? m.leading() : 0;
  return true;
}

Point TextExtent(Dc dc, const char* text) {
  DcState* st = State(dc);
  if (!st || !text) return {};
  const QFontMetrics m(st->qfont);
  return {m.horizontalAdvance(QString::fromUtf8(text)), m.height()};
}

bool TextOut(Dc dc, int x, int y, const char* text) {
  DcState* st = State(dc);
  QPainter* p = DcPainter(dc);
  if (!st || !p) return false;
  if (!text || !*text) return true;
  const QString s = QString::fromUtf8(text);
  const QFontMetrics m(st->qfont);
  // The background cell is as wide as the text's advance and must be filled first, or it would
  // cover the glyphs.
  if (st->bkMode == OPAQUE) {
    p->setCompositionMode(QPainter::CompositionMode_Source);
    const QRect cell(x, y, m.horizontalAdvance(s), m.height());
    p->fillRect(cell, ToQColor(st->bkColor));
    Mirror(dc, p, [&](QPainter& q) { q.fillRect(cell, Qt::black); });
  }
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setPen(ToQColor(st->textColor));
  // Qt places text by its baseline, while y is the top of the cell: with y 10 and an ascent of 9
  // the baseline is at 19.
  p->drawText(QPoint(x, y + m.ascent()), s);
  Mirror(dc, p, [&](QPainter& q) { q.drawText(QPoint(x, y + m.ascent()), s); });
  return true;
}

// Draws the text alone, whatever the background mode. Centring wins if both DT_CENTER and DT_RIGHT
// are given.
bool DrawTextInRect(Dc dc, Rect rect, const char* text, std::uint32_t format) {
  DcState* st = State(dc);
  QPainter* p = DcPainter(dc);
  if (!st || !p) return false;
  if (!text) return true;
  int flags = Qt::AlignTop;
  if (format & DT_CENTER)
    flags |= Qt::AlignHCenter;
  else if (format & DT_RIGHT)
    flags |= Qt::AlignRight;
  else
    flags |= Qt::AlignLeft;
  if (format & DT_VCENTER) flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setPen(ToQColor(st->textColor));
  const auto draw = [&](QPainter& q) {
    // The painter stays open for later primitives, so the narrower clip must be undone.
    // Intersecting keeps the device's own clip in force inside the rectangle.
    q.save();
    q.setClipRect(ToQRect(rect), q.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    q.drawText(ToQRect(rect), flags, QString::fromUtf8(text));
    q.restore();
  };
  draw(*p);
  Mirror(dc, p, draw);
  return true;
}

// Fixed colours, independent of the desktop's theme; a role not listed gives black.
std::uint32_t SysColor(int role) {
  switch (role) {
    case COLOR_WINDOW: return Rgb(255, 255, 255);
    case COLOR_MENU: return Rgb(240, 240, 240);
    case COLOR_BTNFACE: return Rgb(240, 240, 240);
    case COLOR_BTNSHADOW: return Rgb(160, 160, 160);
    case COLOR_BTNHIGHLIGHT: return Rgb(255, 255, 255);
    case COLOR_3DDKSHADOW: return Rgb(105, 105, 105);
    case COLOR_3DLIGHT: return Rgb(227, 227, 227);
    case COLOR_WINDOWFRAME: return Rgb(100, 100, 100);
    case 24: return Rgb(255, 255, 225);  // COLOR_INFOBK
    default: return Rgb(0, 0, 0);
  }
}

}  // namespace plat
