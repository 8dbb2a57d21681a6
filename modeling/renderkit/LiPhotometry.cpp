// Photometric text files read into emission tables.
#include "renderkit/LiPhotometry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// Turns the text of a photometric file into an emission table that covers the whole turn and the
// full vertical range, with values divided by the brightest. LiReadPhotometricText walks the lines
// as far as TILT, then hands the rest to Numbers, whose position moves on with each read, so the
// reads must stay in the file's order. The angles and candelas are checked before Unfold works out
// which file rows serve each horizontal angle. The table is emptied at the start and filled at the
// end, so a refused text leaves it empty and gives a reason.
constexpr std::size_t kMaxValues = 200000;  // candelas in one file
constexpr float kEdge = 1e-3f;              // degrees between the last angle given and the dark beyond

// The format's "%g" marks replaced by the numbers in turn, written as the
// C locale writes them whatever the user's locale.
std::string Format(const char* format, double a, double b = 0) {
  // With six digits a limit of 8388608 shows as 8.38861e+06, while 200000 shows in full. A mark
  // after the second is copied as it stands.
  std::string out;
  int used = 0;
  for (const char* f = format; *f; ++f) {
    if (f[0] == '%' && f[1] == 'g' && used < 2) {
      char digits[32];
      const auto end = std::to_chars(digits, digits + sizeof digits, used++ == 0 ? a : b, std::chars_format::general, 6);
      out.append(digits, end.ptr);
      ++f;
    } else {
      out += *f;
    }
  }
  return out;
}

// The numbers after the TILT line, one at a time, with the line each is on.
class Numbers {
 public:
  Numbers(std::string_view text, int line) : text_(text), line_(line) {}

  // False with the reason when the text ends first or holds no number.
  bool Next(double& value, const char* what, std::string& reason) {
    // Commas count as blanks here, so several in a row separate two numbers just as one does. Line
    // ends are counted only while skipping, which leaves line_ at the line of the token about to
    // be read.
    while (at_ < text_.size() && (Blank(text_[at_]) || text_[at_] == ',')) {
      if (text_[at_] == '\n') ++line_;
      ++at_;
    }
    if (at_ >= text_.size()) {
      reason = std::string("the file ends before its ") + what;
      return false;
    }
    std::size_t end = at_;
    while (end < text_.size() && !Blank(text_[end]) && text_[end] != ',') ++end;
    std::string_view token = text_.substr(at_, end - at_);
    at_ = end;
    std::string_view digits = token;
    // std::from_chars takes a minus sign but no plus, so a leading plus is dropped first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole token must be used up: "12abc" parses as 12 but stops early and is refused. The
    // finite test is needed because from_chars also reads "inf" and "nan".
    if (error != std::errc() || stop != digits.data() + digits.size() || !std::isfinite(value)) {
      // The token comes from the file and may be long or binary, so the message shows at most 40
      // bytes of it, with a question mark for each byte outside printable ASCII.
      std::string shown(token.substr(0, 40));
      for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
      reason = "\"" + shown + "\" on line " + std::to_string(line_) + " is not a number (" + what + ")";
      return false;
    }
    return true;
  }

  // A count: a whole number within 0 and the limit.
  bool Count(int& count, int lowest, int limit, const char* what, std::string& reason) {
    double v = 0;
    if (!Next(v, what, reason)) return false;
    // Counts are read as numbers first, so "19.0" passes as 19 and "19.5" is refused. The range is
    // tested before the cast to int, which would be undefined for a value such as 1e30.
    if (v != std::floor(v) || v < lowest || v > limit) {
      reason = Format("%g is no count of ", v) + what + Format(": a file may give %g to %g", lowest, limit);
      return false;
    }
    count = static_cast<int>(v);
    return true;
  }

