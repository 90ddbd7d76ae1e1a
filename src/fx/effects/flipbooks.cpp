/*
 * Turns pages on a timer, while the derived classes supply only the page count and the way to show
 * one. Enabling always clears the clock, but without `restartOnEnable` the book goes on from the
 * page it had reached.
 */
#include "fx/effects/flipbooks.h"

#include "reflect/class.h"

namespace veltrane {

template <class Book>
void Flipbook::DescribeTiming(Class<Book>& type) {
    type.template Base<Component>();
    type.template Field<&Flipbook::delta>("delta", Authored);
    type.template Field<&Flipbook::restartOnEnable>("restartOnEnable", Authored);
    type.template Field<&Flipbook::loop>("loop", Authored);
}

void Flipbook::OnEnable() {
    time = 0;
    if (!restartOnEnable || GetPageCount() == 0) return;
    Show(0);
    index = 1;
}

void Flipbook::OnFrame() {
    const size_t count = GetPageCount();
    // Holds for an empty book, and for one that doesn't loop once its last page is shown.
    if (index >= count) return;
    time += Time::GetDeltaTime();
    if (!(time > delta)) return;
    Show(index);
    // Keeps the excess: at 0.13 with a delta of 0.1, 0.03 counts towards the next page.
    time -= delta;
    if (++index == count && loop) index = 0;
}

void LumSpriteAnimation::Describe(Class<LumSpriteAnimation>& type) {
    DescribeTiming(type);
    type.Field<&LumSpriteAnimation::sprites>("sprites", Authored);
}

void LumUIRectAnimation::Describe(Class<LumUIRectAnimation>& type) {
    DescribeTiming(type);
    type.Field<&LumUIRectAnimation::rects>("rects", Authored);
}

}  // namespace veltrane
