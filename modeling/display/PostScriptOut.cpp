/*
 * Writes drawing primitives as PostScript text to one open file. PS_BeginOutput puts the file,
 * view and page into gOut, the drawing calls append to that file, and PS_EndOutput clears the
 * state and reports whether the writing went well. Model points are projected through the view and
 * then scaled to the page, while screen points are only shifted and turned upside down. Write
 * errors are collected in gOut.failed, so the drawing calls need not report them. Fill patterns
 * and accented texts use procedures that PS_WriteProlog defines, so the prolog must come earlier
 * in the file.
 */
#include "display/PostScriptOut.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "cad_entities/core/AppContext.h"
#include "display/DrawOutput.h"
#include "display/view/View.h"

namespace {

// State of the one output in progress. The file and view are borrowed: nothing here closes or
// frees them, and the view must live until PS_EndOutput. A null file means that no output is open,
// and the drawing calls then do nothing.
struct Output {
  std::FILE* file = nullptr;
  const ViewClass* view = nullptr;
  PSPage page;
  bool failed = false;
};

Output gOut;

// A failed write only sets the flag and later writes still go ahead; the flag stays set until the
// next begin or end, so PS_EndOutput sees it.
template <class... Args>
void Put(const char* format, Args... args) {
  if (!gOut.file) return;
  if (CPrint(gOut.file, format, args...) < 0) gOut.failed = true;
}

void PutText(const char* text) {
  if (!gOut.file) return;
  if (std::fputs(text, gOut.file) < 0) gOut.failed = true;
}

// With originX 2 and xScale 10, a view x of 5 lands at (5 - 2) * 10 = 30 on the page.
double PageX(double viewX) { return (viewX - gOut.page.originX) * gOut.page.xScale; }
double PageY(double viewY) { return (viewY - gOut.page.originY) * gOut.page.yScale; }

// Projects a copy, so the caller's points stay in model coordinates. Without a view the point
// passes through unchanged.
Pt3D Projected(const Pt3D& model) {
  Pt3D p = model;
  if (gOut.view) ViewClass::Project(gOut.view, 1, &p, 0);
  return p;
}

// Page coordinates beyond this many points are cut off: far past any page,
// and well inside the reals every interpreter reads.
constexpr double kReach = 1e6;

struct PagePt {
  double x = 0, y = 0;
};

// The test for shapes that are dropped whole instead of being clipped. Open polylines go through
// ClipToReach, which can keep part of a segment.
bool Usable(const PagePt& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kReach && std::fabs(p.y) <= kReach;
}

PagePt PageOf(const Pt3D& model) {
  const Pt3D p = Projected(model);
  return {PageX(p.x), PageY(p.y)};
}

// Cuts the segment to the square of the page's reach; false when nothing
// of it lies inside or an end is not a number.
bool ClipToReach(PagePt* a, PagePt* b) {
  if (!std::isfinite(a->x) || !std::isfinite(a->y) || !std::isfinite(b->x) || !std::isfinite(b->y)) return false;
  const double dx = b->x - a->x, dy = b->y - a->y;
  // Two finite ends can be so far apart that their difference overflows to infinity, which would
  // spoil the divisions below.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  // The part kept is from t0 to t1 along the segment, 0 being a and 1 being b. Each of the four
  // sides can only narrow this range.
  double t0 = 0, t1 = 1;
  // p is the movement towards each side (left, right, bottom, top) and q the room left before it.
  // From (0,0) to (4e6,0) the right side gives 1e6 / 4e6 = 0.25, so b is cut to (1e6,0).
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a->x + kReach, kReach - a->x, a->y + kReach, kReach - a->y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is either wholly outside, or the side does not
    // limit it and a division by zero is avoided.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    // A negative p means the segment enters through this side, which raises the start; a positive
    // one means it leaves, which lowers the end.
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  // Both new ends are measured from the original start, so it is saved before a is overwritten.
  const PagePt from = *a;
  // An end that needs no cut is left untouched to the last bit; PutPath relies on this when it
  // compares ends exactly.
  if (t0 > 0) *a = {from.x + t0 * dx, from.y + t0 * dy};
  if (t1 < 1) *b = {from.x + t1 * dx, from.y + t1 * dy};
  return true;
}

void PutMove(const PagePt& p) { Put(" %f %f moveto\n", p.x, p.y); }
void PutLine(const PagePt& p) { Put(" %f %f lineto\n", p.x, p.y); }

// The path of a polyline: a moveto wherever it starts again after a
// dropped or cut piece.
void PutPath(int count, const Pt3D* points) {
  if (!points || count < 1) return;
  // A single point gives only a moveto, which sets a current point but paints nothing when
  // stroked.
  if (count == 1) {
    const PagePt p = PageOf(points[0]);
    if (Usable(p)) PutMove(p);
    return;
  }
  bool havePrevious = false, open = false;
  PagePt previous, current;
  for (int i = 0; i < count; ++i) {
    const PagePt p = PageOf(points[i]);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      // A point that is not a number breaks the line: the next good point starts a new piece and
      // is not joined to the one before the gap.
      havePrevious = false;
      continue;
    }
    if (!havePrevious) {
      previous = p;
      havePrevious = true;
      continue;
    }
    PagePt a = previous, b = p;
    // Keeps the uncut point, so the next segment is clipped along its true direction and not from
    // the place where this one was cut.
    previous = p;
    if (!ClipToReach(&a, &b)) continue;
    // A new moveto is needed for the first piece and wherever this piece does not begin exactly
    // where the last one ended. Without it a line would be drawn across the part cut away.
    if (!open || a.x != current.x || a.y != current.y) PutMove(a);
    PutLine(b);
    current = b;
    open = true;
  }
}

