#pragma once

namespace Quarvel {

// Installs the base, economy and social model into the seams the game world and the
// battle engine declare: the kinds of building, the research, the store, the union, the
// analytics, the heroes' skill levels, the store's payment channel and the general answer
// fields the models own.
// Called once when the game starts (see App/QVGameWiring), and again by the tests' reset;
// installing twice is harmless.
void installModelSeams();

} // namespace Quarvel
