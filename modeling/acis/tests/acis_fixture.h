#pragma once
// Shared fixture: a started kernel, an application context and a current
// entity list that the test owns.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace acistest {

class AcisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    if (!globals) {
      context_ = std::make_unique<AppContext>();
      globals = context_.get();
    }
    previousList_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    gEntList = previousList_;
    list_.DeleteAll();
    if (context_) globals = nullptr;
  }

  // A solid in the test's list bound to the body, its faces and edges numbered.
  SolidClass* Bound(kern::Body* body) {
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body, 1);
    list_.Append(solid);
    return solid;
  }

  static kern::Body* Box(double x = 100, double y = 60, double z = 40) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(x, y, z, body).ok());
    return body.release();
  }

  static std::vector<int> FaceIds(kern::Body* body) {
    std::vector<int> ids;
    CollectTopologyIds(body, kIdFaces, ids);
    return ids;
  }
  static std::vector<int> EdgeIds(kern::Body* body) {
    std::vector<int> ids;
    CollectTopologyIds(body, kIdEdges, ids);
    return ids;
  }

  EntListClass list_;

 private:
  std::unique_ptr<AppContext> context_;
  EntListClass* previousList_ = nullptr;
};

// A temporary file that is closed at the end of the test.
struct TempStream {
  TempStream() : file(std::tmpfile()) {}
  ~TempStream() {
    if (file) std::fclose(file);
  }
  std::FILE* file;
};

inline bool AllUniqueAndSet(const std::vector<int>& ids) {
  std::set<int> seen;
  for (int id : ids)
    if (id == -1 || !seen.insert(id).second) return false;
  return true;
}

}  // namespace acistest
