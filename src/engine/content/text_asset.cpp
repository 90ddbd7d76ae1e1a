/*
 * Offers a bundle file to reflection both as cleaned text and as a copy of its raw bytes; the
 * stored content stays unchanged, and GetText cleans it anew on each call.
 */
#include "engine/content/text_asset.h"

#include "base/text.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

Bytes CopyOfContent(const TextAsset& asset) { return Bytes::Copy(asset.GetContent()); }

}  // namespace

void TextAsset::Describe(Class<TextAsset>& type) {
    type.Base<EngineObject>();
    type.Property<&TextAsset::GetText>("text");
    type.Property<&CopyOfContent>("bytes");
}

std::string TextAsset::GetText() const { return SanitizeUtf8(WithoutByteOrderMark(content)); }

}  // namespace veltrane::inline Engine
