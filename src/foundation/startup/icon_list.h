// The list of object-type icons that hosts draw trees with.
#pragma once

#include <memory>
#include <string>

#include "platform/files/image_list.h"

inline constexpr int cNb_Icons_Old = 124;  // numbers 0-123
inline constexpr int cNb_Icons = 177;      // numbers 124-300; customer icons from 301

// White background and blend colour; white is transparent in every image.
// First "000.bmp" to "123.bmp" of the old icons' folder, then "000.bmp" to
// "176.bmp" of the icons' folder, then every ".bmp" file (extension in any
// case) of the customer's icons folder in case-insensitive name order, so that
// the numbers are the same on every machine. A file that is missing or cannot
// be read as a bitmap adds an empty image, so every number stays the same.
std::unique_ptr<TImageList> Build_Icon_List(const std::string& ADir_Icons_Old, const std::string& ADir_Icons,
                                            const std::string& ADir_CR_Icons);
