#pragma once
// Mouse-stroke samples: the points of one stroke, the code they reduce to
// and the sample files kept of each captured stroke. Needs nothing of the
// windows or the tools.
#include <cstdint>
#include <string>
#include <vector>

struct StrokePoint {
  std::int16_t x = 0, y = 0;
};

constexpr int kMaxStrokePoints = 255;

// The code of a path of count points (point 0 alone below 2); 0 for none.
std::uint32_t StrokeSignature(int count, const StrokePoint* points);

// Writes the points as a text model stream named by the code in decimal in
// the strokes folder (made private to the user when missing); an existing
// sample of the code is replaced. False when nothing was written.
bool SaveStrokeSample(std::uint32_t code, int count, const StrokePoint* points);
// The sample file of a code.
std::string StrokeSamplePath(std::uint32_t code);
// Reads the sample of a code: false, with no points, when there is none or
// it is damaged. A file cut short gives the points read before the cut; a
// count past what a stroke can hold reads no further than that.
bool LoadStrokeSample(std::uint32_t code, std::vector<StrokePoint>* points);
// Where the points of a sample fall inside the box (left, top)-(right,
// bottom), moved in by 3 at the sides and 2 at the top and bottom: scaled
// alike on both axes to fit, centred. Coinciding points fall on the centre.
std::vector<StrokePoint> StrokePicturePixels(const std::vector<StrokePoint>& points, int left, int top, int right,
                                             int bottom);
