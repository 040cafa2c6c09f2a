#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/IQVUnionModel.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;
class QVVoChatMessage;
class QVVoPlayer;
class QVVoUnion;
class QVVoUnionGift;
class QVVoUnionReinUnit;

// The result handed to the alliance dialogs: the answer's "code" (0 success, -1 none).
typedef int QV_UNION_ERROR;

// The player's alliance (union) and every "union" request of the game, one at a time.
// Code 60 (the player is no longer in that union) and 65 are handled here for most
// requests and reach no callback.
class QVUnionModel : public platform::Ref, public IQVUnionModel {
public:
    static const QV_UNION_ERROR SUCCESS = 0;
    static const QV_UNION_ERROR NO_CODE = -1;
    static const int CODE_NAME_TAKEN = 56;
    static const int CODE_NOT_IN_UNION = 60;
    static const int CODE_UNION_TIP = 65;
    static const int MAX_RECOMMENDED = 120;

    typedef std::function<void(QV_UNION_ERROR)> ErrorCallback;
    typedef std::function<void(QV_UNION_ERROR, QVVoUnion*)> UnionCallback;
    typedef std::function<void(QV_UNION_ERROR, const std::vector<QVVoUnion*>&)> UnionListCallback;
    typedef std::function<void(QV_UNION_ERROR, const std::vector<QVVoChatMessage*>&)> NewsCallback;
    typedef std::function<void(QV_UNION_ERROR, QVVoUnionReinUnit*)> ReinCallback;
    typedef std::function<void(void*)> AnswerCallback;

    static QVUnionModel* shared();
    static void purge();
    ~QVUnionModel() override;
    // Forgets the union, the shown union, the gifts, the reinforcement state and any
    // request in flight (whose late answer then reaches nobody).
    void clear();

    // --- requests; a callback runs only when a target and a function are given ---
    void getRecommendUnions(platform::Ref* target, UnionListCallback cb);
    void searchUnions(const std::string& name, platform::Ref* target, UnionListCallback cb);
    void getUnionDetal(platform::Ref* target, UnionCallback cb);
    void joinUnion(int unionId, platform::Ref* target, ErrorCallback cb);
    void createUnion(const std::string& name, const std::string& description, platform::Ref* target,
                     ErrorCallback cb);
    void modifyUnion(int dealType, const std::string& description, int needLevel, int flag,
                     platform::Ref* target, ErrorCallback cb);
    void quitUnion(platform::Ref* target, ErrorCallback cb);
    void destroyUnion(platform::Ref* target, ErrorCallback cb);
    void kickPlayer(int kickUserId, int kickBaseId, platform::Ref* target, ErrorCallback cb);
    void upgradeUnion(platform::Ref* target, ErrorCallback cb);
    void transferPermission(int dealType, int targetBaseId, int permission, platform::Ref* target,
                            ErrorCallback cb);
    void dealApplication(int dealType, int applicantBaseId, platform::Ref* target, ErrorCallback cb);
    void reqUnionDonate(int metal, int oil, platform::Ref* target, UnionCallback cb);
    void contributeUnion(int metal, int oil, int credits, platform::Ref* target, ErrorCallback cb);
    void reqUnionDist(int userId, int baseId, int metal, int oil, int uranium, platform::Ref* target,
                      UnionCallback cb);
    void requestUnits(const std::string& message, int limit, platform::Ref* target, ErrorCallback cb);
    void sendReinforcesend(int receiverBaseId, int receiverUserId, const std::string& units,
                           platform::Ref* target, ErrorCallback cb);
    void getReinForceList(platform::Ref* target, ReinCallback cb, int baseId);
    void getUnionGifts(platform::Ref* target, ErrorCallback cb);
    void receiveUnionGifts(const std::string& giftsId, platform::Ref* target, ErrorCallback cb);
    void clearUnionGifts(int type, const std::string& giftsId, platform::Ref* target, ErrorCallback cb);
    void getUnionNews(platform::Ref* target, NewsCallback cb);
    void getUnionCopyInfo(platform::Ref* target, AnswerCallback cb);
    void openUnionCopy(platform::Ref* target, AnswerCallback cb);

