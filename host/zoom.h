#pragma once

// Page zoom levels for the zoom keys and Ctrl with the mouse wheel.

namespace nusakerja::host {

inline constexpr double kDefaultZoom = 1.0;

enum class ZoomDirection { kIn, kOut };

// The next zoom level from `current` in the given direction, on the usual browser steps from 30 %
// to 300 %; stays at the end of the range.
double nextZoomLevel(double current, ZoomDirection direction);

}  // namespace nusakerja::host
