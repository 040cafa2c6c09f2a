#pragma once

#include <filesystem>
#include <string>

#include "Platform/Files/FileUtils.h"

namespace testsupport {

// Writes folder + "config/language.txt" and puts the folder in front of the asset
// search paths, so that the language table loads this file instead of the project's.
// Rows are CSV lines as the table reads them: "type","bundle","key","en",...
inline void useLanguageFile(const std::string& folder, const std::string& text) {
    std::filesystem::create_directories(folder + "config");
    platform::FileUtils::shared().writeStringToFile(text, folder + "config/language.txt");
    platform::FileUtils::shared().addSearchPath(folder, true);
}

} // namespace testsupport