    // --- the rest ---
    static QV_UNION_ERROR getCode(QVData* answer);
    bool isUnionLeader() const { return position_ == 1; }
    // Mode 1: an answer carrying "u_i"; otherwise the base record at login.
    void dealDataUnion(QVData* record, int mode) override;
    void updateCurrentUnion(QVData* record);
    int getLevelByExp(int experience);
    static std::string getStrByQuality(int quality);
    static std::string getUnionGiftImg(int type);
    QVVoUnionGift* getUnionGiftByIndex(int index) const;
    int getUnionGiftCount() const { return static_cast<int>(gifts_.size()); }
    // Codes 60 and 65; true when handled.
    bool quitUnionNow(QV_UNION_ERROR code);

    QVVoUnion* getMyUnion() const override { return myUnion_; }
    QVVoUnion* getShownUnion() const { return shownUnion_; }
    int getUnionId() const;
    void setUnionId(int id);
    int getPosition() const { return position_; }
    void setPosition(int position) { position_ = position; }
    bool isBusy() const { return busy_; }
    bool isUpdated() const { return updated_; }
    void setUpdated(bool updated) { updated_ = updated; }
    int getLeavedUnion() const { return leavedUnion_; }
    const std::vector<int>& getAppliedUnions() const { return appliedUnions_; }
    // Server epoch seconds of the player's last leave; a join waits 48 hours after it.
    void setLeavedUnion(int serverSeconds) { leavedUnion_ = serverSeconds; }
    void addAppliedUnion(int unionId) { appliedUnions_.push_back(unionId); }
    QVVoUnionReinUnit* getReinforcement() const { return reinforcement_; }
    int getReinforceSendTime() const { return reinforceSendTime_; }

    int getOpenUnionDlgType() const { return openUnionDlgType_; }
    void setOpenUnionDlgType(int type) { openUnionDlgType_ = type; }
    int getShareGiftQuatity() const { return shareGiftQuatity_; }
    void setShareGiftQuatity(int quality) { shareGiftQuatity_ = quality; }
    int getLastUnionBattleTime() const override { return lastUnionBattleTime_; }
    void setLastUnionBattleTime(int seconds) { lastUnionBattleTime_ = seconds; }

private:
    enum Busy { BUSY_TIP, BUSY_IGNORED };
    typedef std::function<void(QVData*)> Handler;

    QVUnionModel();
    bool begin(Busy busy);
    QVData* newRequest(const char* act, std::initializer_list<const char*> members);
    void send(QVData* request, platform::Ref* target, Handler handler);
    void onAnswer(unsigned serial, QVData* answer);
    bool hasCaller() const { return caller_ != nullptr; }
    void readUnion(QVVoUnion* record, QVData* data);
    void readMembers(QVVoUnion* record, QVData* answer);
    void setShownUnion(QVVoUnion* record);
    void readGiftTable(QVData* answer);
    void sortGifts();
    void releaseGifts();
    std::vector<QVVoUnion*> readUnionList(QVData* unions, size_t limit, bool withFlagAndText);

    QVVoUnion* myUnion_ = nullptr;      // owned, id 0 when none
    QVVoUnion* shownUnion_ = nullptr;   // retained
    int position_ = 0;
    std::vector<QVVoUnionGift*> gifts_;   // display order, one reference each
    QVVoUnionReinUnit* reinforcement_ = nullptr;   // retained
    int reinforceSendTime_ = 0;
    bool busy_ = false;
    platform::Ref* target_ = nullptr;   // retained while a request runs
    platform::Ref* caller_ = nullptr;   // the target of the answer being handled
    Handler handler_;
    unsigned serial_ = 0;               // of the request whose answer counts
    std::vector<QVVoUnion*> unionList_;   // the last list handed out, one reference each
    std::string modifyDescription_;
    int modifyNeedLevel_ = 0;
    int modifyFlag_ = 0;
    int kickUserId_ = 0;
    int leavedUnion_ = 0;
    std::vector<int> appliedUnions_;
    bool updated_ = false;
    int openUnionDlgType_ = 0;
    int shareGiftQuatity_ = 0;
    int lastUnionBattleTime_ = 0;
};

} // namespace Quarvel
