// model_path.cpp - the name and place of a model coefficient file.
#include "model_path.h"

namespace norvane {

std::string ModelPath(std::string_view directory, std::string_view model, std::string_view year) {
    if (directory.empty())
        return {};
    std::string path(directory);
    path += model;
    path += year;
    path += ".MD";
    return path;
}

std::string_view EpochYearText(std::string_view path) noexcept {
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t start = name.size() > 7 ? name.size() - 7 : 0;
    return name.substr(start, 4);
}

} // namespace norvane
