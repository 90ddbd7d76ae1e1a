/*
 * Subscribes to the events of a video player once, at creation, and relays them to callbacks that
 * scripts can set. The player argument is dropped on the way. An object without a player makes
 * OnCreate throw.
 */
#include "ui/listeners/video_event_listener.h"

#include "engine/platform/video/video_player.h"
#include "reflect/class.h"

namespace veltrane {

void VideoEventListener::Describe(Class<VideoEventListener>& type) {
    using T = VideoEventListener;
    type.Base<Component>();
    type.Method<&T::Get>("Get", {"target"});
    type.Field<&T::onError>("onError", {"message"});
    type.Field<&T::onPrepare>("onPrepare");
    type.Field<&T::onStarted>("onStarted");
    type.Field<&T::onFrameDropped>("onFrameDropped");
    type.Field<&T::onSeekCompleted>("onSeekCompleted");
    type.Field<&T::loopPointReached>("loopPointReached");
}

void VideoEventListener::OnCreate() {
    auto* player = GetComponent<VideoPlayer>();
    if (!player) throw Error(GetName() + " has no video player to listen to");

    // The subscriptions last as long as the player, which may outlive this.
    using T = VideoEventListener;
    // The relay holds a handle and a pointer to the member, not the callback itself. It therefore
    // looks the callback up at each event, so one set or replaced after creation is used, and an
    // event after the end of this component does nothing.
    const auto relay = [self = Handle<T>(this)](auto callback) {
        return [=](VideoPlayer&, const auto&... details) {
            if (self) (*self.*callback)(details...);
        };
    };
    player->errorReceived.Add(relay(&T::onError));
    player->prepareCompleted.Add(relay(&T::onPrepare));
    player->started.Add(relay(&T::onStarted));
    player->frameDropped.Add(relay(&T::onFrameDropped));
    player->seekCompleted.Add(relay(&T::onSeekCompleted));
    player->loopPointReached.Add(relay(&T::loopPointReached));
}

}  // namespace veltrane
