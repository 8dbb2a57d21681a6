// Panoramic and object movies: the style's pictures from a ring of view
// directions or of positions round the object, handed frame by frame to the
// program's movie writer. The view is put back afterwards.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "renderkit/LiInternal.h"

namespace {

LiMovieWriter& Writer() {
  static LiMovieWriter writer;
  return writer;
}

double Control(std::int32_t code, double fallback) { return LiControlNumber(code, fallback); }

// The image texts: 0x500009 the image text, 0x50000B the note, 0x50000A
// the credit line.
const char* Text(std::int32_t code) {
  LiValue v;
  return LiControlGet(code, &v) == LI_OK && v.type == LI_TYPE_STRING && v.s ? v.s : "";
}

// v turned round the unit axis by the angle (radians).
void Turn(const double axis[3], double angle, double v[3]) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double d = axis[0] * v[0] + axis[1] * v[1] + axis[2] * v[2];
  const double x[3] = {axis[1] * v[2] - axis[2] * v[1], axis[2] * v[0] - axis[0] * v[2], axis[0] * v[1] - axis[1] * v[0]};
  for (int i = 0; i < 3; ++i) v[i] = v[i] * c + x[i] * s + axis[i] * d * (1 - c);
}

void Unit(double v[3]) {
  const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0)
    for (int i = 0; i < 3; ++i) v[i] /= l;
}

// Puts the view back as it was, on every way out.
class SavedView {
 public:
  SavedView() : view_(LiView()) {}
  ~SavedView() {
    LiViewSetPinhole(0, view_.eye, view_.reference, view_.up, view_.kind, view_.field);
    LiViewSetResolution(0, view_.width, view_.height, view_.pixelAspect);
    if (view_.autoClip) LiViewAutoClipping(0);
    else LiViewSetClipping(0, view_.nearDistance, view_.farDistance);
    if (view_.crop) LiViewSetSubImage(0, view_.xMin, view_.xMax, view_.yMin, view_.yMax);
  }
  SavedView(const SavedView&) = delete;
  SavedView& operator=(const SavedView&) = delete;
  const LiViewState& view() const { return view_; }

 private:
  LiViewState view_;
};

// A turn about the reference point: first by tilt round the side axis, then
// by pan round the up axis (radians).
struct FrameTurn {
  double side[3] = {1, 0, 0}, up[3] = {0, 0, 1};
  double tilt = 0, pan = 0;
  void Apply(double v[3]) const {
    Turn(side, tilt, v);
    Turn(up, pan, v);
  }
};

struct Frame {
  double eye[3], reference[3], up[3];
  float field;
  FrameTurn turn;
};

// The installed lights turned with the camera round the reference point,
// so that the object seems to turn before a still camera and still lights.
// Every light gets its own places and directions back at the end.
class TurnedLights {
 public:
  explicit TurnedLights(bool on) {
    if (!on) return;
    int guard = 0;
    for (LiShaderReference r = LiInstalledLights(); r && guard < 100000; r = LiShaderReferenceNext(r), ++guard) {
      const LiShader s = LiShaderReferenceShader(r);
      std::int32_t classCode = 0;
      const char* prototype = nullptr;
      if (!s || LiShaderEnquire(s, &classCode, &prototype, nullptr, nullptr) != LI_OK ||
          classCode != LI_SHADER_CLASS_LIGHT)
        continue;
      const bool sun = prototype && std::string_view(prototype) == "sun";
      for (const Arg& arg : kArgs) {
        if (arg.sun != sun) continue;
        Saved saved{s, arg, {}};
        if (LiShaderGetArg(s, arg.name, &saved.value) == LI_OK) saved_.push_back(saved);
      }
    }
  }
  ~TurnedLights() {
    for (const Saved& saved : saved_) LiShaderSetArg(saved.shader, saved.arg.name, &saved.value);
  }
  TurnedLights(const TurnedLights&) = delete;
  TurnedLights& operator=(const TurnedLights&) = delete;

