#pragma once
// The gifts offered after chosen levels. Shown through the modules controller (module name
// "GiftsModule") when its Validator lets it: after every level listed in the configuration's
// postLevelsGifts and, past the last of them, every giftShowAfterRandomLevel levels. While shown
// it says which reward comes next (the looping list's position is kept in the gifts data),
// whether it opens for free, and pays a collected gift into the User. Its interface
// (GiftsModuleUi) keeps the gifts panel up while it is shown; the panel hides the module.

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/modules/module.h"
#include "framework/modules/module_bindings.h"
#include "framework/modules/module_show_validator.h"
#include "meta_modules/gifts/gifts_config.h"

namespace platform {
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class GiftDataModel;
class IAnalytics;
class User;

class GiftsModule final : public ModuleBindings<GiftsModule, Module> {
public:
    static constexpr const char* kModuleName = "GiftsModule";

    // May the module be shown after the user's current level? Refuses as well when there is no
    // entry to work with or nothing in the reward list, so the caller goes on.
    class Validator final : public ModuleShowValidator {
    public:
        static constexpr const char* TypeName = "GiftsModuleValidator";
        void Inject(platform::Container& container) override;
        bool CanShow(const std::shared_ptr<AbstractArgs>& args = nullptr) override;

    private:
        std::shared_ptr<User> m_user;
        std::shared_ptr<GiftsConfig> m_giftsConfig;
    };

    static void Describe(platform::FieldList<GiftsModule>& fields);

    // The entry of this level number: the one listed for it, else, on a recurring gift level,
    // one of the paid entries at random; nullopt otherwise.
    std::optional<PostLevelGifts> GetPostLevelGifts() const;
    // The next reward of the list, or nullptr when this showing has given its max_gifts_count
    // (or has no entry, or the list is empty). A saved position past the list's end starts it
    // again at the first reward (and is saved).
    std::shared_ptr<const RewardConfig> GetCurrentGiftConfig();
    // Pays the current reward: counts it, adds its item (equipped when equipable), saves the
    // User, sends "gift_collect" and moves the list on by one (saved).
    void CollectCurrentGift();
    bool IsCurrentFreeItem() const { return IsFreeItem(m_postLevelGifts); }
    static bool IsFreeItem(const std::optional<PostLevelGifts>& entry) { return entry && entry->is_free; }
    int32_t OpenedGiftsCount() const { return m_openedGiftsCount; }
    const std::optional<PostLevelGifts>& CurrentPostLevelGifts() const { return m_postLevelGifts; }
    const std::shared_ptr<GiftDataModel>& Data() const { return m_data; }

protected:
    void OnInject(platform::Container& container) override;
    void OnShow() override;

private:
    std::shared_ptr<User> m_user;
    std::shared_ptr<GiftsConfig> m_giftsConfig;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<GiftDataModel> m_data;
    int32_t m_openedGiftsCount = 0;
    std::optional<PostLevelGifts> m_postLevelGifts;
};

// The level number the gifts go by: the user's CurrentLevelNumber.
int32_t GiftsLevelNumber(const User& user);
// The entry `config` gives for `levelNumber` (see GiftsModule::GetPostLevelGifts).
std::optional<PostLevelGifts> PostLevelGiftsFor(const GiftsConfig& config, int32_t levelNumber);

}  // namespace skrivo
