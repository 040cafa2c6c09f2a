#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSHeroModel.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "support/DialogHarness.h"

namespace testsupport {

// The hero dialogs on the dialog harness: heroes of player 7, made on the battle's units
// and, when a test speaks to the server, stored alike in the server's base of player 7.
class HeroDialogHarness : public DialogHarness {
protected:
    struct Hero {
        int type;
        int level;
        int stars;
        int container = 0;
        int exp = 0;
    };
    // Makes the heroes in order (unit ids from 1 on, counting on across calls); answers
    // them in the same order. On the server they become the heroes of the player that the
    // hero calls reach.
    std::vector<Quarvel::RTSHero*> heroes(const std::vector<Hero>& list, bool onServer = false) {
        std::vector<Quarvel::RTSHero*> made;
        std::string records = "[";
        int& id = nextId_;
        for (const Hero& h : list) {
            const std::string record = "{\"id\": " + std::to_string(id++) + ", \"t\": \"" + std::to_string(h.type) +
                                       "\", \"l\": " + std::to_string(h.level) + ", \"q\": " + std::to_string(h.stars) +
                                       ", \"c\": " + std::to_string(h.container) + ", \"exp\": " + std::to_string(h.exp) + "}";
            records += (records.size() > 1 ? ", " : "") + record;
            Quarvel::QVData* data = Quarvel::QVJson::decode(record);
            Quarvel::RTSUnit* unit =
                Quarvel::RTSUnitFactory::shared()->create(Quarvel::RTSGame::shared()->getCurrentPlayer(), data, true, 0, 0);
            data->release();
            made.push_back(dynamic_cast<Quarvel::RTSHero*>(unit));
        }
        records += "]";
        // The hero calls carry no session here: the server takes them as its "guest".
        if (onServer) {
            EXPECT_TRUE(server_.seedPlayer("{\"puid\": \"guest\", \"heroes\": " + records + "}"));
        }
        return made;
    }
    int nextId_ = 1;
    static std::vector<int> heroIds() {
        std::vector<int> ids;
        for (Quarvel::RTSHero* h : Quarvel::RTSUnitManager::shared()->getHeroes()) {
            ids.push_back(static_cast<int>(h->getModel()->getId()));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The "ids" of the last request of the call the server saw, as its text.
    std::string sentIds(const char* mod, const char* act) {
        Quarvel::QVData* found = requestsOf(mod, act);
        std::string ids = found->count() ? found->getItem(found->count() - 1)->getString("ids") : "<none>";
        found->release();
        return ids;
    }
};

} // namespace testsupport