// Channels from 0 to 255 become 0 to 1, so 128 is written as 0.502.
void PutColor(RGBColor c) { Put("%5.3f %5.3f %5.3f setrgbcolor\n", c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// Always a thin black line. There is no gsave around it, so the width and the black stay in force
// for whatever follows.
void Stroke() { PutText("0.25 setlinewidth\n0 setgray\nstroke\n"); }

// The index is the pattern number used in the names pat0 to pat39. Each string is 16 hex digits,
// that is eight rows of one byte, which matches the 8 and 1 that CloseAndFill passes to
// setpattern.
constexpr const char* kPatterns[40] = {
    "0000000000000000", "ffffffffffffffff", "ddff77ffddff77ff", "dd77dd77dd77dd77", "aa55aa55aa55aa55",
    "55ff55ff55ff55ff", "aaaaaaaaaaaaaaaa", "eeddbb77eeddbb77", "8080808080808080", "b130031bd8c00c8d",
    "8010022001084004", "ff888888ff888888", "ff808080ff080808", "8000000000000000", "8040200002040800",
    "8244394482010101", "f87422478f172271", "55a0404055050404", "2050888888880502", "bf00bfbfb0b0b0b0",
    "0000000000000000", "8000080080000800", "8800220088002200", "8822882288228822", "aa00aa00aa00aa00",
    "ff00ff00ff00ff00", "1122448811224488", "ff000000ff000000", "0102040810204080", "aa00800088008000",
    "ff80808080808080", "081c22c180010204", "881422418800aa00", "40a00000040a0000", "038448300c020101",
    "8080413e080814e3", "102054aaff020408", "77898f8f7798f8f8", "0008142a552a1408", "0000000000000000",
};

// Halftone screens that paint a bit pattern: setuserscreen and setpattern.
constexpr const char* kScreenProcedures = R"(/setuserscreendict 22 dict def
setuserscreendict begin
  /tempctm matrix def
  /temprot matrix def
  /tempscale matrix def
  /concatprocs
    { /proc2 exch cvlit def
      /proc1 exch cvlit def
      /newproc proc1 length proc2 length add array def
      newproc 0 proc1 putinterval
      newproc proc1 length proc2 putinterval
      newproc cvx
    } def
  /resmatrix matrix def
  /findresolution
    { 72 0 resmatrix defaultmatrix dtransform
      /yres exch def /xres exch def
      xres dup mul yres dup mul add sqrt
    } def
end

/setuserscreen
  { setuserscreendict begin
      /spotfunction exch def
      /screenangle exch def
      /cellsize exch def
      /m tempctm currentmatrix def
      /rm screenangle temprot rotate def
      /sm cellsize dup tempscale scale def
      sm rm m m concatmatrix m concatmatrix pop
      1 0 m dtransform /y1 exch def /x1 exch def
      /veclength x1 dup mul y1 dup mul add sqrt def
      /frequency findresolution veclength div def
      /newscreenangle y1 x1 atan def
      m 2 get m 1 get mul m 0 get m 3 get mul sub 0 gt
        { { neg } /spotfunction load concatprocs
          /spotfunction exch def
        } if
      frequency newscreenangle /spotfunction load setscreen
    end
  } def

/setpatterndict 18 dict def
setpatterndict begin
  /bitison
    { /ybit exch def /xbit exch def
      /bytevalue bstring ybit bwidth mul xbit 8 idiv add get def
      /mask 1 7 xbit 8 mod sub bitshift def
      bytevalue mask and 0 ne
    } def
end

/bitpatternspotfunction
  { setpatterndict begin
      /y exch def /x exch def
      /xindex x 1 add 2 div bpside mul cvi def
      /yindex y 1 add 2 div bpside mul cvi def
      xindex yindex bitison
        { /onbits onbits 1 add def 1 }
        { /offbits offbits 1 add def 0 }
        ifelse
    end
  } def

/setpattern
  { setpatterndict begin
      /cellsz exch def
      /bwidth exch def
      /bpside exch def
      /bstring exch def
      /onbits 0 def /offbits 0 def
      cellsz 0 /bitpatternspotfunction load setuserscreen
      {} settransfer
      offbits offbits onbits add div setgray
    end
  } def

)";

// The font on the stack with the Latin-1 encoding, for texts with accents.
constexpr const char* kLatin1Procedure = R"(/latin1
  { dup length dict begin
      { 1 index /FID ne { def } { pop pop } ifelse } forall
      /Encoding ISOLatin1Encoding def
      currentdict
    end
    /Latin1Font exch definefont
  } bind def

)";

