/*
 * Opens a confirm box from a prefab and reports the answer through a callback. Show creates the
 * layout's object and a Box, and ReadOps turns the text into options that Box::Open applies. Show
 * keeps no reference to the Box: the click handlers and the countdown timer share its ownership. A
 * click and the end of the countdown both lead to Box::Close, which lets only the first of them
 * answer.
 */
#include "ui/message_box/fixed_message_box.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "base/text.h"
#include "core/timer.h"
#include "engine/canvas/text/text_graphic.h"
#include "reflect/class.h"
#include "resources/res_loader.h"
#include "ui/elements/elements_mapper.h"
#include "ui/listeners/ui_click_listener.h"

namespace veltrane {
namespace {

struct Ops {
    std::string title, content, btnText;
    int32_t counter = 0;
};

Ops ReadOps(const std::string& text) {
    // Parsing without exceptions gives a discarded value for malformed JSON, which is not an
    // object. A plain message that merely starts with a brace is thus shown in full as the
    // content.
    const auto json = text.starts_with('{') ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) return {.content = text};
    const auto textAt = [&](const char* key) {
        // The test for the key must come first, because reading a missing key of a constant JSON
        // object is undefined. A value of another type counts as left out.
        return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : "";
    };
    const bool counts = json.contains("counter") && json["counter"].is_number();
    return {textAt("title"), textAt("content"), textAt("btnText"),
            counts ? ToInt(json["counter"].get<double>()) : 0};
}

void SetLabel(const GameObject* holder, const std::string& text) {
    if (auto* label = holder ? holder->GetComponentInChildren<TextGraphic>() : nullptr) label->SetText(text);
}

void CenterAtBottom(RectTransform& button) {
    const Vector2 bottomCenter(0.5f, 0);
    button.SetAnchors(bottomCenter, bottomCenter);
    button.SetPivot(bottomCenter);
    // Only x is reset; the button keeps the y offset that it had, now measured from the bottom
    // edge.
    button.SetAnchoredPosition({0, button.GetAnchoredPosition().y});
}

// One open box, owned by the handlers of its buttons and of its countdown.
class Box : public std::enable_shared_from_this<Box> {
public:
    Box(GameObject& root, Callback<void(bool)> callback) : root(root), callback(std::move(callback)) {}

    // False when the layout lacks a part that the user needs to read or answer.
    bool Open(const Ops& ops) {
        root->KeepAcrossScenes();
        root->SetActive(true);
        auto* elements = root->GetComponent<ElementsMapper>();
        if (!elements) return false;
        confirm = elements->GetElement("btnConfirm");
        GameObject* cancel = elements->GetElement("btnCancel");
        auto* info = elements->GetElement<TextGraphic>("infoText");
        if (!confirm || !cancel || !info) return false;

        info->SetText(ops.content);
        // shared_from_this needs a Box that a shared pointer already owns, as in Show. From here
        // on the handlers keep the box alive. The checks above return before that, so a failed
        // Open leaves no owner behind.
        UIClickListener::Get(confirm.Get())->onClick = [box = shared_from_this()] { box->Close(true); };
        UIClickListener::Get(cancel)->onClick = [box = shared_from_this()] { box->Close(false); };
        if (!ops.title.empty()) SetLabel(root->FindChild("back/title"), ops.title);
        if (ops.btnText.empty()) return true;

        const std::vector<std::string> labels = Split(ops.btnText, '|');
        if (labels.size() <= 2) SetLabel(confirm.Get(), labels[0]);
        if (labels.size() == 2) SetLabel(cancel, labels[1]);
        if (labels.size() == 1) {
            cancel->SetActive(false);
            CenterAtBottom(RectTransform::Require(confirm->GetTransform()));
        }
        if (ops.counter > 0) StartCountdown(labels[0], ops.counter);
        return true;
    }

private:
    void StartCountdown(std::string label, int32_t seconds) {
        confirmLabel = std::move(label);
        counter = seconds;
        ShowCounter();
        // The timer is shared by all boxes, so the countdown of an older box has to stop before
        // its handle is overwritten.
        if (timer) timer->Stop();
        timer = Make<Timer>(1000, 0, [box = shared_from_this()] { box->CountDown(); });
    }

    void CountDown() {
        --counter;
        // With a counter of 3 and the label "OK", the button shows OK(3), OK(2), OK(1) and OK(0),
        // and the box confirms with the last. When a click has closed the box in the meantime, the
        // next tick just stops the timer.
        if (!root || counter == 0) timer->Stop();
        if (!root) return;
        ShowCounter();
        if (counter == 0) Close(true);
    }

    void ShowCounter() const { SetLabel(confirm.Get(), fmt::format("{}({})", confirmLabel, counter)); }

    // The buttons last until the end of the frame, and may still be clicked.
    void Close(bool answer) {
        if (!root) return;
        // The root is cleared before anything else runs, so a second click in the same frame, or a
        // call from within the callback, returns at the test above.
        std::exchange(root, nullptr)->Destroy();
        std::exchange(callback, nullptr)(answer);
    }

    // The one countdown that runs: a newer box freezes that of an older one.
    static inline Handle<Timer> timer;

    Handle<GameObject> root;  // none once closed
    Handle<GameObject> confirm;
    Callback<void(bool)> callback;
    std::string confirmLabel;
    int32_t counter = 0;
};

// Gives scripts a form of Show without its result; a box that cannot be opened shows only in the
// log.
void ShowForScript(const std::string& text, Callback<void(bool)> callback) {
    FixedMessageBox::Show(text, std::move(callback));
}

}  // namespace

void FixedMessageBox::Describe(Class<FixedMessageBox>& type) {
    type.Method<&ShowForScript>("Show", {"text", "callback(confirmed)"});
    type.Note(
        "Opens a new box. `text` is its content, or the JSON of {title, content, btnText, counter}:\n"
        "`btnText` holds the labels of the confirm and the cancel button, as \"Retry|Quit\", or one label "
        "for\n"
        "a confirm button alone; `counter` counts that many seconds down on the confirm button and then\n"
        "confirms, and needs `btnText`. What is left out keeps the layout's own. Texts are shown as given:\n"
        "translate them first. `callback` gets true for confirm, false for cancel.");
}

bool FixedMessageBox::Show(const std::string& text, Callback<void(bool)> callback) {
    Asset* layout = ResLoader::LoadAsset(layoutPath);
    GameObject* root = layout && layout->IsLoaded() ? layout->Instantiate(nullptr, false) : nullptr;
    // The callback moves into the Box, so it goes away uncalled together with the Box when Open
    // fails.
    if (root && std::make_shared<Box>(*root, std::move(callback))->Open(ReadOps(text))) return true;

    Logger::Error(fmt::format("{} is {}, so this message cannot be shown: {}", layoutPath,
                              root ? "incomplete" : "not loaded", text));
    // Open has already made the object active and kept it across scenes, so an incomplete box must
    // be removed here.
    if (root) root->DestroyNow();
    return false;
}

}  // namespace veltrane
