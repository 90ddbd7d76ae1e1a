#pragma once

#include "resources/res_loader.h"
#include "shell/boot/boot_component.h"

namespace veltrane {

// The component of the boot scene. It walks from a cold start to running scripts: shipped catalogue, local
// configuration, loading view, installer check, remote configuration, language pack, new loading-view
// files, script bundles. Each step goes on in a callback or is retried by name, so the steps stand here in
// the order they run.
class root final : public BootComponent {
public:
    static void Describe(Class<root>& type);

    // Takes the server's address and the game number from 'res_url=URL&game_id=N', if both are given.
    static void ApplyCommandLine();

private:
    void OnFirstFrame() override;
    void CheckDecompress();
    void StartGame() override;
    void onLoadConfigLocal(Failure error);
    void onLoadLoadingView(AssetRequest& request);
    void CheckApkDownLoad();
    void onUpdateProgress(float progress) override;
    void onGetConfig(Failure error) override;
    void OnSetLang(Failure error) override;
    void OnCheckStart();
    void OnCheckEnd(DownloadRequest& request);
    void CheckScriptUpdate();
    void LoadScript(DownloadRequest& request);
    void onLoadScript(AssetRequest& request);
    // Counts a failed round of a step whose files the present catalogue names. True for the last one that
    // those files are given.
    static bool IsLastFutileRound(int32_t& rounds);

    // Shows the download's percentage in the waiting text for as long as it runs.
    void Download(const std::vector<std::string>& paths, const char* waitingText,
                  void (root::*next)(DownloadRequest&));
    void HandOverToBrowserVariant();

    void OnFixedStep() override;
    void OnGui(const GuiEvent& event) override;
    void Shutdown() override;

    std::vector<std::string> tsbyteList;
};

}  // namespace veltrane
