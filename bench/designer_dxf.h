#pragma once
// A drawing as designers make them, written as a version-2000 DXF file:
// twenty layers of their own colours and line types, and entities of
// every kind a drawing holds (lines, arcs, circles, ellipses, splines,
// polylines with bulges and widths, texts, multi-line texts, linear and
// radial dimensions, solid and patterned hatches, references of three
// blocks), most following their layer and the rest in colours of their
// own, by index and as true colours. The entities come in cells of 22, so
// that a drawing of n cells holds 22 n entities.
#include <fstream>
#include <string>

namespace bench {

inline void WriteDesignerDxf(const std::string& path, int cells) {
  std::ofstream out(path, std::ios::binary);
  const char* linetypes[] = {"CONTINUOUS", "DASHED", "CENTER", "HIDDEN"};
  out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n";
  out << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n70\n4\n"
         "0\nLTYPE\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nCONTINUOUS\n70\n0\n3\nSolid line\n72\n65\n73\n0\n40\n0.0\n"
         "0\nLTYPE\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nDASHED\n70\n0\n3\n__ __ __\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n74\n0\n49\n-0.25\n74\n0\n"
         "0\nLTYPE\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nCENTER\n70\n0\n3\n____ _ ____\n72\n65\n73\n4\n40\n2.0\n49\n1.25\n74\n0\n49\n-0.25\n74\n0\n49\n0.25\n"
         "74\n0\n49\n-0.25\n74\n0\n"
         "0\nLTYPE\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nHIDDEN\n70\n0\n3\n_ _ _\n72\n65\n73\n2\n40\n0.375\n49\n0.25\n74\n0\n49\n-0.125\n74\n0\n"
         "0\nENDTAB\n0\nTABLE\n2\nLAYER\n70\n20\n";
  for (int i = 0; i < 20; ++i)
    out << "0\nLAYER\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nLayer" << i << "\n70\n0\n62\n" << 1 + (i * 37) % 254 << "\n6\n" << linetypes[i % 4]
        << "\n370\n" << (i % 3) * 25 << "\n";
  out << "0\nENDTAB\n0\nENDSEC\n";
  // Three blocks: a bolt head, a datum flag and a window of four panes.
  out << "0\nSECTION\n2\nBLOCKS\n"
         "0\nBLOCK\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nBOLT\n70\n0\n10\n0\n20\n0\n30\n0\n"
         "0\nCIRCLE\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n0\n20\n0\n30\n0\n40\n0.25\n"
         "0\nLINE\n100\nAcDbEntity\n8\n0\n62\n0\n100\nAcDbLine\n10\n-0.35\n20\n0\n30\n0\n11\n0.35\n21\n0\n31\n0\n"
         "0\nLINE\n100\nAcDbEntity\n8\n0\n62\n0\n100\nAcDbLine\n10\n0\n20\n-0.35\n30\n0\n11\n0\n21\n0.35\n31\n0\n0\nENDBLK\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n"
         "0\nBLOCK\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nDATUM\n70\n0\n10\n0\n20\n0\n30\n0\n"
         "0\nLWPOLYLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n3\n70\n1\n10\n0\n20\n0\n10\n0.5\n20\n0\n10\n0.25\n20\n0.4\n"
         "0\nTEXT\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n0.15\n20\n0.1\n30\n0\n40\n0.15\n1\nA\n100\nAcDbText\n0\nENDBLK\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n"
         "0\nBLOCK\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\nWINDOW\n70\n0\n10\n0\n20\n0\n30\n0\n"
         "0\nLWPOLYLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n4\n70\n1\n10\n0\n20\n0\n10\n2\n20\n0\n10\n2\n20\n3\n10\n0\n20\n3\n"
         "0\nLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n1\n20\n0\n30\n0\n11\n1\n21\n3\n31\n0\n"
         "0\nLINE\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0\n20\n1.5\n30\n0\n11\n2\n21\n1.5\n31\n0\n"
         "0\nINSERT\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\nBOLT\n10\n1\n20\n1.5\n30\n0\n0\nENDBLK\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n"
         "0\nENDSEC\n";
  out << "0\nSECTION\n2\nENTITIES\n";
  const char* blocks[] = {"BOLT", "DATUM", "WINDOW"};
  for (int c = 0; c < cells; ++c) {
    const double x = (c % 100) * 12.0, y = (c / 100) * 9.0;
    const std::string layer = "Layer" + std::to_string(c % 20);
    const std::string other = "Layer" + std::to_string((c + 7) % 20);
    // Most follow their layer; every third has a colour index of its own,
    // every seventh a true colour.
    const auto own = [&](int k) {
      std::string s;
      if ((c + k) % 3 == 0) s += "62\n" + std::to_string(1 + (c * 11 + k * 29) % 254) + "\n";
      if ((c + k) % 7 == 0)
        s += "420\n" + std::to_string(((c * 53 + k * 17) % 256) << 16 | ((c * 7 + k) % 256) << 8 | (k * 31) % 256) + "\n";
      return s;
    };
    const auto common = [&](const char* type, const std::string& on, int k) {
      out << "0\n" << type << "\n100\nAcDbEntity\n8\n" << on << "\n" << own(k);
    };
    // Outline: four lines and a polyline with rounded corners.
    for (int k = 0; k < 4; ++k) {
      common("LINE", layer, k);
      const double ax = x + (k == 1 || k == 2 ? 10 : 0), ay = y + (k >= 2 ? 7 : 0);
      const double bx = x + (k == 0 || k == 1 ? 10 : 0), by = y + (k == 1 || k == 2 ? 7 : 0);
      out << "100\nAcDbLine\n10\n" << ax << "\n20\n" << ay << "\n30\n0\n11\n" << bx << "\n21\n" << by << "\n31\n0\n";
    }
    common("LWPOLYLINE", other, 4);
    out << "100\nAcDbPolyline\n90\n6\n70\n1\n43\n0.02\n"
        << "10\n" << x + 1 << "\n20\n" << y + 1 << "\n"
        << "10\n" << x + 4 << "\n20\n" << y + 1 << "\n42\n0.414213562\n"
        << "10\n" << x + 5 << "\n20\n" << y + 2 << "\n"
        << "10\n" << x + 5 << "\n20\n" << y + 4 << "\n42\n0.414213562\n"
        << "10\n" << x + 4 << "\n20\n" << y + 5 << "\n"
        << "10\n" << x + 1 << "\n20\n" << y + 5 << "\n";
    // Holes, a slot and an elliptic cut-out.
    for (int k = 0; k < 2; ++k) {
      common("CIRCLE", layer, 5 + k);
      out << "100\nAcDbCircle\n10\n" << x + 2 + 2 * k << "\n20\n" << y + 3 << "\n30\n0\n40\n" << 0.3 + 0.1 * (c % 4) << "\n";
    }
    common("ARC", layer, 7);
    out << "100\nAcDbCircle\n10\n" << x + 7 << "\n20\n" << y + 2 << "\n30\n0\n40\n0.75\n100\nAcDbArc\n50\n" << (c * 13) % 90 << "\n51\n"
        << 180 + (c * 7) % 90 << "\n";
    common("ELLIPSE", other, 8);
    out << "100\nAcDbEllipse\n10\n" << x + 7 << "\n20\n" << y + 5 << "\n30\n0\n11\n1.25\n21\n0.25\n31\n0\n"
        << "210\n0\n220\n0\n230\n1\n40\n0.5\n41\n0\n42\n6.283185307179586\n";
    // A centre line and a hidden edge on layers of those line types.
    common("LINE", "Layer2", 9);
    out << "100\nAcDbLine\n10\n" << x + 2 << "\n20\n" << y + 2.2 << "\n30\n0\n11\n" << x + 2 << "\n21\n" << y + 3.8 << "\n31\n0\n";
    common("LINE", "Layer3", 10);
    out << "6\nHIDDEN\n100\nAcDbLine\n10\n" << x + 0.5 << "\n20\n" << y + 6 << "\n30\n0\n11\n" << x + 9.5 << "\n21\n" << y + 6 << "\n31\n0\n";
    // A spline through five points.
    common("SPLINE", other, 11);
    out << "100\nAcDbSpline\n210\n0\n220\n0\n230\n1\n70\n8\n71\n3\n72\n8\n73\n4\n74\n0\n"
           "40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n";
    for (int k = 0; k < 4; ++k) out << "10\n" << x + 6 + k << "\n20\n" << y + 0.5 + (k % 2) * 0.8 << "\n30\n0\n";
    // Texts: a label and a note of two lines.
    common("TEXT", "Layer5", 12);
    out << "100\nAcDbText\n10\n" << x + 1 << "\n20\n" << y + 7.5 << "\n30\n0\n40\n0.25\n1\nPART-" << c << " REV " << c % 9
        << "\n100\nAcDbText\n";
    common("MTEXT", "Layer5", 13);
    out << "100\nAcDbMText\n10\n" << x + 6 << "\n20\n" << y + 8.5 << "\n30\n0\n40\n0.18\n41\n4\n71\n1\n"
        << "1\nBreak all edges\\PFinish " << 1 + c % 4 << "\n";
    // Dimensions: the width and a hole's radius.
    common("DIMENSION", "Layer6", 14);
    out << "100\nAcDbDimension\n10\n" << x + 10 << "\n20\n" << y - 1 << "\n30\n0\n11\n" << x + 5 << "\n21\n"
        << y - 1 << "\n31\n0\n70\n32\n100\nAcDbAlignedDimension\n13\n" << x << "\n23\n" << y << "\n33\n0\n14\n" << x + 10
        << "\n24\n" << y << "\n34\n0\n50\n0\n100\nAcDbRotatedDimension\n";
    common("DIMENSION", "Layer6", 15);
    out << "100\nAcDbDimension\n10\n" << x + 2 << "\n20\n" << y + 3 << "\n30\n0\n11\n" << x + 2.6 << "\n21\n"
        << y + 3.6 << "\n31\n0\n70\n36\n100\nAcDbRadialDimension\n15\n" << x + 2.3 << "\n25\n" << y + 3 << "\n35\n0\n40\n0\n";
    // Hatches: a solid fill and a pattern.
    for (int k = 0; k < 2; ++k) {
      common("HATCH", "Layer8", 16 + k);
      const double hx = x + 6 + k * 2, hy = y + 3;
      out << "100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\n" << (k ? "ANSI31" : "SOLID")
          << "\n70\n" << (k ? 0 : 1) << "\n71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n4\n"
          << "10\n" << hx << "\n20\n" << hy << "\n10\n" << hx + 1.5 << "\n20\n" << hy << "\n10\n" << hx + 1.5 << "\n20\n"
          << hy + 1 << "\n10\n" << hx << "\n20\n" << hy + 1 << "\n97\n0\n75\n0\n76\n1\n";
      if (k) out << "52\n0\n41\n1\n77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n45\n-0.0883883\n46\n0.0883883\n79\n0\n";
      out << "98\n0\n";
    }
    // References: bolts at two corners, a datum flag, a window.
    for (int k = 0; k < 4; ++k) {
      common("INSERT", k == 3 ? other : layer, 18 + k);
      out << "100\nAcDbBlockReference\n2\n" << blocks[k < 2 ? 0 : k - 1] << "\n10\n" << x + 0.5 + 9 * (k % 2) << "\n20\n" << y + 0.5 + 3 * (k / 2)
          << "\n30\n0\n50\n" << (k * 30) % 360 << "\n";
    }
  }
  out << "0\nENDSEC\n0\nEOF\n";
}

}  // namespace bench
