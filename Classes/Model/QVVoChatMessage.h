#pragma once

#include <string>

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The chat channels: 1 the world ("w"), 2 the player's union ("u").
enum QV_CHAT_CHANNEL {
    QV_CHAT_CHANNEL_WORLD = 1,
    QV_CHAT_CHANNEL_UNION = 2,
};

// One chat message as the chat dialog shows it: plain text, a union notice, a union
// event, a reinforcement request or a shared battle replay.
class QVVoChatMessage : public platform::Ref {
public:
    enum KIND {
        KIND_JOINED = 2,
        KIND_KICKED = 3,
        KIND_LEFT = 4,
        KIND_REINFORCE = 5,
        KIND_UNION_EVENT = 6,
        KIND_PLAIN = 7,
    };

    ~QVVoChatMessage() override = default;

    // The shared-replay fields.
    virtual int getTypeVideo() const { return typeVideo_; }
    virtual void setTypeVideo(int value) { typeVideo_ = value; }
    virtual const std::string& getOtherNameVideo() const { return otherNameVideo_; }
    virtual void setOtherNameVideo(const std::string& value) { otherNameVideo_ = value; }
    virtual int getUnionFlagVideo() const { return unionFlagVideo_; }
    virtual void setUnionFlagVideo(int value) { unionFlagVideo_ = value; }
    virtual const std::string& getUnionNameVideo() const { return unionNameVideo_; }
    virtual void setUnionNameVideo(const std::string& value) { unionNameVideo_ = value; }
    virtual int getResultVideo() const { return resultVideo_; }
    virtual void setResultVideo(int value) { resultVideo_ = value; }
    virtual int getStarVideo() const { return starVideo_; }
    virtual void setStarVideo(int value) { starVideo_ = value; }
    virtual int getChangeHonorVideo() const { return changeHonorVideo_; }
    virtual void setChangeHonorVideo(int value) { changeHonorVideo_ = value; }
    virtual bool getNewUserVideo() const { return newUserVideo_; }
    virtual void setNewUserVideo(bool value) { newUserVideo_ = value; }
    virtual int getInviteUnionID() const { return inviteUnionId_; }
    virtual void setInviteUnionID(int value) { inviteUnionId_ = value; }
    virtual const std::string& getInviteUnionName() const { return inviteUnionName_; }
    virtual void setInviteUnionName(const std::string& value) { inviteUnionName_ = value; }
    virtual int getGiftID() const { return giftId_; }
    virtual void setGiftID(int value) { giftId_ = value; }
    virtual int getGiftQuality() const { return giftQuality_; }
    virtual void setGiftQuality(int value) { giftQuality_ = value; }

    int baseId = 0;          // "b"
    int userId = 0;          // "id"
    std::string label;       // the sender as shown
    std::string content;
    int f = 0;               // world channel only
    int v = 0;
    int kind = KIND_PLAIN;
    int channel = QV_CHAT_CHANNEL_WORLD;
    std::string timeText;    // "9:05"
    int time = 0;            // "t", seconds
    int lt = 0;              // reinforcement requests only
    int eventValue1 = 0;     // union events only
    int eventValue2 = 0;
    int unionId = 0;         // "ui"
    std::string unionName;   // "un"
    int unionPosition = 0;   // "up"
    int replayId = 0;        // a shared replay's battle log
    int replayLt = 0;

private:
    int typeVideo_ = 0;
    std::string otherNameVideo_;
    int unionFlagVideo_ = 0;
    std::string unionNameVideo_;
    int resultVideo_ = 0;
    int starVideo_ = 0;
    int changeHonorVideo_ = 0;
    bool newUserVideo_ = false;
    int inviteUnionId_ = 0;
    std::string inviteUnionName_;
    int giftId_ = 0;
    int giftQuality_ = 0;
};

} // namespace Quarvel