// Closes the current path and fills it in the colour, or in a fill
// pattern (2 to 39).
void CloseAndFill(RGBColor color, int pattern) {
  PutText("closepath\n");
  // Pattern 1 and numbers outside the table fill with the plain colour. In the other branch the
  // colour is not written at all, as setpattern sets its own grey.
  if (pattern == 1 || pattern < 0 || pattern >= 40) {
    PutColor(color);
  } else {
    // The operands are the bit string, 8 bits a side, 1 byte a row and the cell size: 300 / 32 =
    // 9.375 and 72 / 9.375 = 7.68 points.
    Put("pat%d 8 1 72 300 32 div div setpattern\n", pattern);
  }
  PutText("fill\n");
  DrawOut::MarkDrawn();
}

}  // namespace

// The old state is cleared first, even when the file is null, so a failed begin leaves no output
// open. The prolog is not written here.
bool PS_BeginOutput(std::FILE* file, const ViewClass* view, const PSPage& page) {
  gOut = {};
  if (!file) return false;
  gOut.file = file;
  gOut.view = view;
  gOut.page = page;
  return true;
}

// False as well when no output was open, so a second call in a row fails. The stream's own error
// flag is checked too, since PS_WriteProlog does not look at its results. The file stays open for
// its owner.
bool PS_EndOutput() {
  const bool ok = gOut.file && !gOut.failed && !std::ferror(gOut.file);
  gOut = {};
  return ok;
}

bool PSFileOpen() { return gOut.file != nullptr; }

// Writes to the file it is given and does not need PS_BeginOutput. The extra blanks only line up
// the one-digit and two-digit names.
void PS_WriteProlog(std::FILE* file) {
  if (!file) return;
  std::fputs(kScreenProcedures, file);
  for (int i = 0; i < 40; ++i) std::fprintf(file, "/pat%d%s<%s> def\n", i, i < 10 ? "  " : " ", kPatterns[i]);
  std::fputs("\n", file);
  std::fputs(kLatin1Procedure, file);
}

