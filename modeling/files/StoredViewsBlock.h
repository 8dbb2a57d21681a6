#pragma once
// The block of the model file that keeps the document's user views and its
// window view.
#include "files/stream/ModelStream.h"

// A short (user views + 1), then each user view in list order and last the
// window view (the document's kept window view without one), each as an
// entity record of a view: the common entity header, then the view record.
// 1 when written, 0 without a stream.
short WriteStoredViews(ModelStream* stream, short kind, short fileVersion);

// Reads the block in the form above or in the earlier form whose records
// are bare view records (their first short is 1, where an entity record's
// is its header version, 2 or more). A user view joins the listed views
// unless a user view of exactly its name is listed (the first of a name
// wins; one named as a standard view is kept);
// hidden or deleted views and records of another version are passed over.
// With applyWindowView, the window view shows the listed view that the
// saved window view was (the standard view of its subtype, else the view of
// its name), or the saved camera when none is listed, then the saved box. 1 when read, 100 for a stream
// kind that holds no views; 0 for a bad count or a damaged record, and then
// nothing of the block stays.
short ReadStoredViews(ModelStream* stream, short kind, short applyWindowView);

// With applyWindowView kDeferWindowView the window view read is kept until
// the load it belongs to has succeeded (ShowReadWindowView) or has failed
// (DropReadWindowView), so that a failed load leaves the window's view as
// it was.
constexpr short kDeferWindowView = 2;
void ShowReadWindowView();
void DropReadWindowView();
