#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace veltrane::UrlUtil {

// Joins the parts, adding a "/" only where the text so far does not end with one.
inline std::string Combineurl(std::initializer_list<std::string_view> parts) {
    std::string url;
    for (const std::string_view& part : parts) {
        if (&part != parts.begin() && !url.ends_with('/')) url += '/';
        url += part;
    }
    return url;
}

}  // namespace veltrane::UrlUtil
