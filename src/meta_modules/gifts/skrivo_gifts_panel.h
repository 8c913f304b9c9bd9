#pragma once
// The game's gifts panel: one gift box after a level, opened for free, with the collected keys
// (all of them go) or after a rewarded video. The reward is the next entry of the gifts
// module's looping list: a pencil skin, which is equipped in place of the pencil of its colour
// and may be converted into the epic skin of that colour after another video, or coins, which
// may be converted into the larger EpicCoinsReward after a video, or taken as they are. One gift
// a showing; the panel counts and pays it itself, then a continue button closes it.

#include <memory>

#include "meta_modules/gifts/gifts_panel.h"
#include "player_data/item.h"

namespace skrivo {

class EpicPencilsConfig;
class GameCoreDataModel;
class GameDataModel;
class GiftDataModel;
class IAudioManager;
struct PencilRewardConfig;

class SkrivoGiftsPanel final : public GiftsPanel {
public:
    static constexpr const char* kConvertPlacement = "convert_to_epic";
    static constexpr const char* kConvertCoinsText = "CONVERT TO {0}";
    static constexpr const char* kMusicName = "music";
    static constexpr float kMusicFadeSeconds = 0.5f;
    static constexpr float kContinueDelay = 0.75f;

    static void Describe(platform::FieldList<SkrivoGiftsPanel>& fields);

    void Inject(platform::Container& container) override;
    void ShowPanel(bool showInstance = false) override;

    void OnOpenForKeyClick();
    void OnConvertPencilClick();
    void OnConvertCoinsClick();
    // Takes the coins as they are (the conversion declined).
    void OnCancelConvertCoinsClick();
    void OnContinueClick() { CloseWithAnimation(); }
    void OnGiftOpened() override;

    platform::Button* OpenForKeyButton() const { return m_openForKeyButton; }
    platform::Button* ContinueButton() const { return m_continueButton; }
    platform::Button* ConvertPencilButton() const { return m_convertPencilButton; }
    platform::Button* ConvertCoinsButton() const { return m_convertCoinsButton; }
    platform::Button* CancelConvertCoinsButton() const { return m_cancelConvertCoinsButton; }
    platform::Text* CoinsRewardCount() const { return m_coinsRewardCount; }
    platform::Text* EpicCoinsRewardCount() const { return m_epicCoinsRewardCount; }
    // The epic skin offered for conversion, or nullptr.
    const PencilRewardConfig* ConvertPencilRewardConfig() const { return m_convertPencilRewardConfig; }
    // The coin amount being offered, or nullptr.
    const std::shared_ptr<CoinsCurrency>& CurrentCoinsCurrency() const { return m_currentCoinsCurrency; }

protected:
    std::vector<ButtonParts> AllButtons() const override;
    void ShowButtons(bool again, bool withCloseDelay) override;
    void OnVideoStarted() override;
    void OnVideoClosed() override;
    void RestartPrizeScale() override;

private:
    // Adds the skin (no automatic equip), equips it in place of the equipped pencil of its
    // colour, saves the User and shows it; with `count` the gifts list moves on (saved).
    void GiveSkin(const PencilRewardConfig& skin, bool count);
    void SendGiftCollect(const std::string& id, double value);
    void MoveGiftListOn();
    // A coin gift of `amount`: shown with its amount and the offer to convert it.
    void OfferCoins(double amount);
    void ShowPencilUpgradeOffer(bool withDelay);
    void ShowCoinUpgradeOffer(bool withDelay);
    // Flies and adds `amount` coins; the panel closes when they have landed. "gift_collect"
    // reports `reportedValue`, the opened gift's own amount.
    void PayCoins(double amount, double reportedValue);
    // Shows the continue button after kContinueDelay, or closes at once without it.
    void Finish(bool withButton);
    void PlayEpicEffect();
    void ShowCoinsAmount(bool shown);
    void StopRoutineHandle(platform::RoutineHandle& handle);
    platform::Routine ContinueAfter(float delay);
    platform::Routine CancelButtonAfter(float delay);
    void DeInitializeLevelColouring();

    platform::Button* m_openForKeyButton = nullptr;
    platform::Animator* m_openForKeyButtonAnimator = nullptr;
    platform::Button* m_continueButton = nullptr;
    platform::Animator* m_continueButtonAnimator = nullptr;
    platform::Button* m_convertPencilButton = nullptr;
    platform::Animator* m_convertPencilButtonAnimator = nullptr;
    platform::Button* m_convertCoinsButton = nullptr;
    platform::Animator* m_convertCoinsButtonAnimator = nullptr;
    platform::Button* m_cancelConvertCoinsButton = nullptr;
    platform::Animator* m_cancelConvertCoinsButtonAnimator = nullptr;
    platform::Text* m_coinsRewardCount = nullptr;
    platform::Text* m_epicCoinsRewardCount = nullptr;

    std::shared_ptr<GameDataModel> m_gameData;
    std::shared_ptr<GameCoreDataModel> m_gameDataModel;
    std::shared_ptr<GiftDataModel> m_giftDataModel;
    std::shared_ptr<EpicPencilsConfig> m_epicPencilsConfig;
    std::shared_ptr<IAudioManager> m_audioManager;

    std::shared_ptr<CoinsCurrency> m_currentCoinsCurrency;
    const PencilRewardConfig* m_convertPencilRewardConfig = nullptr;
    platform::RoutineHandle m_continueRoutine;
    platform::RoutineHandle m_cancelButtonRoutine;
};

}  // namespace skrivo
