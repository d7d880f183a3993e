/*
 * Checks nextZoomLevel on exact steps, at both ends of the range, and on levels between or outside
 * the steps.
 */
#include "zoom.h"

#include <gtest/gtest.h>

namespace nusakerja::host {
namespace {

TEST(Zoom, StepsThroughTheLevelsAndStopsAtTheEnds) {
  EXPECT_DOUBLE_EQ(nextZoomLevel(1.0, ZoomDirection::kIn), 1.1);
  EXPECT_DOUBLE_EQ(nextZoomLevel(1.0, ZoomDirection::kOut), 0.9);
  EXPECT_DOUBLE_EQ(nextZoomLevel(1.1, ZoomDirection::kOut), 1.0);
  EXPECT_DOUBLE_EQ(nextZoomLevel(3.0, ZoomDirection::kIn), 3.0);
  EXPECT_DOUBLE_EQ(nextZoomLevel(0.3, ZoomDirection::kOut), 0.3);
}

TEST(Zoom, LevelsBetweenStepsMoveToTheNeighbouringStep) {
  EXPECT_DOUBLE_EQ(nextZoomLevel(1.05, ZoomDirection::kIn), 1.1);
  EXPECT_DOUBLE_EQ(nextZoomLevel(1.05, ZoomDirection::kOut), 1.0);
  // 1.0999999 is within the 0.001 tolerance of 1.1, so it counts as already at 1.1, and zooming in
  // goes to 1.25.
  EXPECT_DOUBLE_EQ(nextZoomLevel(1.0999999, ZoomDirection::kIn), 1.25);  // rounding noise
  // A level above the top step zooms out to the largest step below it, 3.0.
  EXPECT_DOUBLE_EQ(nextZoomLevel(7.0, ZoomDirection::kOut), 3.0);
  EXPECT_DOUBLE_EQ(nextZoomLevel(0.1, ZoomDirection::kIn), 0.3);
}

}  // namespace
}  // namespace nusakerja::host
