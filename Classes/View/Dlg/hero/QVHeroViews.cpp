/*
 * Reads what a window shows of a hero through chained null checks, so a missing hero, model or
 * item gives 0, false, an empty text or null. The values that come from the configuration go
 * through itemOf, while the others ask the model directly. The rest turns a draw answer into popup
 * texts and builds star sprites that are kept and reused from one draw to the next.
 */
#include "View/Dlg/hero/QVHeroViews.h"

#include <algorithm>
#include <cstdlib>

#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVItem.h"
#include "Platform/Draw/Sprite.h"

namespace Quarvel {
namespace QVHeroViews {

QVItem* itemOf(const RTSHero* hero) {
    const IRTSUnitModel* model = hero ? hero->getModel() : nullptr;
    if (!model) return nullptr;
    // An item the model already carries wins; otherwise the model's type, read as a number, is the
    // id looked up in the shared configs.
    if (model->getConfig2()) return model->getConfig2();
    return QVConfigs::shared()->getItem(std::atoi(model->getType().c_str()));
}

int kindOf(const RTSHero* hero) {
    const QVItem* item = itemOf(hero);
    // A type text that does not begin with a number also gives 0, because atoi finds no digits to
    // read.
    return item ? std::atoi(item->type.c_str()) : 0;
}

int qualityOf(const RTSHero* hero) {
    const QVItem* item = itemOf(hero);
    return item ? item->quality : 0;
}

int levelOf(const RTSHero* hero) {
    return hero && hero->getModel() ? static_cast<int>(hero->getModel()->getLevel()) : 0;
}

int starsOf(const RTSHero* hero) {
    const RTSHeroModel* model = hero ? hero->getHeroModel() : nullptr;
    return model ? static_cast<int>(model->getStarLv()) : 0;
}

int unitTypeOf(const RTSHero* hero) {
    return hero && hero->getModel() ? std::atoi(hero->getModel()->getType().c_str()) : 0;
}

int unitIdOf(const RTSHero* hero) {
    return hero && hero->getModel() ? static_cast<int>(hero->getModel()->getId()) : 0;
}

bool isAssigned(const RTSHero* hero) {
    return hero && hero->getModel() && hero->getModel()->getContainer() != 0;
}

std::string nameOf(const RTSHero* hero) {
    const QVItem* item = itemOf(hero);
    return item ? item->name : std::string();
}

void resourceTexts(QVData* answer, std::string& label, std::string& amount) {
    label.clear();
    amount.clear();
    if (!answer || !answer->hasProperty("getcard")) return;
    QVData* resources = answer->getItem("res");
    if (!resources) return;
    const char* const keys[] = {"r1", "r2", "r3"};
    const char* const labels[] = {"metal_label", "oil_label", "uranium_label"};
    for (int i = 0; i < 3; ++i) {
        const int value = resources->getInteger(keys[i]);
        // There is no break after a hit, so later keys overwrite earlier ones: r1 = 100 and r3 =
        // 50 leave the uranium label with 50.
        if (value <= 0) continue;
        label = QVLanguage::shared()->get(labels[i], nullptr, "game");
        amount = std::to_string(value);
    }
}

platform::Sprite* makeStar() {
    platform::Sprite* star = platform::Sprite::create(kStarImage);
    return star ? star : platform::Sprite::create();
}

void drawStars(platform::Node* row, std::vector<platform::Sprite*>& sprites, int stars) {
    if (!row) return;
    for (platform::Sprite* sprite : sprites) sprite->setVisible(false);
    stars = std::min(stars, kMaxStars);
    for (int i = 0; i < stars; ++i) {
        // Sprite i keeps its place for good, so a later, smaller count needs only the hiding
        // above. The vector holds plain pointers to children of this row and must be passed with
        // the same row again.
        if (static_cast<int>(sprites.size()) <= i) {
            platform::Sprite* star = makeStar();
            star->setPosition(25.0f * i, 0);
            row->addChild(star);
            sprites.push_back(star);
        }
        sprites[i]->setVisible(true);
    }
    // Three stars stand at 0, 25 and 50, so the row moves to -25 and the middle star lands on 0.
    row->setPositionX(-12.5f * (stars - 1));
}

} // namespace QVHeroViews
} // namespace Quarvel
