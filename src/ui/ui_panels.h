#pragma once
// The address keys of the panels: the key of a panel's template in the asset catalogue, the
// key of the loaded panel in the UIManager, the panel's PanelId and the argument of the
// manager's events. Two lists exist: the framework's (Meta::UI::UIPanels) and the game's own
// (UIPanels). Their RestartPanel keys differ; the framework's is the one that is shown.

namespace skrivo {

namespace Meta::UI {

struct UIPanels {
    static constexpr const char* ResultPanel = "007c4070b9869462dacbaf6f0a04eaed";
    static constexpr const char* LosePanel = "b7d00f8abd0d2405786e0a6bb215ad2c";
    static constexpr const char* RestartPanel = "603a8a9e241c2415d883616a60e41ce7";
    static constexpr const char* CoinsPanel = "15d617a8cbbb645e5bd1aa43a77f8057";
    static constexpr const char* NotificationPopupPanel = "9d201451a9181403ebca3eb043459198";
    static constexpr const char* ConfirmPopupPanel = "f596e10b517dd461e96f2d4e2f628701";
    static constexpr const char* DialoguePopupPanel = "c59612a4b57a248d1949fb36d2cc7bc8";
    static constexpr const char* MenuPanel = "d4876a922262b4097803be66e6f555fa";
    static constexpr const char* GiftsPanel = "3448d6e2511b841458b44b37a2e719bd";
    static constexpr const char* ShopPanel = "f9f96188361c546bcb2aeb68379510af";
    static constexpr const char* TemporaryRewardPanel = "6fe10f44d102949daa5dffdf9101f78e";
    static constexpr const char* BaseTutorialPanel = "9a373a01979e643c58f6aea9e644afca";
    static constexpr const char* BonusProgressGiftPanel = "4b2a6d868f9cf4312880843119589477";
    static constexpr const char* FortuneWheelPanel = "dba243e1826734b4bb7e7b299df7e416";
    static constexpr const char* LevelMapPanel = "616bbd98feb964c30a84b191451b2674";
    static constexpr const char* LootboxPanel = "dfa58d9ff43864a0fbbf0ed8c105f4ce";
};

}  // namespace Meta::UI

struct UIPanels {
    static constexpr const char* ResultPanel = Meta::UI::UIPanels::ResultPanel;
    static constexpr const char* LosePanel = Meta::UI::UIPanels::LosePanel;
    // Nothing shows this one; the restart panel is shown by the framework's key.
    static constexpr const char* RestartPanel = "68eaf4e5765014c6a930f0a3200ca270";
    static constexpr const char* CoinsPanel = Meta::UI::UIPanels::CoinsPanel;
    static constexpr const char* MenuPanel = Meta::UI::UIPanels::MenuPanel;
    static constexpr const char* GiftsPanel = Meta::UI::UIPanels::GiftsPanel;
    static constexpr const char* ShopPanel = Meta::UI::UIPanels::ShopPanel;
    static constexpr const char* HudPanel = "2bef8575a8ea84986ad42c83e25ef1cc";
    static constexpr const char* UpgradeParamsPanel = "9f058c8b3e38044d69e2b50115ef1430";
    static constexpr const char* PencilCasePanel = "bec4de9cb43b140fe970cfd33efe01f9";
    static constexpr const char* SettingsPanel = "c73c5af94eaba2e4ca5ed0d75d274163";
    static constexpr const char* TemporaryRewardPanel = Meta::UI::UIPanels::TemporaryRewardPanel;
    static constexpr const char* MetaGamePanel = "4fb6436c63fc243b9adc9386f77b71a4";
    static constexpr const char* WinPanel = "f1185a237a0494c0684d9092bce9fc5b";
};

}  // namespace skrivo
