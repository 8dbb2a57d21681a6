#pragma once
// Feedback that owners other than the drawing tools keep over a drawing
// window (the marks of an open Edit Object page). A repaint that did not
// keep the inverted feedback over the new picture draws each of them afresh,
// so that drawing them once more later still takes them away.
#include <functional>

using FeedbackRedrawFn = std::function<void()>;

// A key for RemoveFeedbackRedraw.
int AddFeedbackRedraw(FeedbackRedrawFn redraw);
void RemoveFeedbackRedraw(int key);
// Draws every owner's feedback again; the shell calls it after a repaint.
void RedrawOwnedFeedback();
