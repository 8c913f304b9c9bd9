#pragma once
// The command line of `skrivo simulate`: how many levels the bot plays, how it plays them and
// what it writes down.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skrivo {

enum class BotPolicy { Steer, Idle, Random };
// What the bot answers when a rewarded video is offered: watch it, close the offer, or leave
// the offer alone (it takes the way on that needs no video), or each of those at random from
// the seed.
enum class AdsChoice { Watch, Close, None, Random };

struct SimulateOptions {
    int levels = 1;
    unsigned seed = 1;
    BotPolicy policy = BotPolicy::Steer;
    AdsChoice ads = AdsChoice::Close;
    std::string dataDir;
    std::string remoteConfig;
    std::string analyticsLog;
    std::string report;
    std::string record;
    std::string replay;
    std::string screenshots;
    std::string html;
    bool help = false;
};

// `args` are the words after "simulate". Nothing, with a one-line `error`, for a command line
// that cannot be run.
std::optional<SimulateOptions> ParseSimulateOptions(std::span<const std::string_view> args,
                                                    std::string& error);

std::string SimulateUsage();

const char* PolicyName(BotPolicy policy);

}  // namespace skrivo
