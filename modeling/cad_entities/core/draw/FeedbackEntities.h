#pragma once
// Entities a running tool shows only as guidance (a direction arrow): every
// picture of the drawing windows draws them over the model, yet they stand
// in no entity list, so they are never picked, saved, measured for the
// model's extents or recorded for undo. The tool owns them and withdraws
// each one before it deletes it.
#include <vector>

class EntData;

// Adds the entity (once) and draws it.
void ShowFeedbackEntity(EntData* entity);
// Takes the entity off the screen and out of the feedback; nothing for one
// that is not shown.
void WithdrawFeedbackEntity(EntData* entity);
const std::vector<EntData*>& FeedbackEntities();
// Draws the feedback over the picture just drawn (the redraws call it).
void DrawFeedbackEntities();