  void Turn(const FrameTurn& turn, const double centre[3]) {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      const Saved& saved = saved_[i];
      LiValue value = saved.value;
      if (saved.arg.sun) {
        // Altitude and azimuth together: the direction to the sun turned.
        if (std::string_view(saved.arg.name) != "altitude" || i + 1 >= saved_.size() ||
            saved_[i + 1].shader != saved.shader)
          continue;
        LiValue azimuth = saved_[i + 1].value;
        const double alt = Number(value) * std::numbers::pi / 180, az = Number(azimuth) * std::numbers::pi / 180;
        double d[3] = {std::cos(alt) * std::sin(az), std::cos(alt) * std::cos(az), std::sin(alt)};
        turn.Apply(d);
        SetNumber(value, std::asin(std::clamp(d[2], -1.0, 1.0)) * 180 / std::numbers::pi);
        SetNumber(azimuth, std::atan2(d[0], d[1]) * 180 / std::numbers::pi);
        LiShaderSetArg(saved.shader, "altitude", &value);
        LiShaderSetArg(saved.shader, "azimuth", &azimuth);
        continue;
      }
      if (value.type != LI_TYPE_POINT && value.type != LI_TYPE_VECTOR) continue;
      double v[3] = {value.v[0], value.v[1], value.v[2]};
      if (saved.arg.place)
        for (int k = 0; k < 3; ++k) v[k] -= centre[k];
      turn.Apply(v);
      for (int k = 0; k < 3; ++k)
        value.v[k] = static_cast<float>(saved.arg.place ? v[k] + centre[k] : v[k]);
      LiShaderSetArg(saved.shader, saved.arg.name, &value);
    }
  }

 private:
  struct Arg {
    const char* name;
    bool place;  // a point (else a direction)
    bool sun;
  };
  static constexpr Arg kArgs[] = {{"location", true, false},      {"to", true, false},         {"end", true, false},
                                  {"normal vector", false, false}, {"altitude", false, true}, {"azimuth", false, true}};
  struct Saved {
    LiShader shader;
    Arg arg;
    LiValue value;
  };
  static double Number(const LiValue& v) { return v.type == LI_TYPE_DFLOAT ? v.d : v.f; }
  static void SetNumber(LiValue& v, double n) {
    if (v.type == LI_TYPE_DFLOAT)
      v.d = n;
    else
      v.f = static_cast<float>(n);
  }
  std::vector<Saved> saved_;
};

LiStatus Write(LiFile file, std::int32_t kind, std::int32_t columns, std::int32_t rows, std::int32_t width,
               std::int32_t height, std::int32_t initialColumn, std::int32_t initialRow, const std::vector<Frame>& frames,
               std::int32_t pinhole, bool turnObject = false) {
  const char* name = LiFileMovieName(file);
  if (!name) return LiFileStream(file) ? LI_ERR_TYPE : LI_ERR_HANDLE;
  const LiMovieWriter& w = Writer();
  if (!w.open || !w.frame || !w.close) return LI_ERR_STATE;
  LiValue v;
  const LiShader style = LiControlGet(0x500017, &v) == LI_OK && v.type == LI_TYPE_POINTER ? static_cast<LiShader>(v.p) : nullptr;
  if (columns < 1 || rows < 1 || width < 1 || height < 1 || width > kLiLargestResolution || height > kLiLargestResolution)
    return LI_ERR_RANGE;
  void* movie = w.open(name, width, height, kind, columns, rows, initialColumn, initialRow);
  if (!movie) return LI_ERR_FILE;
  if (w.texts) w.texts(movie, Text(0x500009), Text(0x50000B), Text(0x50000A));
  const SavedView saved;
  TurnedLights lights(turnObject);
  LiStatus st = LiViewSetResolution(0, width, height, saved.view().pixelAspect);
  for (const Frame& f : frames) {
    if (st != LI_OK) break;
    const float eye[3] = {static_cast<float>(f.eye[0]), static_cast<float>(f.eye[1]), static_cast<float>(f.eye[2])};
    const float at[3] = {static_cast<float>(f.reference[0]), static_cast<float>(f.reference[1]),
                         static_cast<float>(f.reference[2])};
    const float up[3] = {static_cast<float>(f.up[0]), static_cast<float>(f.up[1]), static_cast<float>(f.up[2])};
    st = LiViewSetPinhole(0, eye, at, up, pinhole, f.field);
    if (turnObject) lights.Turn(f.turn, f.reference);
    LiPicture picture;
    if (st == LI_OK) st = LiMakePicture(style, 1, picture);
    if (st == LI_OK && !w.frame(movie, picture.rgba.data(), picture.width, picture.height)) st = LI_ERR_FILE;
  }
  if (!w.close(movie, st == LI_OK) && st == LI_OK) st = LI_ERR_FILE;
  return st;
}

}  // namespace

void LiSetMovieWriter(const LiMovieWriter& writer) { Writer() = writer; }

