#pragma once

#include "CellPos.h"

namespace orvi {

// Finds a shortest path of free cells between two cells with a two-front wave search. Among
// equally short paths the choice follows the x-major scan and the neighbour order up, down,
// left, right, so that the same board always gives the same route.
// Fills `route` source first and returns true; returns false with `route` empty when the
// fronts cannot meet.
bool FindRoute(const CellGrid& cells, int boardSize, CellPos from, CellPos to, CellList& route);

} // namespace orvi
