#pragma once

#include <string>

#include "engine/canvas/text/text_graphic.h"
#include "engine/canvas/widgets/line_editor.h"
#include "engine/canvas/widgets/selectable.h"
#include "engine/scene/listener_list.h"

namespace veltrane::inline Engine {

enum class InputContentType { Standard, Password };
void Describe(Enum<InputContentType>& type);

// One line that the user edits while it is selected. It takes its label over, and shows there as much of
// the text as fits around the caret. Tags are never interpreted.
class InputFieldBase : public Selectable {
public:
    struct TextEvent : ListenerList<TextEvent, const std::string&> {
        static constexpr const char* passes[] = {"text"};
    };

    static void Describe(Class<InputFieldBase>& type);

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // In UTF-16 units, as is the caret position; 0 means no limit.
    int32_t GetCharacterLimit() const { return static_cast<int32_t>(editor.GetLimit()); }
    void SetCharacterLimit(int32_t limit);
    int32_t GetCaretPosition() const { return static_cast<int32_t>(editor.GetCaret()); }
    void SetCaretPosition(int32_t position);

    bool IsFocused() const { return focused; }
    void ActivateInputField() { Select(); }
    void DeactivateInputField();

    // Where Control+V takes its text from; the client sets it.
    static inline Callback<std::string()> clipboardReader;

    Handle<TextGraphic> textComponent;
    // Shown while the text is empty.
    Handle<Graphic> placeholder;
    InputContentType contentType = InputContentType::Standard;
    LineEditor::Validator onValidateInput;

    const Ref<TextEvent> onValueChanged = Make<TextEvent>();
    // Whenever the field loses the keyboard. If that was through Return, onSubmit follows.
    const Ref<TextEvent> onEndEdit = Make<TextEvent>();
    const Ref<TextEvent> onSubmit = Make<TextEvent>();

protected:
    InputFieldBase() = default;

private:
    // All that the label's text depends on besides the editor.
    struct Look {
        const TextGraphic* label = nullptr;
        float width = 0;
        int32_t fontSize = 0;
        InputContentType contentType = InputContentType::Standard;

        bool operator==(const Look&) const = default;
    };

    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnSelect(BaseEventData&) override;
    void OnDeselect(BaseEventData&) override { EndEditing(); }
    void OnPointerDown(PointerEventData& event) override;

    void HandleKey(const GuiEvent& key);
    void Paste();
    void Submit();
    void EndEditing();
    // After any use of the editor. Tells whether the text changed.
    bool TakeEdit();
    void ReportEdit();

    std::u16string GetDisplayText() const;
    void ShowText();
    void ShowCaret();

    LineEditor editor;
    std::string text;
    bool focused = false;
    int32_t focusFrame = 0;
    float blinkStart = 0;
    std::optional<Look> shownLook;  // none when the label is out of date
    size_t firstShown = 0;
    Handle<Graphic> caret;
};

// For a Text label.
class InputField final : public InputFieldBase {
public:
    static void Describe(Class<InputField>& type);
};

// For a TextMesh label.
class TextMeshInputField final : public InputFieldBase {
public:
    static void Describe(Class<TextMeshInputField>& type);
};

}  // namespace veltrane::inline Engine