void PS_Polyline(int count, const Pt3D* points) {
  if (!gOut.file) return;
  PutText("newpath\n");
  PutPath(count, points);
  Stroke();
  DrawOut::MarkDrawn();
}

// The arc is laid flat on the page around the projected centre. Only its radius is measured
// through the view, and the angles are used as given.
void PS_Arc(const Pt3D& centre, double radius, double startAngle, double endAngle) {
  if (!gOut.file) return;
  double pixels = std::fabs(radius);
  if (gOut.view) {
    // In doubles: a large radius must not wrap in 16-bit pixels.
    double ox = 0, oy = 0, rx = 0, ry = 0;
    gOut.view->ModelToScreenPtD(0, 0, 0, &ox, &oy);
    gOut.view->ModelToScreenPtD(radius, 0, 0, &rx, &ry);
    // When the view looks along the model's x axis, a radius laid along x shrinks to almost
    // nothing, so it is measured along y instead.
    if (std::fabs(rx - ox) < 0.5 && std::fabs(ry - oy) < 0.5) gOut.view->ModelToScreenPtD(0, radius, 0, &rx, &ry);
    pixels = std::hypot(rx - ox, ry - oy);
  }
  const PagePt c = PageOf(centre);
  // Leaves before anything is written, so a dropped arc puts no half path in the file and is not
  // marked as drawn.
  if (!Usable(c) || !std::isfinite(pixels) || pixels > kReach || !std::isfinite(startAngle) ||
      !std::isfinite(endAngle))
    return;
  PutText("newpath\n");
  // The remainder by ten full turns keeps huge angles short without changing their direction: 3610
  // becomes 10.
  Put(" %f %f %f %f %f arc\n", c.x, c.y, pixels, std::fmod(startAngle, 3600.0), std::fmod(endAngle, 3600.0));
  Stroke();
  DrawOut::MarkDrawn();
}

// The corners are already in view coordinates, so they are scaled to the page without projection.
// One corner out of reach drops the whole triangle.
void PS_FillTriangle(RGBColor color, float x1, float y1, float x2, float y2, float x3, float y3) {
  if (!gOut.file) return;
  for (const PagePt p : {PagePt{PageX(x1), PageY(y1)}, PagePt{PageX(x2), PageY(y2)}, PagePt{PageX(x3), PageY(y3)}})
    if (!Usable(p)) return;
  PutText("newpath\n");
  Put(" %f %f moveto\n", PageX(x1), PageY(y1));
  Put(" %f %f lineto\n", PageX(x2), PageY(y2));
  Put(" %f %f lineto\n", PageX(x3), PageY(y3));
  PutText("closepath\n");
  PutColor(color);
  PutText("fill stroke\n");
  DrawOut::MarkDrawn();
}

void PS_FillTriangle(RGBColor color, double x1, double y1, double x2, double y2, double x3, double y3) {
  // The casts to float select the other overload; without them this function would call itself.
  PS_FillTriangle(color, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                  static_cast<float>(y2), static_cast<float>(x3), static_cast<float>(y3));
}

// Each point takes three floats and the third is not used. All points are tested before the first
// write, so a polygon is written whole or not at all.
void PS_FillPolygon(RGBColor color, int pattern, int count, const float* points) {
  if (!gOut.file || !points || count < 3) return;
  for (int i = 0; i < count; ++i)
    if (!Usable({PageX(points[3 * i]), PageY(points[3 * i + 1])})) return;
  PutText("newpath\n");
  for (int i = 0; i < count; ++i)
    Put(i == 0 ? " %f %f moveto\n" : " %f %f lineto\n", PageX(points[3 * i]), PageY(points[3 * i + 1]));
  CloseAndFill(color, pattern);
}

