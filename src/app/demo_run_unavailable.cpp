// Builds without the desktop backend have neither a window nor an offscreen renderer.

#include "app/demo_run.h"

namespace skrivo {

int RunWindow(const AppOptions&, const AppEnvironment&, std::ostream&, std::ostream& err) {
    err << "skrivo: this build has no desktop backend, so it cannot open a window (run with --headless)\n";
    return 1;
}

int RunScreenshot(const AppOptions&, const AppEnvironment&, std::ostream&, std::ostream& err) {
    err << "skrivo: this build has no desktop backend, so it cannot take a screenshot\n";
    return 1;
}

}  // namespace skrivo
