/*
 * Installs a character filter on the input field of the same object at the first frame, and throws
 * when there is no such field.
 */
#include "ui/input_field/limit_phone_emoij.h"

#include "base/text.h"
#include "engine/canvas/widgets/input_field.h"
#include "reflect/class.h"

namespace veltrane {

void LimitPhoneEmoij::Describe(Class<LimitPhoneEmoij>& type) { type.Base<Component>(); }

char16_t LimitPhoneEmoij::onValidateInput(const std::string&, int32_t, char16_t typed) {
    // U+1F600 consists of the halves D83D and DE00, so it ends up as two replacement characters.
    return IsSurrogate(typed) ? replacementCharacter : typed;
}

void LimitPhoneEmoij::OnFirstFrame() {
    auto* input = GetComponent<InputFieldBase>();
    if (!input) throw Error(GetName() + " has no input field to keep emoji out of");
    input->onValidateInput = &onValidateInput;
}

}  // namespace veltrane
