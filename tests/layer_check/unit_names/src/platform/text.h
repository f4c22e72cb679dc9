/*
 * Declares Trim, the platform name that file-local Trim functions share.
 */
#pragma once
#include <string>

std::string Trim(const std::string& AText);
