#pragma once
// Makes kernel curves answer the entity core's curve questions (CurveClass).
void InstallKernelCurveEvaluation();
