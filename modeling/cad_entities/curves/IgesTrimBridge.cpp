/*
 * Writes a trimmed surface as IGES text, reads it back through the IGES reader and hands over the
 * resulting surface entity. IgesTrimDump drives the round trip: IgesTrimWriteFile fills a Writer
 * with entities, the Writer lays them out as fixed-width records, and IgesTrimReadBack picks the
 * surface from what the reader returns. Entities refer to each other by directory number, so the
 * surface and the curves are added before the boundaries that name them, and the trimmed surface
 * comes last. Bad values set a flag in the Writer, which is checked before any text reaches the
 * file.
 */
#include "cad_entities/curves/IgesTrimBridge.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "acis/IgesEntities.h"
#include "base/CLocaleNumbers.h"
#include "base/DataFolders.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/NurbData.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/NurbSurfData.h"

namespace {

// The section letter and its seven-digit number fill the remaining 8 columns of an 80-column
// record.
constexpr std::size_t kTextColumns = 72;
// Parameter records give 8 more columns to the directory number of the entity they belong to.
constexpr std::size_t kParameterColumns = 64;
// Parameter text a line may hold; a token is never split between lines.
constexpr std::size_t kParameterText = 62;

// A directory entry's fixed fields: line font, colour.
struct EntryStyle {
  int type;
  int lineFont;
  int colour;
};
constexpr EntryStyle kSurface{128, 1, 4};
constexpr EntryStyle kSpline{126, 1, 4};
constexpr EntryStyle kComposite{102, 0, 0};
constexpr EntryStyle kCurveOnSurface{142, 0, 0};
constexpr EntryStyle kTrimmed{144, 1, 4};

struct Entity {
  EntryStyle style;
  std::vector<std::string> tokens;
};

// Text longer than the width is cut, not wrapped, so callers have to keep within it.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Sequence(char section, int number) { return section + CFormatText("%7d", number) + "\n"; }

// The text of a real: the shortest exact decimal form with a point.
std::string RealText(double value) {
  // Covers negative zero as well, which would otherwise print with a sign.
  if (value == 0) return "0.0";
  std::string text = CFormatText("%.17g", value);
  // A whole number such as 3 prints without a point and would read as an integer, so it becomes
  // 3.0; a form with an exponent is left alone.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

class Writer {
 public:
  // Once set it stays set: building goes on with unusable tokens or entry numbers, and the caller
  // drops the whole result at the end.
  bool failed = false;

  // The end character is the comma between parameters, or the semicolon that closes an entity's
  // last one.
  std::string Int(long value, char end = ',') { return std::to_string(value) + end; }
  std::string Real(double value, char end = ',') {
    if (!std::isfinite(value)) failed = true;
    return RealText(value) + end;
  }
  void Point(std::vector<std::string>& tokens, const Pt3D& p) {
    tokens.push_back(Real(p.x));
    tokens.push_back(Real(p.y));
    tokens.push_back(Real(p.z));
  }

  // Adds the entity and answers its directory number.
  int Add(Entity entity) {
    entities_.push_back(std::move(entity));
    // An entity takes two directory lines and is known by the first, so the numbers run 1, 3, 5
    // and so on.
    return static_cast<int>(2 * entities_.size() - 1);
  }

  int SurfaceEntity(const NurbSurfData& given) {
    // The file needs countU + degreeU + 1 knots in u, and likewise in v, so the full knot vectors
    // are written.
    const NurbSurfData s = given.WithFullKnots();
    Entity e{kSurface, {"128,"}};
    for (long v : {s.countU - 1L, s.countV - 1L, long{s.degreeU}, long{s.degreeV}, s.formU != 0 ? 1L : 0L,
                   s.formV != 0 ? 1L : 0L, s.Rational() ? 0L : 1L, s.poleU != 0 ? 1L : 0L, s.poleV != 0 ? 1L : 0L})
      e.tokens.push_back(Int(v));
    for (double k : s.knotsU) e.tokens.push_back(Real(k));
    for (double k : s.knotsV) e.tokens.push_back(Real(k));
    // The arrays are stored with v running fastest, but the file wants u fastest, hence the outer
    // loops over j below. With countU 2 and countV 3 the stored indices are written as 0, 3, 1, 4,
    // 2, 5.
    const auto at = [&](int i, int j) { return static_cast<std::size_t>(i) * static_cast<std::size_t>(s.countV) + j; };
    for (int j = 0; j < s.countV; ++j)
      for (int i = 0; i < s.countU; ++i) e.tokens.push_back(Real(s.weights.empty() ? 1.0 : s.weights[at(i, j)]));
    for (int j = 0; j < s.countV; ++j)
      for (int i = 0; i < s.countU; ++i) Point(e.tokens, s.controlPoints[at(i, j)]);
    e.tokens.push_back(Real(s.knotsU.front()));
    e.tokens.push_back(Real(s.knotsU.back()));
    e.tokens.push_back(Real(s.knotsV.front()));
    e.tokens.push_back(Real(s.knotsV.back(), ';'));
    return Add(std::move(e));
  }

  int SplineEntity(EntData* curve) {
    NurbData d;
    if (!CurveEntityToNurbData(curve, &d, 1) || d.controlPoints.empty() || d.knots.empty()) {
      failed = true;
      return 0;
    }
    Entity e{kSpline, {"126,"}};
    for (long v : {static_cast<long>(d.controlPoints.size()) - 1, long{d.degree}, 0L, 0L, d.rational ? 0L : 1L, 0L})
      e.tokens.push_back(Int(v));
    for (double k : d.knots) e.tokens.push_back(Real(k));
    // Missing weights are written as 1, since the file has a weight for each control point even
    // when the curve is not rational.
    for (std::size_t i = 0; i < d.controlPoints.size(); ++i)
      e.tokens.push_back(Real(i < d.weights.size() ? d.weights[i] : 1.0));
    for (const Pt3D& p : d.controlPoints) Point(e.tokens, p);
    e.tokens.push_back(Real(d.knots.front()));
    e.tokens.push_back(Real(d.knots.back(), ';'));
    return Add(std::move(e));
  }

  // The loop's single curve, or the composite of its curves.
  int LoopEntity(const CurveLoop& loop) {
    std::vector<int> curves;
    for (EntData* curve : loop) curves.push_back(SplineEntity(curve));
    // A composite is needed only for several curves; they are added before it, so their directory
    // numbers are known when it lists them.
    if (curves.size() == 1) return curves.front();
    Entity e{kComposite, {"102,", Int(static_cast<long>(curves.size()))}};
    for (std::size_t i = 0; i < curves.size(); ++i) e.tokens.push_back(Int(curves[i], i + 1 < curves.size() ? ',' : ';'));
    return Add(std::move(e));
  }

  // Builds the directory and parameter sections in one pass, because a directory entry needs the
  // first parameter line of its entity and the number of lines used. They are kept as separate
  // strings since the directory comes first in the file.
  std::string Text() const {
    std::string parameters;
    std::string directory;
    int line = 1;
    for (std::size_t n = 0; n < entities_.size(); ++n) {
      const int entry = static_cast<int>(2 * n + 1);
      const int first = line;
      std::string text;
      const auto finish = [&] {
        parameters += Padded(text, kParameterColumns) + CFormatText("%8d", entry) + Sequence('P', line);
        ++line;
        text.clear();
      };
      for (const std::string& token : entities_[n].tokens) {
        // A line holding 50 characters is closed before a token of 13, as 63 exceeds the limit.
        // The check on empty text keeps a blank record from being written before the first token.
        if (!text.empty() && text.size() + token.size() > kParameterText) finish();
        text += token;
      }
      finish();
      const EntryStyle& s = entities_[n].style;
      directory += CFormatText("%8d%8d%8d%8d%8d%8d%8d%8d%8s", s.type, first, 0, s.lineFont, 0, 0, 0, 0, "00000001") +
                   Sequence('D', entry);
      // After finish, line is one past the entity's last parameter line, so line - first is its
      // line count.
      directory += CFormatText("%8d%8d%8d%8d%8d%24s%8d", s.type, 0, s.colour, line - first, 0, "", 0) +
                   Sequence('D', entry + 1);
    }
    std::string start = Padded("trim data in IGES format", kTextColumns) + Sequence('S', 1);
    // A number before H gives the length of the text that follows it, so changing such a text
    // means changing its count too. Each line has to fit 72 columns, because padding would cut the
    // rest.
    const char* const global[3] = {
        "1H,,1H;,22HDuzevuru V8 IGES trims,7HUnknown,4HZOLK,17H*IGES writer V5.2,",
        "32,308,15,308,15,7HUnknown,1.,1,4HINCH,1,1.,15H20010605.132048,0.002,",
        "2886.7513459481,9HTrim Dump,8HDuzevuru,10,0,15H20010605.132048;"};
    for (int g = 0; g < 3; ++g) start += Padded(global[g], kTextColumns) + Sequence('G', g + 1);
    // The closing record repeats the line count of each section; line has already moved past the
    // last parameter line, hence the - 1.
    const std::string end = CFormatText("S%7dG%7dD%7dP%7d", 1, 3, static_cast<int>(2 * entities_.size()), line - 1) +
                            std::string(40, ' ') + Sequence('T', 1);
    return start + directory + parameters + end;
  }

 private:
  std::vector<Entity> entities_;
};

// Compares the number of loops only; two matching loops may consist of different numbers of
// curves.
bool Correspond(const std::vector<CurveLoop>& a, const std::vector<CurveLoop>& b) {
  if (a.empty() || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].empty() || b[i].empty()) return false;
    for (const CurveLoop* loop : {&a[i], &b[i]})
      for (EntData* curve : *loop)
        if (!curve) return false;
  }
  return true;
}

}  // namespace

