/*
 * Turns the record of a simulated run into the text of one HTML page. HtmlReport walks the
 * attempts once, filling the series and the column names side by side, so that an index means the
 * same attempt in both, and tallies wins per level number on the way. Chart then renders a set of
 * series as an SVG string, while Base64 puts the pictures into the page itself. The functions keep
 * no state between calls, and writing the page to disk is left to the caller.
 */
#include "app/simulate/html_report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/core/format.h"

namespace skrivo {

namespace {

// In SVG pixels. The margin is taken off on both sides, which leaves a plot of 580 by 120.
constexpr int ChartWidth = 640;
constexpr int ChartHeight = 180;
constexpr int Margin = 30;
// At most this many names along the bottom of a chart; a long run names every n-th column.
constexpr size_t MaximumColumnNames = 24;
// Up to this many columns, each point of a line is marked.
constexpr size_t MaximumMarkedPoints = 60;

// Works in one pass over the input, so the '&' of an entity just written is not escaped again.
// Single quotes stay as they are: the result fits element text and double-quoted attributes.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits; a remainder of one or two
// bytes is padded with '='. For example "M" (77) gives 77 >> 2 = 19, 'T', then (77 & 3) << 4 = 16,
// 'Q', so "TQ==".
std::string Base64(const std::string& bytes) {
    static const char* Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size, not i < size - 2, because the unsigned subtraction would wrap
    // around for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += {Digits[(n >> 18) & 63], Digits[(n >> 12) & 63], Digits[(n >> 6) & 63], Digits[n & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        out += {Digits[(n >> 18) & 63], Digits[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned n =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {Digits[(n >> 18) & 63], Digits[(n >> 12) & 63], Digits[(n >> 6) & 63], '='};
    }
    return out;
}

// A value as a reader takes it in: to a tenth.
double ToATenth(double value) {
    return std::round(value * 10.0) / 10.0;
}

// One line or set of bars in a chart. values[i] belongs to the i-th column name; a value without a
// name is still drawn, with an empty name in its hover text.
struct Series {
    std::string label;
    std::string colour;
    std::vector<double> values;
    bool bars = false;
};

// A chart of one or more series over the attempts (or levels), with the highest value marked
// and the columns named along the bottom; hovering a bar or a point shows its value.
std::string Chart(const std::string& title, const std::vector<std::string>& columns,
                  const std::vector<Series>& series, double fixedTop = 0) {
    size_t count = 0;
    double top = fixedTop;
    for (const Series& s : series) {
        count = std::max(count, s.values.size());
        for (double v : s.values) top = std::max(top, v);
    }
    // With no values, or only zeros, the scale would be 0 and y() would divide by it.
    if (top <= 0) top = 1;
    const double plotWidth = ChartWidth - 2 * Margin;
    const double plotHeight = ChartHeight - 2 * Margin;
    const double step = count > 0 ? plotWidth / static_cast<double>(count) : plotWidth;
    // Each value sits in the middle of its column: with 10 columns the step is 58, so x(0) = 30 +
    // 29 = 59. SVG counts y downwards, so y() turns the scale over: `top` lands on 30, half of it
    // on 90 and zero on 150, the axis.
    auto x = [&](size_t i) { return Margin + step * (static_cast<double>(i) + 0.5); };
    auto y = [&](double v) { return Margin + plotHeight * (1.0 - v / top); };
    std::ostringstream svg;
    svg << "<h2>" << Escaped(title) << "</h2>\n<svg width=\"" << ChartWidth << "\" height=\"" << ChartHeight
        << "\" xmlns=\"http://www.w3.org/2000/svg\" style=\"background:#fff\">\n";
    svg << platform::Format("<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"#888\"/>", Margin,
                            ChartHeight - Margin, ChartWidth - Margin)
        << platform::Format("<text x=\"2\" y=\"{0}\" font-size=\"11\">{1}</text>", Margin, top)
        << platform::Format("<text x=\"2\" y=\"{0}\" font-size=\"11\">0</text>\n", ChartHeight - Margin);
    // Rounded up, so that the names never exceed the maximum: 24 columns give 1, 25 give 2, and 50
    // give 3, which names 17 of them.
    const size_t every = (columns.size() + MaximumColumnNames - 1) / MaximumColumnNames;
    for (size_t i = 0; i < columns.size(); i += std::max<size_t>(1, every))
        svg << platform::Format(
            "<text x=\"{0}\" y=\"{1}\" font-size=\"11\" text-anchor=\"middle\">{2}</text>", x(i),
            ChartHeight - Margin + 14, Escaped(columns[i]));
    svg << "\n";
    int legend = 0;
    // The series share 80% of a column side by side. Two series at a step of 58 get bars 23.2
    // wide, starting at 35.8 and 59 in the first column. The minimum of one pixel keeps the bars
    // of a very long run visible, though they then overlap.
    const double barWidth =
        std::max(1.0, step * 0.8 / static_cast<double>(std::max<size_t>(1, series.size())));
    for (size_t k = 0; k < series.size(); ++k) {
        const Series& s = series[k];
        if (s.bars) {
            for (size_t i = 0; i < s.values.size(); ++i) {
                const double left = x(i) - step * 0.4 + barWidth * static_cast<double>(k);
                svg << platform::Format(
                    "<rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"{3}\" fill=\"{4}\">"
                    "<title>{5}: {6}</title></rect>",
                    left, y(s.values[i]), barWidth, ChartHeight - Margin - y(s.values[i]), s.colour,
                    Escaped(i < columns.size() ? columns[i] : std::string()), ToATenth(s.values[i]));
            }
        } else {
            std::string points;
            for (size_t i = 0; i < s.values.size(); ++i)
                points += platform::Format("{0},{1} ", x(i), y(s.values[i]));
            svg << platform::Format(
                "<polyline points=\"{0}\" fill=\"none\" stroke=\"{1}\" stroke-width=\"2\"/>", points,
                s.colour);
            // The second condition does not change during the loop: a longer line gets no circles
            // at all, and so no hover texts either.
            for (size_t i = 0; i < s.values.size() && s.values.size() <= MaximumMarkedPoints; ++i)
                svg << platform::Format(
                    "<circle cx=\"{0}\" cy=\"{1}\" r=\"3\" fill=\"{2}\"><title>{3}: {4}</title></circle>",
                    x(i), y(s.values[i]), s.colour, Escaped(i < columns.size() ? columns[i] : std::string()),
                    ToATenth(s.values[i]));
        }
        svg << platform::Format(
            "<rect x=\"{0}\" y=\"6\" width=\"10\" height=\"10\" fill=\"{1}\"/>"
            "<text x=\"{2}\" y=\"15\" font-size=\"12\">{3}</text>\n",
            Margin + legend, s.colour, Margin + legend + 14, Escaped(s.label));
        // The width of a label is estimated at 7 pixels a byte, plus 24 for the swatch and the
        // gaps: "pencils caught" moves the next entry 122 to the right.
        legend += 24 + static_cast<int>(s.label.size()) * 7;
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace

std::string HtmlReport(const SimulationReport& report, const std::vector<std::filesystem::path>& pictures) {
    Series caught{"pencils caught", "#2a9d48", {}, true};
    Series lost{"pencils lost", "#d9453d", {}, true};
    Series coins{"coins after", "#e0a100", {}, false};
    Series progress{"picture progress %", "#3d6fd9", {}, false};
    std::map<int, std::pair<int, int>> perLevel;  // number -> (complete, attempts)
    // "3" for level 3, "3.2" for its second attempt in this run; a failed one is crossed.
    std::vector<std::string> attemptNames;
    std::map<int, int> attemptsOf;
    for (const LevelAttempt& a : report.levels) {
        const int nth = ++attemptsOf[a.number];
        attemptNames.push_back(
            (nth > 1 ? platform::Format("{0}.{1}", a.number, nth) : platform::Format("{0}", a.number)) +
            (a.outcome == "complete" ? "" : "\u2717"));
        caught.values.push_back(a.pencilsCaught);
        lost.values.push_back(a.pencilsLost);
        coins.values.push_back(a.coinsAfter);
        progress.values.push_back(a.pictureProgress * 100.0);
        // The map starts a new level at 0 of 0, and the references write straight into its entry.
        // Being ordered by number, it also gives the level chart its column order.
        auto& [complete, attempts] = perLevel[a.number];
        complete += a.outcome == "complete" ? 1 : 0;
        ++attempts;
    }
    Series winRate{"win rate % per level number", "#7a3dd9", {}, true};
    std::string levelNames;
    std::vector<std::string> levels;
    for (const auto& [number, counts] : perLevel) {
        levels.push_back(platform::Format("{0}", number));
        // Multiplied by 100.0 first, so that the division is not an integer one: 2 of 3 is 66.7,
        // not 0. The divisor is at least 1, since an entry exists only once an attempt was
        // counted.
        winRate.values.push_back(100.0 * counts.first / counts.second);
        levelNames += platform::Format("<td>{0}: {1}/{2}</td>", number, counts.first, counts.second);
    }

    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Skrivo simulation</title>\n"
            "<style>body{font-family:sans-serif;background:#f4f1ea;margin:24px}td{padding:2px 10px}"
            "figure{display:inline-block;margin:4px;text-align:center;font-size:11px}"
            "img{width:135px;border:1px solid #999}</style></head><body>\n";
    html << "<h1>Skrivo simulation</h1>\n<p>" << Escaped(report.SummaryLine()) << "</p>\n";
    html << "<table><tr><td>levels (complete/attempts):</td>" << levelNames << "</tr></table>\n";
    html << Chart("Win rate per level", levels, {winRate}, 100.0);
    html << Chart("Pencils per attempt", attemptNames, {caught, lost});
    html << Chart("Coins after each attempt", attemptNames, {coins});
    html << Chart("Picture progress after each attempt", attemptNames, {progress}, 100.0);
    html << "<h2>Attempts</h2>\n<ol>\n";
    for (const LevelAttempt& a : report.levels)
        html << "<li>" << Escaped(SimulationReport::AttemptLine(a)) << "</li>\n";
    html << "</ol>\n";
    if (!pictures.empty()) {
        html << "<h2>Storyboard</h2>\n";
        for (const auto& path : pictures) {
            // A picture that cannot be opened leaves the stream empty; the page then has a figure
            // with its caption and no image data.
            std::ifstream file(path, std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            html << "<figure><img src=\"data:image/png;base64," << Base64(bytes.str()) << "\"><figcaption>"
                 << Escaped(path.filename().string()) << "</figcaption></figure>\n";
        }
    }
    html << "</body></html>\n";
    return html.str();
}

}  // namespace skrivo
