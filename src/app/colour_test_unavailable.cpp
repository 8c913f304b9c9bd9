/*
 * Refuses the command outright: it ignores the arguments, writes one message to `err` and returns
 * 1.
 */
#include "app/colour_test_command.h"

namespace skrivo {

int RunColourTestCommand(std::span<const std::string_view>, const AppEnvironment&, std::ostream&,
                         std::ostream& err) {
    err << "skrivo colour-test: this build has no desktop backend to draw with\n";
    return 1;
}

}  // namespace skrivo
