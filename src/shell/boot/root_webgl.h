#pragma once

#include "resources/res_loader.h"
#include "shell/boot/boot_component.h"

namespace veltrane {

// The boot component of the browser build. Its chain is shorter than that of `root`: remote configuration,
// language pack, loading view, and then plain ".js" modules from the install.
class root_webgl final : public BootComponent {
public:
    static void Describe(Class<root_webgl>& type);

private:
    void OnFirstFrame() override;
    void StartGame() override;
    void onGetConfig(Failure error) override;
    void OnSetLang(Failure error) override;
    void OnCheckEnd(AssetRequest& request);
    void onConfirmDownload(bool confirm);

    void OnMessageForScripts() override { Logger::Info("Send to ts"); }
};

}  // namespace veltrane
