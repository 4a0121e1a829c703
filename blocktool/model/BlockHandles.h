// The eight handles of a block's device rectangle and what lies under a
// point: pure geometry, shared by the hit test and the drawing.
#pragma once

#include <array>

#include "host/HostTypes.h"

namespace block_handles {

inline constexpr int kHandleCount = 8;
inline constexpr int kHandleSize = 6;
// What CursorPosition answers inside the block but on no handle, and
// outside it.
inline constexpr int kInsideBlock = 8;
inline constexpr int kOutside = -1;

using Handles = std::array<host::AVRect, kHandleCount>;

// Clockwise from the top-left corner, each kHandleSize pixels square inside
// the block.
Handles Place(const host::AVRect& rect);

// kOutside outside the block (edges count as inside), the first handle (0 to
// 7) that holds the point, else kInsideBlock.
int CursorPosition(const host::AVRect& rect, host::AVDevCoord x, host::AVDevCoord y);

}  // namespace block_handles
