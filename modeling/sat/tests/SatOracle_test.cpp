// What the program writes as SAT, read by an independent reader (ezdxf's
// ACIS module, through read_sat.py): every body loads, with the faces, edges
// and vertices written and the same kinds of surfaces and curves, at three
// versions and in binary; flat bodies have the volume of ezdxf's own mesh.
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "kernel/Primitives.h"
#include "sat/tests/sat_fixture.h"
#include "testing/ezdxf_present.h"
#include "testing/test_env.h"

namespace {

// A number as the oracle prints it, whatever the user's locale.
double OracleNumber(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

struct OracleRead {
  int bodies = -1;
  std::vector<std::vector<std::string>> body;  // faces, edges, vertices, volume
  std::map<std::string, int> kinds;
};

// What the reader says of each file, by its path; one run for all.
std::map<std::string, OracleRead> Oracle(const std::vector<std::string>& paths, const std::string& out) {
  std::string command = "/usr/bin/python3 " ZOL_DATA_SOURCE_DIR "/../modeling/sat/tests/read_sat.py";
  for (const std::string& path : paths) command += " " + path;
  command += " > " + out + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(status, 0) << text.str();
  std::map<std::string, OracleRead> reads;
  OracleRead* read = nullptr;
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string head;
    words >> head;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (head == "file" && !rest.empty()) read = &reads[rest[0]];
    if (!read) continue;
    if (head == "bodies" && !rest.empty()) read->bodies = std::stoi(rest[0]);
    if (head == "body") read->body.push_back(rest);
    if (head == "kinds")
      for (const std::string& kv : rest) read->kinds[kv.substr(0, kv.find('='))] = std::stoi(kv.substr(kv.find('=') + 1));
  }
  return reads;
}

// What the writer writes of the body: its faces, the edges and vertices of
// their loops, and its surface and curve kinds as the format names them.
struct Written {
  int faces = 0, edges = 0, vertices = 0;
  std::map<std::string, int> kinds;
};

Written Describe(const kern::Body& body) {
  kern::Brep brep;
  kern::BrepShortfall shortfall;
  EXPECT_TRUE(kern::BrepOfBody(body, brep, shortfall).ok());
  Written w;
  w.faces = static_cast<int>(brep.faces.size());
  std::set<int> edges, vertices;
  for (const kern::BrepFace& f : brep.faces)
    for (const kern::BrepLoop& l : f.loops)
      for (const kern::BrepCoedge& c : l.coedges) {
        edges.insert(c.edge);
        vertices.insert(brep.edges[c.edge].start);
        vertices.insert(brep.edges[c.edge].end);
      }
  w.edges = static_cast<int>(edges.size());
  w.vertices = static_cast<int>(vertices.size());
  static const char* const surfaces[] = {"plane-surface", "cone-surface", "sphere-surface", "torus-surface",
                                         "spline-surface"};
  static const char* const curves[] = {"straight-curve", "ellipse-curve", "intcurve-curve"};
  for (const kern::BrepSurface& s : brep.surfaces) ++w.kinds[surfaces[static_cast<int>(s.kind)]];
  for (const kern::BrepCurve& c : brep.curves) ++w.kinds[curves[static_cast<int>(c.kind)]];
  return w;
}

class SatOracleTest : public sattest::SatTest {
 protected:
  void SetUp() override {
    if (!zoltest::HaveEzdxfAcis()) GTEST_SKIP() << "ezdxf is not installed";
  }
  std::string dir_ = zoltest::MakeTempFolder("sat_oracle");
};

TEST_F(SatOracleTest, EveryWrittenBodyLoadsWithItsTopologyAndKinds) {
  std::vector<std::pair<std::string, kern::BodyPtr>> bodies;
  kern::BodyPtr b;
  kern::Block(4, 3, 2, b);
  bodies.emplace_back("block", std::move(b));
  kern::Prism(6, 3, 1, 5, b);
  bodies.emplace_back("prism", std::move(b));
  kern::CylinderCone({0, 0, 0}, {0, 0, 4}, 1.5, 1, 0.5, nullptr, b);
  bodies.emplace_back("cone", std::move(b));
  kern::Sphere({1, 1, 1}, 2, b);
  bodies.emplace_back("sphere", std::move(b));
  kern::Torus({0, 0, 1}, 3, 1, b);
  bodies.emplace_back("torus", std::move(b));
  bodies.emplace_back("loft", sattest::Loft());
  const sat::WriteOptions forms[] = {{400, false}, {700, false}, {1600, false}, {700, true}};
  auto pathOf = [&](const std::string& name, const sat::WriteOptions& form) {
    return dir_ + name + std::to_string(form.version) + (form.binary ? ".sab" : ".sat");
  };
  std::vector<std::string> paths;
  for (const auto& [name, body] : bodies) {
    ASSERT_TRUE(body) << name;
    for (const sat::WriteOptions& form : forms) {
      std::string data;
      kern::BrepShortfall shortfall;
      ASSERT_TRUE(sat::WriteBodies({body.get()}, form, data, shortfall).ok());
      paths.push_back(pathOf(name, form));
      std::ofstream(paths.back(), std::ios::binary) << data;
    }
  }
  const std::map<std::string, OracleRead> reads = Oracle(paths, dir_ + "oracle.txt");
  for (const auto& [name, body] : bodies) {
    const Written written = Describe(*body);
    const sattest::Measured measured = sattest::Measure(*body);
    for (const sat::WriteOptions& form : forms) {
      SCOPED_TRACE(name + " at " + std::to_string(form.version) + (form.binary ? " binary" : ""));
      ASSERT_TRUE(reads.count(pathOf(name, form)));
      const OracleRead& read = reads.at(pathOf(name, form));
      ASSERT_EQ(read.bodies, 1);
      ASSERT_EQ(read.body.size(), 1u);
      const std::vector<std::string>& got = read.body[0];
      ASSERT_EQ(got.size(), 4u);
      EXPECT_EQ(std::stoi(got[0]), written.faces);
      EXPECT_EQ(std::stoi(got[1]), written.edges);
      EXPECT_EQ(std::stoi(got[2]), written.vertices);
      EXPECT_EQ(read.kinds, written.kinds);
      if (got[3] != "-") {
        const double volume = OracleNumber(got[3]);
        EXPECT_NEAR(volume, measured.volume, 1e-9 * measured.volume);
      }
    }
  }
}

}  // namespace