// The first family whose word occurs in the face name wins, with upper and lower case told apart.
// "Times New Roman" with style 3 gives index 1 + 2 = 3, Times-BoldItalic. A null or unknown name
// falls back to Helvetica.
std::string PS_MapFontName(const char* faceName, int style) {
  const char* face = faceName ? faceName : "";
  const bool bold = (style & 1) != 0, italic = (style & 2) != 0;
  struct Family {
    const char* word;
    const char* names[4];  // neither, bold, italic, both
  };
  static const Family kFamilies[] = {
      {"Times", {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}},
      {"Helvetica", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}},
      {"Arial", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}},
      {"Courier", {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}},
      {"Symbol", {"Symbol", "Symbol-Bold", "Symbol-Oblique", "Symbol-BoldOblique"}},
  };
  const int index = (bold ? 1 : 0) + (italic ? 2 : 0);
  for (const Family& f : kFamilies)
    if (std::strstr(face, f.word)) return f.names[index];
  return kFamilies[1].names[index];
}

std::string PS_EscapeText(const char* text) {
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    // An unescaped backslash or bracket could change or end the PostScript string, which is itself
    // delimited by round brackets.
    if (c == '\\' || c == '(' || c == ')') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char octal[8];
      // Always three octal digits, so a digit that follows in the text is not taken as part of the
      // code. Byte 0xE9 becomes \351.
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void PS_SetFont(const char* faceName, int size, int style) {
  if (!gOut.file) return;
  Put("/%s findfont %d scalefont setfont\n", PS_MapFontName(faceName, style).c_str(), size);
}

// Turns UTF-8 into one byte per character, with a question mark for what Latin-1 lacks. The bytes
// C3 A9 give (3 << 6) | 0x29 = 0xE9, while a character above 0xFF becomes a single '?'.
std::string PS_Latin1Text(const char* text) {
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*p) {
    const unsigned char c = *p;
    // The number of following bytes, read from the lead byte's top bits; -1 marks a byte that
    // cannot start a character.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    unsigned long code = extra == 0 ? c : extra == 1 ? c & 0x1Fu : extra == 2 ? c & 0x0Fu : c & 0x07u;
    ++p;
    for (int k = 0; k < extra; ++k, ++p) {
      // This test also stops at the closing zero, so a text cut off inside a character is not read
      // past its end. The byte that failed is not consumed and is decoded next as a new character.
      if ((*p & 0xC0) != 0x80) {
        extra = -1;  // cut short: the bytes read so far stand for one unknown character
        break;
      }
      code = (code << 6) | (*p & 0x3Fu);
    }
    out += extra < 0 || code > 0xFF ? '?' : static_cast<char>(code);
  }
  return out;
}

void PS_Text(RGBColor color, int x, int y, const char* text) {
  if (!gOut.file) return;
  const std::string latin1 = PS_Latin1Text(text);
  const bool accents = std::any_of(latin1.begin(), latin1.end(), [](char c) { return (c & 0x80) != 0; });
  // Replaces the current font with a re-encoded copy, so a font must already be set. The copy
  // stays current until the next PS_SetFont.
  if (accents) PutText("currentfont latin1 setfont\n");
  // Screen y is turned over by the subtraction, and the casts drop fractions of a point.
  Put("%d %d moveto\n", static_cast<int>(x - gOut.page.screenX), static_cast<int>(gOut.page.screenY - y));
  PutColor(color);
  Put("(%s) show\n", PS_EscapeText(latin1.c_str()).c_str());
}

// The answer tells only that an output was open; write errors show up in PS_EndOutput.
bool PSWritePolyline(int n, const Pt3D* points) {
  if (!gOut.file) return false;
  PS_Polyline(n, points);
  return true;
}

std::string PSArcText(double x, double y, double radius, double startAngle, double endAngle) {
  std::string text = "newpath\n";
  for (const double v : {x, y, radius, startAngle, endAngle}) {
    char buffer[64];
    // to_chars writes a point as the decimal sign whatever the locale, which PostScript needs.
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    text += ' ';
    text.append(buffer, done.ec == std::errc() ? done.ptr : buffer);
  }
  text += " arc\n0.25 setlinewidth\n0 setgray\nstroke\n";
  return text;
}

bool PSWriteText(const std::string& text) {
  if (!PSFileOpen()) return false;
  PutText(text.c_str());
  return true;
}

