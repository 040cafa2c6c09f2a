/*
 * Keeps one process-wide pointer to the recorder in use and hands out a do-nothing recorder while
 * it is null, so shared() gives callers no null.
 */
#include "Engine/IRTSBattleRecorder.h"

namespace Quarvel {

namespace {

IRTSBattleRecorder*& installed() {
    static IRTSBattleRecorder* recorder = nullptr;
    return recorder;
}

} // namespace

IRTSBattleRecorder* IRTSBattleRecorder::shared() {
    static IRTSBattleRecorder nothing;
    IRTSBattleRecorder* recorder = installed();
    return recorder ? recorder : &nothing;
}

void IRTSBattleRecorder::install(IRTSBattleRecorder* recorder) {
    installed() = recorder;
}

} // namespace Quarvel
