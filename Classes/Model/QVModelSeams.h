#pragma once

namespace Quarvel {

// Installs the base, economy and social model into the seams the game world and the
// battle engine declare: the research, the analytics, the heroes' skill levels and the
// general answer fields the models own. Called
// once when the game starts (see App/QVGameWiring), and again by the tests' reset;
// installing twice is harmless.
void installModelSeams();

} // namespace Quarvel