short IgesTrimWriteFile(std::FILE* file, const std::vector<CurveLoop>& parameterLoops,
                        const std::vector<CurveLoop>& modelLoops, const NurbSurfData& surface,
                        bool preferParameterSpace) {
  if (!file || !Correspond(parameterLoops, modelLoops) || !surface.Problem().empty() || surface.countU < 2 ||
      surface.countV < 2)
    return 0;
  Writer w;
  const int surfaceEntry = w.SurfaceEntity(surface);
  std::vector<int> boundaries;
  for (std::size_t i = 0; i < parameterLoops.size(); ++i) {
    const int inParameters = w.LoopEntity(parameterLoops[i]);
    const int inModel = w.LoopEntity(modelLoops[i]);
    // The final value tells the reader which curves to prefer, 1 for those in parameter space and
    // 2 for those in model space.
    boundaries.push_back(w.Add({kCurveOnSurface,
                                {"142,", w.Int(1), w.Int(surfaceEntry), w.Int(inParameters), w.Int(inModel),
                                 w.Int(preferParameterSpace ? 1 : 2, ';')}}));
  }
  // The 1 says that an outer boundary is given explicitly, and the next value counts the inner
  // ones: three loops give 2, followed by the outer boundary and the two holes.
  Entity trimmed{kTrimmed, {"144,", w.Int(surfaceEntry), w.Int(1), w.Int(static_cast<long>(boundaries.size()) - 1)}};
  for (std::size_t i = 0; i < boundaries.size(); ++i)
    trimmed.tokens.push_back(w.Int(boundaries[i], i + 1 < boundaries.size() ? ',' : ';'));
  w.Add(std::move(trimmed));
  if (w.failed) return 0;
  // The text is complete before the single write, so a failed entity leaves the file untouched.
  const std::string text = w.Text();
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() ? 1 : 0;
}

