#pragma once

namespace Quarvel {

// The trigger scripts' view of the game: whether a script has paused the game, and the
// switches the tutorial sets.
class RTSTriggersBiz {
public:
    static RTSTriggersBiz* shared();   // created on first use
    static void purge();
    void clear();

    // True while a script has paused the game: the battle frame stops, the once-a-second
    // work goes on.
    bool getGameIsPaused() const { return gameIsPaused_; }
    void setGameIsPaused(bool paused) { gameIsPaused_ = paused; }

    // The type of the dialog being opened; 0 once it closes.
    void setDialogType(int type) { dialogType_ = type; }
    int getDialogType() const { return dialogType_; }

private:
    RTSTriggersBiz() = default;
    RTSTriggersBiz(const RTSTriggersBiz&) = delete;
    RTSTriggersBiz& operator=(const RTSTriggersBiz&) = delete;

    bool gameIsPaused_ = false;
    int dialogType_ = 0;
};

} // namespace Quarvel
