#pragma once

namespace Quarvel {

// The battle's sound player: plays the audio events of the battle data file.
class RTSAudio {
public:
    static RTSAudio* shared();   // created on first use
    static void purge();

private:
    RTSAudio() = default;
    RTSAudio(const RTSAudio&) = delete;
    RTSAudio& operator=(const RTSAudio&) = delete;
};

} // namespace Quarvel
