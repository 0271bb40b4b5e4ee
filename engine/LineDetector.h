#pragma once

#include "CellPos.h"

namespace orvi {

// Finds the cells lying in straight runs of at least `lineSize` equal gems along a column,
// a row or either diagonal. Appends them to `marked` in x-major order, each once, and returns
// how many it appended.
int DetectLines(const CellGrid& grid, int boardSize, int lineSize, CellList& marked);

// Whether some run of at least `lineSize` equal gems passes through `cell`.
bool HasLineThrough(const CellGrid& grid, int boardSize, int lineSize, CellPos cell);

} // namespace orvi
