#pragma once

#include <functional>

#include "engine/scene/frame_loop.h"

namespace veltrane::test {

// One frame of this length has exactly one fixed step.
inline constexpr double frameSeconds = 0.02;

// Time then moves only through the functions below, from 0 as at the start of the process.
void UseManualClock();
// Moves real time without running a frame.
void AdvanceClock(double seconds);
void RunFrames(int count = 1, double secondsEach = frameSeconds);
void RunFor(double seconds, double secondsEach = frameSeconds);

// Work of a stage of every frame until the case ends, where FrameLoop::Add would keep it for the process.
void AddForThisCase(Stage stage, Action work);
// Called by the harness at the end of each case.
void DropCaseWork();

// Runs frames until other threads or sockets have made the condition true, and gives up after 30 s on the
// wall clock. By default the game's clocks stand still meanwhile, so that no time-out can strike.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double secondsEach = 0);

}  // namespace veltrane::test
