#pragma once
// Labels of an Edit Object page made as wide as their texts at the font they
// are drawn with: a label grows into the free room beside it on its row
// (left first, then right), and where that is not enough the controls after
// it on the row move right by what is still missing, while they stay within
// the frame around them (or the page's widest control); else the wide field
// after it gives up that width.
class zolCtlPage;

void FitLabelsToTheirTexts(zolCtlPage& page);
