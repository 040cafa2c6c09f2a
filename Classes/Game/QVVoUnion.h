#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// A member's contribution record (kept empty).
class QVVoContribution : public platform::Ref {};

// A union member or applicant.
class QVVoPlayer : public platform::Ref {
public:
    QVVoPlayer();
    ~QVVoPlayer() override;
    // {"id", "u", "n", "l", "h", "cb", "v"}; a new record owned by the caller.
    QVData* getData() const;
    // A new contribution record in place of the old one.
    void renewContribution();

    int baseId = 0;     // "id"
    int userId = 0;     // "u"
    std::string name;   // "n"
    int level = 0;      // "l"
    int a = 0;
    int v = 0;
    int rf = 0, rt = 0, r1f = 0, r1t = 0, r2f = 0, r2t = 0, r5f = 0, r5t = 0;
    int contribution = 0;   // "cb"
    int honour = 0;         // "h"
    int cn = 0;
    QVVoContribution* contributionRecord = nullptr;   // owned
    int position = 0;   // "p": 1 leader, 2 officer, 0 member
};

// One union (alliance) with its members, applicants and gift progress.
class QVVoUnion : public platform::Ref {
public:
    ~QVVoUnion() override;
    void clear();   // every field zeroed, the lists emptied

    virtual int getGiftLevel() const { return giftLevel_; }
    virtual void setGiftLevel(int value) { giftLevel_ = value; }
    virtual int getGiftExp() const { return giftExp_; }
    virtual void setGiftExp(int value) { giftExp_ = value; }
    virtual int getGiftNextExp() const { return giftNextExp_; }
    virtual void setGiftNextExp(int value) { giftNextExp_ = value; }
    int getCopyStatus() const { return copyStatus_; }
    void setCopyStatus(int value) { copyStatus_ = value; }

    void clearMembers();
    void clearApplicants();

    int id = 0;
    int flag = 0;
    std::string name;
    int experience = 0;
    int memberCount = 0;
    int maxMembers = 0;
    int honour = 0;
    int needLevel = 0;
    int m = 0;
    int login = 0;
    std::string leaderName;
    int unionContribution = 0;
    int playerContribution = 0;
    std::string description;
    int officerCount = 0;
    int r1 = 0;
    int ctr1 = 100000;
    int r2 = 0;
    int ctr2 = 100000;
    int r5 = 0;
    int victories = 0;
    int defeats = 0;
    std::vector<QVVoPlayer*> members;      // one reference each
    std::vector<QVVoPlayer*> applicants;   // one reference each
    std::vector<int> contributions;

private:
    int giftLevel_ = 0;
    int giftExp_ = 0;
    int giftNextExp_ = 0;
    int copyStatus_ = 0;
};

// One gift of the union's gift table.
class QVVoUnionGift : public platform::Ref {
public:
    ~QVVoUnionGift() override;
    virtual int getGiftID() const { return giftId_; }
    virtual void setGiftID(int value) { giftId_ = value; }
    virtual int getGiftQuality() const { return quality_; }
    virtual void setGiftQuality(int value) { quality_ = value; }
    virtual const std::string& getBaseID() const { return baseId_; }
    virtual void setBaseID(const std::string& value) { baseId_ = value; }
    virtual const std::string& getUserName() const { return userName_; }
    virtual void setUserName(const std::string& value) { userName_ = value; }
    virtual int getStatus() const { return status_; }
    virtual void setStatus(int value) { status_ = value; }
    virtual int getExpiredTime() const { return expired_; }
    virtual void setExpiredTime(int value) { expired_ = value; }
    virtual QVData* getRewardObj() const { return reward_; }
    virtual void setRewardObj(QVData* reward);   // retained

private:
    int giftId_ = 0;
    int quality_ = 0;
    std::string baseId_;
    std::string userName_;
    int status_ = 0;
    int expired_ = 0;
    QVData* reward_ = nullptr;
};

// One unit of a reinforcement request (kept empty).
class QVVoUnit : public platform::Ref {};

// The state of a member's reinforcement request.
class QVVoUnionReinUnit : public platform::Ref {
public:
    ~QVVoUnionReinUnit() override;
    std::vector<QVVoUnit*> getReinList() const { return units_; }   // a copy
    void setReinList(const std::vector<QVVoUnit*>& units);          // each retained

    int limit = 0;           // "l"
    int sendTime = 0;        // "t"
    int userLevel = 0;       // "ul"
    std::string userName;    // "un"

private:
    std::vector<QVVoUnit*> units_;
};

} // namespace Quarvel
