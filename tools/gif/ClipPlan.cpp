/*
 * Decides which frames of a stretch are drawn and how long each picture stays. isPicture spaces
 * pictures by quietEvery or every, as isQuiet finds for the frame, and isQuiet's binary search
 * needs inputFrames in ascending order.
 */
#include "ClipPlan.h"

#include <algorithm>

namespace {

constexpr int64_t CentisecondsPerSecond = 100;

// When picture k starts, in centiseconds from the clip's start, rounded to
// the nearest.
int64_t pictureStart(const ClipPlan& plan, int64_t k) {
  const int64_t perSecond = FramesPerSecond * plan.speed;
  // At 60 frames a second, with every 2 and speed 1, pictures 0 to 3 start at 0, 3, 7 and 10,
  // giving delays of 3, 4 and 3.
  return (2 * k * plan.every * CentisecondsPerSecond + perSecond) / (2 * perSecond);
}

}  // namespace

std::vector<int64_t> inputFramesOf(const std::vector<TimedEvent>& events) {
  std::vector<int64_t> frames;
  for (const TimedEvent& t : events) {
    // Comparing with the last entry alone drops repeats only when equal frames are adjacent.
    if (frames.empty() || frames.back() != t.frame) frames.push_back(t.frame);
  }
  return frames;
}

bool isQuiet(const ClipPlan& plan, int64_t frame) {
  const auto near =
      std::lower_bound(plan.inputFrames.begin(), plan.inputFrames.end(), frame - QuietMarginFrames);
  // An input at frame 100 keeps frames 40 to 160 from being quiet.
  return near == plan.inputFrames.end() || *near > frame + QuietMarginFrames;
}

bool inStretch(const ClipPlan& plan, int64_t frame, int32_t levelAfterStep) {
  return frame >= plan.fromFrame && frame < plan.toFrame && (plan.level < 0 || levelAfterStep == plan.level);
}

bool isPicture(const ClipPlan& plan, int64_t frame, int64_t lastPicture, int64_t lastOfStretch) {
  if (lastPicture < 0 || frame == lastOfStretch) return true;
  return frame - lastPicture >= (isQuiet(plan, frame) ? plan.quietEvery : plan.every);
}

int32_t pictureDelay(const ClipPlan& plan, int64_t k) {
  return static_cast<int32_t>(pictureStart(plan, k + 1) - pictureStart(plan, k));
}
