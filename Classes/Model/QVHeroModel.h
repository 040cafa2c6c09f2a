#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Scene/Node.h"

namespace Quarvel {

class QVData;
class RTSHero;

namespace HERO {
// The draw kinds of the hero altar.
enum HERO_LOTTERY_TYPE {
    HERO_LOTTERY_FREE = 1,
    HERO_LOTTERY_ONE = 2,
    HERO_LOTTERY_TEN = 3,
};
} // namespace HERO

// What a hero callback hears: the answer's code 0, or anything else.
enum QV_HERO_REP {
    QV_HERO_REP_SUCCESS = -1,
    QV_HERO_REP_FAIL = 0,
};

// The hero requests of the game (feeding, exchanging, raising the star level, taking a
// pre-drawn lottery result, reviving for credits) and the hero tables and lists the hero
// dialogs read. One request at a time. Heroes consumed by a request leave at once; when
// the request fails or its answer never comes they come back as they were.
class QVHeroModel : public platform::Node {
public:
    typedef std::function<void(QV_HERO_REP result, QVData* answer)> Callback;

    static QVHeroModel* shared();   // created on first use
    static void purge();
    ~QVHeroModel() override;

    // --- requests ---
    void req_eatHeros(int heroId, std::vector<int> ids, int count, platform::Ref* target, Callback callback);
    void req_redeemHeros(int heroType, std::vector<int> ids, platform::Ref* target, Callback callback);
    void req_upgradeStar(RTSHero* hero, platform::Ref* target, Callback callback);
    void req_lottery(HERO::HERO_LOTTERY_TYPE type, platform::Ref* target, Callback callback);
    // Buys the revive of a fallen hero; the revive time left, 0 when there is nothing to do.
    int req_revive(int heroId);
    bool isBusy() const { return busy_; }
    // The heroes the last draw created that are still in the battle: they are kept by unit
    // id, since a hero fed away or a new start of the game takes them off.
    std::vector<RTSHero*> getLotteryHeros() const;
    // A draw answer of several heroes (the ten draws) hands them over here.
    void setLotteryHeros(const std::vector<RTSHero*>& heroes);
    // The hero whose revive is being bought, 0 when none.
    int getReviveHeroId() const { return reviveId_; }

    // --- queries ---
    std::vector<int> getHasBaseHeroTypes() const;
    std::vector<int> getUpgradeStarHero(RTSHero* hero) const;
    // The copies an evolution of the hero takes: as many as its stars, weakest first.
    std::vector<int> neededCopies(RTSHero* hero) const;
    std::vector<RTSHero*> getCanEatHeros(RTSHero* hero) const;
    std::vector<RTSHero*> getCanSettingHeros() const;
    std::vector<RTSHero*> getRedeemHeros(RTSHero* hero) const;
    // Sort kinds: 0 better first; 1 usable first, then as 0; 2 blocked first, then the
    // lower quality first.
    static void sortHeros(std::vector<RTSHero*>& heroes, int kind);

    // Text colours of the hero qualities 0 to 3.
    static const platform::Color3B COLORS[4];
    // The colour of a quality; one out of the range takes the nearest grade.
    static platform::Color3B colorOf(int quality);
    // Card and frame backgrounds of the qualities 0 to 3; one out of the range shows as 0.
    static const platform::Color3B COLORS_BG[4];
    static platform::Color3B colorOfBackground(int quality);

    // --- tables ---
    // The experience a level of a quality grade needs (0 for a level below 1), and what a
    // hero of that grade and level gives when it is fed to another.
    static int getHeroExp(int grade, int level);
    static int getHeroExpByEat(int grade, int level);
    // The level that an experience reaches, 1 to 50.
    static int getHeroLvByExp(int grade, int experience);
    // The skill level that an experience reaches, and the experience a level needs. The
    // tables give every hero skill level 0.
    static int getSkillLevel(int quality, int experience);
    static int getSkillExp(int quality, int level);

private:
    // Takes the heroes off the battle and keeps their records for a restore.
    void removeKeeping(const std::vector<int>& ids);
    // Brings back the heroes kept by the last request.
    void restoreRemoved();
    void forgetRemoved();
    // Whether the answer is the server's (a code below the transport's own codes).
    static bool answered(QVData* answer);
    void finish(QVData* answer, bool maskShown);

    void onEatAnswer(QVData* answer);
    void onRedeemAnswer(QVData* answer);
    void onUpgradeAnswer(QVData* answer);
    void rep_revive(int cost, void* record);

    bool busy_ = false;
    platform::Ref* target_ = nullptr;   // retained until the answer
    Callback callback_;
    int reviveId_ = 0;
    int upgradeId_ = 0;
    int fedId_ = 0;
    std::vector<uint32_t> lotteryHeroes_;   // unit ids
    std::vector<QVData*> removedRecords_;   // one reference each
};

} // namespace Quarvel
