#pragma once
// Photometric files in the standard text format of luminaire makers: an
// optional format line, "[KEYWORD] text" lines, a TILT line (NONE, INCLUDE
// with its block of lamp tilt angles and factors, or the name of another
// file, which is not opened), then the numbers: lamps, lumens per lamp,
// candela multiplier, vertical and horizontal angle counts, photometric
// type, units, width, length, height; ballast factor, a spare value, input
// watts; the vertical angles, the horizontal angles and the candelas, by
// horizontal angle then vertical. Numbers are separated by blanks, line
// ends or commas. Only type C photometry (vertical angles from the nadir,
// horizontal angles round it) is read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a reader accepts, so that no file can make it take memory or time
// beyond these.
constexpr std::size_t kLiPhotometryMaxBytes = 8u << 20;
constexpr int kLiPhotometryMaxAngles = 1024;
constexpr int kLiPhotometryMaxTiltAngles = 1024;
constexpr int kLiPhotometryMaxKeywordLines = 2000;

// The emission table of a photometric file over the kit's full ranges
// (horizontal 0 to 360, vertical 0 to 180 from the light's axis), its
// symmetries unfolded, values relative to the brightest (which is 1).
struct LiPhotometricTable {
  std::vector<float> horizontal, vertical, values;  // values[h * vertical.size() + v]
};

// Reads the text; false, with the reason in English, for a text that is
// not a whole photometric file of type C.
bool LiReadPhotometricText(std::string_view text, LiPhotometricTable& table, std::string& reason);
