#pragma once

#include <string>

#include "Game/IQVMode.h"

namespace Quarvel {

// A recorded battle played back: nothing is saved.
class QVModeReplay : public IQVMode {
public:
    static QVModeReplay* shared();
    static void purge();

    int name() const override { return 4; }
    // Fetches the replay manager's current replay with battle_log/replay, or plays the
    // recording already loaded; the ids are not used.
    void loadBase(int userId, int baseId) override;
    // The battle_log/replay answer: the decoded recording is played, a refusal goes home.
    void onBaseLoaded(QVData* answer) override;
    void saveBase(bool) override {}
    // Plays a decoded recording; empty: the one the replay manager holds.
    void start(const std::string& recording);
    // A replay that cannot be played: the tip, then home two seconds later.
    void refuse();
    // Two seconds after a refused replay: back to the own base.
    void goHome(float);
    // The standard base64 text decoded; empty for text that is not base64.
    static std::string decodeBase64(const std::string& text);
    static std::string encodeBase64(const std::string& bytes);
    // The playback stops, the replay header goes and the result screen comes, once.
    void end() override;

private:
    QVModeReplay() = default;
};

} // namespace Quarvel
