// model_path.h - the name and place of a model coefficient file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace norvane {

// The longest model path the library takes: its argument holds 255 characters and a zero.
inline constexpr std::size_t kMaxModelPath = 255;

// The model file path: directory (ending in "/", as ProgramDirectory gives it) + model name +
// year text + ".MD", such as "/opt/norvane/IGRF1995.MD". The texts are used as they stand. Empty
// when directory is: a model file is never looked for in the current directory.
std::string ModelPath(std::string_view directory, std::string_view model, std::string_view year);

// The model year of a model path as the library takes it: the up to four characters in front of
// the last three of the file name (the text after the last "/"): "2020" for ".../IGRF2020.MD",
// "995." for "IGRF1995.TXT". A view into path.
std::string_view EpochYearText(std::string_view path) noexcept;

} // namespace norvane
