#pragma once

#include <string>

#include "View/Core/QVVoObject.h"

namespace Quarvel {

// One social-network friend in a gifting list: the base row's id, name (the friend's name)
// and icon (the picture address), the friend's id, and what is known of gifts between us.
class QVVoGoldMine : public QVVoObject {
public:
    virtual const std::string& getFaceBookId() const { return faceBookId_; }
    virtual void setFaceBookId(const std::string& id) { faceBookId_ = id; }
    // In the receive list: this gift has been collected already.
    virtual bool getReceiveFalg() const { return receiveFlag_; }
    virtual void setReceiveFalg(bool flag) { receiveFlag_ = flag; }
    // Epoch seconds on the server clock: the last gift to the friend, or the gift's time.
    virtual int getTime() const { return time_; }
    virtual void setTime(int time) { time_ = time; }
    virtual bool getSelectFlag() const { return selectFlag_; }
    virtual void setSelectFlag(bool flag) { selectFlag_ = flag; }
    // Credits waiting to be collected from the friend.
    virtual int getSendMoney() const { return sendMoney_; }
    virtual void setSendMoney(int money) { sendMoney_ = money; }

private:
    std::string faceBookId_;
    bool receiveFlag_ = false;
    int time_ = 0;
    bool selectFlag_ = false;
    int sendMoney_ = 0;
};

} // namespace Quarvel
