#pragma once

#include <string>

#include "engine/canvas/widgets/input_field.h"
#include "engine/scene/animation_curve.h"
#include "engine/scene/game_object.h"

// Components that only carry what a layout's author set. Nothing in the shell reads them.
namespace veltrane {

class TextLocalization : public Component {
public:
    static void Describe(Class<TextLocalization>& type);

    std::string Key;
};

class UiTemplSrc : public Component {
public:
    static void Describe(Class<UiTemplSrc>& type);

    std::string TemplateName;
};

class WXInput : public Component {
public:
    static void Describe(Class<WXInput>& type);

    Handle<InputField> input;
};

class WXMeshTextInput : public Component {
public:
    static void Describe(Class<WXMeshTextInput>& type);

    Handle<TextMeshInputField> input;
};

class CurveHolder : public Component {
public:
    static void Describe(Class<CurveHolder>& type);

    // One that a script constructed is on no object, and belongs to that script.
    bool IsOwnedByScene() const override { return GetComponent<Transform>() != nullptr; }

    AnimationCurve curve;
};

}  // namespace veltrane
