/*
 * Registers a marker component without properties of its own, and at launch puts it on a new,
 * lasting object.
 */
#include "ui/overlays/hide_loading_page.h"

#include "reflect/class.h"

namespace veltrane {

void HideLoadingPage::Describe(Class<HideLoadingPage>& type) { type.Base<Component>(); }

void HideLoadingPage::OnGameLaunch() {
    GameObject& object = GameObject::Create("HideLoadingPage");
    object.AddComponent<HideLoadingPage>();
    object.KeepAcrossScenes();
}

}  // namespace veltrane
