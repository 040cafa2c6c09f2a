#pragma once

#include <string>
#include <vector>

namespace platform {

// The crash record: one handler for fatal signals that writes the signal's number (in
// decimal) to a file whose path was prepared when the handler was installed, using only
// async-signal-safe calls, then puts the signal's previous action back and raises the
// signal again, so that the previous handler, or the default action, runs as if the
// handler had never been there. Each signal is caught once.
class CrashSignals {
public:
    // Installs the handler for each signal, keeping each one's previous action; a signal
    // whose handler is already this one keeps the previous action it had. The record goes
    // to recordPath (it replaces the path of an earlier install). False when the path is
    // too long to prepare or a signal cannot be caught; the others are installed all the
    // same.
    static bool install(const std::vector<int>& signals, const std::string& recordPath);
    // Puts back the previous action of every signal still held, as a fresh process has it.
    static void uninstall();
    static bool isInstalled(int signal);
    // The record a handler wrote: the signal number, or 0 when there is none or it does
    // not read as one.
    static int readRecord(const std::string& recordPath);
};

} // namespace platform