 private:
  static bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
  std::string_view text_;
  std::size_t at_ = 0;
  int line_;
};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Only the text is turned to upper case, so the start must be given in upper case to match.
bool StartsWithNoCase(std::string_view s, std::string_view start) {
  if (s.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) != start[i]) return false;
  return true;
}

// The rise is strict: 0, 45, 45, 90 is refused. Unfold and the interpolation share rely on this,
// since two equal neighbours would give a span of zero.
bool Ascending(const std::vector<double>& angles, double lowest, double highest) {
  for (std::size_t i = 0; i < angles.size(); ++i)
    if (angles[i] < lowest || angles[i] > highest || (i > 0 && angles[i] <= angles[i - 1])) return false;
  return true;
}

// A horizontal angle of the whole turn and the file's rows that give its
// values: row, or row and next in the shares 1 - share and share.
struct Row {
  double angle = 0;
  std::size_t row = 0, next = 0;
  double share = 0;
};

// The horizontal angles over the whole turn, each with the rows of the file
// that give its values, by the symmetry the file's first and last angles
// give.
bool Unfold(const std::vector<double>& h, std::vector<Row>& out, std::string& reason) {
  const double first = h.front(), last = h.back();
  auto add = [&](double angle, std::size_t row) { out.push_back({angle, row, row, 0}); };
  // A single horizontal angle, whatever its value, means the same light all round, so its row
  // serves both ends of the turn.
  if (h.size() == 1) {
    add(0, 0);
    add(360, 0);
  } else if (first == 0 && last == 90) {
    // One quarter is given and mirrored into the other three: the row at 30 degrees also serves
    // 150, 210 and 330. Angles on a mirror plane come out twice, as 180 does from 0, and are
    // thinned out below.
    for (std::size_t i = 0; i < h.size(); ++i) {
      add(h[i], i);
      add(180 - h[i], i);
      add(180 + h[i], i);
      add(360 - h[i], i);
    }
  } else if (first == 0 && last == 180) {
    for (std::size_t i = 0; i < h.size(); ++i) {
      add(h[i], i);
      add(360 - h[i], i);
    }
  } else if (first == 0 && last == 360) {
    for (std::size_t i = 0; i < h.size(); ++i) add(h[i], i);
  } else if (first == 90 && last == 270) {
    // The half from 90 to 270 is mirrored across the 90 to 270 line: 100 also serves 80, and 200
    // also serves 340. A row at 180 serves both 0 and 360.
    for (std::size_t i = 0; i < h.size(); ++i) {
      add(h[i], i);
      if (h[i] <= 180) add(180 - h[i], i);
      if (h[i] >= 180) add(540 - h[i], i);
    }
    // The turn's start mirrors 180 degrees, which lies between two angles
    // given when the file has none there.
    const std::size_t above = static_cast<std::size_t>(std::upper_bound(h.begin(), h.end(), 180.0) - h.begin());
    if (above > 0 && above < h.size() && h[above - 1] < 180) {
      // With rows at 170 and 200 degrees the share is 10 / 30, so the ends of the turn take two
      // thirds of the first row and one third of the second.
      const double share = (180 - h[above - 1]) / (h[above] - h[above - 1]);
      out.push_back({0, above - 1, above, share});
      out.push_back({360, above - 1, above, share});
    }
  } else {
    reason = Format("the horizontal angles run from %g to %g degrees; a type C file runs from 0 to 0, 90, 180 or "
                    "360, or from 90 to 270",
                    first, last);
    return false;
  }
  // std::unique drops only neighbours, so the sort has to come first. Angles that meet on a mirror
  // plane come from the same row, so it does not matter which one stays.
  std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.angle < b.angle; });
  out.erase(std::unique(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.angle == b.angle; }),
            out.end());
  return true;
}

}  // namespace

