#pragma once
// The loading screen: a canvas with a background picture, a hint, a status line and a progress
// bar that follows the scene load under way. Built from ui/loading.json on the loading layer.
#include <filesystem>
#include <memory>
#include <string_view>

#include "runtime/Component.hpp"

namespace rt {
class Canvas;
class CanvasGroup;
}
class PanelLayout;
class UILabel;
class UIProgressBar;
class UISprite;

class UILoading : public rt::Component {
public:
    rt::Canvas* Root = nullptr;
    UISprite* LoadingBG = nullptr;
    UILabel* HintLb = nullptr;
    UILabel* LoadingLb = nullptr;
    UIProgressBar* ProgressBar = nullptr;

    // Reads and checks the layout; a ContentError names the file and the missing node.
    static std::shared_ptr<const PanelLayout> LoadLayout(const std::filesystem::path& contentDir);
    // Builds the loading screen under `layer`, hidden until a load shows it.
    static UILoading& Build(rt::Runtime& runtime, rt::GameObject& layer, const PanelLayout& layout);

    // Seconds the overlay takes to fade out once the load is over.
    static constexpr double kFadeOutSeconds = 0.15;

    void Write(std::string_view s);
    void Progress(float p);
    // Lets presses through at once and fades out, then hides; a new load stops the fade.
    void FadeOut();

protected:
    // Shows the progress of the load under way.
    void update() override;

private:
    rt::Sequence fadeOut();
    void showFully();

    rt::CanvasGroup* group_ = nullptr;
    float shown_ = -1.0f;
};
