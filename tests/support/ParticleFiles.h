#pragma once

#include <filesystem>
#include <string>

#include "Platform/Files/FileUtils.h"
#include "support/ImageFiles.h"

namespace testsupport {

// Writes a particle file (a property list with the fields the game reads) to folder +
// name: how long it emits (-1 for ever), how long its particles live, the texture frame
// it names ("" for none) and its blend factors.
inline void writeParticleFile(const std::string& folder, const std::string& name, double duration, double lifespan,
                              const std::string& texture, unsigned source = 770, unsigned destination = 1) {
    const std::string path = folder + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "  <key>duration</key><real>" + std::to_string(duration) + "</real>\n"
        "  <key>particleLifespan</key><real>" + std::to_string(lifespan) + "</real>\n"
        "  <key>blendFuncSource</key><integer>" + std::to_string(source) + "</integer>\n"
        "  <key>blendFuncDestination</key><integer>" + std::to_string(destination) + "</integer>\n"
        "  <key>maxParticles</key><integer>40</integer>\n";
    if (!texture.empty()) text += "  <key>textureFileName</key><string>" + texture + "</string>\n";
    text += "</dict>\n</plist>\n";
    platform::FileUtils::shared().writeStringToFile(text, path);
}

// Writes the shared particle sheet "particles/particles.plist" with its picture: one frame
// of that name at (8, 4), 16 x 16.
inline void writeParticleSheet(const std::string& folder, const std::string& frameName) {
    std::filesystem::create_directories(folder + "particles");
    writePng(folder, "particles/particles.png", 64, 32);
    platform::FileUtils::shared().writeStringToFile(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "  <key>frames</key>\n  <dict>\n"
        "    <key>" + frameName + "</key>\n    <dict>\n"
        "      <key>frame</key><string>{{8,4},{16,16}}</string>\n"
        "      <key>offset</key><string>{0,0}</string>\n"
        "      <key>rotated</key><false/>\n"
        "      <key>sourceSize</key><string>{16,16}</string>\n"
        "    </dict>\n  </dict>\n"
        "  <key>metadata</key>\n  <dict>\n"
        "    <key>format</key><integer>2</integer>\n"
        "    <key>textureFileName</key><string>particles.png</string>\n"
        "  </dict>\n</dict>\n</plist>\n",
        folder + "particles/particles.plist");
}

} // namespace testsupport
