#pragma once
// The Verify menu (menu 137) of the main bar with its surface-analysis
// sub-menu (204): measuring and analysis commands.
class zolMenu;

constexpr short kVerifyMenuId = 137;
constexpr short kSurfaceAnalysisMenuId = 204;

zolMenu* BuildVerifyMenu();
