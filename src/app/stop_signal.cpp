/*
 * Keeps the number of the last stop signal in a flag that StopSignal reads.
 */
#include "app/stop_signal.h"

#include <csignal>

namespace skrivo {

namespace {
// A type the language lets a signal handler write.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}
}  // namespace

void InstallStopSignals() {
    g_stopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

int StopSignal() {
    return g_stopSignal;
}

}  // namespace skrivo
