/*
 * Builds the loading overlay from its layout, copies the loader's progress to the bar and fades
 * the overlay out. LoadLayout checks the nodes that Build then binds, and Build leaves the overlay
 * inactive. The fade works through the canvas group that Build adds, so Build has to come before
 * FadeOut.
 */
#include "ui/UILoading.hpp"

#include "core/LoadingManager.hpp"
#include "runtime/GameObject.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/ui/Canvas.hpp"
#include "runtime/ui/CanvasGroup.hpp"
#include "runtime/ui/Image.hpp"
#include "runtime/ui/Label.hpp"
#include "ui/PanelLayout.hpp"
#include "ui/UILabel.hpp"
#include "ui/UIProgressBar.hpp"
#include "ui/UISprite.hpp"

namespace {
constexpr const char* kLoadingLayout = "loading";
constexpr const char* kRoot = "Loading";
constexpr const char* kBackground = "Background";
constexpr const char* kHint = "Hint";
constexpr const char* kStatus = "Status";
constexpr const char* kBar = "ProgressBar";
constexpr const char* kBarFill = "ProgressFill";

using Kind = PanelLayout::NodeKind;

UILabel& LabelOn(rt::GameObject& node) {
    UILabel& label = node.addComponent<UILabel>();
    // Only richText is bound, so plainText stays empty and UILabel skips it.
    label.richText = node.getComponent<rt::Label>();
    return label;
}
}  // namespace

std::shared_ptr<const PanelLayout> UILoading::LoadLayout(const std::filesystem::path& contentDir) {
    auto layout = PanelLayout::Load(contentDir, kLoadingLayout);
    layout->Require({{kRoot, Kind::Canvas},
                     {kBackground, Kind::Image},
                     {kHint, Kind::Label},
                     {kStatus, Kind::Label},
                     {kBar, Kind::Image},
                     {kBarFill, Kind::Image}});
    return layout;
}

// The layout should come from LoadLayout: the plain getComponent calls here do not check their
// result and rely on the image and label kinds required there.
UILoading& UILoading::Build(rt::Runtime& runtime, rt::GameObject& layer, const PanelLayout& layout) {
    PanelNodes nodes = layout.Build(runtime, layer);
    rt::GameObject& root = nodes.Node(kRoot);
    UILoading& loading = root.addComponent<UILoading>();
    loading.Root = &nodes.Get<rt::Canvas>(kRoot);
    rt::GameObject& background = nodes.Node(kBackground);
    loading.LoadingBG = &background.addComponent<UISprite>();
    loading.LoadingBG->image = background.getComponent<rt::Image>();
    loading.HintLb = &LabelOn(nodes.Node(kHint));
    loading.LoadingLb = &LabelOn(nodes.Node(kStatus));
    rt::GameObject& bar = nodes.Node(kBar);
    loading.ProgressBar = &bar.addComponent<UIProgressBar>();
    loading.ProgressBar->BG = bar.getComponent<rt::Image>();
    loading.ProgressBar->FG = &nodes.Get<rt::Image>(kBarFill);
    loading.group_ = &root.addComponent<rt::CanvasGroup>();
    root.setActive(false);
    return loading;
}

void UILoading::Write(std::string_view s) {
    if (LoadingLb) LoadingLb->setText(s);
}

void UILoading::Progress(float p) {
    if (ProgressBar) ProgressBar->SetValue(p);
}

void UILoading::update() {
    const LoadingManager* loader = LoadingManager::Instance();
    if (!loader) return;
    const float progress = loader->Progress();
    // Skips the bar while the loader's value is unchanged, so a value set through Progress stays
    // until the loader reports a different one.
    if (progress == shown_) return;
    shown_ = progress;
    // The loader paces its progress itself: the bar shows it as it is, without a tween lagging
    // behind (a lagging bar would still be short of full when the screen goes).
    if (ProgressBar) ProgressBar->SetValueNow(progress);
}

// Stops a running fade first, so two sequences never write the same alpha.
void UILoading::FadeOut() {
    stopAllSequences();
    startSequence(fadeOut());
}

rt::Sequence UILoading::fadeOut() {
    // Lets input through to what lies beneath from the start of the fade, not just its end.
    group_->blocksRaycasts = false;
    const double start = runtime().time().time;
    for (;;) {
        const LoadingManager* loader = LoadingManager::Instance();
        if (loader && loader->IsLoading()) break;  // a new load shows the overlay again
        // Elapsed share of the fade: a quarter of the way through, t is 0.25 and alpha becomes
        // 0.75.
        const double t = (runtime().time().time - start) / kFadeOutSeconds;
        if (t >= 1.0) {
            gameObject().setActive(false);
            break;
        }
        group_->alpha = static_cast<float>(1.0 - t);
        co_await rt::nextFrame();
    }
    // Both exits reach this without another wait: after a finished fade the overlay is already
    // inactive, so restoring it does not flash, and after an interrupted one it is opaque again
    // for the new load.
    showFully();
}

void UILoading::showFully() {
    group_->alpha = 1.0f;
    group_->blocksRaycasts = true;
}
