#pragma once
// The layers Model To Sheet makes for a sheet are named by these words and
// the sheet's number ("Title Block 1"); the title block's layer holds the
// sheet's frame.
inline constexpr const char* kTitleBlockLayerName = "Title Block";
