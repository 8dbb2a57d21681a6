#include "display/PostScriptOut.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "display/view/View.h"

namespace {

struct Output {
  std::FILE* file = nullptr;
  const ViewClass* view = nullptr;
  PSPage page;
  bool failed = false;
};

Output gOut;

template <class... Args>
void Put(const char* format, Args... args) {
  if (!gOut.file) return;
  if (CPrint(gOut.file, format, args...) < 0) gOut.failed = true;
}

void PutText(const char* text) {
  if (!gOut.file) return;
  if (std::fputs(text, gOut.file) < 0) gOut.failed = true;
}

double PageX(double viewX) { return (viewX - gOut.page.originX) * gOut.page.xScale; }
double PageY(double viewY) { return (viewY - gOut.page.originY) * gOut.page.yScale; }

Pt3D Projected(const Pt3D& model) {
  Pt3D p = model;
  if (gOut.view) ViewClass::Project(gOut.view, 1, &p, 0);
  return p;
}

void PutColor(RGBColor c) { Put("%5.3f %5.3f %5.3f setrgbcolor\n", c.r / 255.0, c.g / 255.0, c.b / 255.0); }

void Stroke() { PutText("0.25 setlinewidth\n0 setgray\nstroke\n"); }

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

}  // namespace

bool PS_BeginOutput(std::FILE* file, const ViewClass* view, const PSPage& page) {
  gOut = {};
  if (!file) return false;
  gOut.file = file;
  gOut.view = view;
  gOut.page = page;
  return true;
}

bool PS_EndOutput() {
  const bool ok = gOut.file && !gOut.failed && !std::ferror(gOut.file);
  gOut = {};
  return ok;
}

bool PSFileOpen() { return gOut.file != nullptr; }

void PS_WriteProlog(std::FILE* file) {
  if (!file) return;
  std::fputs(kScreenProcedures, file);
  for (int i = 0; i < 40; ++i) std::fprintf(file, "/pat%d%s<%s> def\n", i, i < 10 ? "  " : " ", kPatterns[i]);
  std::fputs("\n", file);
}

void PS_Polyline(int count, const Pt3D* points) {
  if (!gOut.file) return;
  PutText("newpath\n");
  for (int i = 0; points && i < count; ++i) {
    const Pt3D p = Projected(points[i]);
    Put(i == 0 ? " %f %f moveto\n" : " %f %f lineto\n", PageX(p.x), PageY(p.y));
  }
  Stroke();
}

void PS_Arc(const Pt3D& centre, double radius, double startAngle, double endAngle) {
  if (!gOut.file) return;
  double pixels = std::fabs(radius);
  if (gOut.view) {
    short ox = 0, oy = 0, rx = 0, ry = 0;
    gOut.view->ModelToScreenPt(0, 0, 0, &ox, &oy);
    gOut.view->ModelToScreenPt(radius, 0, 0, &rx, &ry);
    if (rx == ox && ry == oy) gOut.view->ModelToScreenPt(0, radius, 0, &rx, &ry);
    pixels = std::hypot(rx - ox, ry - oy);
  }
  const Pt3D c = Projected(centre);
  PutText("newpath\n");
  Put(" %f %f %f %f %f arc\n", PageX(c.x), PageY(c.y), pixels, startAngle, endAngle);
  Stroke();
}

void PS_FillTriangle(RGBColor color, float x1, float y1, float x2, float y2, float x3, float y3) {
  if (!gOut.file) return;
  PutText("newpath\n");
  Put(" %f %f moveto\n", PageX(x1), PageY(y1));
  Put(" %f %f lineto\n", PageX(x2), PageY(y2));
  Put(" %f %f lineto\n", PageX(x3), PageY(y3));
  PutText("closepath\n");
  PutColor(color);
  PutText("fill stroke\n");
}

void PS_FillTriangle(RGBColor color, double x1, double y1, double x2, double y2, double x3, double y3) {
  PS_FillTriangle(color, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                  static_cast<float>(y2), static_cast<float>(x3), static_cast<float>(y3));
}

void PS_FillPolygon(RGBColor color, int pattern, int count, const float* points) {
  if (!gOut.file || !points || count < 3) return;
  PutText("newpath\n");
  for (int i = 0; i < count; ++i)
    Put(i == 0 ? " %f %f moveto\n" : " %f %f lineto\n", PageX(points[3 * i]), PageY(points[3 * i + 1]));
  PutText("closepath\n");
  if (pattern == 1 || pattern < 0 || pattern >= 40) {
    PutColor(color);
  } else {
    Put("pat%d 8 1 72 300 32 div div setpattern\n", pattern);
  }
  PutText("fill\n");
}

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
    if (c == '\\' || c == '(' || c == ')') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char octal[8];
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

void PS_Text(RGBColor color, int x, int y, const char* text) {
  if (!gOut.file) return;
  Put("%d %d moveto\n", static_cast<int>(x - gOut.page.screenX), static_cast<int>(gOut.page.screenY - y));
  PutColor(color);
  Put("(%s) show\n", PS_EscapeText(text).c_str());
}

bool PSWritePolyline(int n, const Pt3D* points) {
  if (!gOut.file) return false;
  PS_Polyline(n, points);
  return true;
}

std::string PSArcText(double x, double y, double radius, double startAngle, double endAngle) {
  std::string text = "newpath\n";
  for (const double v : {x, y, radius, startAngle, endAngle}) {
    char buffer[64];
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
