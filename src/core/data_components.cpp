#include "core/data_components.h"

#include "reflect/class.h"

namespace veltrane {

void TextLocalization::Describe(Class<TextLocalization>& type) {
    type.Base<Component>();
    type.Field<&TextLocalization::Key>("Key", Authored);
}

void UiTemplSrc::Describe(Class<UiTemplSrc>& type) {
    type.Base<Component>();
    type.Field<&UiTemplSrc::TemplateName>("TemplateName", Authored);
}

void WXInput::Describe(Class<WXInput>& type) {
    type.Base<Component>();
    type.Field<&WXInput::input>("input", Authored | Scripted);
}

void WXMeshTextInput::Describe(Class<WXMeshTextInput>& type) {
    type.Base<Component>();
    type.Field<&WXMeshTextInput::input>("input", Authored | Scripted);
}

void CurveHolder::Describe(Class<CurveHolder>& type) {
    type.Base<Component>();
    type.Constructor<>();
    type.Field<&CurveHolder::curve>("curve", Authored | Scripted);
}

}  // namespace veltrane
