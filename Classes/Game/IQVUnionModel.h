#pragma once

namespace Quarvel {

class QVData;
class QVVoUnion;

// What the game world and the battle ask of the player's union (alliance): to read the
// union part of the base record at login, the union's name and flag for an attack and its
// recording, and the time left of a union battle. The union model installs itself when
// the game starts; until then, and in the tests of the layers below it, the player belongs
// to no union.
class IQVUnionModel {
public:
    // The installed union model (made on first use), or the one without a union.
    static IQVUnionModel* shared();
    // Installs the accessor of the union model, which a restart may make anew; null goes
    // back to the one without a union.
    static void install(IQVUnionModel* (*model)());

    virtual ~IQVUnionModel() = default;

    virtual void dealDataUnion(QVData*, int) {}
    virtual QVVoUnion* getMyUnion() const { return nullptr; }
    virtual int getLastUnionBattleTime() const { return 0; }
};

} // namespace Quarvel
