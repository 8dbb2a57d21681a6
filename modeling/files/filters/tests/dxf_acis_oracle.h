#pragma once
// The solids, regions and bodies of a DXF file as ezdxf, an independent
// reader, makes them (modeling/sat/tests/dxf_acis_oracle.py), and as the
// program's DXF import makes them: the same measures side by side.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/EntList.h"
#include "files/filters/zolAutocadFilterC.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Topology.h"
#include "testing/ezdxf_present.h"
#include "test_paths.h"

namespace dxfacistest {

struct AcisMeasures {
  std::string type;  // ezdxf's entity type; the import's "3DSOLID" or "REGION"
  int faces = 0, edges = 0, vertices = 0;
  double volume = -1, area = -1;  // -1: not measured
};

// A number as the oracle prints it, whatever the user's locale.
inline double OracleNumber(const std::string& text) {
  if (text == "-") return -1;
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// ezdxf's reading of the file's solids, regions and bodies, in file order;
// the errors of its audit of the file when asked.
inline std::vector<AcisMeasures> EzdxfMeasures(const std::string& path, const std::string& out,
                                               int* auditErrors = nullptr) {
  const std::string command = "/usr/bin/python3 " ZOL_DATA_SOURCE_DIR "/../modeling/sat/tests/dxf_acis_oracle.py " +
                              path + " > " + out + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(status, 0) << text.str();
  std::vector<AcisMeasures> all;
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    AcisMeasures m;
    std::string volume, area;
    words >> m.type;
    if (m.type == "audit") {
      if (auditErrors) words >> *auditErrors;
      continue;
    }
    words >> m.faces >> m.edges >> m.vertices >> volume >> area;
    m.volume = OracleNumber(volume);
    m.area = OracleNumber(area);
    all.push_back(m);
  }
  return all;
}

// The drawing imported into the emptied document: its solids and kernel
// surfaces in list order, and how many lines came with them.
inline std::vector<AcisMeasures> ImportedMeasures(const std::string& path, int* lines = nullptr) {
  gEntList->DeleteAll();
  zolDXFFilterC filter;
  filter.modeFlag = 1;
  FileSpec file(path.substr(0, path.rfind('/') + 1).c_str(), path.substr(path.rfind('/') + 1).c_str());
  EXPECT_EQ(filter.Import(&file), 1);
  std::vector<AcisMeasures> made;
  int lineCount = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    lineCount += entity->Header.IsType(EntKind::kLine) ? 1 : 0;
    const bool acis = entity->Header.IsType(EntKind::kSolid) || entity->Header.IsType(EntKind::kKernelSurface);
    kern::Body* body = acis ? GetAcisEntity(entity) : nullptr;
    if (!body) continue;
    AcisMeasures m;
    m.type = entity->Header.IsType(EntKind::kSolid) ? "3DSOLID" : "REGION";
    m.faces = static_cast<int>(kern::Faces(*body).size());
    m.edges = static_cast<int>(kern::Edges(*body).size());
    m.vertices = static_cast<int>(kern::Vertices(*body).size());
    kern::Volume(*body, 1e-12, m.volume);
    kern::Area(*body, 1e-12, m.area);
    made.push_back(m);
  }
  if (lines) *lines = lineCount;
  return made;
}

// A document test that needs ezdxf, skipped where it is not installed.
class EzdxfDocumentTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (!zoltest::HaveEzdxfAcis()) GTEST_SKIP() << "ezdxf is not installed";
  }
};

}  // namespace dxfacistest
