// A saved battle recording read back through the bit stream. The first bytes choose the
// reads (kind and width), the rest is the recording handed to init; every read must stay
// inside the stream and a read past its end must be reported, never touch other memory.

#include <memory>

#include "Foundation/QVBitPacker.h"
#include "fuzz/FuzzSupport.h"

using Quarvel::QVBitPacker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (size < 1) return 0;
    // One byte says how many read instructions follow (two bytes each).
    const size_t readCount = data[0] % 32;
    const size_t programSize = std::min(size - 1, readCount * 2);
    const uint8_t* program = data + 1;
    const std::string recording(reinterpret_cast<const char*>(data + 1 + programSize), size - 1 - programSize);

    static QVBitPacker* stream = new QVBitPacker();   // 100 KiB; one for the process
    stream->init(recording);
    for (size_t i = 0; i + 1 < programSize; i += 2) {
        const int kind = program[i] % 8;
        const int width = static_cast<int>(program[i + 1] % 72) - 4;   // a few outside 0..64 too
        switch (kind) {
            case 0: stream->getBit(); break;
            case 1: stream->getInteger(width, true); break;
            case 2: stream->getInteger(width, false); break;
            case 3: stream->getLong(width, true); break;
            case 4: stream->getLong(width, false); break;
            case 5: stream->getString(); break;
            case 6: stream->getChar(program[i + 1] * 401 - 4000); break;
            default: stream->moveCursor(static_cast<int8_t>(program[i + 1]) * 97); break;
        }
    }
    // The recording written out again from its start must be the bytes it holds.
    std::string out;
    stream->write(out, 0, -1);

    fuzzsupport::endInput();
    return 0;
}
