/*
 * When the component is created, it gathers the Text, TextMesh and InputField widgets at and below
 * its object, inactive ones included, and gives each the text that the language manager returns
 * for its present one.
 */
#include "resources/language/translator.h"

#include "engine/canvas/text.h"
#include "engine/canvas/text_mesh.h"
#include "engine/canvas/widgets/input_field.h"
#include "reflect/class.h"
#include "resources/language/i18n_mgr.h"

namespace veltrane::I18N {
namespace {

template <class Widget>
void TranslateAll(const GameObject& top) {
    std::vector<Widget*> found;
    top.GetComponentsInChildren(found, Inactive::Include);
    // An input field tells its listeners, which may destroy the others.
    for (const Handle<Widget>& widget : std::vector<Handle<Widget>>(found.begin(), found.end())) {
        if (!widget) continue;
        // An empty result leaves the widget as it was, so a text without a translation is not
        // blanked.
        std::string translated = I18NMgr::TranslateHard(widget->GetText());
        if (!translated.empty()) widget->SetText(std::move(translated));
    }
}

}  // namespace

void Translator::Describe(Class<Translator>& type) { type.Base<Component>(); }

void Translator::OnCreate() {
    TranslateAll<Text>(GetGameObject());
    TranslateAll<TextMesh>(GetGameObject());
    TranslateAll<InputField>(GetGameObject());
}

}  // namespace veltrane::I18N
