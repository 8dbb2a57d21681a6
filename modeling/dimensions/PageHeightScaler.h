#pragma once
// Keeps text and dimension text heights constant on paper: the page setup's
// scaling switches multiply the heights of every visible text (kind 5) or
// dimension (kind 33) of the current document by a factor through this.

void ScalePageHeights(short kind, double factor);
// Makes the page setup use ScalePageHeights.
void InstallPageHeightScaler();
