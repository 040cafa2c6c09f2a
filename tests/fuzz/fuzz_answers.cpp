// Server answers of the game's other calls, each sent by the game's own code and answered
// through the gateway's answer path (QVGateway::onHttpResponse: general fields, error
// codes, the caller's callback): chat, unions, heroes, gifts, account, battle log,
// world-map forts, server list, gold mine and store orders. A few frames run after it.
//
// Input: byte 0 chooses the call (its distance from '0', modulo the rows of the table, so
// that the seeds are text: "0" the first row), the rest is its answer.

#include <string>
#include <vector>

#include "Engine/IQVWorldMap.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVGateway.h"
#include "Game/QVLoginUser.h"
#include "Game/QVRewardManager.h"
#include "Model/QVAccountModel.h"
#include "Model/QVChatModel.h"
#include "Model/QVHeroModel.h"
#include "Game/QVRechargeProc.h"
#include "Model/QVUnionModel.h"
#include "Model/QVVoChatMessage.h"
#include "Game/QVVoUnion.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Director.h"
#include "View/Dlg/QVBattlefieldModel.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/QVWorldMapUI.h"
#include "View/UI/v2/dlg/account/QVServerListDlg.h"
#include "View/UI/v2/dlg/goldMine/QVGoldMineDataModel.h"
#include "fuzz/GameWorld.h"

using namespace Quarvel;

