#pragma once
// A body that is one sound solid: the checker passes it, it is closed, and
// its faces meet only along the edges and vertices they share.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/Check.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/SelfInterference.h"

namespace kerntest {

inline void ExpectSoundSolid(kern::Body& body) {
  std::vector<kern::Problem> problems;
  ASSERT_TRUE(kern::Check(body, problems).ok());
  EXPECT_TRUE(problems.empty()) << problems.front().text;
  EXPECT_EQ(kern::Lumps(body).size(), 1u);
  EXPECT_TRUE(kern::IsClosed(body));
  EXPECT_FALSE(kern::detail::SelfInterferes(kern::detail::Data(body).shape));
}

}  // namespace kerntest