std::unique_ptr<ASurfClass> IgesTrimReadBack(const std::string& path) {
  std::vector<std::unique_ptr<EntData>> read;
  if (!ReadIgesToEntityList(path, read)) return nullptr;
  // The kind check is what makes the static cast valid; release takes the surface out of the list
  // before the list frees the rest.
  for (std::unique_ptr<EntData>& e : read)
    if (e->Header.Kind == EntKind::kKernelSurface) return std::unique_ptr<ASurfClass>(static_cast<ASurfClass*>(e.release()));
  return nullptr;
}

short IgesTrimDump(const NurbSurfData& surface, const std::vector<CurveLoop>& parameterLoops,
                   const std::vector<CurveLoop>& modelLoops, std::unique_ptr<ASurfClass>& out,
                   bool preferParameterSpace) {
  out.reset();
  if (FILE_GetUserTempFolder().empty()) return 0;
  std::string path = FILE_GetTempFilePath("trimXXXXXX.igs");
  // Replaces the six X in place, so path afterwards holds the real name; 4 is the length of the
  // suffix .igs that follows them.
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) return 0;
  std::FILE* file = fdopen(fd, "w");
  if (!file) {
    // Without a stream the descriptor still belongs to this function; after a successful fdopen,
    // fclose closes it.
    close(fd);
    unlink(path.c_str());
    return 0;
  }
  const short written = IgesTrimWriteFile(file, parameterLoops, modelLoops, surface, preferParameterSpace);
  // Closing flushes the buffered text, so it has to come before the file is read, and its result
  // can still reveal a failed write.
  const bool closed = std::fclose(file) == 0;
  if (written && closed) out = IgesTrimReadBack(path);
  unlink(path.c_str());
  return out ? 1 : 0;
}
