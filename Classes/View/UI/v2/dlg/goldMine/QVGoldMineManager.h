#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

class QVData;

// The gold mine of the social build: asks for the social-network login before the gold
// mine can be built or used, builds it once the login succeeded, and turns the server's
// gift counters into bubbles over the base.
class QVGoldMineManager : public platform::Ref {
public:
    // The gold mine's building type.
    static constexpr int GOLD_MINE = 48;

    static QVGoldMineManager* shared();
    static void purge();
    ~QVGoldMineManager() override;

    virtual bool getIsShowMessage() const { return isShowMessage_; }
    virtual void setIsShowMessage(bool show) { isShowMessage_ = show; }
    virtual QVData* getReceiveDataCache() const { return receiveDataCache_; }
    virtual void setReceiveDataCache(QVData* record);   // retained
    virtual int getCallBackType() const { return callBackType_; }
    virtual void setCallBackType(int type) { callBackType_ = type; }

    // The confirmation before a login (types 1 to 3) or before building (4 and 5).
    void showLoginFBConfirm(int type);
    void okCallBack(void* unused);
    void cancelCallBack(void* unused);
    // Creates a gold mine and starts building it, with the build command's own checks.
    void buildGreenMine();
    // Kind 1 for the gifts received ("fb_credits"), 2 for friends to gift ("fb_send").
    void dealAnimation(int kind, int value);

private:
    QVGoldMineManager() = default;

    bool isShowMessage_ = false;
    QVData* receiveDataCache_ = nullptr;   // retained
    int callBackType_ = 0;
};

} // namespace Quarvel
