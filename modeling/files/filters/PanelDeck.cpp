/*
 * Turns mesh entities into the text records of the deck. ReadPanelDeckMesh copies an entity into a
 * plain PanelDeckMesh, PanelDeckGrid derives rows and points per row from its subtype, and
 * WritePanelDeckMesh picks the point list or the patch writer by format. Header and footer are
 * fixed tables printed line by line, independent of the meshes. A writer stops at its first failed
 * print and returns false. The functions share no state, so the order of the records in the deck
 * is up to the caller.
 */
#include "files/filters/PanelDeck.h"

#include <algorithm>

#include "base/CLocaleNumbers.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"

namespace {

// Entries carry no newline, as WriteLines adds one after each; a newline inside an entry would
// split its record.
constexpr const char* kHeader[] = {
    " BOILERPLATE MINIMUM FILE",
    " &BINP2   LSTINP=2,    LSTOUT=0,    LSTFRQ=0,    LENRUN=0,    LPLTYP=0,     &END",
    " &BINP3   LSTGEO=0,    LSTNAB=0,    LSTWAK=0,    LSTCPV=0,                  &END",
    " &BINP4   MAXIT=200,   SOLRES=0.0005,                                       &END",
    " &BINP5   NTSTPS=4,    DTSTEP=3.0,                                          &END",
    " &BINP6   RSYM=0.0,    RGPR=0.0,    RFF=5.0,  RCORES=0.050,  RCOREW=0.050,  &END",
    " &BINP7   VINF=1.0,    VSOUND=13392.0,                                      &END",
    " &BINP8   ALDEG=0.0,   YAWDEG=0.0,  PHIDOT=0.0,  THEDOT=0.0,  PSIDOT=0.0,   &END",
    " &BINP8A  PHIMAX=0.0, THEMAX=0.0,  PSIMAX=0.0,                              ",
    "\t\tWRX=0.0,     WRY=0.0,     WRZ=0.0,                                &END",
    " &BINP8B  DXMAX=0.0,   DYMAX=0.0,   DZMAX=0.0,  ",
    "          WTX=0.0,     WTY=0.0,     WTZ=0.000,                              &END",
    " &BINP9   CBAR=12.000,   SREF=732.0,  SSPAN=60,                                 ",
    "          RMPX=0.00,   RMPY=0.00,   RMPZ=0.00,                              &END",
    " &BINP10  NORSET=0,    NBCHGE=0,    NCZONE=0,                                   ",
    "          NCZPCH=0,    CZDUB=0.0,   VREF=0.0,                               &END",
    " &BINP11  NORPCH=0,    NORF=0,      NORL=0,     ",
    "          NOCF=0,      NOCL=0,      VNORM=0.0,                              &END",
    " &BINP12  KPAN=0,      KSIDE=0,     NEWNAB=0,    NEWSID=0,                  &END",
    " &BINP13  NBLIT = 0,                                                        &END",
    "",
    " &ASEM1   ASEMX=    0.0000, ASEMY=    0.0000, ASEMZ=    0.0000,",
    "          ASCAL=    1.0000, ATHET=   0.0,     NODEA=   5,                   &END",
    " &COMP1   COMPX=    0.0000, COMPY=    0.0000, COMPZ=    0.0000,",
    "          CSCAL=    1.0000, CTHET=   0.0,     NODEC=   5,                   &END",
    "",
};

constexpr const char* kFooter[] = {
    "",
    " &WAKE1   IDWAK=0,              IFLXW=0,        ITRFTZ=1,       INTRW=1,          &END",
    "",
    " &ONSTRM  NONSL =0        KPSL = 0,                             &END",
    " &VS1     NVOLR= 0,       NVOLC= 0,                             &END",
    " &SLIN1   NSTLIN=0,                                             &END",
    "",
};

// N is deduced from the array, so lines can be added to or taken from a table without a count to
// keep in step.
template <std::size_t N>
bool WriteLines(std::FILE* out, const char* const (&lines)[N]) {
  for (const char* line : lines)
    if (std::fputs(line, out) < 0 || std::fputc('\n', out) == EOF) return false;
  return true;
}

bool WritePointList(std::FILE* out, const PanelDeckMesh& mesh, long rows, long perRow) {
  bool ok = CPrint(out, "%s\n", mesh.name.c_str()) >= 0 && CPrint(out, "%ld %ld\n", rows, perRow) >= 0;
  // Three floats make a point; i + 2 < size drops an incomplete last triple. Twelve floats give i
  // = 0, 3, 6 and 9.
  for (std::size_t i = 0; ok && i + 2 < mesh.vertices.size(); i += 3)
    ok = CPrint(out, "%16.8f %16.8f %16.8f\n", mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]) >= 0;
  return ok;
}

