#pragma once
// One self-contained page about a simulated run: the win rate per level, pencils caught and
// lost, coins and picture progress per attempt as inline SVG charts, and the storyboard's
// pictures (embedded) when there are any.

#include <filesystem>
#include <string>
#include <vector>

#include "app/simulate/simulation_report.h"

namespace skrivo {

std::string HtmlReport(const SimulationReport& report, const std::vector<std::filesystem::path>& pictures);

}  // namespace skrivo
