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

// ezdxf's reading of a file: its solids, regions and bodies in file order,
// and the errors of its audit of the file.
struct EzdxfReading {
  std::vector<AcisMeasures> measures;
  int auditErrors = -1;
};

// ezdxf's readings of the files, in their order, from one run of the oracle
// for all of them (Python and ezdxf start once).
inline std::vector<EzdxfReading> EzdxfReadings(const std::vector<std::string>& paths, const std::string& out) {
  std::string command = "/usr/bin/python3 " ZOL_DATA_SOURCE_DIR "/../modeling/sat/tests/dxf_acis_oracle.py";
  for (const std::string& path : paths) command += " " + path;
  const int status = std::system((command + " > " + out + " 2>&1").c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(status, 0) << text.str();
  std::vector<EzdxfReading> all(paths.size() == 1 ? 1 : 0);
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line);) {
    if (paths.size() > 1 && line.rfind("file ", 0) == 0) {
      EXPECT_LT(all.size(), paths.size()) << text.str();
      if (all.size() < paths.size()) {
        EXPECT_EQ(line.substr(5), paths[all.size()]);
      }
      all.emplace_back();
      continue;
    }
    if (all.empty()) continue;
    std::istringstream words(line);
    AcisMeasures m;
    std::string volume, area;
    words >> m.type;
    if (m.type == "audit") {
      words >> all.back().auditErrors;
      continue;
    }
    words >> m.faces >> m.edges >> m.vertices >> volume >> area;
    m.volume = OracleNumber(volume);
    m.area = OracleNumber(area);
    all.back().measures.push_back(m);
  }
  EXPECT_EQ(all.size(), paths.size()) << text.str();
  all.resize(paths.size());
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
