#pragma once

#include <string>
#include <vector>

namespace platform {
class Node;
class Sprite;
}

namespace Quarvel {

class QVData;
class QVItem;
class RTSHero;

// What the hero windows read of a hero and draw the same way.
namespace QVHeroViews {

constexpr const char* kStarImage = "kvtResources/ui_new/kvtpng_ui_hero_star.png";
constexpr int kMaxStars = 5;

// The hero's configuration item; null for a hero without one.
QVItem* itemOf(const RTSHero* hero);
// The item's "type" (0 an ordinary hero, 1 an experience card, 2 a duplicate paid out as
// resources); 0 without an item.
int kindOf(const RTSHero* hero);
int qualityOf(const RTSHero* hero);   // the item's "quality"; 0 without an item
int levelOf(const RTSHero* hero);     // truncated
int starsOf(const RTSHero* hero);     // truncated
int unitTypeOf(const RTSHero* hero);
int unitIdOf(const RTSHero* hero);
bool isAssigned(const RTSHero* hero);   // housed in an army container
// The item's display name, empty without an item.
std::string nameOf(const RTSHero* hero);

// Draws a row of stars in the node: the sprites made earlier are hidden, sprite i (made
// when missing) shows at x = 25 i, and the row is centred on the node's place by moving it
// to x = -12.5 (stars - 1). Five at most.
void drawStars(platform::Node* row, std::vector<platform::Sprite*>& sprites, int stars);
// The popup's texts of a draw answer: for a hero that came as resources ("getcard" and
// "res"), the label and amount of the last of r1, r2, r3 above 0; else both empty.
void resourceTexts(QVData* answer, std::string& label, std::string& amount);
// A star picture; an empty sprite when the picture is missing.
platform::Sprite* makeStar();

} // namespace QVHeroViews

} // namespace Quarvel
