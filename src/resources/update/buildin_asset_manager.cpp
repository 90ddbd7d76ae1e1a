#include "resources/update/buildin_asset_manager.h"

#include <fmt/format.h>

#include "base/never_destroyed.h"
#include "core/config.h"
#include "engine/scene/game_object.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue.h"
#include "resources/transfer/better_www.h"

namespace veltrane {
namespace {

constexpr char workerName[] = "_cache";

ShippedList& Shipped() { return NeverDestroyed<ShippedList>(); }

Bytes BodyOf(const BetterWWW& transfer) {
    if (transfer.GetError()) throw Error(*transfer.GetError());
    return transfer.GetData();
}

Routine ReadShippedList(std::string path) {
    const Ref<BetterWWW> transfer = BetterWWW::Get(path);
    co_await *transfer;
    Shipped() = ShippedList::Read(BodyOf(*transfer).View());
}

Routine InstallShippedCatalogue(std::string path) {
    Logger::Info("uncompressing assets");
    const Ref<BetterWWW> transfer = BetterWWW::Get(path);
    co_await *transfer;

    // One that has lost its version still knows which files are downloaded.
    std::shared_ptr<Catalogue> older;
    if (AssetCaching::IsCached(catalogueFileName)) {
        const auto read = WWWCaching::LoadFromCache(AssetPriority::High1, catalogueFileName,
                                                    WWWCaching::ReadAs::Bytes, AssetCaching::catalogueSize);
        co_await *read;
        if (read->GetError()) {
            Logger::Warning(*read->GetError());
        } else {
            std::string bytes(read->GetInternalBytes().View());
            older = AssetCaching::ReadABConfigData(bytes, nullptr, AssetCaching::GetVersion());
        }
    }

    std::string bytes = LzmaPack::Unpack(BodyOf(*transfer).View());
    // A fault of the catalogue is named, as nothing but a new install mends it.
    if (!AssetCaching::ReadCatalogue(bytes, older.get())) throw Error("it is not a catalogue of this format");
    // The boot goes on all the same: it fails to read the catalogue, and comes back here to try again.
    if (const auto error = AssetCaching::StoreCatalogue(std::move(bytes), Shipped().version))
        Logger::Warning(*error);
}

}  // namespace

void BuildinAssetManager::Load() {
    if (isReady || GameObject::Find(workerName)) return;
    Shipped() = {};
    GameObject& worker = GameObject::Create(workerName);
    worker.KeepAcrossScenes();
    auto& manager = worker.AddComponent<BuildinAssetManager>();
    manager.StartRoutine(manager.Install());
}

void BuildinAssetManager::Reload() {
    AssetCaching::RetireCatalogue();
    isReady = false;
    Load();
}

std::string_view BuildinAssetManager::GetAssetHashCode(const std::string& path) {
    const auto found = Shipped().hashes.find(path);
    return found == Shipped().hashes.end() ? std::string_view() : found->second;
}

Routine BuildinAssetManager::Install() {
    std::string path =
        AssetCaching::GetBuildinPath(Buildin::key.empty() ? shippedListFileName : Buildin::key + ".bytes");
    try {
        co_await ReadShippedList(path);
        abVBuildin = Shipped().version;
        // What is no catalogue of ours goes with one line, and the shipped one takes its place.
        AssetCaching::RemoveStrangers(catalogueFileName, AssetCaching::catalogueSize);
        if (AssetCaching::GetVersion() <= 0 || !AssetCaching::IsCached(catalogueFileName)) {
            path = AssetCaching::GetBuildinPath(catalogueFileName);
            co_await InstallShippedCatalogue(path);
        }
    } catch (const Error& cause) {
        failure = fmt::format("cannot read {}: {}", path, cause.what());
        // The install is at fault, not the client, so no stack of the client's goes with the line.
        Logger::Write({LogKind::Error, *failure});
        co_return;
    }
    isReady = true;
    // At once, or a Reload later in this frame would take it for an install that still runs.
    GetGameObject().DestroyNow();
}

}  // namespace veltrane
