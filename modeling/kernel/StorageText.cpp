// Text kernel data. The first line holds four non-negative integers and the
// tag "KBREP": a format number, the body count, the file units in thousandths
// of a millimetre per unit (0: not given) and a reserved 0. Each body follows
// as its "BODY" line, its shape in the modelling library's text form and its
// attribute tables ("IDS", "COLOURS", "SIDES"), closed by "END".
#include <BRepTools.hxx>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "kernel/src/Guard.h"
#include "kernel/src/MemoryStream.h"
#include "kernel/src/ShapeCheck.h"
#include "kernel/src/ShapeRead.h"
#include "kernel/src/StorageForms.h"

namespace kern::detail {

namespace {

// ReadText tells this data from SAT text by this tag alone, since both open with four numbers.
constexpr const char* kTag = "KBREP";
constexpr int kFormat = 1;
// Indexed by position in kStoredTypes when writing and when reading, so both lists must keep the
// same order and length.
constexpr const char* kTypeNames[] = {"FACE", "EDGE", "VERTEX"};

// Digits only: a sign, a decimal point or an empty token is refused, so the std::stoll calls in
// ReadText cannot meet a negative or malformed number.
bool IsUnsignedNumber(const std::string& token) {
  return !token.empty() && token.find_first_not_of("0123456789") == std::string::npos;
}

Outcome Damaged() { return Fail(err::BadData, "A kernel body record is damaged."); }

// "<word> <count>": false unless the word matches and the count is sane.
bool ReadCount(std::istream& in, const char* word, long long& n) {
  std::string w;
  return static_cast<bool>(in >> w >> n) && w == word && n >= 0;
}

// Gives -1 for an unknown name. ReadBody refuses that in an id table but stores it with a colour,
// where Rebuild refuses it.
int TypeOfName(const std::string& name) {
  for (size_t t = 0; t < kStoredTypes.size(); ++t)
    if (name == kTypeNames[t]) return static_cast<int>(t);
  return -1;
}

// Reads the parts in the order WriteText writes them. Tables are appended to, so the body must
// come in empty; after a failure it holds what was read so far.
Outcome ReadBody(std::istream& in, StoredBody& body) {
  std::string word;
  int kind = -1, hasColour = 0, hasShape = 0;
  if (!(in >> word >> kind >> body.tag >> hasColour) || word != "BODY" || kind < 0 ||
      kind > static_cast<int>(BodyKind::Point))
    return Damaged();
  body.kind = static_cast<BodyKind>(kind);
  if (hasColour) {
    Rgb c;
    if (!(in >> c.r >> c.g >> c.b)) return Damaged();
    body.colour = c;
  }
  if (!(in >> word >> hasShape) || word != "SHAPE") return Damaged();
  if (hasShape) {
    std::string text;
    if (!TakeTextShape(in, text)) return Fail(err::BadData, "The stored shape is damaged.");
    // The shape is parsed from its own extracted text, so its reader cannot run on into the
    // attribute tables that follow in the stream.
    MemoryBuf buffer(text.data(), text.size());
    std::istream shape(&buffer);
    if (!ReadShapeText(shape, body.shape)) return Fail(err::BadData, "The stored shape could not be read.");
  }
  long long n = 0;
  for (size_t t = 0; t < kStoredTypes.size(); ++t) {
    std::string w, type;
    // The tables must come in the order of kStoredTypes, empty ones included: at t = 1 only "IDS
    // EDGE" is accepted.
    if (!(in >> w >> type >> n) || w != "IDS" || TypeOfName(type) != static_cast<int>(t) || n < 0)
      return Damaged();
    // The count is not used to reserve memory: a huge count over short data ends at the first id
    // that cannot be read.
    for (long long i = 0; i < n; ++i) {
      int id = 0;
      if (!(in >> id)) return Damaged();
      body.ids[t].push_back(id);
    }
  }
  if (!ReadCount(in, "COLOURS", n)) return Damaged();
  for (long long i = 0; i < n; ++i) {
    StoredColour c;
    std::string type;
    if (!(in >> type >> c.index >> c.colour.r >> c.colour.g >> c.colour.b)) return Damaged();
    c.type = TypeOfName(type);
    body.colours.push_back(c);
  }
  if (!ReadCount(in, "SIDES", n)) return Damaged();
  for (long long i = 0; i < n; ++i) {
    int face = 0;
    if (!(in >> face)) return Damaged();
    body.doubleSided.push_back(face);
  }
  // Also catches a count that is too small: after "SIDES 1 3 5" the next word is 5, not END.
  if (!(in >> word) || word != "END") return Damaged();
  return {};
}

}  // namespace

void WriteText(const std::vector<StoredBody>& bodies, double units, std::ostream& out) {
  // Units of 25.4 are written as 25400 and read back as 25.4. Zero or negative units are written
  // as 0, which ReadText returns as -1.
  const long long thousandths = units > 0 ? std::llround(units * 1000.0) : 0;
  out << kFormat << ' ' << bodies.size() << ' ' << thousandths << " 0 " << kTag << '\n';
  // Seventeen significant digits bring each double back exactly. The setting stays on the caller's
  // stream afterwards.
  out << std::setprecision(17);
  for (const StoredBody& body : bodies) {
    out << "BODY " << static_cast<int>(body.kind) << ' ' << body.tag << ' ' << (body.colour ? 1 : 0);
    if (body.colour) out << ' ' << body.colour->r << ' ' << body.colour->g << ' ' << body.colour->b;
    out << "\nSHAPE " << (body.shape.IsNull() ? 0 : 1) << '\n';
    if (!body.shape.IsNull())
      BRepTools::Write(body.shape, out, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_2);
    for (size_t t = 0; t < kStoredTypes.size(); ++t) {
      out << "\nIDS " << kTypeNames[t] << ' ' << body.ids[t].size();
      for (int id : body.ids[t]) out << ' ' << id;
    }
    out << "\nCOLOURS " << body.colours.size() << '\n';
    // The type indexes kTypeNames unchecked, so it must be a valid position there, as Collect
    // makes it.
    for (const StoredColour& c : body.colours)
      out << kTypeNames[c.type] << ' ' << c.index << ' ' << c.colour.r << ' ' << c.colour.g << ' '
          << c.colour.b << '\n';
    out << "SIDES " << body.doubleSided.size();
    for (int face : body.doubleSided) out << ' ' << face;
    out << "\nEND\n";
  }
}

// A refused first line leaves bodies and units as they were. If a later body is damaged, units is
// already set and bodies keeps those read before it.
Outcome ReadText(std::istream& in, std::vector<StoredBody>& bodies, double& units) {
  std::string line;
  if (!std::getline(in, line)) return Fail(err::BadData, "No text kernel data here.");
  std::istringstream first(line);
  std::vector<std::string> tokens;
  for (std::string token; first >> token;) tokens.push_back(token);
  const bool fourNumbers = tokens.size() >= 4 && IsUnsignedNumber(tokens[0]) && IsUnsignedNumber(tokens[1]) &&
                           IsUnsignedNumber(tokens[2]) && IsUnsignedNumber(tokens[3]);
  // Four numbers without the tag are taken for a SAT header, so "700 0 1 0" gets its own error
  // rather than the general one.
  if (fourNumbers && (tokens.size() < 5 || tokens[4] != kTag))
    return Fail(err::SatUnavailable, "SAT kernel data cannot be read.");
  // Reading tokens[4] is in range here: with four numbers, the check above has already returned
  // for fewer than five tokens.
  if (!fourNumbers || tokens[4] != kTag) return Fail(err::BadData, "No text kernel data here.");
  if (tokens[0] != std::to_string(kFormat))
    return Fail(err::BadData, "Text kernel data of format " + tokens[0] + " is not known.");
  // Checked before std::stoll, which throws on overflow. Fifteen digits also fit a double exactly,
  // so the division below starts from the exact number.
  if (tokens[1].size() > 9 || tokens[2].size() > 15) return Fail(err::BadData);
  const long long count = std::stoll(tokens[1]);
  const long long thousandths = std::stoll(tokens[2]);
  units = thousandths > 0 ? static_cast<double>(thousandths) / 1000.0 : -1.0;
  bodies.clear();
  for (long long i = 0; i < count; ++i) {
    StoredBody body;
    if (Outcome o = ReadBody(in, body); !o.ok()) return o;
    bodies.push_back(std::move(body));
  }
  return {};
}

}  // namespace kern::detail