bool PSWriteArc(Pt3D centre, double radius, double startAngle, double endAngle) {
  if (!PSFileOpen()) return false;
  PS_Arc(centre, radius, startAngle, endAngle);
  return true;
}

namespace {

// Colour, width, dashes and caps of a stroke or fill, inside a gsave so
// that the next primitive starts from the file's plain state.
void PutStyle(const PSStroke& stroke, bool dashed) {
  PutColor(stroke.color);
  // An infinite or undefined width falls back to the 0.25 that the plain strokes use; others are
  // held between 0 and 400.
  const double width = std::isfinite(stroke.width) ? std::clamp(stroke.width, 0.0, 400.0) : 0.25;
  Put("%.4f setlinewidth\n", width);
  if (dashed && !stroke.dashes.empty()) {
    PutText("[");
    for (std::size_t i = 0; i < stroke.dashes.size(); ++i) Put(i == 0 ? "%.4f" : " %.4f", stroke.dashes[i]);
    Put("] %.4f setdash\n", stroke.dashOffset);
  }
  if (stroke.roundCaps) PutText("1 setlinecap\n");
}

}  // namespace

// The horizontal scale alone stands for both directions. Without an open output the answer is 1,
// so callers can multiply by it unconditionally.
double PS_PointsPerUnit() { return gOut.file ? gOut.page.xScale : 1; }

bool PSWritePolyline(int n, const Pt3D* points, const PSStroke& stroke) {
  if (!gOut.file) return false;
  PutText("gsave\nnewpath\n");
  PutPath(n, points);
  // The style may follow the path, because colour, width and dash settings leave the current path
  // alone and count only when it is painted.
  PutStyle(stroke, true);
  PutText("stroke\ngrestore\n");
  DrawOut::MarkDrawn();
  return true;
}

void PS_Outline(int count, const Pt3D* points, const PSStroke& stroke, bool filled) {
  if (!gOut.file || !points || count < 2) return;
  // The points are all converted and checked before the first write. A closed shape is dropped
  // whole, since breaking its outline into clipped pieces would change the area filled.
  std::vector<PagePt> page(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    page[static_cast<std::size_t>(i)] = PageOf(points[i]);
    if (!Usable(page[static_cast<std::size_t>(i)])) return;
  }
  PutText("gsave\nnewpath\n");
  PutMove(page[0]);
  for (std::size_t i = 1; i < page.size(); ++i) PutLine(page[i]);
  PutText("closepath\n");
  PutStyle(stroke, false);
  PutText(filled ? "fill\ngrestore\n" : "stroke\ngrestore\n");
  DrawOut::MarkDrawn();
}

void PS_Circle(const Pt3D& centre, double radius, const PSStroke& stroke, bool filled) {
  if (!gOut.file) return;
  const PagePt c = PageOf(centre);
  // The radius is scaled but not projected, so the result is a true circle on the page whatever
  // the direction of the view.
  const double r = std::fabs(radius) * PS_PointsPerUnit();
  if (!Usable(c) || !std::isfinite(r) || r > kReach) return;
  PutText("gsave\nnewpath\n");
  Put(" %f %f %f 0 360 arc\nclosepath\n", c.x, c.y, r);
  PutStyle(stroke, false);
  PutText(filled ? "fill\ngrestore\n" : "stroke\ngrestore\n");
  DrawOut::MarkDrawn();
}

