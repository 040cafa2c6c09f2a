#pragma once

#include <string>

#include "Game/REQ_DATA.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// Fetches the player's pending gifts from the server and claims them, one at a time, and
// turns reward lists into the short texts shown to the player while crediting resource
// rewards to the base.
class QVRewardManager : public platform::Ref {
public:
    typedef REQ_DATA::Callback Callback;

    // Reward item kinds {"t": kind, "num": amount}; other kinds have no name.
    enum REWARD_KIND {
        REWARD_KIND_METAL = 0,
        REWARD_KIND_OIL = 1,
        REWARD_KIND_URANIUM = 2,
        REWARD_KIND_ITEM = 6,   // the item named "bc_name2"; not credited
    };
    // The answer "type" of a claim: one gift ("gid" names it) or all of them ("res").
    static const int CLAIM_ONE = 1;
    static const int CLAIM_ALL = 2;

    static QVRewardManager* shared();   // created on first use
    static void purge();
    ~QVRewardManager() override;
    // Forgets the reward units, the gift list and any request in flight (whose late
    // answer then reaches nobody); the unit mode becomes 0.
    void clear();

    virtual int getUnitMode() const { return unitMode_; }
    virtual void setUnitMode(int mode) { unitMode_ = mode; }
    virtual QVData* getGiftsData() const { return gifts_; }   // borrowed, or null
    virtual void setGiftsData(QVData* gifts);                 // retained

    // gift/get, unless a gift request is in flight; the callback hears the answer. The
    // callback runs only when there is a target.
    void getRewardInfo(platform::Ref* target, Callback callback);
    template <class T>
    void getRewardInfo(T* target, void (T::*method)(QVData*)) {
        getRewardInfo(target, bind(target, method));
    }
    // gift/reward of one gift (CLAIM_ONE) or of all (CLAIM_ALL, gift id 0), unless a gift
    // request is in flight.
    void reward(int type, int giftId, platform::Ref* target, Callback callback);
    template <class T>
    void reward(int type, int giftId, T* target, void (T::*method)(QVData*)) {
        reward(type, giftId, target, bind(target, method));
    }
    bool isRequesting() const { return requesting_; }

    int getGiftsCount() const;
    QVData* getGiftByIndex(int index) const;   // borrowed, or null

    // The texts of the items joined by ","; metal, oil and uranium are credited to the
    // base at once, beyond its capacity if need be.
    std::string addRewards(QVData* list);
    // The text of one item, without crediting it: its name and " X <amount>", the amount
    // in whole thousands with "k" from 1000 on.
    std::string getOneItemInfo(QVData* item);

    void addUnit(QVData* unit);   // null is ignored
    void awardUnits() {}
    int getItemCount(QVData*) const { return 0; }
    QVData* getRewardUnits() const { return rewardUnits_; }   // borrowed, or null

private:
    QVRewardManager() = default;
    QVRewardManager(const QVRewardManager&) = delete;
    QVRewardManager& operator=(const QVRewardManager&) = delete;

    template <class T>
    static Callback bind(T* target, void (T::*method)(QVData*)) {
        if (!target || !method) return Callback();
        return [target, method](QVData* answer) { (target->*method)(answer); };
    }
    // Sends one gift request for the caller; false when one is in flight or it was refused.
    bool send(QVData* request, platform::Ref* target, Callback callback, void (QVRewardManager::*onAnswer)(QVData*));
    void onRewardInfo(QVData* answer);
    void onReward(QVData* answer);
    // Hands the answer to the caller of the request and forgets him.
    void answerCaller(QVData* answer);

    int unitMode_ = 0;
    QVData* rewardUnits_ = nullptr;   // owned array, null until the first addUnit
    bool requesting_ = false;
    platform::Ref* target_ = nullptr;   // retained while a request is in flight
    Callback callback_;
    QVData* gifts_ = nullptr;           // retained: "infos" of the last gift/get answer
    unsigned requestSerial_ = 0;        // tells the answer of the request in flight from stale ones
};

} // namespace Quarvel
