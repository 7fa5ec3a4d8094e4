#pragma once
// The screen after a won match: shows the reward (a base plus a share per kill), pays it once,
// as it is or tripled, lets the coins fly into the balance, which counts up, and then moves on
// to the next level. The single claim shows up a few seconds after the screen opens; the triple
// claim is there from the start. The single claim pays as it is and needs nothing behind it, so
// it works offline; the triple claim is a rewarded offer, rationed by the reward gate, and needs
// the network. Once a claim is made both buttons go grey and stop answering.
#include <cstdint>
#include <filesystem>

#include "screens/MatchResult.hpp"
#include "ui/PanelButtons.hpp"
#include "ui/UIPanel.hpp"

namespace rt {
class Button;
class GreyscaleEffect;
class Label;
}  // namespace rt
class CoinAnimation;
class PanelInstance;

class VictoryScreen : public UIPanel {
public:
    static constexpr int32_t kBaseReward = 100;
    static constexpr int32_t kRewardPerKill = 10;
    static constexpr int32_t kTripleFactor = 3;
    // Game seconds before the single claim shows up.
    static constexpr float kClaimDelay = 3.0f;
    // Coins that fly into the balance after a claim.
    static constexpr int32_t kCoinsToFly = 10;

    static void AddTemplate(PanelInstance& templates, const std::filesystem::path& contentDir);

    // Records the result for whoever runs the match and, when the game has an interface, opens
    // the screen for `killCount` kills.
    static void Show(int32_t killCount = 0);
    // The shown victory screen; none otherwise.
    static VictoryScreen* Instance();

    // Designer-set (bound from the layout).
    CoinAnimation* coinAnimation = nullptr;  // its labels are the reward and the balance below
    rt::Button* claimBtn = nullptr;
    rt::Button* claimTripleBtn = nullptr;
    rt::Label* rewardLb = nullptr;        // the coin counter's reward amount
    rt::Label* tripleRewardLb = nullptr;  // the amount the triple claim pays
    rt::Label* myGoldLb = nullptr;        // the coin counter's balance
    rt::Label* levelLb = nullptr;
    rt::Label* claimLb = nullptr;        // the single claim's caption: what it pays
    rt::Label* claimTripleLb = nullptr;  // the triple claim's caption, or its wait

    // Code-set.
    int32_t rewardGold = 0;
    int32_t currentGold = 0;
    float timer = kClaimDelay;
    bool gotReward = false;

    UI_PANEL GetID() override { return UI_PANEL::VictoryScreen; }
    using UIPanel::OnAppear;
    void OnAppear(int32_t killCount);
    void Init(int32_t killCount);
    void Claim();
    void ClaimTriple();
    void DelayBackToMain();
    void OnDisappear() override;
    void Bind(const PanelNodes& nodes) override;

protected:
    void update() override;

private:
    // Pays `rewardGold` for `reason`, saves, flies the coins and leads to the next level.
    void Pay(const char* reason);

    // Greys a claim button; a grey button that still answers says why it waits.
    void ShowClaimButton(rt::Button& button, rt::GreyscaleEffect* grey, bool lit, bool answers);

    PanelButtons buttons_;  // wired once, when the layout is bound
    rt::GreyscaleEffect* claimGrey_ = nullptr;
    rt::GreyscaleEffect* tripleGrey_ = nullptr;
};
