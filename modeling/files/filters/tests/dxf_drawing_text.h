#pragma once
// Small DXF drawings written as text for the import tests.
#include <charconv>
#include <string>

namespace dxftext {

// Numbers as a DXF file holds them, under every locale.
inline std::string Number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The sections of a drawing, each left out when empty but the entities.
inline std::string DrawingOf(const std::string& header, const std::string& tables, const std::string& blocks,
                             const std::string& entities, const std::string& objects) {
  const auto section = [](const char* name, const std::string& body) {
    return body.empty() ? std::string() : "0\nSECTION\n2\n" + std::string(name) + "\n" + body + "0\nENDSEC\n";
  };
  return section("HEADER", header) + section("TABLES", tables) + section("BLOCKS", blocks) +
         "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n" + section("OBJECTS", objects) + "0\nEOF\n";
}

// R12-style text: a table section, then the entities.
inline std::string Drawing(const std::string& header, const std::string& tables, const std::string& entities) {
  return "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n0\nSECTION\n2\nTABLES\n" + tables +
         "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

inline std::string LayerTable(const std::string& records) { return "0\nTABLE\n2\nLAYER\n" + records + "0\nENDTAB\n"; }
inline std::string LtypeTable(const std::string& records) { return "0\nTABLE\n2\nLTYPE\n" + records + "0\nENDTAB\n"; }

inline std::string Line(const char* layer, double x1, double x2) {
  return std::string("0\nLINE\n8\n") + layer + "\n10\n" + Number(x1) + "\n20\n0\n11\n" + Number(x2) + "\n21\n0\n";
}

}  // namespace dxftext
