// file_extension.h - a file name's extension in lower case, which chooses a grid or line format.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace norvane::gis {

// The extension of path with its dot, in lower case ASCII: "/a/B.GeoJSON" gives ".geojson", a
// name without one gives "".
inline std::string LowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

} // namespace norvane::gis
