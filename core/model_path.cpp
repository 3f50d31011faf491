// model_path.cpp - the name and place of a model coefficient file.
#include "model_path.h"

namespace norvane {

std::string ModelPath(std::string_view directory, std::string_view model, std::string_view year) {
    std::string path(directory);
    path += model;
    path += year;
    path += ".MD";
    return path;
}

} // namespace norvane
