#pragma once

#include <map>
#include <string>
#include <vector>

#include "Foundation/ENTITY_DATA.h"
#include "Platform/Core/Ref.h"

namespace Quarvel {

class IRTSPlayer;
class QVData;

// Base of the four game modes. It loads a base with base/load and applies the answer to
// the world, the buildings and the models; it keeps two snapshots of the base, the last
// acknowledged one and the latest, and sends their difference with base/save; a save
// answer advances the acknowledged snapshot. The snapshots and entity tables are shared
// by all modes. During the tutorial the bases are built in and saves are answered here.
class IQVMode : public platform::Ref {
public:
    // Entity id -> export record; ordered by id so that deltas come out the same each time.
    typedef std::map<int, ENTITY_DATA> EntityTable;

    IQVMode();

    // The GAME_MODE value of the mode.
    virtual int name() const = 0;
    // A new delta record (the caller releases it); empty when nothing changed.
    virtual QVData* getSaveDelta();
    virtual void onBaseLoaded(QVData* answer);
    virtual void loadBase(int userId, int baseId);
    virtual void saveBase(bool now);
    virtual void end() {}
    virtual void clear();
    virtual void onBaseSaved(QVData* answer);
    virtual void exportData();
    virtual void exportUnits(IRTSPlayer* player, EntityTable& units, EntityTable& heroes);
    virtual void diff(QVData*) {}
    // True when the load answer is refused; the refusal is then shown.
    virtual bool checkBaseLoadError(QVData* answer);

    // True (failed) for a missing answer or a "code" above 0; the change stays pending.
    bool checkBaseSaveError(QVData* answer);
    // The "mod" and "del" of one kind: "buildingdata", "monsters", "heroes",
    // "attackcreatures" or "attackheroes"; a new record.
    QVData* diffEntity(const std::string& kind);
    // "level", "basepoints", "damage", "honor" and "resources" of the delta.
    void diffBaseProps(QVData* delta);
    // The changed research entries; a new record.
    QVData* diffAcademy();
    // Removes every member of the record that is not listed.
    static void removeKeys(QVData* record, const std::vector<std::string>& keys);
    // Puts the pending changes into a load request as its "presave".
    void mergeBaseSave(QVData* request);
    // An entity the server already knows (a hero bought with credits) is not sent as new.
    static void addEntry2GameDatas(const std::string& kind, const ENTITY_DATA& record);
    // "build", "view", "attack"; empty for replay.
    std::string getNameAsString() const;

    // --- the shared snapshots (borrowed, never null) ---
    static QVData* getSavedSnapshot();
    static QVData* getLatestSnapshot();
    static EntityTable& oldTable(const std::string& kind);
    static EntityTable& newTable(const std::string& kind);
    // Drops the snapshots and every table (a new process start in the tests).
    static void purgeShared();

    // The built-in bases of the tutorial as JSON text: the home base and the attack base.
    static const char* tutorialHomeBase();
    static const char* tutorialAttackBase();

protected:
    // The save's answer and the load's answer reach the mode through these.
    void onSaveAnswer(QVData* answer) { onBaseSaved(answer); }
    void onLoadAnswer(QVData* answer) { onBaseLoaded(answer); }
    void showLoadError(const std::string& text);
};

} // namespace Quarvel
