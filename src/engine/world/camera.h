#pragma once

#include "base/color.h"
#include "base/geometry.h"
#include "engine/content/graphics/render_texture.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };
void Describe(Enum<CameraClearFlags>& type);

// Marks a camera that serves some tool and is no ordinary part of the scene.
enum class HideFlags { None, Hidden };
void Describe(Enum<HideFlags>& type);

// Draws what it sees along its forward axis; its scale does not matter. Screen points are in pixels from the
// lower left corner of its target, viewport points run from 0 to 1 across its rectangle, and in both z is
// the distance in front of it.
class Camera final : public Component {
public:
    static void Describe(Class<Camera>& type);

    // The enabled camera of the lowest depth that draws to the screen.
    static Camera* GetMain();
    // The one that is drawing right now.
    static Camera* GetCurrent();
    // The enabled ones, in the order in which they draw.
    static std::vector<Handle<Camera>> GetAllCameras();

    Rect GetPixelRect() const;
    int32_t GetPixelWidth() const { return ToInt(GetPixelRect().width); }
    int32_t GetPixelHeight() const { return ToInt(GetPixelRect().height); }
    float GetAspect() const;
    // Half the width and height of what it sees at that distance.
    Vector2 GetHalfExtents(float distance) const;
    bool SeesLayer(int32_t layer) const { return (cullingMask >> (layer & 31)) & 1; }

    Matrix4 GetViewMatrix() const;
    Matrix4 GetProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const {
        return ViewportToScreenPoint(WorldToViewportPoint(point));
    }
    Vector3 ScreenToWorldPoint(Vector3 point) const {
        return ViewportToWorldPoint(ScreenToViewportPoint(point));
    }
    // Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    bool orthographic = false;
    float orthographicSize = 5;  // half the height of the view
    float fieldOfView = 60;      // vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};  // its part of the target
    float depth = 0;        // higher ones draw later
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Black();
    int32_t cullingMask = -1;          // a bit for each layer
    Ref<RenderTexture> targetTexture;  // empty: the screen
    HideFlags hideFlags = HideFlags::None;

private:
    void OnEnable() override;
    void OnDisable() override;
};

// For an enabled component beside a camera, which is the current one during the calls.
class CameraListener {
public:
    // May still change the camera, its target too.
    virtual void OnPreRender() {}
    // Before the image effects.
    virtual void OnPostRender() {}

protected:
    ~CameraListener() = default;
};

// For an enabled component beside a camera. Several form a chain in the order of the components.
class ImageEffect {
public:
    // Must fill `destination` (null: the screen), as Graphics::Blit does.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;

protected:
    ~ImageEffect() = default;
};

}  // namespace veltrane::inline Engine