LiStatus LiQuickTimeVRPanoramicMovie(LiFile file) {
  const LiViewState& view = LiView();
  const auto count = static_cast<std::int32_t>(Control(0x50000F, 12));
  const auto width = static_cast<std::int32_t>(Control(0x50000D, view.width));
  const auto height = static_cast<std::int32_t>(Control(0x50000E, view.height));
  std::vector<Frame> frames;
  double up[3] = {view.up[0], view.up[1], view.up[2]};
  Unit(up);
  // The ring of frames looks level from the eye: the direction to the
  // reference point without its part along the up vector.
  double level[3] = {view.reference[0] - view.eye[0], view.reference[1] - view.eye[1],
                     view.reference[2] - view.eye[2]};
  const double along = level[0] * up[0] + level[1] * up[1] + level[2] * up[2];
  for (int k = 0; k < 3; ++k) level[k] -= along * up[k];
  if (level[0] * level[0] + level[1] * level[1] + level[2] * level[2] < 1e-18) {
    // Aimed straight up or down: any level direction starts the ring.
    const double side[3] = {std::fabs(up[0]) < 0.9 ? 1.0 : 0.0, std::fabs(up[0]) < 0.9 ? 0.0 : 1.0, 0.0};
    const double k = side[0] * up[0] + side[1] * up[1] + side[2] * up[2];
    for (int j = 0; j < 3; ++j) level[j] = side[j] - k * up[j];
  }
  for (std::int32_t i = 0; i < count && count <= 3600; ++i) {
    Frame f;
    double d[3] = {level[0], level[1], level[2]};
    Turn(up, -2 * std::numbers::pi * i / count, d);
    for (int k = 0; k < 3; ++k) {
      f.eye[k] = view.eye[k];
      f.reference[k] = view.eye[k] + d[k];
      f.up[k] = up[k];
    }
    f.field = static_cast<float>(360.0 / count);
    frames.push_back(f);
  }
  return Write(file, 2, count, 1, width, height, 0, 0, frames, LI_PINHOLE_PERSPECTIVE);
}

LiStatus LiQuickTimeVRObjectMovie(LiFile file) {
  const LiViewState& view = LiView();
  const auto columns = static_cast<std::int32_t>(Control(0x500004, 12));
  const auto rows = static_cast<std::int32_t>(Control(0x500008, 1));
  const double h0 = Control(0x500001, 0), h1 = Control(0x500002, 360), hInitial = Control(0x500003, h0);
  const double v0 = Control(0x500005, 0), v1 = Control(0x500006, 0), vInitial = Control(0x500007, v0);
  const bool fullTurn = std::fabs(std::fabs(h1 - h0) - 360) < 1e-6;
  const double hStep = columns > 1 ? (h1 - h0) / (fullTurn ? columns : columns - 1) : 0;
  const double vStep = rows > 1 ? (v1 - v0) / (rows - 1) : 0;
  const bool turnObject = Control(0x500018, 0) != 0;
  double up[3] = {view.up[0], view.up[1], view.up[2]};
  Unit(up);
  const double toEye[3] = {view.eye[0] - view.reference[0], view.eye[1] - view.reference[1],
                           view.eye[2] - view.reference[2]};
  FrameTurn turn;
  const double* d0 = toEye;
  double side[3] = {d0[1] * up[2] - d0[2] * up[1], d0[2] * up[0] - d0[0] * up[2], d0[0] * up[1] - d0[1] * up[0]};
  Unit(side);
  for (int k = 0; k < 3; ++k) {
    turn.side[k] = side[k];
    turn.up[k] = up[k];
  }
  std::vector<Frame> frames;
  for (std::int32_t r = 0; r < rows && static_cast<std::int64_t>(rows) * columns <= 3600; ++r)
    for (std::int32_t c = 0; c < columns; ++c) {
      Frame f;
      f.turn = turn;
      f.turn.tilt = (v0 + vStep * r) * std::numbers::pi / 180;
      f.turn.pan = (h0 + hStep * c) * std::numbers::pi / 180;
      double d[3] = {toEye[0], toEye[1], toEye[2]};
      f.turn.Apply(d);
      double u[3] = {up[0], up[1], up[2]};
      f.turn.Apply(u);
      for (int k = 0; k < 3; ++k) {
        f.reference[k] = view.reference[k];
        f.eye[k] = view.reference[k] + d[k];
        f.up[k] = u[k];
      }
      f.field = view.field;
      frames.push_back(f);
    }
  auto nearest = [](double at, double from, double step, std::int32_t n) {
    if (step == 0) return 0;
    const auto i = static_cast<std::int32_t>(std::lround((at - from) / step));
    return std::clamp(i, 0, n - 1);
  };
  return Write(file, 1, columns, rows, view.width, view.height, nearest(hInitial, h0, hStep, columns),
               nearest(vInitial, v0, vStep, rows), frames, view.kind, turnObject);
}
