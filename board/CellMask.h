#pragma once

#include <QRgb>

namespace orvi {

// What the painter of the cell masks and every reader of them agree on.

// The two colours of a cell mask: every cell in kMaskCell, gaps and surround in kMaskGap.
inline constexpr QRgb kMaskCell = 0x010101;
inline constexpr QRgb kMaskGap = 0x000000;

// Distance, in design units above a point of the board, at which the board's columns would meet:
// the tiles' side edges are painted towards it and the upward scan that counts rows follows it.
inline constexpr float kColumnVanishingDistance = 4874.5947265625f;

} // namespace orvi
