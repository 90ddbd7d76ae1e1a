#pragma once

#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"

namespace veltrane {

// Shows pages one after another on the game clock, at most one per frame.
class Flipbook : public Component {
public:
    float delta = 0.1f;  // seconds per page
    bool restartOnEnable = false;
    bool loop = true;

protected:
    template <class Book>
    static void DescribeTiming(Class<Book>& type);

private:
    // 0 while there is nothing to show them on.
    virtual size_t GetPageCount() const = 0;
    virtual void Show(size_t page) = 0;

    void OnEnable() final;
    void OnFrame() final;

    size_t index = 0;  // of the next page
    float time = 0;
};

class LumSpriteAnimation final : public Flipbook {
public:
    static void Describe(Class<LumSpriteAnimation>& type);

    std::vector<Ref<Sprite>> sprites;

private:
    void OnCreate() override { image = GetComponent<Image>(); }
    size_t GetPageCount() const override { return image ? sprites.size() : 0; }
    void Show(size_t page) override { image->SetSprite(sprites[page].Get()); }

    Handle<Image> image;
};

class LumUIRectAnimation final : public Flipbook {
public:
    static void Describe(Class<LumUIRectAnimation>& type);

    std::vector<Rect> rects;  // in texture coordinates

private:
    void OnCreate() override { image = GetComponent<RawImage>(); }
    size_t GetPageCount() const override { return image ? rects.size() : 0; }
    void Show(size_t page) override { image->SetUvRect(rects[page]); }

    Handle<RawImage> image;
};

}  // namespace veltrane
