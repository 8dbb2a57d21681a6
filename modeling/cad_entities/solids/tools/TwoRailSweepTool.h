#pragma once
// The two-rail sweep tool of the profile palette: a section (a closed chain
// of curves) and two rails picked in turn make one sweep along two rails
// (subtype 245). Holding Ctrl while picking selects the second rail mode,
// shown by the prompts; the mode in force when the second rail is picked
// is stored in S2. An edge of a kernel surface picked as a rail or section
// becomes a new curve of that edge, which enters the model with the sweep
// (or is thrown away when no sweep is made).
#include <cstdint>
#include <vector>

class EntData;
class zolList;
struct SelectRequest;

// The rail mode (0 or 1) and the input step (0 section, 1 first rail,
// 2 second rail).
extern std::int16_t gTwoRailMode;
extern std::int16_t gTwoRailStage;

void TwoRailSweepTool();
// Asks for the section, then the two rails. 1 with the section's entities
// in the list and both rails set. Edge curves made for the picks are listed
// in made (unlisted in the model); on 0 they are already thrown away.
short PickTwoRailInputs(SelectRequest* request, zolList* section, EntData** rail1, EntData** rail2,
                        std::vector<EntData*>* made);
// 1 when the section's curves close up; otherwise the open-ends report and 0.
short CheckSectionChain(zolList* section);
// The Ctrl-key hook: switches the mode and the prompt. Always 0.
short TwoRailSweepTool_OnCtrl(short state);
// Makes, lists and records the sweep of the picked inputs; the edge curves
// made for it enter the model in the same undo group. 1 when made; 0 with
// the solid and the edge curves thrown away and the model unchanged.
short TwoRailSweepTool_Make(zolList* section, EntData* rail1, EntData* rail2, std::vector<EntData*>& made);
