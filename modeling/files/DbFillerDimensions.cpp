// The dimension writer of the DXF export.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/DimenClass.h"
#include "dimensions/HVPDim.h"
#include "dimensions/OrdinateDim.h"
#include "dimensions/RadialDimen.h"
#include "files/DbFiller.h"
#include "files/DwgTextCodes.h"
#include "files/DxfReader.h"
#include "math/Pt3DGeometry.h"

namespace {

OdGePoint3d Od(const Pt3D& p) { return {p.x, p.y, p.z}; }

// The file's type of a dimension subtype; -1 for those drawn as their items.
int DxfDimensionType(int subtype) {
  switch (subtype) {
    case HVPDim::kSubtypeHorizontal:
    case HVPDim::kSubtypeVertical: return 0;
    case HVPDim::kSubtypeOblique: return 1;
    case AngularDimen::kSubtype: return 5;
    case RadialDimen::kRadialIn:
    case RadialDimen::kRadialOut: return 4;
    case RadialDimen::kDiameterIn:
    case RadialDimen::kDiameterOut: return 3;
    case OrdinateDim::kHorizontal:
    case OrdinateDim::kVertical: return 6;
    default: return -1;
  }
}

// The turn of the dimension plane's x axis from the object x axis of its
// normal, in degrees.
double PlaneTurn(const DimenClass& d, const OdGePoint3d& normal) {
  const OdGePoint3d ox = DxfObjectXAxis(normal);
  const Pt3D x(ox.x, ox.y, ox.z);
  const Pt3D n(normal.x, normal.y, normal.z);
  const Pt3D y = Pt3DCross(n, x);
  const Pt3D along = d.Style.XAxis;
  return std::atan2(Pt3DDot(along, y), Pt3DDot(along, x)) * 180 / std::numbers::pi;
}

}  // namespace

std::string DimensionTextToDwg(const std::string& text, bool unicode, const DxfCodePageEncoder* page,
                               std::size_t* lost) {
  if (text == "#") return {};
  std::string out;
  bool placed = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#' && !placed) {
      out += "<>";
      placed = true;
    } else if (text.compare(i, 2, "\xC3\x98") == 0) {
      ++i;
      if (i == 1 && text.size() > 2 && text[2] == ' ') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return EncodeDwgText(0, out, false, unicode, page, lost);
}

void DbFiller::WriteDimensionItems(const EntData& dimension) {
  const auto& d = static_cast<const DimenClass&>(dimension);
  std::vector<EntData*> items;
  d.CopyItems(items);
  for (EntData* item : items) {
    std::unique_ptr<EntData> owned(item);
    if (!item) continue;
    WriteEntity(item);
  }
}

void DbFiller::WriteDimension(EntData* entity) {
  auto* source = dynamic_cast<DimenClass*>(entity);
  if (!source) return;
  std::unique_ptr<EntData> copy;
  DimenClass* d = source;
  if (unitFactor_ != 1.0) {
    copy.reset(entity->Copy(Xform3D()));
    auto* scaled = dynamic_cast<DimenClass*>(copy.get());
    if (scaled) {
      ScaleEntity(scaled, unitFactor_);
      d = scaled;
    }
  }
  const int type = DxfDimensionType(d->Header.SubType);
  if (type < 0) {
    WriteDimensionItems(*d);
    return;
  }
  const int n = d->Pts ? d->NumDefPts : 0;
  const bool angular = type == 5;
  if (n < (angular ? 4 : 3)) {
    Skipped(entity, "the dimension has too few points to be written as a dimension");
    return;
  }
  const Pt3D* p = d->Pts;
  DxfDimension out;
  out.normal = Od(d->Style.ZAxis.Length() > 0 ? d->Style.ZAxis.Normalized() : Pt3D(0, 0, 1));
  std::size_t lost = 0;
  out.text = DimensionTextToDwg(d->GetText(), writer_.version() >= DxfVersion::kR2007, &page_, &lost);
  if (lost) {
    ++losses_.texts;
    losses_.textCharacters += lost;
  }
  out.textHeight = d->Style.FontHeight;
  out.type = type;
  out.textPoint = Od(p[2]);
  switch (type) {
    case 0:
    case 1: {
      out.point13 = Od(p[0]);
      out.point14 = Od(p[1]);
      // The file's point 10 lies on the dimension line: the foot of the
      // text's point on the line as drawn.
      Pt3D onLine = p[2];
      const Pt3D a = d->DimLinePts[0], b = d->DimLinePts[1];
      if (Pt3DDistance(a, b) > 0) Pt3DFootOnLine(p[2], a, b, &onLine);
      out.definitionPoint = Od(onLine);
      if (type == 0)
        out.rotationDegrees = PlaneTurn(*d, out.normal) + (d->Header.SubType == HVPDim::kSubtypeVertical ? 90 : 0);
      break;
    }
    case 4:
      out.definitionPoint = Od(p[0]);
      out.point15 = Od(p[1]);
      break;
    case 3:
      out.definitionPoint = Od(2.0 * p[0] - p[1]);
      out.point15 = Od(p[1]);
      break;
    case 5: {
      Pt3D vertex;
      if (!AngularDimen::Vertex(p, &vertex)) {
        Skipped(entity, "the lines of the angle do not meet");
        return;
      }
      const Pt3D arc = n > 4 ? p[4] : 0.5 * (p[1] + p[3]);
      out.point13 = Od(p[3]);
      out.point14 = Od(p[1]);
      out.point15 = Od(vertex);
      out.definitionPoint = Od(arc);
      out.textPoint = Od(arc);
      break;
    }
    default:
      out.ordinateAlongX = d->Header.SubType == OrdinateDim::kHorizontal;
      out.definitionPoint = Od(p[0]);
      out.point13 = Od(p[1]);
      out.point14 = Od(p[2]);
      break;
  }
  // The block of the entities it is drawn with, for readers that draw no
  // dimensions themselves.
  const std::string open = writer_.openBlockName();
  out.block = writer_.addDimensionBlock();
  writer_.beginBlock(out.block);
  WriteDimensionItems(*d);
  if (open.empty())
    writer_.endBlock();
  else
    writer_.beginBlock(open);
  std::string reason;
  if (!writer_.addDimension(SetCommonProperties(d), out, reason)) Skipped(entity, reason);
}
