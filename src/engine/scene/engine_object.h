#pragma once

#include <string>

#include "reflect/object.h"

namespace veltrane::inline Engine {

// An object with a name that can be destroyed while others still refer to it: scene objects, components
// and everything that comes out of a bundle.
class EngineObject : public Object {
public:
    static void Describe(Class<EngineObject>& type);

    virtual const std::string& GetName() const { return name; }
    virtual void SetName(std::string value) { name = std::move(value); }
    std::string ToString() const override;

    // At the end of the frame.
    void Destroy();
    // Safe from inside the object's own callbacks: its memory lasts until the end of the frame.
    void DestroyNow();

protected:
    EngineObject() = default;

    // True from the start of the teardown.
    bool IsBeingDestroyed() const { return beingDestroyed; }

private:
    // Runs once, while handles still reach the object. Not run when the last Ref just goes away.
    virtual void TearDown() {}

    std::string name;
    bool beingDestroyed = false;
};

}  // namespace veltrane::inline Engine
