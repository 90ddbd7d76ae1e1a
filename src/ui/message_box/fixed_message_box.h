#pragma once

#include <string>

#include "base/callback.h"
#include "reflect/object.h"

namespace veltrane {

// The confirm box that works before any script runs. Several can be open at once, and they survive scene
// loads.
class FixedMessageBox {
public:
    static void Describe(Class<FixedMessageBox>& type);

    // Must already be loaded. Its root has an ElementsMapper with "btnConfirm", "btnCancel" and "infoText",
    // and the title is at "back/title".
    static constexpr const char* layoutPath = "ui/FixedMessageBox.prefab";

    // `text` is the content, or a JSON object with any of
    //   "title", "content"
    //   "btnText"  "Yes|No" labels both buttons; "OK" labels the confirm button and hides the other
    //   "counter"  with "btnText": seconds after which the box confirms itself
    // The callback gets the answer once. When no box can be opened, the result is false, the text goes to
    // the log as an error, and the callback is never called.
    static bool Show(const std::string& text, Callback<void(bool)> callback);
};

}  // namespace veltrane
