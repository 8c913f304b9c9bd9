#pragma once
// Ctrl-C (SIGINT) and SIGTERM ask a headless run to stop after the frame it is in, so that it
// still prints its summary with the frames it really ran. The window gets the same from SDL,
// which turns both signals into a quit event.

namespace skrivo {

// Installs the handlers and forgets any earlier request.
void InstallStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();

}  // namespace skrivo
