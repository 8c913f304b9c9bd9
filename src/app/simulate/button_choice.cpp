#include "app/simulate/button_choice.h"

#include <array>

namespace skrivo {

namespace {

// Lower case, without spaces, '_' and '-'.
std::string Squeezed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '_' || c == '-') continue;
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

// Short words only as the whole text or with "button" beside them ("OkButton"); longer ones
// anywhere in it.
bool Matches(const std::string& text, std::string_view word) {
    if (word.size() > 3) return text.find(word) != std::string::npos;
    const std::string whole(word);
    return text == whole || text == whole + "button" || text == "button" + whole;
}

bool HasAny(const std::string& text, std::span<const std::string_view> words) {
    for (std::string_view word : words) {
        if (Matches(text, word)) return true;
    }
    return false;
}

// Never pressed, whatever else the name says: leaving the game or its ways out of it.
constexpr std::array<std::string_view, 9> kNever = {"closegame", "quit",     "exit",   "playnow", "moregames",
                                                    "privacy",   "feedback", "follow", "install"};
constexpr std::array<std::string_view, 10> kRefusal = {"nothanks", "skip",   "decline", "later", "lose",
                                                       "close",    "cancel", "dismiss", "no",    "x"};
// Not pressed on the way through, but a way out of them is (a refusal above).
constexpr std::array<std::string_view, 6> kAside = {"settings", "setting", "shop",
                                                    "store",    "rateus",  "review"};
// "x2" and the like are short but never part of another word.
constexpr std::array<std::string_view, 8> kVideo = {"watch",   "video",    "ads", "adbutton",
                                                    "multipl", "rewarded", "box", "bonus"};
constexpr std::array<std::string_view, 3> kMultipliers = {"x2", "x3", "x5"};
constexpr std::array<std::string_view, 14> kProgress = {"start", "play",    "continue", "claim",  "collect",
                                                        "next",  "ok",      "get",      "tap",    "open",
                                                        "retry", "restart", "done",     "uncover"};

ButtonKind Classify(const std::string& text) {
    if (HasAny(text, kNever)) return ButtonKind::Never;
    if (HasAny(text, kRefusal)) return ButtonKind::Refusal;
    if (HasAny(text, kAside)) return ButtonKind::Never;
    if (HasAny(text, kVideo)) return ButtonKind::Video;
    for (std::string_view multiplier : kMultipliers) {
        if (text.find(multiplier) != std::string::npos) return ButtonKind::Video;
    }
    if (HasAny(text, kProgress)) return ButtonKind::Progress;
    return ButtonKind::Other;
}

}  // namespace

ButtonKind ClassifyButton(std::string_view name, std::span<const std::string> labels) {
    // The object's name says what the button is for; a label only when the name says nothing.
    ButtonKind kind = Classify(Squeezed(name));
    for (const std::string& label : labels) {
        const ButtonKind read = Classify(Squeezed(label));
        if (read == ButtonKind::Never) return read;
        if (kind == ButtonKind::Other) kind = read;
    }
    return kind;
}

std::optional<int> ButtonRank(ButtonKind kind, AdsChoice ads, bool onlyVideosForLong) {
    switch (kind) {
        case ButtonKind::Never:
            return std::nullopt;
        case ButtonKind::Video:
            if (ads == AdsChoice::Watch) return 0;
            if (ads == AdsChoice::Close && onlyVideosForLong) return 9;
            return std::nullopt;
        case ButtonKind::Progress:
            return 1;
        case ButtonKind::Refusal:
            return ads == AdsChoice::Watch ? 5 : 2;
        case ButtonKind::Other:
            return 4;
    }
    return std::nullopt;
}

}  // namespace skrivo
