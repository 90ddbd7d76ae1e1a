#include "engine/canvas/widgets/input_field.h"

#include "base/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

constexpr float caretWidth = 2;
constexpr float blinkSeconds = 1;
// A validator gets the whole text for each unit, so an unbounded paste could freeze the game.
constexpr size_t maxPastedUnits = 4096;

bool IsControlHeld() { return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl); }

// The stretch of a line that fits into `width` with the caret in it, starting as near to `first` as it can.
std::pair<size_t, size_t> FindVisibleStretch(const TextLayout& layout, float width, size_t first,
                                             size_t caret) {
    if (layout.GetLines().empty()) return {0, 0};
    const TextLayout::Line& line = layout.GetLines().front();
    const auto characters = layout.GetCharacters(line);
    if (characters.empty()) return {0, 0};

    // From here on, positions count characters and not UTF-16 units.
    const size_t count = characters.size();
    const auto toPosition = [&](size_t index) -> size_t {
        return std::ranges::lower_bound(characters, index, {}, &TextLayout::Character::index) -
               characters.begin();
    };
    const auto toIndex = [&](size_t at) { return at < count ? characters[at].index : line.endIndex; };
    const auto xOf = [&](size_t at) {
        return at < count ? characters[at].x : characters.back().x + characters.back().advance;
    };
    const auto fits = [&](size_t from, size_t to) { return xOf(to) - xOf(from) <= width + fitTolerance; };

    size_t end = toPosition(caret), start = std::min(toPosition(first), end);
    while (start < end && !fits(start, end)) ++start;
    while (start > 0 && fits(start - 1, count)) --start;
    while (end < count && fits(start, end + 1)) ++end;
    return {toIndex(start), toIndex(end)};
}

}  // namespace

void Describe(Enum<InputContentType>& type) { type.Names({"Standard", "Password"}); }

void InputFieldBase::Describe(Class<InputFieldBase>& type) {
    using T = InputFieldBase;
    type.Base<Selectable>();
    type.Field<&T::textComponent>("textComponent", Authored | Scripted);
    type.Field<&T::placeholder>("placeholder", Authored | Scripted);
    type.Field<&T::contentType>("contentType", Authored | Scripted);
    type.Property<&T::GetCharacterLimit, &T::SetCharacterLimit>("characterLimit", Authored | Scripted);
    type.Property<&T::GetText, &T::SetText>("text", Authored | Scripted);
    type.Property<&T::GetCaretPosition, &T::SetCaretPosition>("caretPosition");
    type.Property<&T::IsFocused>("isFocused");
    type.Field<&T::onValidateInput>("onValidateInput", {"text", "charIndex", "addedChar"});
    type.Field<&T::onValueChanged>("onValueChanged");
    type.Field<&T::onEndEdit>("onEndEdit");
    type.Field<&T::onSubmit>("onSubmit");
    type.Method<&T::SetTextWithoutNotify>("SetTextWithoutNotify", {"text"});
    type.Method<&T::ActivateInputField>("ActivateInputField");
    type.Method<&T::DeactivateInputField>("DeactivateInputField");
}

void InputField::Describe(Class<InputField>& type) { type.Base<InputFieldBase>(); }

void TextMeshInputField::Describe(Class<TextMeshInputField>& type) { type.Base<InputFieldBase>(); }

void InputFieldBase::SetText(std::string value) {
    if (value == text) return;
    editor.SetText(value);
    ReportEdit();
}

void InputFieldBase::SetTextWithoutNotify(std::string value) {
    editor.SetText(value);
    TakeEdit();
}

void InputFieldBase::SetCharacterLimit(int32_t limit) {
    editor.SetLimit(std::max(limit, 0));
    ReportEdit();
}

void InputFieldBase::SetCaretPosition(int32_t position) {
    editor.SetCaret(std::max(position, 0));
    TakeEdit();
}

void InputFieldBase::DeactivateInputField() {
    if (focused) EventSystem::SetSelected(nullptr);
}

void InputFieldBase::OnDisable() {
    Selectable::OnDisable();
    EndEditing();
}

void InputFieldBase::OnFrame() {
    if (!focused) return;
    if (!IsInteractable()) return DeactivateInputField();
    const std::span<const GuiEvent> events = Input::GetKeyEvents();
    for (auto event = events.begin(); event != events.end() && focused;) {
        // Typed units are gathered, so that the halves of a pair stay together.
        std::u16string typed;
        for (; event != events.end() && event->character != 0; ++event) typed += event->character;
        if (typed.empty()) {
            if (event->type == GuiEvent::KeyDown) HandleKey(*event);
            ++event;
        } else {
            editor.Type(typed, onValidateInput);
            ReportEdit();
        }
    }
}

