#pragma once

namespace veltrane::inline Engine {

// Plays the mixer's output on the default device from the first sound on, until shutdown. Without a
// device the game is just silent.
void EnableAudioDevice();

}  // namespace veltrane::inline Engine
