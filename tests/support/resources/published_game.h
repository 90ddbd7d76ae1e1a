#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "resources/res_loader.h"
#include "support/frames.h"
#include "support/http/http_server.h"
#include "support/log_watch.h"
#include "support/temporary_folder.h"

namespace veltrane::test {

using Outcome = std::optional<std::string>;  // the error

struct GameFile {
    std::string path;  // below "raw/" it is served as it is, elsewhere as a bundle of its own
    std::string content = "{}";
    std::vector<std::string> dependencies;
    bool shipped = false;
};

// A client's install and device cache, and a server that publishes versions of its game.
class PublishedGame : public testing::Test {
protected:
    PublishedGame();

    // `settings` are further members of the version's configuration, each after a comma.
    void Publish(int version, const std::vector<GameFile>& files, const std::string& settings = "");
    // Publishes them, and puts the catalogue and the files marked as shipped into the install.
    void Ship(int version, const std::vector<GameFile>& files, const std::string& settings = "");
    void PutOnServer(const std::string& name, const std::string& content);

    // Does what the boot scene does, up to reading the local catalogue. Called again, it is a restart.
    Outcome Start();
    Outcome Update(bool onlyLocal = false);
    // Ships version 1, starts and updates.
    void Launch(const std::vector<GameFile>& files, const std::string& settings = "");

    // Begun, with a callback that only counts.
    Ref<AssetRequest> BeginLoad(ResLoader::Names paths);
    Ref<DownloadRequest> BeginDownload(ResLoader::Names paths);
    static Outcome Finish(const Ref<RequestBase>& request);
    Outcome Load(ResLoader::Names paths) { return Finish(BeginLoad(std::move(paths))); }
    Outcome Download(ResLoader::Names paths) { return Finish(BeginDownload(std::move(paths))); }

    TemporaryFolder streaming;
    TemporaryFolder data;
    TemporaryFolder site;
    HttpServer server{site.Path()};
    int callbacks = 0;
};

inline auto FailsWith(const std::string& text) { return testing::Optional(testing::HasSubstr(text)); }
inline auto Mentions(const std::string& text) { return testing::Contains(testing::HasSubstr(text)); }

}  // namespace veltrane::test