namespace {

// The target of every callback; what an answer hands over is read through.
class Caller : public platform::Ref {
public:
    void onAnswer(QVData* answer) {
        if (answer) answer->toString();
    }
    void onUnions(QV_UNION_ERROR, const std::vector<QVVoUnion*>& unions) {
        for (QVVoUnion* record : unions) names += record ? record->name : "";
    }
    std::string names;
};

struct Call {
    const char* name;
    void (*send)(Caller* caller);
};

void readChat(Caller* caller) {
    QVChatModel::shared()->load(false, QV_CHAT_CHANNEL_WORLD, caller, &Caller::onAnswer);
}

// The player belongs to union 77, as a base answer tells.
void inUnion() {
    QVData* record = QVJson::decode(R"({"unionid": 77, "unionname": "Iron Bay", "flag": 3})");
    QVUnionModel::shared()->dealDataUnion(record, 0);
    if (record) record->release();
}

const Call kCalls[] = {
    {"chat/load", readChat},
    {"chat/load union", [](Caller* caller) { QVChatModel::shared()->load(true, QV_CHAT_CHANNEL_UNION, caller, &Caller::onAnswer); }},
    {"chat/send", [](Caller* caller) { QVChatModel::shared()->send("hello", QV_CHAT_CHANNEL_WORLD, caller, &Caller::onAnswer); }},
    {"union/recommendlist",
     [](Caller* caller) {
         QVUnionModel::shared()->getRecommendUnions(caller, [caller](QV_UNION_ERROR code, const std::vector<QVVoUnion*>& list) {
             caller->onUnions(code, list);
         });
     }},
    {"union/search",
     [](Caller* caller) {
         QVUnionModel::shared()->searchUnions("Iron", caller, [caller](QV_UNION_ERROR code, const std::vector<QVVoUnion*>& list) {
             caller->onUnions(code, list);
         });
     }},
    {"union/memberlist",
     [](Caller* caller) {
         QVUnionModel::shared()->getUnionDetal(caller, [caller](QV_UNION_ERROR, QVVoUnion* record) {
             if (record) caller->names += record->name;
         });
     }},
    {"union/join", [](Caller* caller) { QVUnionModel::shared()->joinUnion(12, caller, [](QV_UNION_ERROR) {}); }},
    {"union/getcopy", [](Caller* caller) { QVUnionModel::shared()->getUnionCopyInfo(caller, [](void*) {}); }},
    {"union/development",
     [](Caller* caller) {
         inUnion();
         QVUnionModel::shared()->getUnionNews(caller, [](QV_UNION_ERROR, const std::vector<QVVoChatMessage*>&) {});
     }},
    {"union/getgifts",
     [](Caller* caller) {
         inUnion();
         QVUnionModel::shared()->getUnionGifts(caller, [](QV_UNION_ERROR) {});
     }},
    {"heroes/eat",
     [](Caller* caller) { QVHeroModel::shared()->req_eatHeros(1, {2, 3}, 2, caller, [](QV_HERO_REP, QVData*) {}); }},
    {"heroes/redeem",
     [](Caller* caller) { QVHeroModel::shared()->req_redeemHeros(6009, {1, 2}, caller, [](QV_HERO_REP, QVData*) {}); }},
    {"gift/get", [](Caller* caller) { QVRewardManager::shared()->getRewardInfo(caller, &Caller::onAnswer); }},
    {"gift/reward one",
     [](Caller* caller) { QVRewardManager::shared()->reward(QVRewardManager::CLAIM_ONE, 5, caller, &Caller::onAnswer); }},
    {"gift/reward all",
     [](Caller* caller) { QVRewardManager::shared()->reward(QVRewardManager::CLAIM_ALL, 0, caller, &Caller::onAnswer); }},
    {"account/login",
     [](Caller* caller) {
         QVAccountModel::shared()->login("ann@example.com", "abcd1234", caller, [](QV_ACCOUNT_REP, int) {});
     }},
    {"account/register",
     [](Caller* caller) {
         QVAccountModel::shared()->registerAccount("ann@example.com", "abcd1234", caller, [](QV_ACCOUNT_REP, int) {});
     }},
    {"account/modifypassword",
     [](Caller* caller) {
         QVAccountModel::shared()->modifyPassWord("ann@example.com", "abcd1234", "efgh5678", caller,
                                                  [](QV_ACCOUNT_REP, int) {});
     }},
    {"account/relink", [](Caller*) { QVAccountModel::shared()->relink("123456"); }},
    {"battle_log/load",
     [](Caller*) {
         QVBattlefieldModel* model = QVBattlefieldModel::create();
         model->initDataList();
     }},
    {"neighbour/get",
     [](Caller*) {
         IQVWorldMap::purge();   // a fresh map, made by the screens' factory
         QVWorldMap* map = QVWorldMap::shared();
         platform::Director::shared().getRunningScene()->addChild(map);
         QVLoginUser::shared()->setCredits(1000, 0);
         QVWorldMapUI* hud = QVWorldMapUI::create();
         platform::Director::shared().getRunningScene()->addChild(hud);
         hud->refresh(true);
     }},
    {"server_list/list", [](Caller*) { QVServerListDlg::shared()->openDialog(); }},
    {"neighbour/fbfriends",
     [](Caller*) {
         auto* model = new QVGoldMineDataModel();
         model->initFBSendDataList();   // the queued request holds the model
         model->release();
     }},
    {"store/genorder",
     [](Caller*) {
         QVData* packs = QVJson::decode(R"({"recharge":{"Currency":"USD","pack1":{"p":0.99,"c":100,"a":10,"o":1}}})");
         QVRechargeProc::shared()->setup(packs);
         if (packs) packs->release();
         QVRechargeProc::shared()->creditsBuy("pack1");
     }},
    {"store/checkorder",
     [](Caller*) {
         QVData* packs = QVJson::decode(R"({"recharge":{"Currency":"USD","pack1":{"p":0.99,"c":100,"a":10,"o":1}}})");
         QVRechargeProc::shared()->setup(packs);
         if (packs) packs->release();
         // The order is made, the channel pays, and the order is checked.
         QVRechargeProc::shared()->creditsBuy("pack1");
         fuzzsupport::answerHead(R"({"code":0,"orderid":"ord-1"})");
         QVData* paid = QVJson::decode(R"({"result": true})");
         QVRechargeProc::shared()->onPlatformBuyCallBack(paid);
         if (paid) paid->release();
     }},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (size < 1) return 0;
    fuzzsupport::resetGame();
    fuzzsupport::setUpWorld();

    const size_t rows = sizeof kCalls / sizeof kCalls[0];
    const Call& call = kCalls[static_cast<uint8_t>(data[0] - '0') % rows];
    Caller* caller = new Caller();
    call.send(caller);
    platform::Director::shared().mainLoop(0.025f);
    // The call's answer, then the answers of what it asked for next (code 0 each).
    QVGateway* gateway = QVGateway::shared();
    platform::log("fuzz_answers: %s, %zu requests queued", call.name, gateway->getQueueSize());
    if (gateway->getQueueSize() > 0) fuzzsupport::answerHead(fuzzsupport::text(data + 1, size - 1));
    for (int more = 0; more < 4 && gateway->getQueueSize() > 0; ++more) fuzzsupport::answerHead("{\"code\":0}");
    for (int frame = 0; frame < 3; ++frame) platform::Director::shared().mainLoop(0.025f);

    gateway->clear();
    caller->release();
    fuzzsupport::resetGame();
    fuzzsupport::endInput();
    return 0;
}
