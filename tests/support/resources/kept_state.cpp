// What the configuration, the loader and the language pack keep for the process, put back before each case.
#include "core/command_query.h"
#include "core/config.h"
#include "core/log.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/language/i18n_mgr.h"
#include "resources/language/localizers.h"
#include "resources/res_loader.h"
#include "resources/transfer/better_www.h"
#include "resources/transfer/www_caching.h"
#include "resources/update/buildin_asset_manager.h"
#include "support/process_state.h"

namespace veltrane::test {
namespace {

using game::Config;

const bool configuration =
    KeepAsAtStart(Config::remoteResUrl, Config::plat, Config::gameid, Config::productName, Config::bundleId,
                  Config::apkpath, Buildin::key, Log::svnver);
const bool commandLine = BeforeEachCase(&CommandQuery::Clear);

const bool loader = KeepAsAtStart(
    ResLoader::clearAllAssetsOnLoad, ResLoader::maxDownloadThreadCount,
    ResLoader::maxAssetDownloadThreadCount, ResLoader::maxAssetLoadThreadCount, ResLoader::assetbundleVersion,
    ResLoader::assetbundlePreviewVersion, ResLoader::assetbundleStandardVersion, ResLoader::abConfig,
    ResLoader::isRemote, ResLoader::isTiShen, ResLoader::tiShenSvr, ResLoader::garbageCollector,
    BuildinAssetManager::isReady, BuildinAssetManager::failure, BuildinAssetManager::abVBuildin,
    WWWCaching::loadAssetBunbdleErrorRetryTimes, BetterWWW::DOWNLOAD_TIMEOUT, BetterWWW::DOWNLOAD_MAX_TIMEOUT,
    BetterWWW::DOWNLOAD_ERROR_RETRYTIME);

// The loader works out its server's root once, from the configuration put back above.
const bool serverRoot = BeforeEachCase([] { AssetCaching::ChangeUrl(Config::remoteResUrl); });

const bool language =
    KeepAsAtStart(I18N::I18NMgr::Switchable, I18N::I18NMgr::crtLang, I18N::I18NMgr::changedListeners,
                  I18N::ImageLocalizer::supportCustomLocalize, I18N::ImageLocalizer::onCustomLocalize);

}  // namespace
}  // namespace veltrane::test
