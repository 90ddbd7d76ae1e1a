/*
 * Estimates the direction of gravity by smoothing accelerometer readings. One shared sensor object
 * is created on first use, and the input stage of the frame loop reads it while the gyroscope is
 * enabled. A simulated value takes the place of the hardware and is not smoothed.
 */
#include "engine/platform/gyroscope.h"

#include <SDL.h>

#include <optional>

#include "base/never_destroyed.h"
#include "engine/platform/window/sdl_subsystem.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// The accelerometer feels every shake too; what changes more slowly than this many seconds is gravity.
constexpr double settlingTime = 0.1;

class GravitySensor {
public:
    GravitySensor() {
        subsystem.emplace(SDL_INIT_SENSOR);
        for (int index = 0; !sensor && index < SDL_NumSensors(); ++index) {
            if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) sensor = SDL_SensorOpen(index);
        }
        // The sensor has to close before its subsystem shuts down.
        FrameLoop::Add(Stage::Shutdown, [this] {
            if (sensor) SDL_SensorClose(std::exchange(sensor, nullptr));
            subsystem.reset();
        });
    }

    bool Exists() const { return sensor || simulated; }

    void Read() {
        const double now = Time::GetPreciseRealtime();
        const double elapsed = now - lastReading;
        if (elapsed < Gyroscope::updateInterval) return;
        lastReading = now;

        Vector3 acceleration;
        SDL_SensorUpdate();
        if (simulated) {
            gravity = *simulated;
        } else if (sensor && SDL_SensorGetData(sensor, &acceleration.x, 3) == 0) {
            // A device at rest measures the push that holds it up, so the sign is turned. A gap of
            // 0.1 s moves the estimate 1 - 1/e, about 63%, of the way.
            gravity =
                Lerp(gravity, -acceleration / SDL_STANDARD_GRAVITY, 1 - std::exp(-elapsed / settlingTime));
        }
    }

    Vector3 gravity;
    std::optional<Vector3> simulated;

private:
    std::optional<SdlSubsystem> subsystem;
    SDL_Sensor* sensor = nullptr;
    // Makes the first gap infinite, so the first reading is due at once and counts in full, with
    // weight 1.
    double lastReading = -infinity;
};

GravitySensor& Sensor() { return NeverDestroyed<GravitySensor>(); }

[[maybe_unused]] const bool inFrameLoop = [] {
    FrameLoop::Add(Stage::Input, [] {
        // The check comes first so that the loop opens no sensor until one is wanted.
        if (Gyroscope::enabled) Sensor().Read();
    });
    return true;
}();

}  // namespace

void Gyroscope::Describe(Class<Gyroscope>& type) {
    type.Property<&IsSupported>("supported");
    type.Field<&enabled>("enabled");
    type.Field<&updateInterval>("updateInterval");
    type.Property<&GetGravity>("gravity");
}

bool Gyroscope::IsSupported() { return Sensor().Exists(); }
Vector3 Gyroscope::GetGravity() { return Sensor().gravity; }
void Gyroscope::Simulate(Vector3 gravity) { Sensor().simulated = gravity; }

}  // namespace veltrane::inline Engine
