#pragma once
// The kit's progress reports and module notices during a render: the
// status line with the pass, percentage, elapsed and remaining time, the
// watch cursor, a log record of each finished pass and of every other
// notice. Times come from the world whose render runs.
#include <cstdint>

#include "renderkit/LiKit.h"

void RND2_ProgressCallback(std::int32_t code, const LiValue* value);
// The status line while pass n starts.
void RND2_ShowPassStatus(std::int32_t pass);