bool WritePatch(std::FILE* out, const PanelDeckMesh& mesh, long rows, long perRow) {
  // The flag is inverted: a reversed mesh writes IREV = 0, one that is not reversed writes -1.
  bool ok = CPrint(out, " &PATCH1 IDPAT = 2, IREV = %d, MAKE = 0,\n", mesh.reversed ? 0 : -1) >= 0 &&
            CPrint(out, "        KCOMP = 0, KASS = 0, IPATSYM = 0, IPATCOMP = 0, &END\n") >= 0 &&
            CPrint(out, " %s\n", mesh.name.c_str()) >= 0;
  const std::size_t count = mesh.vertices.size() / 3;
  // Runs on across the rows and is not reset: with 3 points per row, row 2 starts at vertex 3,
  // which is float 9 of the array.
  std::size_t next = 0;
  for (long row = 1; ok && row <= rows; ++row) {
    // TNODS is 5 on the last row and 0 before it: three rows write 0, 0, 5.
    ok = CPrint(out, " &SECT1 STX = 0.0, STY = 0.0, STZ = 0.0, SCALE = 1.0,\n") >= 0 &&
         CPrint(out, "      ALF = 0.0, THETA = 0.0, INMODE = 4,\n") >= 0 &&
         CPrint(out, "      TNODS = %d, TNPS = 0, TINTS = 0, &END\n", row == rows ? 5 : 0) >= 0;
    // The test against count keeps a grid larger than its vertex list from reading past the end.
    for (long p = 0; ok && p < perRow && next < count; ++p, ++next) {
      const float* v = mesh.vertices.data() + 3 * next;
      ok = CPrint(out, "%10.4f %10.4f %10.4f\n", v[0], v[1], v[2]) >= 0;
    }
    ok = ok && CPrint(out, " &BPNODE TNODE = 3, TNPC = 0, TINTC = 0, &END\n") >= 0;
  }
  return ok;
}

}  // namespace

bool PanelDeckGrid(const PanelDeckMesh& mesh, long& rows, long& perRow) {
  const long vertices = static_cast<long>(mesh.vertices.size() / 3);
  switch (mesh.subtype) {
    case kMeshSubtypeCurves:
      // Also keeps the division below from dividing by zero.
      if (mesh.linkedCurves <= 0) return false;
      rows = mesh.linkedCurves;
      // 40 vertices over 4 curves give 10 points per row.
      perRow = vertices / rows;
      break;
    case kMeshSubtypeGrid:
      rows = mesh.rowCount;
      perRow = mesh.sampleCount;
      break;
    case kMeshSubtypeFace:
      // Four defining points are taken as a grid of 2 rows by 2 points; a face with another number
      // of them has no grid.
      if (mesh.definingPoints != 4) return false;
      rows = 2;
      perRow = 2;
      break;
    default: return false;
  }
  // Catches a sampled grid whose row count was never set.
  return rows >= 1;
}

bool WritePanelDeckMesh(std::FILE* out, const PanelDeckMesh& mesh, std::int16_t format) {
  long rows = 0, perRow = 0;
  // Nothing to write counts as success, a null stream included, so false means a failed print.
  // Header and footer differ: they return false for a null stream.
  if (!out || !PanelDeckGrid(mesh, rows, perRow)) return true;
  switch (format) {
    case kDeckPointList: return WritePointList(out, mesh, rows, perRow);
    case kDeckPatches: return WritePatch(out, mesh, rows, perRow);
    default: return true;
  }
}

bool WritePanelDeckHeader(std::FILE* out) { return out && WriteLines(out, kHeader); }
bool WritePanelDeckFooter(std::FILE* out) { return out && WriteLines(out, kFooter); }

bool ReadPanelDeckMesh(EntData* entity, PanelDeckMesh& out) {
  // A null entity fails the cast as well, and out is then left untouched.
  auto* mesh = dynamic_cast<MeshClass*>(entity);
  if (!mesh) return false;
  char name[256] = {};
  const char* given = mesh->GetName(name, sizeof name);
  out.name = given ? given : "";
  out.reversed = mesh->Data.Reversed != 0;
  out.subtype = mesh->Header.SubType;
  // The smaller of the stored count and the real array size, so neither can lead past the
  // vertices. A negative count becomes 0 before the cast, which would otherwise make it huge.
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(mesh->Data.NumVertices, 0)), mesh->Data.Vertices.size());
  out.vertices.clear();
  out.vertices.reserve(3 * count);
  for (std::size_t i = 0; i < count; ++i) {
    out.vertices.push_back(static_cast<float>(mesh->Data.Vertices[i].x));
    out.vertices.push_back(static_cast<float>(mesh->Data.Vertices[i].y));
    out.vertices.push_back(static_cast<float>(mesh->Data.Vertices[i].z));
  }
  // Links are numbered from 1 and probed until one is missing: with three curves, probes 1 to 3
  // succeed, probe 4 fails and the count stays 3.
  out.linkedCurves = 0;
  while (LINK_GetPLink(mesh->Links, LINK_MESH_CURVES, out.linkedCurves + 1, nullptr)) ++out.linkedCurves;
  out.rowCount = static_cast<int>(mesh->Data.RowCount);
  out.sampleCount = static_cast<int>(mesh->Data.SampleCount);
  out.definingPoints = mesh->GetNumDefPoints();
  return true;
}
