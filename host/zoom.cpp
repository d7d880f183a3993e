#include "zoom.h"

#include <array>

namespace nusakerja::host {

namespace {

constexpr std::array kZoomSteps{0.3, 0.5, 0.67, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
// Levels closer than this count as equal, so a level set from outside snaps onto the steps.
constexpr double kTolerance = 0.001;

}  // namespace

double nextZoomLevel(double current, ZoomDirection direction) {
  if (direction == ZoomDirection::kIn) {
    for (const double step : kZoomSteps) {
      if (step > current + kTolerance) return step;
    }
    return kZoomSteps.back();
  }
  for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
    if (*step < current - kTolerance) return *step;
  }
  return kZoomSteps.front();
}

}  // namespace nusakerja::host
