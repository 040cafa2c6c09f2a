#pragma once

#include <map>
#include <string>

#include "Platform/Core/Ref.h"
#include "View/Core/IQVTableViewModel.h"

namespace Quarvel {

class QVData;
class QVVoGoldMine;

// The gold mine's friends: the main list (every friend who plays, shown as cards), the
// friends the server says may be gifted with the time of the last gift, and the gifts
// waiting for the player. Loads, sends and collects through "neighbour"/"fbfriends".
class QVGoldMineDataModel : public IQVTableViewModel, public platform::Ref {
public:
    static constexpr int TYPE_LOAD_SEND = 1;
    static constexpr int TYPE_SEND = 2;
    static constexpr int TYPE_COLLECT = 3;
    static constexpr int TYPE_LOAD_RECEIVE = 4;

    ~QVGoldMineDataModel() override;

    virtual int getLimit() const { return limit_; }
    virtual void setLimit(int limit) { limit_ = limit; }
    virtual int getMaxLimit() const { return maxLimit_; }
    virtual void setMaxLimit(int limit) { maxLimit_ = limit; }

    void initDataList();
    void initFBDataList();
    void initFBSendDataList();
    void initFBReceiveDataList();
    void sendRequest(const std::string& ids, int type);
    void receiveRequest(const std::string& ids, int type);
    void sendCallback(QVData* answer, int type);
    void sendRequestCallback(QVData* answer);
    void receiveCallback(QVData* answer, int type);
    void receiveRequestCallback(QVData* answer);
    void syncLists(int list);

    std::string getSendIDs() const;
    std::string getReceiveIDs() const;
    std::string getAllFBIDs() const;

    void clearSendlist();
    void clearReceivelist();
    void clearAll();

    const std::map<int, QVVoGoldMine*>& getSendList() const { return sendList_; }
    const std::map<int, QVVoGoldMine*>& getReceiveList() const { return receiveList_; }
    QVVoGoldMine* getMainRow(int row) const;

private:
    // The request common to both halves; false when it was not sent.
    bool request(const std::string& ids, int type);
    static void releaseRows(std::map<int, QVVoGoldMine*>& list);

    std::map<int, QVVoGoldMine*> sendList_;      // one reference each
    std::map<int, QVVoGoldMine*> receiveList_;   // one reference each
    int limit_ = 0;
    int maxLimit_ = 0;
};

// The friends who do not play yet, to be invited; a click toggles a friend's selection.
class QVGoldMineInviteModel : public IQVTableViewModel, public platform::Ref {
public:
    // At most this many friends go into one invitation.
    static constexpr int MAX_INVITED = 50;

    QVGoldMineInviteModel();
    ~QVGoldMineInviteModel() override;
    bool onTableViewItemClick(QVVoObject* row, int action) override;
    bool isSelectAll();
    void allSelectDeal();
    std::string getAllSelectIDs();
};

} // namespace Quarvel