void InputFieldBase::OnLateFrame() {
    if (placeholder && placeholder->IsEnabled() != text.empty()) placeholder->SetEnabled(text.empty());
    if (!textComponent) return;
    const Look look{textComponent.Get(), textComponent->GetRectTransform().GetRect().width,
                    textComponent->GetFontSize(), contentType};
    if (std::exchange(shownLook, look) != look) ShowText();
    if (focused) ShowCaret();
}

void InputFieldBase::OnSelect(BaseEventData&) {
    if (!IsInteractable()) return EventSystem::SetSelected(nullptr);
    focused = true;
    focusFrame = Time::GetFrameCount();
    SetCaretPosition(std::numeric_limits<int32_t>::max());
}

void InputFieldBase::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!focused || !textComponent || !Accepts(event)) return;
    if (const auto point = event.GetPositionIn(textComponent->GetRectTransform())) {
        editor.SetCaret(firstShown + textComponent->GetLayout().GetIndexNear(*point));
        TakeEdit();
    }
}

void InputFieldBase::HandleKey(const GuiEvent& key) {
    if (key.keyCode == KeyCode{'v'} && IsControlHeld()) return Paste();
    switch (key.keyCode) {
        case KeyCode::Return: return key.repeat ? void() : Submit();
        case KeyCode::Escape: return DeactivateInputField();
        case KeyCode::Backspace: editor.EraseBefore(); break;
        case KeyCode::Delete: editor.EraseAfter(); break;
        case KeyCode::LeftArrow: editor.MoveLeft(); break;
        case KeyCode::RightArrow: editor.MoveRight(); break;
        case KeyCode::Home: editor.SetCaret(0); break;
        case KeyCode::End: editor.SetCaret(editor.GetText().size()); break;
        default: return;
    }
    ReportEdit();
}

void InputFieldBase::Paste() {
    if (!clipboardReader) return;
    editor.Type(ToUtf16(clipboardReader()).substr(0, maxPastedUnits), onValidateInput);
    ReportEdit();
}

void InputFieldBase::Submit() {
    // The key that opened the field, through a button or an earlier onSubmit, does not close it.
    if (Time::GetFrameCount() == focusFrame) return;
    const std::string submitted = text;
    DeactivateInputField();
    onSubmit->Invoke(submitted);
}

void InputFieldBase::EndEditing() {
    if (!std::exchange(focused, false)) return;
    shownLook.reset();
    if (caret) caret->GetGameObject().DestroyNow();
    onEndEdit->Invoke(std::string(text));
}

bool InputFieldBase::TakeEdit() {
    shownLook.reset();
    blinkStart = Time::GetUnscaledTime();
    std::string edited = ToUtf8(editor.GetText());
    std::swap(text, edited);
    return text != edited;
}

// Listeners get a copy, because one of them may set the text again.
void InputFieldBase::ReportEdit() {
    if (TakeEdit()) onValueChanged->Invoke(std::string(text));
}

// As long as the text, so that positions in the one are positions in the other.
std::u16string InputFieldBase::GetDisplayText() const {
    std::u16string display = editor.GetText();
    for (char16_t& unit : display) {
        unit = contentType == InputContentType::Password ? u'*' : std::max(unit, u' ');
    }
    return display;
}

void InputFieldBase::ShowText() {
    TextGraphic& label = *textComponent;
    const std::u16string display = GetDisplayText();
    label.SetRichText(false);
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label.SetText(ToUtf8(display));
    const auto [first, end] =
        FindVisibleStretch(label.GetLayout(), shownLook->width, firstShown, focused ? editor.GetCaret() : 0);
    firstShown = first;
    label.SetText(ToUtf8(display.substr(first, end - first)));
}

void InputFieldBase::ShowCaret() {
    if (!caret) {
        caret = GameObject::Create("Caret", &textComponent->GetGameObject()).AddComponent<Image>();
        caret->SetRaycastTarget(false);
    }
    const Rect place = textComponent->GetLayout().GetCaret(editor.GetCaret() - firstShown);
    caret->GetRectTransform().SetSizeDelta({caretWidth, place.height});
    caret->GetRectTransform().SetLocalPosition({place.Center(), 0});
    caret->SetColor(textComponent->GetColor());
    const bool lit = std::fmod(Time::GetUnscaledTime() - blinkStart, blinkSeconds) < blinkSeconds / 2;
    caret->GetCanvasRenderer().SetAlpha(lit ? 1 : 0);
}

}  // namespace veltrane::inline Engine
