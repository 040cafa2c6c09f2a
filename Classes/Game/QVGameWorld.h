#pragma once

#include <string>

namespace Quarvel {

class QVResourceDelta;

// The state of the base on screen and of the player around it; here the offset between
// the server's clock and the device's.
class QVGameWorld {
public:
    static QVGameWorld* shared();   // created on first use
    static void purge();
    void clear();

    // Seconds to add to the device clock to get the server's time: the last answer's
    // "currenttime" minus the device time when it arrived.
    int getServerTimeOffset() const { return serverTimeOffset_; }
    void setServerTimeOffset(int seconds) { serverTimeOffset_ = seconds; }

    // The stock r1..r5 of the base shown, for types 0..4; 0 for any other type.
    int getResource(int type) const;
    void setResurce(int type, int value);   // (spelled so) sets a stock of type 0..4
    // The storage capacity of r1..r5 of the base shown, for types 0..4.
    int getCapacity(int type) const;
    void setCapacity(int type, int value);
    // Adds to a stock of type 0..4 and answers what was added: 0 for an amount below 1;
    // without ignoreCapacity only what the free room takes (none: the tip
    // "not_enough_room" in build mode); with record the change counts for the next save.
    int fund(int type, int amount, bool ignoreCapacity, bool record);
    // The recorded resource changes since the last acknowledged save.
    QVResourceDelta* getResourceDelta() const { return resourceDelta_; }
    // The shield's end time, as the server sent it.
    unsigned int getProtected() const { return protected_; }
    void setProtected(unsigned int value) { protected_ = value; }

    // --- the app leaving the screen and coming back ---
    // Flushes the settings, stamps the time, pauses the sounds, saves at once when the own
    // base is shown, and schedules the local notifications.
    void doEnterBackground();
    // Reloads the world when the player was away too long; resumes the sounds.
    void doEngerForeground();   // (spelled so)
    // A payment through a platform channel has started: the return that ends it must not
    // reload the world. Cleared at the next return to the foreground.
    void startChannelPay() { inChannelPay_ = true; }
    bool inChannelPay() const { return inChannelPay_; }

    // --- world state read by the frame loop and the scenes ---
    // The world has been rendered at least once.
    bool isRendered() const { return rendered_; }
    void setRendered(bool rendered) { rendered_ = rendered; }
    // Three seconds of frames have passed since the world was first rendered.
    bool isSettled() const { return settled_; }
    void setSettled(bool settled) { settled_ = settled; }
    // The world has been rendered after the user check.
    bool isLoaded() const { return loaded_; }
    void setLoaded(bool loaded) { loaded_ = loaded; }
    const std::string& getPlayerName() const { return playerName_; }
    void setPlayerName(const std::string& name) { playerName_ = name; }

    // Asks the current mode to save the base; with now the pending changes go at once.
    void save(bool now);
    unsigned getSaveNowCount() const { return saveNowCount_; }
    // Empties the managers of the world for a new start.
    void restart();
    // Restarts the world when it has been rendered once.
    void reload();
    unsigned getReloadCount() const { return reloadCount_; }

private:
    QVGameWorld();
    ~QVGameWorld();
    QVGameWorld(const QVGameWorld&) = delete;
    QVGameWorld& operator=(const QVGameWorld&) = delete;

    int serverTimeOffset_ = 0;
    int resources_[5] = {0, 0, 0, 0, 0};
    int capacities_[5] = {0, 0, 0, 0, 0};
    QVResourceDelta* resourceDelta_ = nullptr;   // owned
    unsigned int protected_ = 0;
    bool inChannelPay_ = false;
    bool rendered_ = false;
    bool settled_ = false;
    bool loaded_ = false;
    std::string playerName_;
    unsigned saveNowCount_ = 0;
    unsigned reloadCount_ = 0;
};

} // namespace Quarvel