// list[0] holds the number of elements, of which at most 15 are used; after it, values from zero
// up are dashes and negative ones gaps. False leaves the array empty and the offset 0, which
// stands for a solid line. With scale 1, the list 3, 5, -2, 5 gives the array 10 2 and the offset
// 5.
bool PSDashArray(const double* list, double scale, std::vector<double>* array, double* offset) {
  if (array) array->clear();
  if (offset) *offset = 0;
  // Written as a negated comparison so that a count that is not a number is refused too.
  if (!list || !array || !offset || !(list[0] >= 1) || !std::isfinite(scale) || scale <= 0) return false;
  const int c = static_cast<int>(std::min(list[0], 15.0));
  struct Element {
    bool on;
    double length;
  };
  std::vector<Element> elements;
  double total = 0;
  for (int k = 1; k <= c; ++k) {
    if (!std::isfinite(list[k])) return false;
    elements.push_back({list[k] >= 0, std::fabs(list[k]) * scale});
    total += std::fabs(list[k]) * scale;
  }
  // A dash array must hold some length, and one without gaps is solid, as
  // is one that repeats only beyond the page's reach.
  const bool anyGap = std::any_of(elements.begin(), elements.end(), [](const Element& e) { return !e.on; });
  if (!(total > 0) || !(total <= kReach) || !anyGap) return false;
  // Start on a dash that follows a gap; the offset is where the list's own
  // start then lies.
  std::size_t first = 0;
  const std::size_t size = elements.size();
  // Looks back cyclically, so the element before the first is the last. In the example above the
  // search passes the leading 5 and the gap and stops at the second 5.
  while (!(elements[first].on && !elements[(first + size - 1) % size].on)) {
    if (++first == size) {
      first = 0;  // all gaps: a zero dash, then the gaps
      break;
    }
  }
  double before = 0;
  // Here before is 5 + 2 = 7 of a total of 12, so the list's own start lies 12 - 7 = 5 into the
  // turned pattern.
  for (std::size_t k = 0; k < first; ++k) before += elements[k].length;
  *offset = first == 0 ? 0 : total - before;
  for (std::size_t k = 0; k < size; ++k) {
    const Element& e = elements[(first + k) % size];
    // Even places are dashes, odd ones gaps; runs of one kind join.
    const bool lastIsOn = !array->empty() && (array->size() - 1) % 2 == 0;
    // PostScript takes the entries as dash and gap in turn, so neighbours of one kind must be
    // added together: the two dashes of 5 become one of 10.
    if (!array->empty() && lastIsOn == e.on) {
      array->back() += e.length;
      continue;
    }
    // A list made only of gaps would otherwise begin in a dash's place, so a dash of length zero
    // goes in first.
    if ((array->size() % 2 == 0) != e.on) array->push_back(0);
    array->push_back(e.length);
  }
  if (array->size() % 2 == 1) array->push_back(0);
  return true;
}

namespace {

// One screen unit is one point, and y is turned over: with screenY 700, a screen y of 100 lies at
// 600 on the page.
PagePt ScreenToPage(double x, double y) { return {x - gOut.page.screenX, gOut.page.screenY - y}; }

}  // namespace

void PS_FillScreenPolygon(RGBColor color, int pattern, int count, const short* xs, const short* ys) {
  if (!gOut.file || !xs || !ys || count < 3) return;
  PutText("newpath\n");
  for (int i = 0; i < count; ++i) {
    const PagePt p = ScreenToPage(xs[i], ys[i]);
    if (i == 0)
      PutMove(p);
    else
      PutLine(p);
  }
  CloseAndFill(color, pattern);
}

void PS_ScreenEllipse(RGBColor color, bool filled, int left, int top, int right, int bottom) {
  if (!gOut.file) return;
  const double rx = std::fabs(right - left) / 2.0, ry = std::fabs(bottom - top) / 2.0;
  // Leaves out ellipses less than one unit wide or high. This also keeps a zero out of the scale
  // below, which would make the matrix impossible to invert.
  if (rx < 0.5 || ry < 0.5) return;
  const PagePt c = ScreenToPage((left + right) / 2.0, (top + bottom) / 2.0);
  // The circle is laid down in a scaled frame and the frame put back before
  // painting, so the outline keeps its width in points.
  PutText("gsave\nnewpath\nmatrix currentmatrix\n");
  // The matrix saved on the stack by currentmatrix is taken back by setmatrix, so nothing may be
  // left on the stack in between. A box from 10 to 30 across gives the centre 20 and the half
  // width 10.
  Put(" %f %f translate %f %f scale\n 0 0 1 0 360 arc\nclosepath\nsetmatrix\n", c.x, c.y, rx, ry);
  PutColor(color);
  PutText(filled ? "fill\ngrestore\n" : "0.25 setlinewidth\nstroke\ngrestore\n");
  DrawOut::MarkDrawn();
}