bool LiReadPhotometricText(std::string_view text, LiPhotometricTable& table, std::string& reason) {
  table = LiPhotometricTable{};
  reason.clear();
  if (text.size() > kLiPhotometryMaxBytes) {
    reason = Format("the file holds %g bytes, more than a photometric file may (%g)", static_cast<double>(text.size()),
                    static_cast<double>(kLiPhotometryMaxBytes));
    return false;
  }
  // The format line and keywords up to the TILT line.
  std::size_t at = 0;
  int line = 0;
  std::string_view tilt;
  for (;;) {
    if (at >= text.size()) {
      reason = "the file has no TILT line";
      return false;
    }
    if (++line > kLiPhotometryMaxKeywordLines) {
      reason = Format("no TILT line within the first %g lines", kLiPhotometryMaxKeywordLines);
      return false;
    }
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view l = Trimmed(text.substr(at, end - at));
    at = end < text.size() ? end + 1 : end;
    if (StartsWithNoCase(l, "TILT")) {
      const std::size_t equals = l.find('=');
      if (equals == std::string_view::npos) {
        reason = "the TILT line has no \"=\"";
        return false;
      }
      tilt = Trimmed(l.substr(equals + 1));
      break;
    }
  }
  // The loop leaves line at the TILT line's own number, and the numbers start on the line after
  // it.
  Numbers numbers(text.substr(std::min(at, text.size())), line + 1);
  // Lamp tilt factors change the light with the luminaire's tilt, which a
  // render does not have: an included block is checked and passed over, and
  // a tilt file named is not opened.
  if (StartsWithNoCase(tilt, "INCLUDE")) {
    double geometry = 0;
    int count = 0;
    if (!numbers.Next(geometry, "lamp-to-luminaire geometry", reason) ||
        !numbers.Count(count, 0, kLiPhotometryMaxTiltAngles, "tilt angles", reason))
      return false;
    double skipped = 0;
    // The block holds all its angles and then as many factors: a count of 3 means six numbers to
    // pass over.
    for (int i = 0; i < 2 * count; ++i)
      if (!numbers.Next(skipped, i < count ? "tilt angles" : "tilt factors", reason)) return false;
  } else if (tilt.empty()) {
    reason = "the TILT line names nothing";
    return false;
  }
  double lamps = 0, lumens = 0, multiplier = 0, units = 0, size = 0, ballast = 0, spare = 0, watts = 0;
  int verticalCount = 0, horizontalCount = 0, type = 0;
  // The reads follow the file's order, and the first that fails ends the chain with its own reason
  // kept. Width, length and height share one variable because the table needs none of them.
  if (!numbers.Next(lamps, "number of lamps", reason) || !numbers.Next(lumens, "lumens per lamp", reason) ||
      !numbers.Next(multiplier, "candela multiplier", reason) ||
      !numbers.Count(verticalCount, 1, kLiPhotometryMaxAngles, "vertical angles", reason) ||
      !numbers.Count(horizontalCount, 1, kLiPhotometryMaxAngles, "horizontal angles", reason) ||
      !numbers.Count(type, 1, 3, "photometric type", reason) || !numbers.Next(units, "units type", reason) ||
      !numbers.Next(size, "width", reason) || !numbers.Next(size, "length", reason) ||
      !numbers.Next(size, "height", reason) || !numbers.Next(ballast, "ballast factor", reason) ||
      !numbers.Next(spare, "ballast-lamp factor", reason) || !numbers.Next(watts, "input watts", reason))
    return false;
  if (type != 1) {
    reason = std::string("photometric type ") + (type == 2 ? "B" : "A") + " is not read; only type C is";
    return false;
  }
  // The multiplier is checked but not applied: it scales every candela alike and would cancel in
  // the division by the brightest.
  if (!(multiplier > 0)) {
    reason = Format("the candela multiplier %g is not above 0", multiplier);
    return false;
  }
  // Each count may be within its own limit and the product still too large: 1024 by 195 gives
  // 199680 and passes, 1024 by 196 gives 200704 and does not.
  if (static_cast<std::size_t>(verticalCount) * static_cast<std::size_t>(horizontalCount) > kMaxValues) {
    reason = Format("%g candela values are more than a photometric file may give (%g)",
                    static_cast<double>(verticalCount) * horizontalCount, static_cast<double>(kMaxValues));
    return false;
  }
  std::vector<double> vertical(static_cast<std::size_t>(verticalCount)),
      horizontal(static_cast<std::size_t>(horizontalCount));
  for (double& v : vertical)
    if (!numbers.Next(v, "vertical angles", reason)) return false;
  for (double& h : horizontal)
    if (!numbers.Next(h, "horizontal angles", reason)) return false;
  if (!Ascending(vertical, 0, 180)) {
    reason = "the vertical angles do not rise within 0 to 180 degrees";
    return false;
  }
  if (!Ascending(horizontal, 0, 360)) {
    reason = "the horizontal angles do not rise within 0 to 360 degrees";
    return false;
  }
  std::vector<double> candelas(vertical.size() * horizontal.size());
  double brightest = 0;
  for (double& c : candelas) {
    if (!numbers.Next(c, "candela values", reason)) return false;
    if (c < 0) {
      reason = Format("the candela value %g is below 0", c);
      return false;
    }
    brightest = std::max(brightest, c);
  }
  // This also keeps the later division by the brightest from dividing by zero.
  if (!(brightest > 0)) {
    reason = "the file gives no light: every candela value is 0";
    return false;
  }
  std::vector<Row> rows;
  if (!Unfold(horizontal, rows, reason)) return false;

  // No light outside the vertical angles given.
  std::vector<std::pair<float, long>> columns;  // angle, the file's column or -1 for dark
  // For angles from 30 to 90 the columns become 0 and 29.999 dark, the file's own, then 90.001 and
  // 180 dark. The narrow step keeps interpolation from spreading light into the dark range. Where
  // the gap is no wider than two steps, the dark column at the end of the range stands alone.
  if (vertical.front() > 0) {
    columns.emplace_back(0.0f, -1);
    if (vertical.front() > 2 * kEdge) columns.emplace_back(static_cast<float>(vertical.front()) - kEdge, -1);
  }
  for (std::size_t i = 0; i < vertical.size(); ++i) columns.emplace_back(static_cast<float>(vertical[i]), static_cast<long>(i));
  if (vertical.back() < 180) {
    if (vertical.back() < 180 - 2 * kEdge) columns.emplace_back(static_cast<float>(vertical.back()) + kEdge, -1);
    columns.emplace_back(180.0f, -1);
  }
  for (const Row& r : rows) table.horizontal.push_back(static_cast<float>(r.angle));
  for (const auto& [angle, column] : columns) table.vertical.push_back(angle);
  // Angles distinct as doubles can become equal as floats, such as 45 and 45.0000001, so the rise
  // is tested again after the conversion.
  auto rising = [](const std::vector<float>& a) {
    return std::adjacent_find(a.begin(), a.end(), [](float x, float y) { return !(x < y); }) == a.end();
  };
  if (!rising(table.horizontal) || !rising(table.vertical)) {
    table = LiPhotometricTable{};
    reason = "the angles lie closer together than the kit can tell apart";
    return false;
  }
  table.values.reserve(rows.size() * columns.size());
  // The file gives all vertical angles of one horizontal angle together: with 3 vertical angles,
  // row 2 and column 1 is value 7.
  auto value = [&](std::size_t row, long column) {
    return candelas[row * vertical.size() + static_cast<std::size_t>(column)] / brightest;
  };
  // Horizontal angle outside, vertical inside gives the order that the table's index formula
  // expects. Rows taken straight from the file have a share of 0 and keep their value.
  for (const Row& r : rows)
    for (const auto& [angle, column] : columns)
      table.values.push_back(column < 0 ? 0.0f
                                        : static_cast<float>(value(r.row, column) * (1 - r.share) +
                                                             value(r.next, column) * r.share));
  return true;
}
