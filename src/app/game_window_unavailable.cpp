/*
 * Prints the reason and returns 1, not WindowUnavailableStatus, so main ends there instead of
 * going on headless.
 */
#include "app/game_window.h"

namespace skrivo {

int RunGameWindow(const AppOptions&, const AppEnvironment&, std::ostream&, std::ostream& err) {
    err << "skrivo: this build has no desktop window\n";
    return 1;
}

}  // namespace skrivo
