// model_path.h - the name and place of a model coefficient file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace norvane {

// The longest model path the library takes: its argument holds 255 characters and a zero.
inline constexpr std::size_t kMaxModelPath = 255;

// The model file path: directory (ending in "/", as ProgramDirectory gives it) + model name +
// year text + ".MD", such as "/opt/norvane/IGRF1995.MD". The texts are used as they stand.
std::string ModelPath(std::string_view directory, std::string_view model, std::string_view year);

} // namespace norvane
